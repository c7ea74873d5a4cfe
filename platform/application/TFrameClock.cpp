#include "application/TFrameClock.h"

#include <chrono>
#include <cmath>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "animation/TAnimationEngine.h"

namespace {

double ScreenFramePeriod()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen ? screen->refreshRate() : 0;
    return 1.0 / (rate >= 20 && rate <= 500 ? rate : 60.0);
}

} // namespace

TFrameClock::TFrameClock() : FTimer(std::make_unique<QTimer>()), FPeriod(ScreenFramePeriod())
{
    FTimer->setSingleShot(true);
    FTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] { Fire(); });
    TAnimationEngine::Instance().SetClock(this);
}

TFrameClock::~TFrameClock()
{
    TAnimationEngine::Instance().SetClock(nullptr);
}

double TFrameClock::Now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TFrameClock::SetTicking(bool ticking)
{
    if (!ticking) {
        FTimer->stop();
        return;
    }
    if (FTimer->isActive())
        return;
    FNextTick = Now();
    ScheduleNext();
}

void TFrameClock::Fire()
{
    TAnimationEngine::Instance().Tick();
    // The engine turns ticking off when the last animation ends, which stops the timer.
    if (TAnimationEngine::Instance().RunningCount() > 0 && !FTimer->isActive())
        ScheduleNext();
}

void TFrameClock::ScheduleNext()
{
    // Frames are due at whole periods from the first, so that millisecond timers average out to
    // the exact frame rate; after a stall the schedule starts afresh instead of catching up.
    const double now = Now();
    FNextTick += FPeriod;
    if (FNextTick < now)
        FNextTick = now + FPeriod;
    FTimer->start(int(std::lround((FNextTick - now) * 1000)));
}
