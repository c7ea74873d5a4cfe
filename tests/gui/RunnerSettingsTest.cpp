// SPDX-License-Identifier: MIT
// The settings that GuiMain.cpp applies reach Qt: a test run under a setting must not pass for
// having silently run without it.
#include <cstdlib>

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <gtest/gtest.h>

// Each test reads back from Qt what the environment should have produced, so the tests need
// processes started with different settings. The first and the last cannot both pass in one
// process, as they demand opposite palettes.
TEST(RunnerWithoutSettings, runs_at_scale_one_with_the_light_default_palette)
{
    EXPECT_EQ(std::getenv("QT_SCALE_FACTOR"), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    const QPalette palette = QApplication::palette();
    EXPECT_GT(palette.color(QPalette::Window).lightness(), palette.color(QPalette::WindowText).lightness());
}

TEST(RunnerAtScale, screens_have_the_requested_device_pixel_ratio)
{
    const char* scale = std::getenv("ANIMDEMO_GUI_SCALE");
    ASSERT_NE(scale, nullptr) << "run with ANIMDEMO_GUI_SCALE set";
    // Text that is not a number makes atof return 0, which fails here instead of passing
    // unnoticed.
    EXPECT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), std::atof(scale));
}

TEST(RunnerWithDesktopFont, the_default_font_has_the_requested_size)
{
    const char* points = std::getenv("ANIMDEMO_GUI_FONT_PT");
    ASSERT_NE(points, nullptr) << "run with ANIMDEMO_GUI_FONT_PT set";
    // A font sized in pixels reports -1 points, so it fails too.
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), std::atof(points));
}

TEST(RunnerWithDarkPalette, windows_are_dark_and_their_text_light)
{
    ASSERT_NE(std::getenv("ANIMDEMO_GUI_PALETTE"), nullptr) << "run with ANIMDEMO_GUI_PALETTE=dark";
    const QPalette palette = QApplication::palette();
    // Lightness runs from 0 to 255: a #303030 window gives 48 and passes.
    EXPECT_LT(palette.color(QPalette::Window).lightness(), 80);
    EXPECT_GT(palette.color(QPalette::WindowText).lightness(), 200);
}
