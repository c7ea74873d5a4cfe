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

TPlatform::TPlatform(int argc, char* argv[], const TProgramInfo& program) : TPlatform(TCommandLine(argc, argv, program))
{
}

TPlatform::TPlatform(const TCommandLine& commandLine)
    : FArgv(commandLine.ToolkitArguments()), FArgc(static_cast<int>(FArgv.size()) - 1)
{
    HoldStandardStreams();
    TTerminationSignals::Take();
    const TProgramInfo& program = commandLine.Program();
    {
        // A display that cannot be opened ends the program here, in one line of its own words.
        const TDisplayMessages messages(commandLine);
        const TSocketImageTransport transport;
        FQtApplication = std::make_unique<QApplication>(FArgc, FArgv.data());
    }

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
    EndBeforeWaylandTeardown(exitCode);
    FQtApplication.reset();
}
