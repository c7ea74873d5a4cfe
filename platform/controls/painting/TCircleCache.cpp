// SPDX-License-Identifier: MIT
#include "controls/painting/TCircleCache.h"

#include <algorithm>
#include <cmath>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace {

// Splits a device coordinate into whole pixels and eighths, rounding to the nearest eighth.
void SplitPhase(double device, int& whole, int& phase)
{
    const auto eighths = static_cast<long long>(std::lround(device * TCircleCache::kPhases));
    whole = static_cast<int>(std::floor(double(eighths) / TCircleCache::kPhases));
    phase = static_cast<int>(eighths - static_cast<long long>(whole) * TCircleCache::kPhases);
}

} // namespace

TCircleCache& TCircleCache::Shared()
{
    static TCircleCache cache;
    return cache;
}

void TCircleCache::Render(QPainter& painter, const QRectF& bounds, const TLook& look)
{
    const qreal half = look.StrokeThickness / 2;
    const QRectF inner = bounds.adjusted(half, half, -half, -half);
    const qreal diameter = std::min(inner.width(), inner.height());
    painter.setPen(QPen(QColor::fromRgba(look.Stroke), look.StrokeThickness));
    painter.setBrush(QColor::fromRgba(look.Fill));
    painter.drawEllipse(QRectF(inner.left() + (inner.width() - diameter) / 2,
                               inner.top() + (inner.height() - diameter) / 2, diameter, diameter));
}

void TCircleCache::Draw(QPainter& painter, const QRectF& bounds, const TLook& look)
{
    const double ratio = painter.device()->devicePixelRatio();
    // Images are copied in device pixels onto pixels. Under any other transform, or onto a device
    // that is not made of pixels (a vector picture), the circle is rendered as it is.
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    const std::optional<TPlace> place =
        raster && painter.worldTransform().isIdentity() ? Locate(bounds, look, ratio) : std::nullopt;
    if (!place) {
        Render(painter, bounds, look);
        return;
    }
    painter.save();
    // One logical unit is one device pixel under this transform, so the copy is pixel for pixel.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPoint(place->Left, place->Top), Image(place->Key));
    painter.restore();
}

std::optional<TCircleCache::TPlace> TCircleCache::Locate(const QRectF& bounds, const TLook& look, double ratio)
{
    // Too large to be worth keeping: rendered as it is.
    const bool tooLarge = bounds.width() * bounds.height() * ratio * ratio * 4 > kBudgetBytes / 8;
    if (tooLarge || bounds.isEmpty())
        return std::nullopt;
    TPlace place{{look, float(bounds.width()), float(bounds.height()), ratio}};
    SplitPhase(bounds.left() * ratio, place.Left, place.Key.PhaseX);
    SplitPhase(bounds.top() * ratio, place.Top, place.Key.PhaseY);
    return place;
}

QSize TCircleCache::ImageSize(const TKey& key)
{
    // One device pixel more than the circle on each axis, for phases up to 7/8.
    return {int(std::ceil(key.Width * key.Ratio)) + 1, int(std::ceil(key.Height * key.Ratio)) + 1};
}

QImage TCircleCache::Rendered(const TKey& key)
{
    QImage image(ImageSize(key), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(double(key.PhaseX) / kPhases, double(key.PhaseY) / kPhases);
    painter.scale(key.Ratio, key.Ratio);
    Render(painter, QRectF(0, 0, key.Width, key.Height), key.Look);
    // The rasteriser leaves a trace of coverage just past the circle's bounds. A move repaints the
    // device pixels the bounds touch and no others, so nothing may be drawn beyond them.
    const int right = int(std::ceil(double(key.PhaseX) / kPhases + key.Width * key.Ratio));
    const int bottom = int(std::ceil(double(key.PhaseY) / kPhases + key.Height * key.Ratio));
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(right, 0, image.width() - right, image.height()), Qt::transparent);
    painter.fillRect(QRect(0, bottom, image.width(), image.height() - bottom), Qt::transparent);
    painter.end();
    return image;
}

const QImage& TCircleCache::Image(const TKey& key)
{
    ++FUses;
    for (auto& entry : FEntries)
        if (entry.Key == key) {
            entry.LastUse = FUses;
            return entry.Image;
        }

    QImage image = Rendered(key);
    const auto bytes = std::size_t(image.sizeInBytes());
    while (!FEntries.empty() && FBytes + bytes > kBudgetBytes) {
        const auto oldest = std::min_element(FEntries.begin(), FEntries.end(),
                                             [](const TEntry& a, const TEntry& b) { return a.LastUse < b.LastUse; });
        FBytes -= std::size_t(oldest->Image.sizeInBytes());
        FEntries.erase(oldest);
    }
    FBytes += bytes;
    FEntries.push_back({key, std::move(image), FUses});
    return FEntries.back().Image;
}

void TCircleCache::Clear()
{
    FEntries.clear();
    FBytes = 0;
}
