// SPDX-License-Identifier: MIT
// Watches the demo window from outside, as a camera would: polls a thin strip of it across the
// circle, takes each change of the strip as a new frame on the screen, and reads the circle's
// position off it. The programs compared never know they are watched.
//
//   animdemo_sampler launch STAMP_FILE PROGRAM [ARGS...]
//       writes the monotonic time to STAMP_FILE, then becomes PROGRAM (same process id)
//   animdemo_sampler appear --name TITLE [--timeout S]
//       waits for a window titled TITLE to map and show the circle; prints its id and that moment
//   animdemo_sampler track --window ID --duration S [--period-us N] [--click BUTTON]
//       prints "TIME X" for every distinct frame during S seconds; with --click, first clicks
//       BUTTON where the pointer is, through the X server's test input, and prints "# clicked TIME"
//   animdemo_sampler close --window ID
//       asks the window to close, as a window manager's close button does
//
// Common options: --display NAME (default $DISPLAY), --row-offset DY (default -15). Times are
// CLOCK_MONOTONIC seconds; X is the circle's left edge in panel coordinates, "nan" when the frame
// does not show the circle.
#include "CircleCentre.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#ifdef SAMPLER_XSHM
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

double MonotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// Sleeps until one period after the last poll and returns that moment. Polls are paced rather
// than spun: the sampler and the X server share two cores with the program under test. After a
// stall it goes on from now instead of catching up with a burst.
double Paced(double last, double period)
{
    const double next = std::max(last + period, MonotonicNow());
    timespec when{};
    when.tv_sec = static_cast<time_t>(next);
    when.tv_nsec = static_cast<long>((next - when.tv_sec) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) != 0) {
    }
    return next;
}

// Grabbing a window that is not mapped yet, or already gone, is an X error; the default handler
// would end the sampler, so errors are only counted and the grab reports failure.
int XErrors = 0;
int CountXError(Display*, XErrorEvent*)
{
    ++XErrors;
    return 0;
}

struct TOptions {
    std::string Mode;
    std::string DisplayName;
    std::string Title;
    Window Target = 0;
    double Duration = 0;
    double Timeout = 20;
    double Period = 500e-6;
    // Rows 15 px above the centre: there the outline stays clear of the panel's border at both
    // ends of the run, where through the centre it would touch it.
    double RowOffset = -15;
    unsigned ClickButton = 0;
    TCircleLayout Layout;
};

// A strip of three client rows around Layout.CentreY + RowOffset, read in one request.
class TStrip {
public:
    TStrip(Display* display, Window window, const TOptions& options)
        : FDisplay(display), FWindow(window), FLayout(options.Layout)
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, window, &attributes))
            throw std::runtime_error("cannot read the window's attributes");
        FWidth = attributes.width;
        FTop = static_cast<int>(std::floor(FLayout.CentreY + options.RowOffset)) - 1;
        if (FTop < 0 || FTop + Rows > attributes.height)
            throw std::runtime_error("the strip lies outside the window");
#ifdef SAMPLER_XSHM
        if (XShmQueryExtension(display)) {
            FImage = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr,
                                     &FShm, FWidth, Rows);
            FShm.shmid = shmget(IPC_PRIVATE, FImage->bytes_per_line * Rows, IPC_CREAT | 0600);
            FShm.shmaddr = FImage->data = static_cast<char*>(shmat(FShm.shmid, nullptr, 0));
            FShm.readOnly = False;
            XShmAttach(display, &FShm);
            XSync(display, False);
            // Marked for removal now, so the segment goes away with the sampler however it ends.
            shmctl(FShm.shmid, IPC_RMID, nullptr);
        }
