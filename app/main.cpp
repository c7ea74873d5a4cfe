// SPDX-License-Identifier: MIT
#include "ProgramInfo.h"
#include "application/TApplication.h"
#include "application/TPlatform.h"
#include "forms/Main.h"

// Brings up the platform, creates a single form and runs the application until its exit code can
// be returned.
int main(int argc, char* argv[])
{
    // The platform's start-up; finalised when main returns.
    TPlatform platform(argc, argv,
                       {kProgramName, kProgramDisplayName, kProgramVersion, kProgramDesktopId, kProgramDescription});
    Application->Initialize();
    Application->CreateForm(Form3);
    Application->Run();
    // The exit code is read before the platform's destructor runs.
    return Application->ExitCode();
}
