#pragma once

#include "controls/TControl.h"
#include "objects/TRectF.h"

// A drawn shape with the default look: a white fill and a black outline one pixel wide.
class TShape : public TControl {
    PUBLISHED_CLASS(TShape, TControl)

public:
    float StrokeThickness() const { return 1; }

protected:
    // The bounds less half the outline, so that the outline stays inside the bounds.
    TRectF ShapeRect() const;
    void PrepareBrushes(QPainter& painter) const;
};
