// SPDX-License-Identifier: MIT
#include "controls/TPanel.h"

#include <QPainter>
#include <QPalette>

namespace {

// A shade below the palette's base colour, so that a circle filled with the base colour stands
// out from the panel in a light theme and a dark one alike. In the default light palette the
// fill is #fafafa and the frame #b4b4b4.
constexpr int kPanelShade = 102;

} // namespace

void TPanel::Paint(QPainter& painter) const
{
    const TRectF r = AbsoluteRect();
    const QPalette palette = Palette();
    const QColor frame = palette.color(QPalette::Mid).darker(kPanelShade);
    // Solid fills rather than a stroked path: the frame is four bands one pixel wide inside the
    // bounds, over the fill, which cost a copy of colour where they meet the repainted area.
    painter.fillRect(QRectF(r.Left, r.Top, r.Width(), r.Height()), palette.color(QPalette::Base).darker(kPanelShade));
    painter.fillRect(QRectF(r.Left, r.Top, r.Width(), 1), frame);
    painter.fillRect(QRectF(r.Left, r.Bottom - 1, r.Width(), 1), frame);
    painter.fillRect(QRectF(r.Left, r.Top + 1, 1, r.Height() - 2), frame);
    painter.fillRect(QRectF(r.Right - 1, r.Top + 1, 1, r.Height() - 2), frame);
}
