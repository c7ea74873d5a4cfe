// SPDX-License-Identifier: MIT
#include "application/TPlatform.h"

#include <QApplication>
#include <QIcon>

#include "application/ProgramIcon.h"
#include "application/RegisterPlatformClasses.h"
#include "application/System.h"
#include "application/TApplication.h"
#include "application/TDisplayMessages.h"
#include "application/TFrameClock.h"
#include "application/TSocketImageTransport.h"
#include "application/WaylandEnding.h"
#include "objects/Exceptions.h"

// Starts the toolkit, the frame clock and the global Application from one command line, and
// finishes them in the destructor. The argument vector is prepared before the body runs, because
// QApplication is built on it. The exception handler reaches the application through the global
// pointer, so the order in which that pointer and the handler are set and cleared matters.
TPlatform::TPlatform(int argc, char* argv[], const TProgramInfo& program) : TPlatform(TCommandLine(argc, argv, program))
{
}

namespace {

// What the environment says of the scale; none of it reaches a picture.
constexpr const char* kScaleVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_USE_PHYSICAL_DPI"};

std::vector<char*> ToolkitArguments(const TCommandLine& commandLine, TPlatformUse use)
{
    std::vector<char*> arguments = commandLine.ToolkitArguments();
    if (use == TPlatformUse::puPictures) {
        TCommandLine::Withhold(arguments, "platform");
        qputenv("QT_QPA_PLATFORM", PicturePlatform());
        for (const char* variable : kScaleVariables)
            qunsetenv(variable);
        // Nor does the scale and font resolution of a platform that knows the screen: scale 1, 96 dpi.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_FONT_DPI", "96");
    }
    return arguments;
}

} // namespace

// FArgc leaves out the vector's last entry: four entries give an argument count of 3. It is
// computed from FArgv, which must therefore stay declared before it.
TPlatform::TPlatform(const TCommandLine& commandLine, TPlatformUse use)
    : FArgv(ToolkitArguments(commandLine, use)), FArgc(static_cast<int>(FArgv.size()) - 1)
{
    HoldStandardStreams();
    TTerminationSignals::Take();
    const TProgramInfo& program = commandLine.Program();
    // A display that cannot be opened ends the program here, in one line of its own words, and so
    // does the X connection's loss later.
    FDisplayMessages = std::make_unique<TDisplayMessages>(commandLine);
    {
        // Scoped to this block, so the environment is restored as soon as QApplication has been
        // constructed.
        const TSocketImageTransport transport;
        FQtApplication = std::make_unique<QApplication>(FArgc, FArgv.data());
    }
    FDisplayMessages->Started();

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
    // Read now, since the object holding it is gone by the time the exit code is used.
    const int exitCode = FApplication->ExitCode();
    // Cleared before the object is destroyed: an exception handled during its destruction then
    // finds null and is dropped.
    Application = nullptr;
    FApplication.reset();
    SetExceptionHandler(nullptr);
    FClock.reset();
    // On Wayland this does not return, so the two resets below run only on other platforms.
    EndBeforeWaylandTeardown(exitCode);
    FQtApplication.reset();
    FDisplayMessages.reset();
}
