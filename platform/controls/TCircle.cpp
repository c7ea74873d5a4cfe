#include "controls/TCircle.h"

#include <algorithm>

#include <QPainter>

void TCircle::Publish(TClassInfo&) {}

void TCircle::Paint(QPainter& painter) const
{
    const TRectF r = ShapeRect();
    const float diameter = std::min(r.Width(), r.Height());
    PrepareBrushes(painter);
    painter.drawEllipse(QRectF(r.Left + (r.Width() - diameter) / 2, r.Top + (r.Height() - diameter) / 2, diameter,
                               diameter));
}
