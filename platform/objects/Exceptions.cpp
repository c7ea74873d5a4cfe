// SPDX-License-Identifier: MIT
#include "objects/Exceptions.h"

#include <cstdio>

namespace {

TExceptionHandler& InstalledHandler()
{
    static TExceptionHandler handler;
    return handler;
}

// Without an application there is nobody to show a message to, so it goes to standard error.
void ReportToStandardError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unknown exception\n");
    }
}

} // namespace

void Abort()
{
    throw EAbort();
}

void SetExceptionHandler(TExceptionHandler handler)
{
    InstalledHandler() = std::move(handler);
}

void ReportCurrentException()
{
    auto error = std::current_exception();
    if (!error)
        return;
    if (auto& handler = InstalledHandler())
        handler(error);
    else
        ReportToStandardError(error);
}
