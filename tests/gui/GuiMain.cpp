// SPDX-License-Identifier: MIT
// The gui tests run inside the platform, as the program does, on Qt's offscreen platform.
//
// Results must not depend on the developer's desktop, so before Qt starts every QT_ variable is
// cleared (save the few that only change what Qt logs) and the locale is fixed. Scale, font and
// palette are process-wide, so a test that needs one of them runs in a process of its own, asked
// for through our own variables:
//
//   ANIMDEMO_GUI_SCALE=1.5        device pixel ratio (becomes QT_SCALE_FACTOR)
//   ANIMDEMO_GUI_FONT_PT=12       the application's default font, in points, as a desktop sets it
//   ANIMDEMO_GUI_PALETTE=dark     a dark application palette
//   ANIMDEMO_GUI_SCREEN=x11       the X server in DISPLAY instead of the offscreen platform
//
// tests/CMakeLists.txt runs each such setting over the test suites whose names end in AtScale,
// WithDesktopFont or WithDarkPalette respectively, and every other suite without any setting. The
// suites named ...OnScreen run only on an X server, under tests/gui/on_screen.sh.
// By hand: ANIMDEMO_GUI_SCALE=1.25 build/bin/gui_tests --gtest_filter='*AtScale.*'
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QPalette>

#include <gtest/gtest.h>

#include "application/TPlatform.h"
#include "gallery/Curves.h"

extern char** environ;

namespace {

[[noreturn]] void Refuse(const char* variable, const char* value, const char* expected)
{
    std::fprintf(stderr, "gui_tests: %s must be %s, not \"%s\"\n", variable, expected, value);
    std::exit(2);
}

// A positive number within reason, or the program stops saying what it expected.
double PositiveSetting(const char* variable, double largest)
{
    const char* value = std::getenv(variable);
    if (!value)
        return 0;
    char* end = nullptr;
    const double number = std::strtod(value, &end);
    if (end == value || *end != '\0' || !(number > 0 && number <= largest))
        Refuse(variable, value, ("a number above 0 and at most " + std::to_string(int(largest))).c_str());
    return number;
}

void ClearQtEnvironment(bool x11)
{
    static const char* const kLoggingOnly[] = {"QT_LOGGING_RULES", "QT_MESSAGE_PATTERN", "QT_DEBUG_PLUGINS"};
    std::vector<std::string> names;
    for (char** entry = environ; *entry; ++entry) {
        const std::string name(*entry, std::strcspn(*entry, "="));
        bool keep = name.rfind("QT_", 0) != 0;
        for (const char* logging : kLoggingOnly)
            keep = keep || name == logging;
        if (!keep)
            names.push_back(name);
    }
    for (const std::string& name : names)
        unsetenv(name.c_str());
    unsetenv("LANGUAGE");
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", x11 ? "xcb" : "offscreen", 1);
}

} // namespace

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    const double scale = PositiveSetting("ANIMDEMO_GUI_SCALE", 4);
    const double fontPoints = PositiveSetting("ANIMDEMO_GUI_FONT_PT", 72);
    const char* palette = std::getenv("ANIMDEMO_GUI_PALETTE");
    if (palette && std::strcmp(palette, "dark") != 0)
        Refuse("ANIMDEMO_GUI_PALETTE", palette, "\"dark\"");
    const char* screen = std::getenv("ANIMDEMO_GUI_SCREEN");
    if (screen && std::strcmp(screen, "x11") != 0)
        Refuse("ANIMDEMO_GUI_SCREEN", screen, "\"x11\"");

    // Listing the tests needs the platform too, and neither needs a display but on ANIMDEMO_GUI_SCREEN.
    ClearQtEnvironment(screen != nullptr);
    if (scale > 0)
        setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
    TPlatform platform(argc, argv, {"gui_tests", "gui tests", "0"});
    RegisterGalleryClasses();

    if (fontPoints > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(fontPoints);
        QApplication::setFont(font);
    }
    if (palette)
        QApplication::setPalette(QPalette(QColor(0x35, 0x35, 0x35))); // dark window, light text
    return RUN_ALL_TESTS();
}
