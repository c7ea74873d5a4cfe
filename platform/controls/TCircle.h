#pragma once

#include "controls/TShape.h"

// A circle as large as its bounds allow, centred in them.
class TCircle : public TShape {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    void Paint(QPainter& painter) const override;
};
