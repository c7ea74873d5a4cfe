// SPDX-License-Identifier: MIT
#include "animation/TManualClock.h"

#include "animation/TAnimationEngine.h"

TManualClock::TManualClock() : FPrevious(TAnimationEngine::Instance().SetClock(this)) {}

TManualClock::~TManualClock()
{
    TAnimationEngine::Instance().SetClock(FPrevious);
}

void TManualClock::Advance(double milliseconds)
{
    FNow += milliseconds / 1000;
    if (FTicking)
        TAnimationEngine::Instance().Tick();
}
