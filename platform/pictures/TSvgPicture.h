// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

class TSvgPaintEngine;

// A paint device that writes what is painted on it as an SVG document: rectangles, ellipses, lines,
// polygons and paths as shapes with their pen and brush, text as text, images as embedded PNG,
// under the painter's transform, clip and opacity. What its engine does not draw as such (gradients,
// pattern brushes, brushes in pens, perspective), QPainter renders into an image that it draws
// instead, so nothing is drawn wrong, only as pixels. 96 dpi, a device pixel ratio of 1 and a
// viewBox of its size: one unit is one pixel of a PNG of the same size.
class TSvgPicture : public QPaintDevice {
public:
    // The title is the document's <title>, UTF-8.
    TSvgPicture(QSize size, const std::string& title);
    ~TSvgPicture() override;
    TSvgPicture(const TSvgPicture&) = delete;
    TSvgPicture& operator=(const TSvgPicture&) = delete;

    QPaintEngine* paintEngine() const override;

    // What the last painter drew, as a whole document once that painter has ended.
    QByteArray Document() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize FSize;
    std::unique_ptr<TSvgPaintEngine> FEngine;
};
