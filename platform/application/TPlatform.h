// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QApplication;
class TApplication;
class TFrameClock;

// Who the program is, as the toolkit and the desktop name it. Each program built on the platform
// hands its own to the start-up.
struct TProgramInfo {
    const char* Name;        // the executable's name
    const char* DisplayName; // for people: the title of message boxes, app menus
    const char* Version;
    const char* DesktopId = ""; // the installed desktop entry's name, so a compositor matches windows to it
};

// The platform's start-up and finalisation: brings up Qt, the animation clock and Application,
// and takes them down in reverse order when it goes out of scope. Before anything else it holds
// the standard streams the program may have been started without, and takes the requests to end
// for the rest of the process's life (System.h). On Wayland the process ends in the destructor,
// with Application's exit code, once everything the program owns is finished: Qt's own Wayland
// teardown can hang.
class TPlatform {
public:
    // Only the program's name reaches Qt: command-line arguments make no difference. Where no
    // display can be opened, says so in one line on standard error and exits with code 1.
    TPlatform(int argc, char* argv[], const TProgramInfo& program);
    ~TPlatform();

private:
    int FArgc = 1;
    char* FArgv[2];
    std::unique_ptr<QApplication> FQtApplication;
    std::unique_ptr<TFrameClock> FClock;
    std::unique_ptr<TApplication> FApplication;
};
