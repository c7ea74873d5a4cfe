#include "animation/TAnimation.h"

#include "animation/Easing.h"
#include "animation/TAnimationEngine.h"
#include "objects/Exceptions.h"

void TAnimation::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TAnimation::Duration, &TAnimation::SetDuration>("Duration"),
        Property<&TAnimation::AnimationType, &TAnimation::SetAnimationType>("AnimationType"),
        Property<&TAnimation::Interpolation, &TAnimation::SetInterpolation>("Interpolation"),
        Property<&TAnimation::Enabled, &TAnimation::SetEnabled>("Enabled"),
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

void TAnimation::Start()
{
    auto& engine = TAnimationEngine::Instance();
    if (FDuration > 0 && !engine.Clock())
        throw EAnimationError(DisplayName() + " cannot start: there is no animation clock to tick it");
    ProcessAnimation(0); // first, so that a target that cannot be written starts nothing
    FRunning = true;
    if (FDuration > 0) {
        FStartTime = engine.Now();
        engine.Add(*this);
    } else {
        ProcessAnimation(1);
        Finish();
    }
}

void TAnimation::Stop()
{
    if (!FRunning)
        return;
    ProcessAnimation(1);
    Finish();
}

void TAnimation::Tick(double now)
{
    const double elapsed = now - FStartTime;
    if (elapsed >= FDuration) {
        ProcessAnimation(1);
        Finish();
    } else {
        ProcessAnimation(Interpolate(FInterpolation, FAnimationType, elapsed / FDuration));
    }
}

void TAnimation::Finish()
{
    FRunning = false;
    TAnimationEngine::Instance().Remove(*this);
    if (FOnFinish) {
        // A copy, because the handler may free this animation and with it FOnFinish.
        const auto handler = FOnFinish;
        handler(this);
    }
}

void TAnimation::Halt()
{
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
