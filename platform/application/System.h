// SPDX-License-Identifier: MIT
#pragma once

// What the application layer needs from the operating system, behind this one interface. The
// build compiles one implementation of it: SystemPosix.cpp (Linux, on X11 or Wayland) or
// SystemWindows.cpp. No other file of the application layer includes an operating system's
// header, and none below it does; pictures/ writes its files with each system's own calls
// (FormPicture.cpp).

#include <functional>
#include <memory>

class QAbstractNativeEventFilter;
class QObject;

// The platform's start-up calls this before anything opens a file. On POSIX a descriptor among 0,
// 1 and 2 that the program was started without would go to the first file or socket it opens: the
// display connection would become standard error, and a log line would go into its stream. They
// are held open on /dev/null, as daemons do. On Windows a missing standard handle is never reused.
void HoldStandardStreams();

// The toolkit's platform a picture is drawn on, with the system's fonts; no window is shown on it.
// On POSIX the offscreen one, which needs no display and finds the fonts through fontconfig. On
// Windows the offscreen one finds no fonts (it looks only in Qt's own folder) and draws every
// letter as a box, so the system's own platform draws it.
const char* PicturePlatform();

// Requests from outside to end the program, which it honours as closing its main window (exit
// code 0), over the whole life of the process: the platform's start-up takes them before the first
// window exists and keeps them to the exit, so that one arriving while the program starts or while
// it tears down is not a kill. Application->Run reads them: before the window shows, the window is
// not shown; while the loop turns, the main form is closed; after it, nothing is left to end.
//
// On POSIX they are SIGTERM, SIGINT and SIGHUP; the handler only writes the signal's number to a
// pipe, which is all a handler may safely do. A signal that the program was started with ignored
// (as nohup does with SIGHUP) stays ignored. On Windows they are the console's Ctrl+C, Ctrl+Break
// and close, logoff and shutdown; the console's handler thread only sets an event.
class TTerminationSignals {
public:
    // Takes the requests for the rest of the process's life; taking them again does nothing.
    static void Take();
    // Gives them back to the system's default, for work that should end on them at once, as a
    // command-line job does; one that came while they were taken takes effect now.
    static void Release();
    // While the returned object lives, onRequest is called from the event loop each time a request
    // has come. Null while the requests are not taken.
    static std::unique_ptr<QObject> Watch(std::function<void()> onRequest);
    // Whether a request to end has come since the last call; clears it.
    static bool TakeRequest();
};

// While it lives, a window that the system takes away behind the toolkit's back is closed as its
// close button would close it, so that closing the main form ends the program as usual. On X11:
// a window that another client destroyed (XDestroyWindow, as xdotool's windowclose does). On
// Windows: every window when the session ends, since the system ends the process right after.
class TOutsideCloses {
public:
    TOutsideCloses();
    ~TOutsideCloses();
    TOutsideCloses(const TOutsideCloses&) = delete;
    TOutsideCloses& operator=(const TOutsideCloses&) = delete;

private:
    std::unique_ptr<QAbstractNativeEventFilter> FFilter;
};
