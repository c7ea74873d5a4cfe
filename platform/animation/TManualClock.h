// SPDX-License-Identifier: MIT
#pragma once

#include "animation/TAnimationClock.h"

// A clock that moves only when told to: each Advance is one frame, ticked while the clock is awake
// and installed. Installed for as long as it lives; the clock it replaced comes back after it.
class TManualClock : public TAnimationClock {
public:
    TManualClock();
    ~TManualClock() override;

    double Now() const override { return FNow; }
    void Wake() override { FAwake = true; }
    // Whether the next Advance ticks the engine: woken, no tick since has said that nothing runs,
    // and still the engine's clock.
    bool Ticking() const;

    void Advance(double milliseconds);

private:
    double FNow = 1000; // away from zero, so a start time of 0 is never special
    bool FAwake = false;
    TAnimationClock* FPrevious;
};
