// SPDX-License-Identifier: MIT
#include "application/TApplication.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <xcb/xproto.h>

#include "objects/Exceptions.h"
#include "streaming/TReader.h"

TApplication* Application = nullptr;
void (*InitProc)() = nullptr;

namespace {

std::string FormResourceName(std::string_view className)
{
    std::string name(className);
    for (char& c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// SIGTERM, SIGINT and SIGHUP end the program as closing its window does, instead of killing it
// mid-frame. The handler only writes a byte to a pipe, which is all a handler may safely do; the
// event loop reads it and does the rest. A signal that the program was started with ignored (as
// nohup does with SIGHUP) stays ignored. In force while it lives.
class TTerminationSignals {
public:
    explicit TTerminationSignals(std::function<void()> onSignal)
    {
        if (pipe2(FPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return; // the signals keep their default action
        WriteEnd = FPipe[1];
        FNotifier = std::make_unique<QSocketNotifier>(FPipe[0], QSocketNotifier::Read);
        QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FNotifier.get(), [this, onSignal] {
            char bytes[16];
            while (read(FPipe[0], bytes, sizeof bytes) > 0) {}
            onSignal();
        });
        struct sigaction action {};
        action.sa_handler = Handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            sigaction(kSignals[i], nullptr, &FPrevious[i]);
            if (FPrevious[i].sa_handler != SIG_IGN)
                sigaction(kSignals[i], &action, nullptr);
        }
    }

    ~TTerminationSignals()
    {
        if (!FNotifier)
            return;
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &FPrevious[i], nullptr);
        WriteEnd = -1;
        FNotifier.reset();
        close(FPipe[0]);
        close(FPipe[1]);
    }

    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    static inline volatile sig_atomic_t WriteEnd = -1;

    static void Handler(int)
    {
        const int savedErrno = errno;
        const char byte = 1;
        [[maybe_unused]] const auto written = write(WriteEnd, &byte, 1);
        errno = savedErrno;
    }

    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
    struct sigaction FPrevious[std::size(kSignals)] = {};
};

// Another X client may destroy a window behind the window manager's back (XDestroyWindow, as
// xdotool's windowclose does). The toolkit does not notice, so the window is closed here, as if
// the window manager had closed it: closing the main form then ends the program as usual.
class TDestroyedWindows : public QAbstractNativeEventFilter {
public:
    TDestroyedWindows() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~TDestroyedWindows() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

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

std::string LoadFormDefinition(std::string_view className)
{
    const std::string name = FormResourceName(className);
    QFile file(QString::fromStdString(":/forms/" + name));
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError("The form definition " + name + " is missing from the program");
    return file.readAll().toStdString();
}

void TApplication::Publish(TClassInfo&) {}

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    // Forms first: they may still report to this object while they go.
    DestroyComponents();
}

void TApplication::Initialize()
{
    if (InitProc)
        InitProc();
}

void TApplication::CreateForms()
{
    auto requests = std::move(FRequests);
    FRequests.clear();
    for (auto& request : requests) {
        auto form = request.Create();
        ReadComponent(*form, LoadFormDefinition(form->ClassName()), FormResourceName(form->ClassName()));
        request.Assign(form.get());
        try {
            form->DoCreate();
        } catch (...) {
            request.Assign(nullptr);
            throw;
        }
        auto& created = InsertComponent(std::move(form));
        if (!FMainForm)
            FMainForm = &created;
    }
}

void TApplication::Run()
{
    try {
        CreateForms();
    } catch (...) {
        ShowException(std::current_exception());
        FExitCode = 1;
        return;
    }
    if (!FMainForm)
        return;
    // Closing the main form, the only window, ends the loop.
    const TDestroyedWindows destroyedWindows;
    const TTerminationSignals termination([this] {
        FMainForm->Close();
        // Also out of a message box's loop, if one is open.
        Terminate();
    });
    FMainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    QApplication::quit();
}

void TApplication::ShowException(std::exception_ptr error)
{
    const auto show = [this](const std::exception& e) {
        if (FOnException)
            FOnException(e);
        else
            QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(FTitle),
                                  QString::fromStdString(e.what()));
    };
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        show(e);
    } catch (...) {
        show(Exception("An unknown error occurred"));
    }
}
