#include "controls/TButton.h"

#include <QPushButton>

const TClassInfo& TButton::StaticClassInfo()
{
    static const TClassInfo info{"TButton", &TTextControl::StaticClassInfo()};
    return info;
}

TButton::TButton() : TTextControl(std::make_unique<QPushButton>())
{
    // Enter presses the focused button, as Space does.
    static_cast<QPushButton&>(Button()).setAutoDefault(true);
}
