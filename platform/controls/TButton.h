// SPDX-License-Identifier: MIT
#pragma once

#include "controls/TTextControl.h"

// A push button: Space or Enter presses it when it has the focus.
class TButton : public TTextControl {
    PUBLISHED_CLASS(TButton, TTextControl)

public:
    TButton();

};
