// SPDX-License-Identifier: MIT
#pragma once

#include "animation/TAnimationClock.h"

// A clock that moves only when told to: each Advance is one frame, ticked if the engine asked for
// ticks. Installed for as long as it lives; the clock it replaced comes back after it.
class TManualClock : public TAnimationClock {
public:
    TManualClock();
    ~TManualClock() override;

    double Now() const override { return FNow; }
    void SetTicking(bool ticking) override { FTicking = ticking; }
    bool Ticking() const { return FTicking; }

    void Advance(double milliseconds);

private:
    double FNow = 1000; // away from zero, so a start time of 0 is never special
    bool FTicking = false;
    TAnimationClock* FPrevious;
};
