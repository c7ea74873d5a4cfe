// SPDX-License-Identifier: MIT
#pragma once

#include "controls/TControl.h"

class QColor;

// A drawn shape with the default look: filled with the palette's base colour (white in a light
// theme) and outlined one pixel wide in its text colour (black), so it follows a dark theme.
class TShape : public TControl {
    PUBLISHED_CLASS(TShape, TControl)

public:
    float StrokeThickness() const { return 1; }
    TAccessibleKind AccessibleKind() const override { return TAccessibleKind::akGraphic; }

protected:
    QColor FillColor() const;
    QColor StrokeColor() const;
};
