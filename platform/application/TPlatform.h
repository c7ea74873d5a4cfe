#pragma once

#include <memory>

class QApplication;
class TApplication;
class TFrameClock;

// The platform's start-up and finalisation: brings up Qt, the animation clock and Application,
// and takes them down in reverse order when it goes out of scope.
class TPlatform {
public:
    // Only the program's name reaches Qt: command-line arguments make no difference. Where no
    // display can be opened, says so in one line on standard error and exits with code 1.
    TPlatform(int argc, char* argv[]);
    ~TPlatform();

private:
    int FArgc = 1;
    char* FArgv[2];
    std::unique_ptr<QApplication> FQtApplication;
    std::unique_ptr<TFrameClock> FClock;
    std::unique_ptr<TApplication> FApplication;
};
