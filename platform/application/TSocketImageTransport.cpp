// SPDX-License-Identifier: MIT
#include "application/TSocketImageTransport.h"

#include <QtGlobal>

namespace {

// Overrides one environment variable for an object's lifetime: unset becomes "1", "0" becomes
// unset, and other values stay. The destructor restores the saved state, telling empty from unset.
constexpr const char* kVariable = "QT_XCB_NO_MITSHM";

} // namespace

TSocketImageTransport::TSocketImageTransport()
    : FSaved(qgetenv(kVariable)), FWasSet(qEnvironmentVariableIsSet(kVariable))
{
    if (!FWasSet)
        qputenv(kVariable, "1");
    else if (FSaved == "0")
        qunsetenv(kVariable);
}

TSocketImageTransport::~TSocketImageTransport()
{
    if (FWasSet)
        qputenv(kVariable, FSaved);
    else
        qunsetenv(kVariable);
}
