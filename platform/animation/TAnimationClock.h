// SPDX-License-Identifier: MIT
#pragma once

// Time and frames for the animation engine. Animation code reads time only from here, so a test
// steps time by hand and the program drives it from a timer at the screen's refresh rate.
//
// Time flows one way: the clock owns the time and the frames. Once woken it calls
// TAnimationEngine::Tick(now) once per frame, and the tick's answer says whether another frame is
// wanted; when it is not, the clock rests until the engine wakes it again. The engine tells the
// clock only that a run started.
class TAnimationClock {
public:
    virtual ~TAnimationClock() = default;

    // Monotonic time in seconds.
    virtual double Now() const = 0;

    // A run started, or runs under way came to this clock: a resting clock starts giving frames.
    // Cheap, and nothing happens when it is awake already.
    virtual void Wake() = 0;
};
