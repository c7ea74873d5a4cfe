// SPDX-License-Identifier: MIT
#include "application/TDisplayMessages.h"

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
    if (windowSystem == "xcb") {
        const std::string display = variable("DISPLAY");
        return display.empty() ? "no X display is set" : "no X display could be reached at \"" + display + "\"";
    }
    if (windowSystem == "wayland" || windowSystem == "wayland-egl") {
        std::string display = variable("WAYLAND_DISPLAY");
        return "no Wayland display could be reached at \"" + (display.empty() ? "wayland-0" : display) + "\"";
    }
    return "the window system \"" + windowSystem + "\" could not be started";
}

// The warnings name the window systems tried; the fatal error ends the program with one line.
void DisplayMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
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
    FailedWindowSystems.clear();
    Previous = qInstallMessageHandler(DisplayMessages);
}

TDisplayMessages::~TDisplayMessages()
{
    qInstallMessageHandler(Previous);
}
