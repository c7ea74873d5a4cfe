// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "animation/Curve.h"
#include "objects/TTreeObject.h"

// An animation of something of its parent's, driven by the engine from elapsed time: at each tick
// the progress is f(elapsed / Duration), with f the curve chosen by Interpolation and
// AnimationType, so a run lasts its duration however the ticks fall.
class TAnimation : public TTreeObject {
    PUBLISHED_CLASS(TAnimation, TTreeObject)
    static void Publish(TClassInfo& info);

public:
    ~TAnimation() override;

    // Seconds per run, from 0 to kMaxDuration (EPropertyError otherwise, naming Duration): a run
    // longer than anyone would wait for keeps the frame timer awake as good as for ever.
    static constexpr float kMaxDuration = 24 * 60 * 60;
    float Duration() const { return FDuration; }
    void SetDuration(float duration);
    TAnimationType AnimationType() const { return FAnimationType; }
    void SetAnimationType(TAnimationType type) { FAnimationType = type; }
    TInterpolationType Interpolation() const { return FInterpolation; }
    void SetInterpolation(TInterpolationType interpolation) { FInterpolation = interpolation; }
    // Enabling starts the animation, at once or once its form has loaded; disabling stops it.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    bool Running() const { return FRunning; }
    // When on, the animation frees itself once a run finishes and OnFinish has been called, unless
    // OnFinish started it again: a one-shot. During a tick the freeing waits for the tick's end.
    bool FreeWhenFinished() const { return FFreeWhenFinished; }
    void SetFreeWhenFinished(bool on) { FFreeWhenFinished = on; }

    const TNotifyEvent& OnFinish() const { return FOnFinish; }
    void SetOnFinish(const TNotifyEvent& handler) { FOnFinish = handler; }

    // Writes the frame at time 0 and runs from there; when already running, the old run ends where
    // it is, without OnFinish, and a new one starts from 0. Throws EAnimationError when the run
    // needs ticks and the engine has no clock to give them.
    virtual void Start();
    // Writes the frame at the end and finishes; does nothing when not running.
    virtual void Stop();

protected:
    // Applies progress (0 at the start, 1 at the end, beyond either for overshooting curves).
    virtual void ProcessAnimation(double progress) = 0;
    void Loaded() override;
    void ParentChanged() override;

private:
    friend class TAnimationEngine;
    static constexpr std::size_t kNoSlot = SIZE_MAX;

    void Tick(double now);
    // Writes the last frame, then finishes.
    void End();
    void Finish();
    // Ends the run where it is, or a start under way: no last frame and no OnFinish, since
    // nothing finished.
    void Halt();

    float FDuration = 0.2f;
    TAnimationType FAnimationType = TAnimationType::atIn;
    TInterpolationType FInterpolation = TInterpolationType::itLinear;
    bool FEnabled = false;
    bool FRunning = false;
    bool FFreeWhenFinished = false;
    // Counts starts and ends. A writer or a handler may start or end this animation while it is
    // in the middle of doing so itself; the count tells it that its own step was overtaken.
    unsigned FRun = 0;
    TNotifyEvent FOnFinish;
    double FStartTime = 0;
    // Kept by the engine: where this animation sits in its list, and whether a free is pending.
    std::size_t FSlot = kNoSlot;
    bool FPendingFree = false;
};
