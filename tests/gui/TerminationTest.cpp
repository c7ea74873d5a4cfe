// SPDX-License-Identifier: MIT
// Asked to end by a signal at any moment of its life, the program ends as closing its window does.
#include <csignal>
#include <functional>
#include <memory>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "application/TApplication.h"
#include "application/System.h"
#include "forms/Main.h"

namespace {

// The runner may hand its processes some of the signals ignored; the program keeps them ignored
// then, so they are set to their defaults and taken again, with no request waiting.
void TakeSignalsFromTheirDefaults()
{
    TTerminationSignals::TakeRequest();
    TTerminationSignals::Release();
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    TTerminationSignals::Take();
}

// Runs the demo's form under an application of its own, with `beforeRun` called just before Run,
// and returns the exit code; the form is gone afterwards, as when the program ends.
int RunForm(const std::function<void()>& beforeRun, bool& windowShown)
{
    const QObject runOnly; // no timer of this run outlives it
    TApplication* saved = Application;
    auto application = std::make_unique<TApplication>();
    Application = application.get();
    Application->CreateForm(Form3);
    beforeRun();
    windowShown = false;
    QTimer::singleShot(0, &runOnly, [&windowShown] { windowShown = Form3 && Form3->Visible(); });
    Application->Run();
    const int exitCode = Application->ExitCode();
    EXPECT_FALSE(Form3 && Form3->Visible());
    QPointer<QWidget> window = Form3 ? Form3->Window() : nullptr;
    Application = saved;
    application.reset();
    Form3 = nullptr;
    EXPECT_TRUE(window.isNull()) << "the form was not destroyed with the application";
    return exitCode;
}

TEST(TApplicationTermination, a_signal_mid_run_closes_the_main_form_and_Run_returns_with_exit_code_0)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        TakeSignalsFromTheirDefaults();
        bool shown = false;
        const int exitCode = RunForm(
            [signal] {
                // Mid-run, as a user's logout or Ctrl+C in the terminal would come.
                QTimer::singleShot(0, [] { Form3->Button1->Click(); });
                QTimer::singleShot(200, [signal] { std::raise(signal); });
            },
            shown);
        EXPECT_EQ(exitCode, 0) << signal;
        EXPECT_TRUE(shown) << signal;
    }
}

TEST(TApplicationTermination, a_signal_before_the_window_shows_ends_Run_at_once_with_exit_code_0)
{
    TakeSignalsFromTheirDefaults();
    bool shown = true;
    const int exitCode = RunForm([] { std::raise(SIGTERM); }, shown);
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(shown) << "the window showed after the program was asked to end";
    EXPECT_FALSE(TTerminationSignals::TakeRequest()) << "the request outlived the run it ended";
}

TEST(TApplicationTermination, signals_after_the_loop_are_taken_and_kill_nothing)
{
    TakeSignalsFromTheirDefaults();
    bool shown = false;
    RunForm([] { QTimer::singleShot(0, [] { Form3->Close(); }); }, shown);
    // Still here: as when a second signal comes while the program tears down.
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGTERM})
        std::raise(signal);
    EXPECT_TRUE(TTerminationSignals::TakeRequest());
    EXPECT_FALSE(TTerminationSignals::TakeRequest());
}

TEST(TTerminationSignalsRelease, gives_the_actions_back_and_a_signal_ignored_at_the_start_stays_ignored)
{
    TakeSignalsFromTheirDefaults();
    TTerminationSignals::Release();
    std::signal(SIGHUP, SIG_IGN);
    TTerminationSignals::Take();
    EXPECT_EQ(std::signal(SIGHUP, SIG_IGN), SIG_IGN) << "nohup's SIGHUP was taken";
    TTerminationSignals::Release();
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL);
    EXPECT_EQ(TTerminationSignals::Watch([] {}), nullptr);
    TakeSignalsFromTheirDefaults();
}

} // namespace
