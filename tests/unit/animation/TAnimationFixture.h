// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "animation/TAnimationEngine.h"
#include "animation/TFloatAnimation.h"
#include "animation/TManualClock.h"
#include "objects/Exceptions.h"
#include "TAnimatedShape.h"

// Counts how often the engine woke the clock from rest: one timer for all animations, and none
// for a run that needs no ticks.
class TCountingClock : public TManualClock {
public:
    void Wake() override
    {
        if (!Ticking())
            ++Wakes;
        TManualClock::Wake();
    }
    int Wakes = 0;
};

// Tells when it dies, so that a test sees a deferred free happen without touching freed memory.
class TProbeAnimation : public TFloatAnimation {
public:
    ~TProbeAnimation() override
    {
        if (Destroyed)
            *Destroyed = true;
    }
    bool* Destroyed = nullptr;
};

// A form that owns a circle, as the program's form does; animations are added to either, and time
// moves only by hand.
class TAnimationFixture : public testing::Test {
protected:
    TAnimationFixture() { Circle.SetName("Circle1"); }

    void SetUp() override
    {
        ASSERT_EQ(Engine().RunningCount(), 0u) << "an earlier test left an animation running";
    }

    void TearDown() override { SetExceptionHandler(nullptr); }

    // Collects the messages of what reaches the exception handler in Errors.
    void CatchErrors()
    {
        SetExceptionHandler([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Errors.push_back(e.what());
            }
        });
    }

    static TAnimationEngine& Engine() { return TAnimationEngine::Instance(); }
    float X() { return Circle.Position().X(); }

    // A configured, not yet started animation of shape's property.
    template <class T = TFloatAnimation>
    static T& NewAnimation(TAnimatedShape& shape, const char* path, float start, float stop, float duration,
                           TInterpolationType curve = TInterpolationType::itLinear)
    {
        auto& animation = shape.Add<T>();
        animation.SetPropertyName(path);
        animation.SetStartValue(start);
        animation.SetStopValue(stop);
        animation.SetDuration(duration);
        animation.SetInterpolation(curve);
        return animation;
    }

    TCountingClock Clock;
    std::unique_ptr<TAnimatedShape> Form = std::make_unique<TAnimatedShape>();
    TAnimatedShape& Circle = Form->Add<TAnimatedShape>();
    std::vector<std::string> Errors;
};