#endif
    }

    ~TStrip()
    {
#ifdef SAMPLER_XSHM
        if (FImage) {
            XShmDetach(FDisplay, &FShm);
            XDestroyImage(FImage);
            shmdt(FShm.shmaddr);
            return;
        }
#endif
        if (FImage)
            XDestroyImage(FImage);
    }

    TStrip(const TStrip&) = delete;
    TStrip& operator=(const TStrip&) = delete;

    // Reads the strip; false while the window cannot be read.
    bool Grab()
    {
        const int errorsBefore = XErrors;
#ifdef SAMPLER_XSHM
        if (FShm.shmaddr) {
            const bool read = XShmGetImage(FDisplay, FWindow, FImage, 0, FTop, AllPlanes);
            return read && XErrors == errorsBefore;
        }
#endif
        if (FImage)
            XDestroyImage(FImage);
        FImage = XGetImage(FDisplay, FWindow, 0, FTop, FWidth, Rows, AllPlanes, ZPixmap);
        return FImage && XErrors == errorsBefore;
    }

    // True when the strip differs from the last one seen, i.e. a new frame reached the screen.
    bool Changed()
    {
        const std::size_t size = static_cast<std::size_t>(FImage->bytes_per_line) * Rows;
        if (FLast.size() == size && std::memcmp(FLast.data(), FImage->data, size) == 0)
            return false;
        FLast.assign(FImage->data, FImage->data + size);
        return true;
    }

    // The circle's left edge in panel coordinates, averaged over the rows; NaN unless every row
    // shows it.
    double CircleX() const
    {
        double sum = 0;
        std::vector<double> luminance(FWidth);
        for (int row = 0; row < Rows; ++row) {
            for (int x = 0; x < FWidth; ++x)
                luminance[x] = Luminance(XGetPixel(FImage, x, row));
            const auto centre = CircleCentreInRow(luminance, FTop + row + 0.5, FLayout);
            if (!centre)
                return NAN;
            sum += *centre;
        }
        return sum / Rows - FLayout.Diameter / 2 - FLayout.PanelLeft;
    }

private:
    static constexpr int Rows = 3;

    double Luminance(unsigned long pixel) const
    {
        const auto channel = [pixel](unsigned long mask) {
            return static_cast<double>((pixel & mask) >> std::countr_zero(mask));
        };
        return 0.299 * channel(FImage->red_mask) + 0.587 * channel(FImage->green_mask) +
               0.114 * channel(FImage->blue_mask);
    }

    Display* FDisplay;
    Window FWindow;
    TCircleLayout FLayout;
    int FWidth = 0;
    int FTop = 0;
    XImage* FImage = nullptr;
#ifdef SAMPLER_XSHM
    XShmSegmentInfo FShm{};
#endif
    std::vector<char> FLast;
};

bool HasTitle(Display* display, Window window, const std::string& title)
{
    XTextProperty name{};
    if (!XGetTextProperty(display, window, &name, XA_WM_NAME) || !name.value)
        return false;
    const bool same = std::string(reinterpret_cast<char*>(name.value), name.nitems) == title;
    XFree(name.value);
    return same;
}

bool IsShown(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

Window FindMapped(Display* display, const std::string& title)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            if (HasTitle(display, children[i], title) && IsShown(display, children[i]))
                found = children[i];
        XFree(children);
    }
    return found;
}

// Waits for the titled top-level window to map. Map notifications wake us, so waiting costs
// nothing while the program under test starts up.
Window WaitForWindow(Display* display, const std::string& title, double deadline)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // The window may have mapped before we listened.
    Window found = FindMapped(display, title);
    while (!found && MonotonicNow() < deadline) {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (!XPending(display))
            poll(&connection, 1, static_cast<int>((deadline - MonotonicNow()) * 1000) + 1);
        while (!found && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && HasTitle(display, event.xmap.window, title))
                found = event.xmap.window;
        }
    }
    return found;
}

int Appear(Display* display, const TOptions& options)
{
    const double deadline = MonotonicNow() + options.Timeout;
    std::printf("# ready\n");
    std::fflush(stdout);
    const Window window = WaitForWindow(display, options.Title, deadline);
    if (!window) {
        std::fprintf(stderr, "no window titled \"%s\" mapped\n", options.Title.c_str());
        return 1;
    }
    std::printf("window 0x%lx\n", window);
    std::fflush(stdout);
    TStrip strip(display, window, options);
    for (double next = MonotonicNow(); next < deadline; next = Paced(next, options.Period)) {
        if (strip.Grab() && strip.Changed()) {
            const double now = MonotonicNow();
            const double x = strip.CircleX();
            if (!std::isnan(x)) {
                std::printf("appeared %.6f %.3f\n", now, x);
                return 0;
            }
        }
    }
    std::fprintf(stderr, "the window never showed the circle\n");
    return 1;
}

