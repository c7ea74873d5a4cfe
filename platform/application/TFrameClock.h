#pragma once

#include <memory>

#include "animation/TAnimationClock.h"

class QTimer;

// The program's animation clock: monotonic time, and while animations run, one engine tick per
// frame of the primary screen (60 Hz where it does not say). Installed for as long as it lives.
class TFrameClock : public TAnimationClock {
public:
    TFrameClock();
    ~TFrameClock() override;

    double Now() const override;
    void SetTicking(bool ticking) override;

    double FramePeriod() const { return FPeriod; }

private:
    void Fire();
    void ScheduleNext();

    std::unique_ptr<QTimer> FTimer;
    double FPeriod;
    double FNextTick = 0;
};
