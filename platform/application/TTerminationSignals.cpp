// SPDX-License-Identifier: MIT
#include "application/TTerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, so plain and lock-free. The pipe is made once and kept to the exit: a
// signal may come at any moment until then.
volatile sig_atomic_t WriteEnd = -1;
int ReadEnd = -1;
bool Taken = false;
struct sigaction Previous[std::size(kSignals)] = {};
// The last signal read from the pipe, for Release to raise again.
int LastSignal = 0;

void Handler(int signal)
{
    const int savedErrno = errno;
    const char byte = char(signal);
    // When the pipe is full, requests are waiting already.
    [[maybe_unused]] const auto written = write(WriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

void TTerminationSignals::Take()
{
    if (Taken)
        return;
    if (ReadEnd < 0) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return; // the signals keep their actions
        ReadEnd = ends[0];
        WriteEnd = ends[1];
    }
    struct sigaction action {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &Previous[i]);
        if (Previous[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
    }
    Taken = true;
}

void TTerminationSignals::Release()
{
    if (!Taken)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &Previous[i], nullptr);
    Taken = false;
    if (TakeRequest())
        raise(LastSignal);
}

int TTerminationSignals::Descriptor()
{
    return Taken ? ReadEnd : -1;
}

bool TTerminationSignals::TakeRequest()
{
    if (ReadEnd < 0)
        return false;
    bool requested = false;
    char bytes[16];
    ssize_t count;
    while ((count = read(ReadEnd, bytes, sizeof bytes)) > 0) {
        requested = true;
        LastSignal = bytes[count - 1];
    }
    return requested;
}
