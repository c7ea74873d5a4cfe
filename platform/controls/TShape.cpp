// SPDX-License-Identifier: MIT
#include "controls/TShape.h"

#include <QPalette>

// Takes both colours from the palette at each call, caching neither.
QColor TShape::FillColor() const
{
    return Palette().color(QPalette::Base);
}

QColor TShape::StrokeColor() const
{
    return Palette().color(QPalette::Text);
}
