// SPDX-License-Identifier: MIT
#pragma once

#include "controls/TShape.h"
#include "controls/painting/TCircleCache.h"

// A circle as large as its bounds allow, centred in them.
class TCircle : public TShape {
    PUBLISHED_CLASS(TCircle, TShape)

public:
    void Paint(QPainter& painter) const override;
    TCircleCache::TLook Look() const;
};
