// SPDX-License-Identifier: MIT
// Watches a window from outside and notes each frame it shows: the X server reports every change
// of the window's pixels (the DAMAGE extension), and the changes that come within a few
// milliseconds of each other are one frame, as a program's repaint arrives in a few pieces.
//
//   gallery_frames --window ID --duration S [--display NAME] [--gap-ms MS]
//
// Prints "# ready" once it listens, then the CLOCK_MONOTONIC time of every frame, one a line, for
// S seconds. MS (default 4) is the quiet time that ends a frame; at 60 Hz frames are 16.7 ms apart.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double MonotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "gallery_frames: %s\n", message.c_str());
    std::exit(1);
}

struct TOptions {
    Window Target = 0;
    double Duration = 0;
    double Gap = 0.004;
    std::string DisplayName;
};

TOptions Parse(int argc, char* argv[])
{
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            Fail(arg + " needs a value");
        const char* value = argv[++i];
        if (arg == "--window")
            options.Target = std::strtoul(value, nullptr, 0);
        else if (arg == "--duration")
            options.Duration = std::atof(value);
        else if (arg == "--gap-ms")
            options.Gap = std::atof(value) / 1000;
        else if (arg == "--display")
            options.DisplayName = value;
        else
            Fail("unknown option " + arg);
    }
    if (!options.Target || !(options.Duration > 0))
        Fail("usage: gallery_frames --window ID --duration S [--display NAME] [--gap-ms MS]");
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    const TOptions options = Parse(argc, argv);
    Display* display = XOpenDisplay(options.DisplayName.empty() ? nullptr : options.DisplayName.c_str());
    if (!display)
        Fail("cannot open the display");
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        Fail("the X server has no DAMAGE extension");
    // One event when the window's damage goes from none to some; subtracting it re-arms that.
    const Damage damage = XDamageCreate(display, options.Target, XDamageReportNonEmpty);
    XSync(display, False);
    std::printf("# ready\n");
    std::fflush(stdout);

    const double end = MonotonicNow() + options.Duration;
    double frameStart = -1, lastChange = -1;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        const double now = MonotonicNow();
        if (now >= end)
            break;
        if (frameStart >= 0 && now >= lastChange + options.Gap) {
            std::printf("%.6f\n", frameStart);
            frameStart = -1;
            continue;
        }
        if (!XPending(display)) {
            // Until the next change, or until a quiet gap ends the frame under way.
            const double until = frameStart >= 0 ? std::min(end, lastChange + options.Gap) : end;
            poll(&connection, 1, int((until - now) * 1000) + 1);
        }
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify)
                continue;
            const double at = MonotonicNow();
            if (frameStart < 0)
                frameStart = at;
            lastChange = at;
            XDamageSubtract(display, damage, None, None);
        }
        XFlush(display);
    }
    if (frameStart >= 0)
        std::printf("%.6f\n", frameStart);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
