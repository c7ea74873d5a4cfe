// SPDX-License-Identifier: MIT
#include "controls/TButton.h"

#include <QPushButton>

TButton::TButton() : TTextControl(std::make_unique<QPushButton>())
{
    // Enter presses the focused button, as Space does.
    static_cast<QPushButton&>(Button()).setAutoDefault(true);
}
