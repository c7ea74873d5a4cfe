#include "animation/TAnimationEngine.h"

#include <algorithm>
#include <chrono>

#include "animation/TAnimation.h"
#include "animation/TAnimationClock.h"
#include "objects/Exceptions.h"

namespace {

class TSteadyClock : public TAnimationClock {
public:
    double Now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void SetTicking(bool) override {}
};

TSteadyClock SteadyClock;


} // namespace

TAnimationEngine& TAnimationEngine::Instance()
{
    static TAnimationEngine engine;
    return engine;
}

TAnimationEngine::TAnimationEngine() : FClock(&SteadyClock) {}

void TAnimationEngine::SetClock(TAnimationClock* clock)
{
    if (FTicking)
        FClock->SetTicking(false);
    FClock = clock ? clock : &SteadyClock;
    FTicking = false;
    UpdateTicking();
}

double TAnimationEngine::Now() const
{
    return FClock->Now();
}

void TAnimationEngine::Add(TAnimation& animation)
{
    if (animation.FSlot != TAnimation::kNoSlot)
        return;
    animation.FSlot = FRunning.size();
    FRunning.push_back(&animation);
    ++FLive;
    UpdateTicking();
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
    UpdateTicking();
}

void TAnimationEngine::Tick()
{
    // A message box shown from a handler runs a nested event loop that keeps the timer going.
    if (FInTick)
        return;
    FInTick = true;
    const double now = FClock->Now();
    // Animations started by a handler during this tick wait for the next one.
    const std::size_t count = FRunning.size();
    for (std::size_t i = 0; i < count; ++i) {
        TAnimation* animation = FRunning[i];
        if (!animation)
            continue;
        try {
            animation->Tick(now);
        } catch (...) {
            ReportCurrentException();
            // Freeing is deferred during a tick, so the animation is still there to stop.
            if (animation->Running())
                animation->Finish();
        }
    }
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
    UpdateTicking();
}

void TAnimationEngine::Release(TAnimation& animation)
{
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

void TAnimationEngine::UpdateTicking()
{
    const bool wanted = FLive > 0;
    if (wanted != FTicking) {
        FTicking = wanted;
        FClock->SetTicking(wanted);
    }
}
