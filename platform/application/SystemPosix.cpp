// SPDX-License-Identifier: MIT
// The application layer's system interface (System.h) on POSIX systems, with X11's part.
#include "application/System.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <xcb/xproto.h>

void HoldStandardStreams()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one.
        const int opened = open("/dev/null", O_RDWR);
        if (opened != descriptor && opened >= 0)
            close(opened);
    }
}

const char* PicturePlatform()
{
    return "offscreen";
}

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, so plain and lock-free. The pipe is made once and kept to the exit: a
// signal may come at any moment until then.
volatile sig_atomic_t WriteEnd = -1;
int ReadEnd = -1;
bool Taken = false;
struct sigaction Previous[std::size(kSignals)] = {};
// The last signal read from the pipe, for Release to raise again.
int LastSignal = 0;

void Handler(int signal)
{
    const int savedErrno = errno;
    const char byte = char(signal);
    // When the pipe is full, requests are waiting already.
    [[maybe_unused]] const auto written = write(WriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

void TTerminationSignals::Take()
{
    if (Taken)
        return;
    if (ReadEnd < 0) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return; // the signals keep their actions
        ReadEnd = ends[0];
        WriteEnd = ends[1];
    }
    struct sigaction action {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &Previous[i]);
        if (Previous[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
    }
    Taken = true;
}

void TTerminationSignals::Release()
{
    if (!Taken)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &Previous[i], nullptr);
    Taken = false;
    if (TakeRequest())
        raise(LastSignal);
}

std::unique_ptr<QObject> TTerminationSignals::Watch(std::function<void()> onRequest)
{
    if (!Taken)
        return nullptr;
    auto notifier = std::make_unique<QSocketNotifier>(ReadEnd, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [onRequest] {
        if (TakeRequest())
            onRequest();
    });
    return notifier;
}

bool TTerminationSignals::TakeRequest()
{
    if (ReadEnd < 0)
        return false;
    bool requested = false;
    char bytes[16];
    ssize_t count;
    while ((count = read(ReadEnd, bytes, sizeof bytes)) > 0) {
        requested = true;
        LastSignal = bytes[count - 1];
    }
    return requested;
}

namespace {

// The toolkit does not notice a window destroyed behind the window manager's back, so the window
// is closed here, as if the window manager had closed it. Inert on Wayland, where no other client
// can destroy our windows.
class TDestroyedWindows : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
            return false;
        const auto destroyed = static_cast<const xcb_destroy_notify_event_t*>(message)->window;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->internalWinId() == destroyed)
                // Not from inside the toolkit's event dispatch.
                QTimer::singleShot(0, window, [window] { window->close(); });
        return false;
    }
};

} // namespace

TOutsideCloses::TOutsideCloses() : FFilter(std::make_unique<TDestroyedWindows>())
{
    QCoreApplication::instance()->installNativeEventFilter(FFilter.get());
}

TOutsideCloses::~TOutsideCloses()
{
    QCoreApplication::instance()->removeNativeEventFilter(FFilter.get());
}
