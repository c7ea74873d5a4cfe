#pragma once

#include <cstddef>
#include <vector>

class TAnimation;
class TAnimationClock;

// Ticks every running animation, on the main thread, from one clock. It holds registrations, not
// animations: an animation registers when it starts and unregisters when it ends or dies.
class TAnimationEngine {
public:
    static TAnimationEngine& Instance();

    // nullptr restores the built-in clock, which tells the time but never ticks. Change clocks
    // only while nothing runs: start times are kept in the clock's own time base.
    void SetClock(TAnimationClock* clock);
    double Now() const;

    void Add(TAnimation& animation);
    void Remove(TAnimation& animation);

    // Advances every animation that was running when the tick began, to the clock's time.
    void Tick();

    // Frees animation now, or at the end of the tick if one is under way.
    void Release(TAnimation& animation);

    std::size_t RunningCount() const { return FLive; }
    bool InTick() const { return FInTick; }

private:
    TAnimationEngine();
    friend class TAnimation; // its destructor calls Forget
    void Forget(TAnimation& animation);
    void Compact();
    void UpdateTicking();

    TAnimationClock* FClock;
    // Ticked in start order. A removal leaves a hole, which the next compaction closes, so
    // removing is O(1) and never disturbs a tick in progress.
    std::vector<TAnimation*> FRunning;
    std::size_t FLive = 0;
    bool FInTick = false;
    bool FTicking = false;
    std::vector<TAnimation*> FPendingFree;
};
