// SPDX-License-Identifier: MIT
#include "application/TFrameClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "animation/TAnimationEngine.h"

namespace {

double SteadyNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ScreenFramePeriod()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen ? screen->refreshRate() : 0;
    return 1.0 / (rate >= 20 && rate <= 500 ? rate : 60.0);
}

} // namespace

TFrameClock::TFrameClock() : FTimer(std::make_unique<QTimer>()), FGrid(SteadyNow(), ScreenFramePeriod())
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
    return SteadyNow();
}

void TFrameClock::SetTicking(bool ticking)
{
    if (!ticking)
        FTimer->stop();
    else if (!FTimer->isActive())
        ScheduleAt(FGrid.FirstTick(Now()));
}

void TFrameClock::Fire()
{
    const double firedAt = Now();
    auto& engine = TAnimationEngine::Instance();
    engine.Tick();
    // What the tick moved goes to the screen now, not in a later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // The engine turns ticking off when the last animation ends, which stops the timer.
    if (engine.RunningCount() > 0 && !FTimer->isActive())
        ScheduleAt(FGrid.NextTick(firedAt));
}

void TFrameClock::ScheduleAt(double tick)
{
    FTimer->start(int(std::lround(std::max(0.0, tick - Now()) * 1000)));
}
