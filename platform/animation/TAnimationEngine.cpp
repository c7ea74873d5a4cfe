// SPDX-License-Identifier: MIT
#include "animation/TAnimationEngine.h"

#include <algorithm>

#include "animation/TAnimation.h"
#include "animation/TAnimationClock.h"
#include "objects/Exceptions.h"

TAnimationEngine& TAnimationEngine::Instance()
{
    static TAnimationEngine engine;
    return engine;
}

TAnimationEngine::TAnimationEngine() = default;

TAnimationClock* TAnimationEngine::SetClock(TAnimationClock* clock)
{
    TAnimationClock* previous = FClock;
    if (clock == previous)
        return previous;
    FClock = clock;
    if (!clock) {
        // Nothing would tick them again. A copy: halting one removes it from the list.
        const auto running = FRunning;
        for (auto* animation : running)
            if (animation)
                animation->Halt();
        return previous;
    }
    if (previous) {
        // Into the new clock's time base, so that each run keeps its elapsed time.
        const double shift = clock->Now() - previous->Now();
        for (auto* animation : FRunning)
            if (animation)
                animation->FStartTime += shift;
    }
    if (FLive > 0)
        clock->Wake();
    return previous;
}

double TAnimationEngine::Now() const
{
    if (!FClock)
        throw EAnimationError("There is no animation clock to tell the time");
    return FClock->Now();
}

void TAnimationEngine::Add(TAnimation& animation)
{
    if (animation.FSlot != TAnimation::kNoSlot)
        return;
    animation.FSlot = FRunning.size();
    FRunning.push_back(&animation);
    ++FLive;
    if (FClock)
        FClock->Wake();
}

void TAnimationEngine::Remove(TAnimation& animation)
{
    if (animation.FSlot == TAnimation::kNoSlot)
        return;
    FRunning[animation.FSlot] = nullptr;
    animation.FSlot = TAnimation::kNoSlot;
    --FLive;
    if (FInTick)
        return; // Tick compacts when it is done
    if (FLive == 0 || FRunning.size() > 2 * FLive)
        Compact();
}

bool TAnimationEngine::Tick(double now)
{
    // A message box shown from a handler runs a nested event loop that keeps the timer going.
    if (FInTick)
        return true;
    if (!FClock)
        return false;
    FInTick = true;
    // Animations started by a handler during this tick wait for the next one.
    const std::size_t count = FRunning.size();
    for (std::size_t i = 0; i < count; ++i) {
        TAnimation* animation = FRunning[i];
        if (!animation)
            continue;
        FCurrent = animation;
        try {
            animation->Tick(now);
        } catch (...) {
            ReportCurrentException();
            // Unless it was freed meanwhile (Forget clears FCurrent), the run ends here.
            if (FCurrent == animation && animation->Running())
                CallGuarded([animation] { animation->Finish(); });
        }
    }
    FCurrent = nullptr;
    FInTick = false;
    if (FRunning.size() != FLive)
        Compact();

    // By index: freeing one may free others, which then leave a null behind.
    for (std::size_t i = 0; i < FPendingFree.size(); ++i)
        if (auto* animation = FPendingFree[i]) {
            FPendingFree[i] = nullptr;
            animation->FPendingFree = false;
            animation->Free();
        }
    FPendingFree.clear();
    return FLive > 0;
}

void TAnimationEngine::Release(TAnimation& animation)
{
    if (!animation.Owner())
        throw EComponentError("Cannot release " + animation.DisplayName() +
                              ": it has no owner, so whoever holds it destroys it");
    if (!FInTick) {
        animation.Free();
    } else if (!animation.FPendingFree) {
        animation.FPendingFree = true;
        FPendingFree.push_back(&animation);
    }
}

void TAnimationEngine::Forget(TAnimation& animation)
{
    Remove(animation);
    if (FCurrent == &animation)
        FCurrent = nullptr;
    if (animation.FPendingFree)
        std::replace(FPendingFree.begin(), FPendingFree.end(), &animation, static_cast<TAnimation*>(nullptr));
}

void TAnimationEngine::Compact()
{
    std::size_t kept = 0;
    for (auto* animation : FRunning)
        if (animation) {
            animation->FSlot = kept;
            FRunning[kept++] = animation;
        }
    FRunning.resize(kept);
}
