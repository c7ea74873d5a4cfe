// SPDX-License-Identifier: MIT
#pragma once

// Time and frame ticks for the animation engine. Animation code reads time only from here, so a
// test steps time by hand and the program drives it from a timer at the screen's refresh rate.
class TAnimationClock {
public:
    virtual ~TAnimationClock() = default;

    // Monotonic time in seconds.
    virtual double Now() const = 0;

    // While ticking is on, the clock calls TAnimationEngine::Instance().Tick() once per frame;
    // while it is off, the clock wakes nobody.
    virtual void SetTicking(bool ticking) = 0;
};
