// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

// The framework's exceptions. Each carries a message fit to show to the user as it stands.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    std::string Message() const { return what(); }
};

// The silent abort: it ends what is going on, and the exception handler shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

class EPropertyError : public Exception {
    using Exception::Exception;
};

class EComponentError : public Exception {
    using Exception::Exception;
};

class EReadError : public Exception {
    using Exception::Exception;
};

class EAnimationError : public Exception {
    using Exception::Exception;
};

[[noreturn]] void Abort();

// Where the framework calls the program's code (an event handler, an animation tick), an exception
// stops there and goes to the installed handler, so that it never crosses the event loop.
using TExceptionHandler = std::function<void(std::exception_ptr)>;

void SetExceptionHandler(TExceptionHandler handler);

// Reports the exception being handled to the installed handler; call it from a catch block.
void ReportCurrentException();

// Runs fn, handing any exception it throws to the installed handler.
template <class F>
void CallGuarded(F&& fn)
{
    try {
        fn();
    } catch (...) {
        ReportCurrentException();
    }
}
