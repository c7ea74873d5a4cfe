// SPDX-License-Identifier: MIT
#include "application/TPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QResource>

#include "application/RegisterPlatformClasses.h"
#include "application/TApplication.h"
#include "application/TFrameClock.h"
#include "application/System.h"
#include "objects/Exceptions.h"

namespace {

// The name the program was started by, which its one line about a failed start begins with.
std::string StartedAs;

// The window systems Qt tried and could not start, in the order it tried them.
std::vector<std::string> FailedWindowSystems;

// What failed, as a user would look for it: the X display or the Wayland display named by the
// environment, or a window system by its name.
std::string WhatFailed(const std::string& windowSystem)
{
    const auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (windowSystem == "xcb") {
        const std::string display = variable("DISPLAY");
        return display.empty() ? "no X display is set" : "no X display could be reached at \"" + display + "\"";
    }
    if (windowSystem == "wayland" || windowSystem == "wayland-egl") {
        std::string display = variable("WAYLAND_DISPLAY");
        return "no Wayland display could be reached at \"" + (display.empty() ? "wayland-0" : display) + "\"";
    }
    return "the window system \"" + windowSystem + "\" could not be started";
}

// Qt reports a display it cannot reach as a few warnings, each naming the window system it tried,
// and then a fatal error with advice about reinstalling; the user is better served by one plain
// line that names what failed.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    static const QRegularExpression kWindowSystem(QStringLiteral("Qt platform plugin \"([^\"]*)\""));
    const auto named = kWindowSystem.match(message);
    if (type != QtFatalMsg) {
        if (named.hasMatch())
            FailedWindowSystems.push_back(named.captured(1).toStdString());
        return;
    }
    if (FailedWindowSystems.empty())
        FailedWindowSystems.push_back(named.hasMatch() ? named.captured(1).toStdString() : "xcb");
    std::string reasons;
    bool x = false;
    for (const std::string& windowSystem : FailedWindowSystems) {
        reasons += (reasons.empty() ? "" : ", and ") + WhatFailed(windowSystem);
        x = x || windowSystem == "xcb";
    }
    std::fprintf(stderr, "%s: cannot open a window: %s%s\n", StartedAs.c_str(), reasons.c_str(),
                 x ? " (to run without a screen, use xvfb-run)" : "");
    std::_Exit(1);
}

// The sizes a title bar or a task switcher shows; the installed desktop entry brings the larger
// ones. The pixels lie in the program uncompressed, 8-bit RGBA, and are used where they lie: no
// image decoder runs at start-up. A size missing from the program is left out. Made once, at
// start-up: the icon converts each size to a pixmap and keeps it for the program's life.
QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        const QResource pixels(QString(":/icons/%1.rgba").arg(size));
        if (pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != qint64(size) * size * 4)
            continue;
        icon.addPixmap(QPixmap::fromImage(QImage(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888)));
    }
    return icon;
}

// While it lives, Qt's X11 platform is told to send images to the X server over its socket rather
// than through shared memory, unless QT_XCB_NO_MITSHM says otherwise ("0" keeps shared memory; Qt
// itself takes any value as "no"). With shared memory Qt must wait until the server has read the
// last frame before it paints the next one over it: a round trip and two wake-ups in every frame
// of an animation, where the socket costs a copy of the few kilobytes a frame changes. A repaint
// of a whole window costs the server a little more (bench/README.md has the figures). Qt reads the
// variable once, when it connects; afterwards the environment is as it was.
class TSocketImageTransport {
public:
    TSocketImageTransport() : FSaved(qgetenv(kVariable)), FWasSet(qEnvironmentVariableIsSet(kVariable))
    {
        if (!FWasSet)
            qputenv(kVariable, "1");
        else if (FSaved == "0")
            qunsetenv(kVariable);
    }
    ~TSocketImageTransport()
    {
        if (FWasSet)
            qputenv(kVariable, FSaved);
        else
            qunsetenv(kVariable);
    }
    TSocketImageTransport(const TSocketImageTransport&) = delete;
    TSocketImageTransport& operator=(const TSocketImageTransport&) = delete;

private:
    static constexpr const char* kVariable = "QT_XCB_NO_MITSHM";
    QByteArray FSaved;
    bool FWasSet;
};

} // namespace

TPlatform::TPlatform(int argc, char* argv[], const TProgramInfo& program) : TPlatform(TCommandLine(argc, argv, program))
{
}

TPlatform::TPlatform(const TCommandLine& commandLine)
    : FArgv(commandLine.ToolkitArguments()), FArgc(static_cast<int>(FArgv.size()) - 1)
{
    HoldStandardStreams();
    TTerminationSignals::Take();
    const TProgramInfo& program = commandLine.Program();
    StartedAs = commandLine.StartedAs();
    const QtMessageHandler previous = qInstallMessageHandler(StartUpMessages);
    {
        const TSocketImageTransport transport;
        FQtApplication = std::make_unique<QApplication>(FArgc, FArgv.data());
    }
    qInstallMessageHandler(previous);

    QApplication::setApplicationName(program.Name);
    QApplication::setApplicationVersion(program.Version);
    QApplication::setDesktopFileName(program.DesktopId);
    QApplication::setWindowIcon(ProgramIcon());

    RegisterPlatformClasses();
    FClock = std::make_unique<TFrameClock>();
    FApplication = std::make_unique<TApplication>();
    Application = FApplication.get();
    Application->SetTitle(program.DisplayName);
    SetExceptionHandler([](std::exception_ptr error) {
        if (Application)
            Application->ShowException(error);
    });
}

TPlatform::~TPlatform()
{
    const int exitCode = FApplication->ExitCode();
    Application = nullptr;
    FApplication.reset();
    SetExceptionHandler(nullptr);
    FClock.reset();
    // Qt's Wayland teardown can wait for ever: its event thread sits in wl_display_read_events
    // waiting for a read that another reader prepared and never finished, while this thread waits
    // for the event thread to stop (one close in 4 to 10, on every compositor tried). Everything the
    // program owns is finished by now; the compositor frees what the connection held when the
    // process ends, so nothing is lost by ending here.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    FQtApplication.reset();
}
