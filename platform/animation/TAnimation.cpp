// SPDX-License-Identifier: MIT
#include "animation/TAnimation.h"

#include <limits>

#include "animation/Curve.h"
#include "animation/TAnimationEngine.h"
#include "objects/Exceptions.h"
#include "objects/PropertyChecks.h"

void TAnimation::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TAnimation::Duration, &TAnimation::SetDuration>("Duration"),
        Property<&TAnimation::AnimationType, &TAnimation::SetAnimationType>("AnimationType"),
        Property<&TAnimation::Interpolation, &TAnimation::SetInterpolation>("Interpolation"),
        Property<&TAnimation::Enabled, &TAnimation::SetEnabled>("Enabled"),
        Property<&TAnimation::FreeWhenFinished, &TAnimation::SetFreeWhenFinished>("FreeWhenFinished"),
        Property<&TAnimation::OnFinish, &TAnimation::SetOnFinish>("OnFinish"),
    };
}

TAnimation::~TAnimation()
{
    TAnimationEngine::Instance().Forget(*this);
}

void TAnimation::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    if (IsLoading())
        return;
    if (enabled)
        Start();
    else
        Stop();
}

void TAnimation::Loaded()
{
    TTreeObject::Loaded();
    if (FEnabled)
        Start();
}

void TAnimation::SetDuration(float duration)
{
    RequireRange("Duration", duration, 0, kMaxDuration, "seconds");
    FDuration = duration;
}

// Each step below that writes the property or calls OnFinish may find, afterwards, that the call
// freed this animation (its guard is false) or started or ended it anew (FRun moved on). Then the
// step is over: the newer state stands.

void TAnimation::Start()
{
    auto& engine = TAnimationEngine::Instance();
    if (FDuration > 0 && !engine.Clock())
        throw EAnimationError(DisplayName() + " cannot start: there is no animation clock to tick it");
    Halt();
    const unsigned run = ++FRun;
    const TFreeGuard self(this);
    ProcessAnimation(0); // first, so that a target that cannot be written starts nothing
    if (!self || FRun != run)
        return;
    FRunning = true;
    if (FDuration > 0) {
        FStartTime = engine.Now();
        engine.Add(*this);
    } else {
        End();
    }
}

void TAnimation::Stop()
{
    if (FRunning)
        End();
}

void TAnimation::Tick(double now)
{
    const double elapsed = now - FStartTime;
    if (elapsed >= FDuration)
        End();
    else
        ProcessAnimation(CurveProgress(FInterpolation, FAnimationType, elapsed / FDuration));
}

void TAnimation::End()
{
    const unsigned run = FRun;
    const TFreeGuard self(this);
    try {
        ProcessAnimation(1);
    } catch (...) {
        // The run ends all the same, or it would be ticked for ever.
        if (self && FRun == run)
            Finish();
        throw;
    }
    if (self && FRun == run)
        Finish();
}

void TAnimation::Finish()
{
    FRunning = false;
    const unsigned run = ++FRun;
    TAnimationEngine::Instance().Remove(*this);
    const TFreeGuard self(this);
    const auto freeIfStillFinished = [&] {
        if (self && FRun == run && FFreeWhenFinished)
            TAnimationEngine::Instance().Release(*this);
    };
    if (FOnFinish) {
        try {
            // A copy, because the handler may free this animation and with it FOnFinish.
            const auto handler = FOnFinish;
            handler(this);
        } catch (...) {
            freeIfStillFinished();
            throw;
        }
    }
    freeIfStillFinished();
}

void TAnimation::Halt()
{
    // Also when it is not running yet: a start whose first frame is being written is over too.
    ++FRun;
    if (!FRunning)
        return;
    FRunning = false;
    TAnimationEngine::Instance().Remove(*this);
}

void TAnimation::ParentChanged()
{
    // What it animated belonged to the old parent, which may be on its way out.
    Halt();
}
