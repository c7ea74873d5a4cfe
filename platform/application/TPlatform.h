// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "application/TCommandLine.h"

class QApplication;
class TApplication;
class TDisplayMessages;
class TFrameClock;

// What the program shows: a window, or pictures drawn off screen (pictures/).
enum class TPlatformUse { puWindow, puPictures };

// The platform's start-up and finalisation: brings up Qt, the animation clock and Application,
// and takes them down in reverse order when it goes out of scope. Before anything else it holds
// the standard streams the program may have been started without, and takes the requests to end
// for the rest of the process's life (System.h). Qt comes up with images sent over the X socket
// (TSocketImageTransport) and gets the window icon (ProgramIcon). On Wayland the process ends in
// the destructor, with Application's exit code, once everything the program owns is finished: Qt's
// own Wayland teardown can hang (WaylandEnding.h).
class TPlatform {
public:
    // Reads the command line (TCommandLine: --help and --version are answered without a display,
    // the toolkit's own options reach the toolkit). Where no display can be opened, says so in one
    // line on standard error and exits with code 1 (TDisplayMessages).
    TPlatform(int argc, char* argv[], const TProgramInfo& program);
    // For a program that reads its own options before the start-up. For pictures the toolkit draws
    // off screen at scale 1, whatever the environment's scale, font resolution or platform and the
    // -platform option say, so a picture is the same wherever it is made.
    explicit TPlatform(const TCommandLine& commandLine, TPlatformUse use = TPlatformUse::puWindow);
    ~TPlatform();

private:
    // The toolkit keeps these and takes its own options out of them.
    std::vector<char*> FArgv;
    int FArgc;
    std::unique_ptr<TDisplayMessages> FDisplayMessages;
    std::unique_ptr<QApplication> FQtApplication;
    std::unique_ptr<TFrameClock> FClock;
    std::unique_ptr<TApplication> FApplication;
};
