// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

// When the frames of a run are due: on a grid of whole refresh periods counted from one origin,
// so that ticks keep one even pace however runs start and stop. Two ticks are never closer than a
// quarter period, so a timer that fires a little early or late neither ticks twice nor skips a
// frame, and every frame shows some time gone by.
class TFrameGrid {
public:
    TFrameGrid(double origin, double period) : FOrigin(origin), FPeriod(period) {}

    double Period() const { return FPeriod; }

    // The first tick of a run that starts at `now`: the next grid point, or a quarter period after
    // the start when that point is more than half a period away, so the motion shows within half a
    // period of the click. The tick after it is back on the grid.
    double FirstTick(double now) const
    {
        const double gridPoint = GridPointAfter(now + MinimumSpacing());
        return gridPoint - now <= FPeriod / 2 ? gridPoint : now + MinimumSpacing();
    }

    // The tick after one that came at `now`.
    double NextTick(double now) const { return GridPointAfter(now + MinimumSpacing()); }

private:
    double MinimumSpacing() const { return FPeriod / 4; }

    // The first grid point after t (t itself when it lies on one).
    double GridPointAfter(double t) const { return FOrigin + std::ceil((t - FOrigin) / FPeriod) * FPeriod; }

    double FOrigin;
    double FPeriod;
};
