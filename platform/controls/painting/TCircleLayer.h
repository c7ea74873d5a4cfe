// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QRect>
#include <QRectF>

#include "controls/painting/TCircleCache.h"

class QPainter;
class QWidget;

// Where the display server itself moves circles: a native child surface over an area of a window
// (a panel), onto which the server composites what lies under the circles and the circles'
// cached images, all kept on the server as pictures. A frame then costs a few requests instead of
// the toolkit's repaint, painting and the transfer of the changed pixels. Every pixel is the one
// the window's own painting gives. Where the server cannot do this (no X11, no rendering
// extension, an unusual pixel format), there is no layer and the window paints everything.
class TCircleLayer {
public:
    // A circle to composite, in the window's logical coordinates.
    struct TSprite {
        QRectF Bounds;
        TCircleCache::TLook Look;
    };
    // What the layer shows, asked for when it paints.
    struct TContent {
        // Paints what lies under the circles, in the window's logical coordinates, over the
        // window's background.
        std::function<void(QPainter&)> PaintBackground;
        // Adds the circles, bottom first.
        std::function<void(std::vector<TSprite>&)> AddSprites;
    };

    // A layer on window, hidden until it is given an area; nullptr where it cannot be made.
    static std::unique_ptr<TCircleLayer> Create(QWidget& window, TContent content);
    virtual ~TCircleLayer() = default;
    TCircleLayer(const TCircleLayer&) = delete;
    TCircleLayer& operator=(const TCircleLayer&) = delete;

    // Where the layer lies on the window, in whole logical pixels; empty hides it. The layer may
    // take a little more than it is given, to cover every device pixel the window leaves to it.
    virtual QRect Area() const = 0;
    virtual void SetArea(const QRect& area) = 0;
    // Shows part of the area anew at the next repaint (window logical coordinates): a circle moved.
    // backgroundChanged: what lies under the circles changed there too.
    virtual void Invalidate(const QRect& area, bool backgroundChanged) = 0;

protected:
    TCircleLayer() = default;
};
