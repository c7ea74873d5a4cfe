// SPDX-License-Identifier: MIT
#include "application/WaylandEnding.h"

#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>

// Matches the platform name by prefix, so "wayland-egl" counts too; _Exit flushes nothing itself,
// hence the fflush.
void EndBeforeWaylandTeardown(int exitCode)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
