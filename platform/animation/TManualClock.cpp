// SPDX-License-Identifier: MIT
#include "animation/TManualClock.h"

#include "animation/TAnimationEngine.h"

// Steps engine time by hand, installing itself on construction and restoring the previous clock on
// destruction, so nested clocks must die in reverse order.
TManualClock::TManualClock() : FPrevious(TAnimationEngine::Instance().SetClock(this)) {}

TManualClock::~TManualClock()
{
    TAnimationEngine::Instance().SetClock(FPrevious);
}

bool TManualClock::Ticking() const
{
    return FAwake && TAnimationEngine::Instance().Clock() == this;
}

void TManualClock::Advance(double milliseconds)
{
    // Time moves even while nothing ticks; 250 adds 0.25 seconds.
    FNow += milliseconds / 1000;
    if (Ticking())
        FAwake = TAnimationEngine::Instance().Tick(FNow);
}
