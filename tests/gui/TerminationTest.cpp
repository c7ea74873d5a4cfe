// SPDX-License-Identifier: MIT
// Asked to end by a signal, the program ends as closing its window does.
#include <csignal>
#include <memory>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "application/TApplication.h"
#include "forms/Main.h"

namespace {

TEST(TApplicationTermination, SIGTERM_SIGINT_and_SIGHUP_close_the_main_form_and_Run_returns_with_exit_code_0)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A test runner may hand its processes some of these ignored; the program keeps them
        // ignored then, so they are set to their defaults here.
        std::signal(signal, SIG_DFL);
        TApplication* saved = Application;
        auto application = std::make_unique<TApplication>();
        Application = application.get();
        Application->CreateForm(Form3);
        // Mid-run, as a user's logout or Ctrl+C in the terminal would come.
        QTimer::singleShot(0, [] { Form3->Button1->Click(); });
        QTimer::singleShot(200, [signal] { std::raise(signal); });

        Application->Run();

        EXPECT_EQ(Application->ExitCode(), 0) << signal;
        ASSERT_NE(Form3, nullptr) << signal;
        EXPECT_FALSE(Form3->Visible()) << signal;
        QPointer<QWidget> window = Form3->Window();
        Application = saved;
        application.reset();
        Form3 = nullptr;
        EXPECT_TRUE(window.isNull()) << signal << ": the form was not destroyed with the application";
        EXPECT_EQ(std::signal(signal, SIG_DFL), SIG_DFL) << signal << ": the handler outlived the loop";
    }
}

} // namespace
