// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

class TAnimation;
class TAnimationClock;

// Ticks every running animation, on the main thread, from one clock. It holds registrations, not
// animations: an animation registers when it starts and unregisters when it ends or dies.
//
// A handler or a property writer called from a tick may free any animation, the one being ticked
// included. The framework's one rule for that (TComponent.h) holds here: a dying animation's
// destructor calls Forget, which takes it off every list of the engine and off the tick in
// progress, so the tick never touches it again; Release defers the freeing instead.
class TAnimationEngine {
public:
    static TAnimationEngine& Instance();

    // The clock is part of the engine: it tells the time and gives the frames. The platform installs
    // one that ticks at the screen's refresh rate, a test a manual one. Without a clock only a run without
    // duration can start; any other start fails with EAnimationError, so that nothing waits for
    // ticks that never come. A new clock takes over the runs under way where they are; with none,
    // they halt where they are. Gives back the clock it replaced.
    TAnimationClock* SetClock(TAnimationClock* clock);
    TAnimationClock* Clock() const { return FClock; }
    // The clock's time in seconds; throws EAnimationError without a clock.
    double Now() const;

    void Add(TAnimation& animation);
    void Remove(TAnimation& animation);

    // Advances every animation that was running when the tick began to now, the installed clock's
    // time. True while something still runs, so the clock gives another frame.
    bool Tick(double now);

    // Frees animation now, or at the end of the tick if one is under way. An animation without an
    // owner is refused (EComponentError): whoever holds it destroys it.
    void Release(TAnimation& animation);

    std::size_t RunningCount() const { return FLive; }
    bool InTick() const { return FInTick; }

private:
    TAnimationEngine();
    friend class TAnimation; // its destructor calls Forget
    void Forget(TAnimation& animation);
    void Compact();

    TAnimationClock* FClock = nullptr;
    // Ticked in start order. A removal leaves a hole, which the next compaction closes, so
    // removing is O(1) and never disturbs a tick in progress.
    std::vector<TAnimation*> FRunning;
    std::size_t FLive = 0;
    bool FInTick = false;
    TAnimation* FCurrent = nullptr; // the one being ticked
    std::vector<TAnimation*> FPendingFree;
};
