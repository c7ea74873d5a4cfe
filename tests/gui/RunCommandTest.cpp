// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QTest>

#include "TFormFixture.h"
#include "animation/TAnimationEngine.h"
#include "forms/Main.h"
#include "objects/Exceptions.h"

namespace {

// Circle1.Position.X at every frame, through real ticks, until nothing animates any more.
std::vector<float> FollowRun(TForm3& form)
{
    std::vector<float> xs;
    RunUntilIdle([&] {
        if (xs.empty() || xs.back() != form.Circle1->Position().X())
            xs.push_back(form.Circle1->Position().X());
    });
    return xs;
}

void Select(TComboBox& box, const std::string& text)
{
    box.SetItemIndex(box.Items().IndexOf(text));
}

} // namespace

using TRunCommandEdges = TFormFixture<TForm3, Form3>;

class TRunCommand : public TFormFixture<TForm3, Form3>, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        TFormFixture::SetUp();
        form->Show();
        if (!GetParam())
            QTest::mouseClick(form->rbAnimationFloat->Widget(), Qt::LeftButton);
    }
    void ClickRun() { QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, TRunCommand, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "component" : "one_shot"; });

TEST_P(TRunCommand, slides_the_circle_from_0_to_263_at_even_speed_and_rests_there)
{
    // Linear over one second: where the circle is at a frame says how long ago the run began.
    struct TFrame {
        double seconds; // since just before the click
        float x;
    };
    std::vector<TFrame> frames;
    QElapsedTimer clock;
    clock.start();
    ClickRun();
    EXPECT_EQ(form->Circle1->Position().X(), 0.0f) << "the first frame is written at once";
    ASSERT_TRUE(RunUntilIdle([&] { frames.push_back({clock.nsecsElapsed() / 1e9, form->Circle1->Position().X()}); }));
    const auto took = clock.elapsed();
    std::vector<float> xs;
    std::vector<double> lags;
    for (const auto& frame : frames) {
        if (!xs.empty() && xs.back() == frame.x)
            continue;
        xs.push_back(frame.x);
        // A frame is computed for the time of its tick, before it is looked at here, and the run
        // starts after the clock here did: never ahead of the time seen, at most a little behind.
        const double lag = frame.seconds - frame.x / 263.0;
        EXPECT_GE(lag, -1e-3) << "x = " << frame.x << " at " << frame.seconds << " s: ahead of an even pace";
        if (frame.x < 263)
            lags.push_back(lag);
    }
    ASSERT_FALSE(lags.empty());
    std::nth_element(lags.begin(), lags.begin() + std::ptrdiff_t(lags.size() / 2), lags.end());
    // A slow start (quadratic in) would be 0.19 s behind in the median; a busy machine delays a few
    // frames, not the middle one.
    EXPECT_LT(lags[lags.size() / 2], 0.05) << "the median frame is behind an even pace";

    ASSERT_GT(xs.size(), 20u) << "frames at the refresh rate, not a jump";
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    EXPECT_EQ(xs.back(), 263.0f);
    EXPECT_GE(took, 950);
    EXPECT_EQ(form->Circle1->Position().Y(), 35.5f);
    EXPECT_EQ(TAnimationEngine::Instance().RunningCount(), 0u);
    // The one-shot animation is gone; the designed one stays.
    ASSERT_EQ(form->Circle1->ChildrenCount(), 1);
    EXPECT_EQ(form->Circle1->Children(0), form->FloatAnimation1);
}

TEST_P(TRunCommand, back_in_out_overshoots_on_both_sides_and_still_ends_at_263)
{
    Select(*form->cbbAnimation, "atInOut");
    Select(*form->cbbInterpolation, "itBack");
    ClickRun();
    const auto xs = FollowRun(*form);
    ASSERT_FALSE(xs.empty());
    EXPECT_LT(*std::min_element(xs.begin(), xs.end()), 0.0f);
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 263.0f);
    EXPECT_EQ(xs.back(), 263.0f);
}

TEST_P(TRunCommand, uses_the_selection_at_the_moment_of_the_click)
{
    Select(*form->cbbAnimation, "atOut");
    Select(*form->cbbInterpolation, "itQuintic");
    ClickRun();
    // Changing the lists during the run changes nothing of it.
    Select(*form->cbbAnimation, "atIn");
    Select(*form->cbbInterpolation, "itLinear");
    QTest::qWait(250);
    // Quintic ease-out has covered 1 - 0.75^5 = 76% after a quarter of the run; linear would be at 25%.
    EXPECT_GT(form->Circle1->Position().X(), 0.6f * 263);
    FollowRun(*form);
}

TEST_F(TRunCommandEdges, component_mode_pressed_mid_run_restarts_from_0)
{
    form->Show();
    QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    QTest::qWait(400);
    ASSERT_GT(form->Circle1->Position().X(), 50.0f);
    QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->Circle1->Position().X(), 0.0f);
    QElapsedTimer clock;
    clock.start();
    const auto xs = FollowRun(*form);
    EXPECT_GE(clock.elapsed(), 900) << "the one-second run starts over";
    EXPECT_EQ(xs.back(), 263.0f);
}

TEST_F(TRunCommandEdges, one_shot_mode_pressed_mid_run_ends_the_earlier_run_at_263_and_shows_no_further_motion)
{
    form->Show();
    QTest::mouseClick(form->rbAnimationFloat->Widget(), Qt::LeftButton);
    QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    QTest::qWait(300);
    QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->Circle1->Position().X(), 263.0f);
    const auto xs = FollowRun(*form);
    for (float x : xs)
        EXPECT_EQ(x, 263.0f);
    EXPECT_EQ(form->Circle1->ChildrenCount(), 1);
}

TEST_F(TRunCommandEdges, an_exception_from_a_handler_is_reported_and_the_loop_goes_on)
{
    form->Show();
    std::vector<std::string> reported;
    Application->SetOnException([&](const std::exception& e) { reported.push_back(e.what()); });
    form->Button1->SetOnClick([](TObject*) { throw std::runtime_error("the handler failed"); });
    QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    form->Button1->SetOnClick([](TObject*) { Abort(); });
    QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    EXPECT_EQ(reported, std::vector<std::string>{"the handler failed"}) << "the silent abort shows nothing";

    // The form still answers.
    QTest::mouseClick(form->rbAnimationFloat->Widget(), Qt::LeftButton);
    EXPECT_TRUE(form->rbAnimationFloat->IsChecked());
}

TEST_F(TRunCommandEdges, space_or_enter_on_the_focused_Run_button_starts_a_run)
{
    form->Show();
    for (const auto key : {Qt::Key_Space, Qt::Key_Return}) {
        form->Button1->Widget()->setFocus();
        QTest::keyClick(form->Button1->Widget(), key);
        EXPECT_TRUE(form->FloatAnimation1->Running()) << "key " << key;
        EXPECT_EQ(FollowRun(*form).back(), 263.0f);
    }
}

TEST_F(TRunCommandEdges, destroying_the_form_mid_run_stops_every_animation)
{
    form->Show();
    QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    QTest::mouseClick(form->rbAnimationFloat->Widget(), Qt::LeftButton);
    form->Circle1->AnimateFloat("Position.Y", 0, 1);
    QTest::qWait(100);
    ASSERT_EQ(TAnimationEngine::Instance().RunningCount(), 2u);
    form->Free();
    Form3 = nullptr;
    EXPECT_EQ(TAnimationEngine::Instance().RunningCount(), 0u);
    QTest::qWait(50);
}
