#include "controls/TPanel.h"

#include <QPainter>

void TPanel::Publish(TClassInfo&) {}

void TPanel::Paint(QPainter& painter) const
{
    const TRectF r = AbsoluteRect();
    // The frame's one-pixel line is drawn inside the bounds, on pixel centres.
    painter.setPen(QPen(QColor(0xb4, 0xb4, 0xb4), 1));
    painter.setBrush(QColor(0xfa, 0xfa, 0xfa));
    painter.drawRect(QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1));
}
