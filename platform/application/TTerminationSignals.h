// SPDX-License-Identifier: MIT
#pragma once

// SIGTERM, SIGINT and SIGHUP ask the program to end as closing its main window does (exit code 0),
// over the whole life of the process: the platform's start-up takes them before the first window
// exists and keeps them to the exit, so that one arriving while the program starts or while it
// tears down is not a kill. The handler only writes the signal's number to a pipe, which is all a
// handler may safely do; Application->Run reads it: before the window shows, the window is not
// shown; while the loop turns, the main form is closed; after it, nothing is left to end. A
// signal that the program was started with ignored (as nohup does with SIGHUP) stays ignored.
class TTerminationSignals {
public:
    // Takes the signals for the rest of the process's life; taking them again does nothing.
    static void Take();
    // Gives back the actions the signals had before Take, for work that should end on them at
    // once, as a command-line job does; a signal that came while they were taken takes effect now.
    static void Release();
    // Readable while a request to end is waiting; -1 while the signals are not taken.
    static int Descriptor();
    // Whether a signal has asked the program to end since the last call; clears the request.
    static bool TakeRequest();
};
