// SPDX-License-Identifier: MIT
#include "application/TDisplayMessages.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QtGlobal>

#include "application/TCommandLine.h"

namespace {

// The name the program was started by, which its one line about a failed start begins with.
std::string StartedAs;

// The X display the toolkit tries: the one -display names, or else $DISPLAY.
std::string XDisplay;

// Until the toolkit is up, its warnings are about the start-up; after it, only the loss of the X
// connection is said in the program's words.
std::atomic<bool> ToolkitUp = false;

// The window systems Qt tried and could not start, in the order it tried them.
std::vector<std::string> FailedWindowSystems;

// Where the toolkit's messages went before.
QtMessageHandler Previous = nullptr;

// What failed, as a user would look for it: the X display or the Wayland display named by the
// environment, or a window system by its name.
std::string WhatFailed(const std::string& windowSystem)
{
    const auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (windowSystem == "xcb")
        return XDisplay.empty() ? "no X display is set" : "no X display could be reached at \"" + XDisplay + "\"";
    if (windowSystem == "wayland" || windowSystem == "wayland-egl") {
        std::string display = variable("WAYLAND_DISPLAY");
        return "no Wayland display could be reached at \"" + (display.empty() ? "wayland-0" : display) + "\"";
    }
    return "the window system \"" + windowSystem + "\" could not be started";
}

// The toolkit says the X connection broke, then exits with code 1: said in one line of the program's.
void ConnectionLost()
{
    std::fprintf(stderr, "%s: lost the connection to the X display%s%s%s\n", StartedAs.c_str(),
                 XDisplay.empty() ? "" : " \"", XDisplay.c_str(), XDisplay.empty() ? "" : "\"");
    std::fflush(stderr);
    std::_Exit(1);
}

// The warnings name the window systems tried; the fatal error ends the program with one line.
void DisplayMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("The X11 connection broke")))
        ConnectionLost();
    if (ToolkitUp)
        return Previous(type, context, message);
    static const QRegularExpression kWindowSystem(QStringLiteral("Qt platform plugin \"([^\"]*)\""));
    const auto named = kWindowSystem.match(message);
    if (type != QtFatalMsg) {
        if (named.hasMatch())
            FailedWindowSystems.push_back(named.captured(1).toStdString());
        return;
    }
    if (FailedWindowSystems.empty())
        FailedWindowSystems.push_back(named.hasMatch() ? named.captured(1).toStdString() : "xcb");
    std::string reasons;
    bool x = false;
    for (const std::string& windowSystem : FailedWindowSystems) {
        reasons += (reasons.empty() ? "" : ", and ") + WhatFailed(windowSystem);
        x = x || windowSystem == "xcb";
    }
    std::fprintf(stderr, "%s: cannot open a window: %s%s\n", StartedAs.c_str(), reasons.c_str(),
                 x ? " (to run without a screen, use xvfb-run)" : "");
    std::_Exit(1);
}

} // namespace

TDisplayMessages::TDisplayMessages(const TCommandLine& commandLine)
{
    StartedAs = commandLine.StartedAs();
    // An empty -display leaves the choice to $DISPLAY, as the X library does.
    XDisplay = commandLine.ToolkitValue("display").value_or("");
    if (XDisplay.empty()) {
        const char* display = std::getenv("DISPLAY");
        XDisplay = display ? display : "";
    }
    ToolkitUp = false;
    FailedWindowSystems.clear();
    Previous = qInstallMessageHandler(DisplayMessages);
}

void TDisplayMessages::Started()
{
    ToolkitUp = true;
}

TDisplayMessages::~TDisplayMessages()
{
    qInstallMessageHandler(Previous);
}
