// TTreeObject's animation helpers live with the animations they create, so that objects/ knows
// nothing of animation/. They reach the tree through its public face only.
#include <vector>

#include "animation/TAnimationEngine.h"
#include "animation/TFloatAnimation.h"
#include "objects/SameText.h"
#include "objects/TTreeObject.h"

void TTreeObject::StopPropertyAnimation(std::string_view propertyName)
{
    // Collected first: stopping a one-shot animation frees it, which changes the children.
    std::vector<TFloatAnimation*> matching;
    for (int i = 0; i < ChildrenCount(); ++i)
        if (auto* animation = dynamic_cast<TFloatAnimation*>(Children(i)))
            if (SameText(animation->PropertyName(), propertyName))
                matching.push_back(animation);
    for (auto* animation : matching)
        animation->Stop();
}

void TTreeObject::AnimateFloat(std::string_view propertyName, float newValue, float duration, TAnimationType type,
                              TInterpolationType interpolation)
{
    StopPropertyAnimation(propertyName);
    auto& animation = Add<TFloatAnimation>();
    animation.SetPropertyName(std::string(propertyName));
    animation.SetStartFromCurrent(true);
    animation.SetStopValue(newValue);
    animation.SetDuration(duration);
    animation.SetAnimationType(type);
    animation.SetInterpolation(interpolation);
    animation.SetOnFinish(
        [](TObject* sender) { TAnimationEngine::Instance().Release(*static_cast<TFloatAnimation*>(sender)); });
    try {
        animation.Start();
    } catch (...) {
        animation.Free();
        throw;
    }
}
