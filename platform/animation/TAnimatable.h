// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "animation/Curve.h"
#include "objects/TTreeObject.h"

// A tree object that animates its own properties with one call, as a control does
// (Circle1->AnimateFloat("Position.X", 263, 1, atInOut, itCubic)). It lives here, above
// objects/, because it makes animations: objects/ knows nothing of them. Any tree object can be
// the parent that a TFloatAnimation animates; this adds only the one-shot run.
class TAnimatable : public TTreeObject {
    PUBLISHED_CLASS(TAnimatable, TTreeObject)

public:
    // Ends every child animation of propertyName (case ignored), then animates that property from
    // its current value to newValue with a child animation that frees itself when it finishes.
    // A duration the animation refuses (EPropertyError naming Duration) ends nothing.
    void AnimateFloat(std::string_view propertyName, float newValue, float duration = 0.2f,
                      TAnimationType type = TAnimationType::atIn,
                      TInterpolationType interpolation = TInterpolationType::itLinear);
    // Ends every running child animation of propertyName, leaving each at its stop value.
    void StopPropertyAnimation(std::string_view propertyName);
};
