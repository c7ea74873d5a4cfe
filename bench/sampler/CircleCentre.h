// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// Where the circle sits in the demo form, in client pixels.
struct TCircleLayout {
    double PanelLeft = 16;
    double PanelRight = 16 + 313;
    double CentreY = 88 + 35.5 + 25;
    double Diameter = 50;
};

// The circle's horizontal centre, with sub-pixel precision, from one row of luminance (0..255)
// whose pixel centre lies rowCentreY in client coordinates; none when the row does not show it.
// Only the panel's inside is read, two pixels clear of its border: the border is dark too, and the
// form's background beyond it is darker than the panel.
//
// The outline is then the only dark thing on the row. Each crossing of the outline is a short run
// of pixels darker than the panel, and its darkness-weighted centroid moves with the circle by
// fractions of a pixel. How far a centroid sits from the true outline depends on the colours on
// either side; the left and right crossings are mirror images, so their mean, the centre, does not.
inline std::optional<double> CircleCentreInRow(const std::vector<double>& luminance, double rowCentreY,
                                               const TCircleLayout& layout)
{
    const std::size_t first = static_cast<std::size_t>(std::max(0.0, layout.PanelLeft + 2));
    const std::size_t last = std::min(luminance.size(), static_cast<std::size_t>(layout.PanelRight - 2));
    if (first + 1 >= last)
        return std::nullopt;

    // The circle covers a sixth of the panel, so the median is the panel's background.
    std::vector<double> sorted(luminance.begin() + first, luminance.begin() + last);
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double background = sorted[sorted.size() / 2];

    // A run counts as a crossing only if some pixel of it is clearly dark, not a faint fringe.
    constexpr double fringe = 1;
    const double dark = background / 4;
    std::vector<double> crossings;
    for (std::size_t i = first; i < last;) {
        if (background - luminance[i] <= fringe) {
            ++i;
            continue;
        }
        double mass = 0, moment = 0, peak = 0;
        for (; i < last && background - luminance[i] > fringe; ++i) {
            const double weight = background - luminance[i];
            mass += weight;
            moment += weight * (i + 0.5);
            peak = std::max(peak, weight);
        }
        if (peak >= dark)
            crossings.push_back(moment / mass);
    }

    // The stroke lies inside the bounds, so its middle is half a pixel in from the diameter.
    const double strokeRadius = layout.Diameter / 2 - 0.5;
    const double dy = rowCentreY - layout.CentreY;
    if (std::abs(dy) >= strokeRadius)
        return std::nullopt;
    const double chord = 2 * std::sqrt(strokeRadius * strokeRadius - dy * dy);

    std::optional<double> centre;
    double bestMiss = 1.5;
    for (std::size_t a = 0; a < crossings.size(); ++a)
        for (std::size_t b = a + 1; b < crossings.size(); ++b) {
            const double miss = std::abs(crossings[b] - crossings[a] - chord);
            if (miss < bestMiss) {
                bestMiss = miss;
                centre = (crossings[a] + crossings[b]) / 2;
            }
        }
    return centre;
}
