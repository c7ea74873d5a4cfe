#pragma once

#include "controls/TTextControl.h"

// A push button: Space or Enter presses it when it has the focus.
class TButton : public TTextControl {
public:
    TButton();

    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
