// SPDX-License-Identifier: MIT
#pragma once

#include "controls/TControl.h"

// A plain framed area that groups other controls.
class TPanel : public TControl {
    PUBLISHED_CLASS(TPanel, TControl)

public:
    void Paint(QPainter& painter) const override;
};
