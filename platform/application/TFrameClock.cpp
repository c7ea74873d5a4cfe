// SPDX-License-Identifier: MIT
#include "application/TFrameClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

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

void TFrameClock::Wake()
{
    if (!FFiring && !FTimer->isActive())
        ScheduleAt(FGrid.FirstTick(Now()));
}

void TFrameClock::Fire()
{
    auto& engine = TAnimationEngine::Instance();
    if (engine.Clock() != this)
        return; // replaced: the engine ticks from another clock now
    const double now = Now();
    const bool firing = std::exchange(FFiring, true);
    const bool more = engine.Tick(now);
    FFiring = firing;
    // What the tick moved goes to the screen now, not in a later turn of the event loop: a form
    // asks for its repaints by the update requests the toolkit posts (TForm::Invalidate).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // A nested event loop inside the tick (a message box) may have scheduled the next frame already.
    if (more && !FTimer->isActive())
        ScheduleAt(FGrid.NextTick(now));
}

void TFrameClock::ScheduleAt(double tick)
{
    FTimer->start(int(std::lround(std::max(0.0, tick - Now()) * 1000)));
}
