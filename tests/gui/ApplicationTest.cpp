// SPDX-License-Identifier: MIT
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "application/TApplication.h"

namespace {

// A form class whose definition the program does not carry.
class TOrphanForm : public TForm {
    PUBLISHED_CLASS(TOrphanForm, TForm)
};

void TOrphanForm::Publish(TClassInfo&) {}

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
