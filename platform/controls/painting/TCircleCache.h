// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <QImage>
#include <QRgb>
#include <QSize>

class QPainter;
class QRectF;

// Antialiased circles rendered once per look and sub-pixel phase, so that moving a circle costs
// the copy of a small image instead of rasterising its fill and outline every frame. A circle's
// place is rounded to an eighth of a device pixel, at most 1/16 px from where it is exactly; the
// images are keyed by colours, size, outline, device pixel ratio and phase, so a palette or scale
// change draws with new ones. The least recently used images go once the cache holds a megabyte.
class TCircleCache {
public:
    // What a circle looks like: the largest circle inside its bounds, centred, its outline inside.
    struct TLook {
        QRgb Fill = 0;
        QRgb Stroke = 0;
        float StrokeThickness = 1;
        bool operator==(const TLook&) const = default;
    };

    static constexpr int kPhases = 8; // per device pixel, on each axis
    static constexpr std::size_t kBudgetBytes = std::size_t(1) << 20;

    // The one cache the program's circles share.
    static TCircleCache& Shared();

    // Draws the circle that fills bounds (logical coordinates of the painter).
    void Draw(QPainter& painter, const QRectF& bounds, const TLook& look);

    // Which image a circle needs: its look, its size and the device pixel ratio, and where its
    // bounds start within a device pixel, to the eighth.
    struct TKey {
        TLook Look;
        float Width = 0;
        float Height = 0;
        double Ratio = 1;
        int PhaseX = 0;
        int PhaseY = 0;
        bool operator==(const TKey&) const = default;
    };
    // Where the circle that fills bounds (logical coordinates of a device of the given pixel ratio)
    // goes: the image it needs, and the device pixel that image's top left corner goes on.
    struct TPlace {
        TKey Key;
        int Left = 0;
        int Top = 0;
    };
    // Nothing where the circle is empty, or too large to keep.
    static std::optional<TPlace> Locate(const QRectF& bounds, const TLook& look, double ratio);
    // The image for a key, rendered anew: one device pixel larger than the circle on each axis.
    static QImage Rendered(const TKey& key);
    static QSize ImageSize(const TKey& key);

    // The image for a key, from this cache: rendered on its first use.
    const QImage& Image(const TKey& key);

    std::size_t ImageCount() const { return FEntries.size(); }
    std::size_t Bytes() const { return FBytes; }
    void Clear();

    // Paints the circle with QPainter directly, as every image of the cache is made.
    static void Render(QPainter& painter, const QRectF& bounds, const TLook& look);

private:
    struct TEntry {
        TKey Key;
        QImage Image;
        std::uint64_t LastUse = 0;
    };

    std::vector<TEntry> FEntries;
    std::size_t FBytes = 0;
    std::uint64_t FUses = 0;
};
