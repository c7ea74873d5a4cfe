// SPDX-License-Identifier: MIT
#include "controls/TCircle.h"

#include <QColor>
#include <QRectF>

#include "controls/painting/TCircleCache.h"

void TCircle::Paint(QPainter& painter) const
{
    // The size as set, not as the difference of two float edges, which varies with the position.
    const TRectF r = AbsoluteRect();
    TCircleCache::Shared().Draw(painter, QRectF(r.Left, r.Top, Width(), Height()), Look());
}

TCircleCache::TLook TCircle::Look() const
{
    return {FillColor().rgba(), StrokeColor().rgba(), StrokeThickness()};
}
