// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "animation/TAnimationClock.h"
#include "animation/TFrameGrid.h"

class QTimer;

// The program's animation clock: monotonic time, and from a wake until a tick says that nothing
// runs, one engine tick per frame of the primary screen (60 Hz where it does not say), on a fixed
// frame grid (TFrameGrid). What a tick moves is painted in that tick. Installed for as long as it
// lives.
class TFrameClock : public TAnimationClock {
public:
    TFrameClock();
    ~TFrameClock() override;

    double Now() const override;
    void Wake() override;

private:
    void Fire();
    void ScheduleAt(double tick);

    std::unique_ptr<QTimer> FTimer;
    TFrameGrid FGrid;
    bool FFiring = false; // a run started by a tick waits for the frame after it, on the grid
};
