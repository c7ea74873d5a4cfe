#pragma once

#include "controls/TControl.h"

// A plain framed area that groups other controls.
class TPanel : public TControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    void Paint(QPainter& painter) const override;
};
