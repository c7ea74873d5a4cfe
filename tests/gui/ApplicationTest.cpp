// SPDX-License-Identifier: MIT
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "application/TApplication.h"

namespace {

// A form class whose definition the program does not carry.
class TOrphanForm : public TForm {
    PUBLISHED_CLASS(TOrphanForm, TForm)
};

} // namespace

TEST(ApplicationRun, a_form_that_cannot_be_created_is_reported_and_no_window_is_shown)
{
    TApplication application;
    std::vector<std::string> reported;
    application.SetOnException([&](const std::exception& e) { reported.push_back(e.what()); });
    TOrphanForm* form = nullptr;
    application.CreateForm(form);

    application.Run(); // returns at once: there is no loop to turn

    EXPECT_EQ(application.ExitCode(), 1);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(application.MainForm(), nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("TORPHANFORM"), std::string::npos) << reported[0];
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << "a half-built window is showing";
}

TEST(PlatformStartUp, leaves_the_image_transport_variable_as_it_found_it)
{
    // The runner starts the platform with no QT_ variable set; the platform sets this one only
    // while Qt connects, so that programs started from ours see the environment they would have.
    EXPECT_EQ(std::getenv("QT_XCB_NO_MITSHM"), nullptr);
}

TEST(PlatformStartUp, gives_windows_the_icon_as_drawn_at_each_size_a_title_bar_or_task_switcher_shows)
{
    // The program carries these sizes as bare pixels beside the installed PNGs: a stale copy or
    // a misread channel order shows here.
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}};
    ASSERT_EQ(icon.availableSizes(), expected);
    for (const QSize& size : expected) {
        const QString png = QString(ANIMDEMO_SOURCE_DIR "/resources/icons/animdemo-%1.png").arg(size.width());
        const QImage drawn(png);
        ASSERT_FALSE(drawn.isNull()) << png.toStdString();
        const QImage shown = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, QPixmap::fromImage(drawn).toImage().convertToFormat(QImage::Format_ARGB32))
            << size.width() << " px differs from " << png.toStdString();
    }
}
