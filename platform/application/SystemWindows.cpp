// SPDX-License-Identifier: MIT
// The application layer's system interface (System.h) on Windows.
#include "application/System.h"

#include <atomic>

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>
#include <QWinEventNotifier>

namespace {

// Set from the console's own handler thread; waking the main thread's loop is all it does there.
HANDLE RequestEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
std::atomic<bool> Taken{false};

BOOL WINAPI ConsoleHandler(DWORD type)
{
    if (!Taken)
        return FALSE;
    SetEvent(RequestEvent);
    if (type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT)
        return TRUE;
    // Closing the console (or logoff and shutdown, for a process without windows) ends the process
    // as soon as this returns: the main thread ends it first, as a close does, within the few
    // seconds the system allows.
    Sleep(INFINITE);
    return TRUE;
}

} // namespace

void HoldStandardStreams() {}

const char* PicturePlatform()
{
    return "windows";
}

void TTerminationSignals::Take()
{
    if (!Taken.exchange(true))
        SetConsoleCtrlHandler(ConsoleHandler, TRUE);
}

void TTerminationSignals::Release()
{
    if (!Taken.exchange(false))
        return;
    SetConsoleCtrlHandler(ConsoleHandler, FALSE);
    // A request that came while they were taken ends the process now, as Ctrl+C's default does.
    if (TakeRequest())
        ExitProcess(STATUS_CONTROL_C_EXIT);
}

bool TTerminationSignals::TakeRequest()
{
    if (WaitForSingleObject(RequestEvent, 0) != WAIT_OBJECT_0)
        return false;
    ResetEvent(RequestEvent);
    return true;
}

std::unique_ptr<QObject> TTerminationSignals::Watch(std::function<void()> onRequest)
{
    if (!Taken)
        return nullptr;
    auto notifier = std::make_unique<QWinEventNotifier>(RequestEvent);
    QObject::connect(notifier.get(), &QWinEventNotifier::activated, notifier.get(), [onRequest] {
        if (TTerminationSignals::TakeRequest())
            onRequest();
    });
    return notifier;
}

namespace {

// The session ends (logoff, shutdown): the system ends the process once the windows have answered,
// so they are closed right then, as their close buttons would.
class TSessionEnd : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_ENDSESSION || !msg->wParam || FClosed)
            return false;
        FClosed = true;
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        return false;
    }

private:
    bool FClosed = false;
};

} // namespace

TOutsideCloses::TOutsideCloses() : FFilter(std::make_unique<TSessionEnd>())
{
    QCoreApplication::instance()->installNativeEventFilter(FFilter.get());
}

TOutsideCloses::~TOutsideCloses()
{
    QCoreApplication::instance()->removeNativeEventFilter(FFilter.get());
}
