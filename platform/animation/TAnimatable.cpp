// SPDX-License-Identifier: MIT
#include "animation/TAnimatable.h"

#include <utility>
#include <vector>

#include "animation/TFloatAnimation.h"
#include "objects/SameText.h"

void TAnimatable::StopPropertyAnimation(std::string_view propertyName)
{
    // The running ones, collected first, each under a guard: stopping one calls its OnFinish, which
    // may free it, free others, or free this object with all of them. One that an OnFinish starts
    // meanwhile runs on.
    std::vector<std::pair<TFloatAnimation*, TFreeGuard>> matching;
    for (int i = 0; i < ChildrenCount(); ++i)
        if (auto* animation = dynamic_cast<TFloatAnimation*>(Children(i)))
            if (animation->Running() && SameText(animation->PropertyName(), propertyName))
                matching.emplace_back(animation, TFreeGuard(animation));
    for (auto& [animation, guard] : matching)
        if (guard)
            animation->Stop();
}

void TAnimatable::AnimateFloat(std::string_view propertyName, float newValue, float duration, TAnimationType type,
                               TInterpolationType interpolation)
{
    auto& animation = Add<TFloatAnimation>();
    const TFreeGuard guard(&animation);
    try {
        // Configured before anything else happens, so that a value it refuses changes nothing.
        animation.SetPropertyName(std::string(propertyName));
        animation.SetStartFromCurrent(true);
        animation.SetStopValue(newValue);
        animation.SetDuration(duration);
        animation.SetAnimationType(type);
        animation.SetInterpolation(interpolation);
        animation.SetFreeWhenFinished(true);
        // It is not running yet, so this ends only the others.
        StopPropertyAnimation(propertyName);
        // An OnFinish may have freed this object, the usual end of a fade-out, and the new
        // animation with it: then nothing is left to animate.
        if (guard)
            animation.Start();
    } catch (...) {
        // Unless a handler or a writer freed it already, or it started after all.
        if (guard && !animation.Running())
            animation.Free();
        throw;
    }
}
