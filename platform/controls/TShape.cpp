#include "controls/TShape.h"

#include <QPainter>

const TClassInfo& TShape::StaticClassInfo()
{
    static const TClassInfo info{"TShape", &TControl::StaticClassInfo()};
    return info;
}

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
