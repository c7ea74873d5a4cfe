#include "controls/TShape.h"

#include <QPainter>

void TShape::Publish(TClassInfo&) {}

TRectF TShape::ShapeRect() const
{
    const TRectF r = AbsoluteRect();
    const float half = StrokeThickness() / 2;
    return {r.Left + half, r.Top + half, r.Right - half, r.Bottom - half};
}

void TShape::PrepareBrushes(QPainter& painter) const
{
    painter.setPen(QPen(Qt::black, StrokeThickness()));
    painter.setBrush(Qt::white);
}