int Track(Display* display, const TOptions& options)
{
    TStrip strip(display, options.Target, options);
    std::printf("# ready\n");
    std::fflush(stdout);
    if (options.ClickButton) {
        // The frame on the screen before the click, which the first change is seen against.
        if (!strip.Grab()) {
            std::fprintf(stderr, "the window went away\n");
            return 1;
        }
        strip.Changed();
        std::printf("%.6f %.3f\n", MonotonicNow(), strip.CircleX());
        XTestFakeButtonEvent(display, options.ClickButton, True, CurrentTime);
        XTestFakeButtonEvent(display, options.ClickButton, False, CurrentTime);
        // Once the server has answered, it has handled the release and sent it to the program.
        XSync(display, False);
        std::printf("# clicked %.6f\n", MonotonicNow());
    }
    const double start = MonotonicNow();
    long polls = 0;
    for (double next = start; next < start + options.Duration; next = Paced(next, options.Period)) {
        if (!strip.Grab()) {
            std::fprintf(stderr, "the window went away\n");
            return 1;
        }
        const double now = MonotonicNow();
        ++polls;
        if (strip.Changed())
            std::printf("%.6f %.3f\n", now, strip.CircleX());
    }
    const double elapsed = MonotonicNow() - start;
    std::printf("# polls %ld in %.3f s: %.0f Hz\n", polls, elapsed, polls / elapsed);
    return 0;
}

int Close(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return XErrors == 0 ? 0 : 1;
}

int Launch(int argc, char** argv)
{
    if (argc < 4)
        throw std::runtime_error("launch needs STAMP_FILE PROGRAM");
    FILE* stamp = std::fopen(argv[2], "w");
    if (!stamp)
        throw std::runtime_error(std::string("cannot write ") + argv[2]);
    std::fprintf(stamp, "%.6f\n", MonotonicNow());
    std::fclose(stamp);
    execvp(argv[3], argv + 3);
    throw std::runtime_error(std::string("cannot run ") + argv[3]);
}

TOptions ParseOptions(int argc, char** argv)
{
    TOptions options;
    options.Mode = argc > 1 ? argv[1] : "";
    for (int i = 2; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            throw std::runtime_error(name + " needs a value");
        const char* value = argv[i + 1];
        if (name == "--display")
            options.DisplayName = value;
        else if (name == "--name")
            options.Title = value;
        else if (name == "--window")
            options.Target = std::strtoul(value, nullptr, 0);
        else if (name == "--duration")
            options.Duration = std::atof(value);
        else if (name == "--timeout")
            options.Timeout = std::atof(value);
        else if (name == "--period-us")
            options.Period = std::atof(value) * 1e-6;
        else if (name == "--row-offset")
            options.RowOffset = std::atof(value);
        else if (name == "--click")
            options.ClickButton = static_cast<unsigned>(std::atoi(value));
        else
            throw std::runtime_error("unknown option " + name);
    }
    return options;
}

int Run(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "launch")
        return Launch(argc, argv);
    const TOptions options = ParseOptions(argc, argv);
    if (mode != "appear" && mode != "track" && mode != "close")
        throw std::runtime_error("usage: animdemo_sampler launch|appear|track|close ...");
    if (mode == "appear" && options.Title.empty())
        throw std::runtime_error("appear needs --name");
    if (mode != "appear" && !options.Target)
        throw std::runtime_error(mode + " needs --window");

    Display* display = XOpenDisplay(options.DisplayName.empty() ? nullptr : options.DisplayName.c_str());
    if (!display)
        throw std::runtime_error("cannot open the display");
    XSetErrorHandler(CountXError);
    const int result = mode == "appear"  ? Appear(display, options)
                       : mode == "track" ? Track(display, options)
                                         : Close(display, options.Target);
    XCloseDisplay(display);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "animdemo_sampler: %s\n", error.what());
        return 2;
    }
}
