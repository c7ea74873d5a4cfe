// SPDX-License-Identifier: MIT
// The engine's clock: the one thing that moves animations, so a run either gets ticks or does not start.
#include <gtest/gtest.h>

#include <memory>

#include "animation/TAnimationEngine.h"
#include "animation/TFloatAnimation.h"
#include "animation/TManualClock.h"
#include "objects/Exceptions.h"
#include "TAnimatedShape.h"

namespace {

// A circle with an animation of its Position.X from 0 to 100 over one second, and no clock yet.
class TAnimationClockTest : public testing::Test {
protected:
    TAnimationClockTest()
    {
        Animation.SetName("FloatAnimation1");
        Animation.SetPropertyName("Position.X");
        Animation.SetStopValue(100);
        Animation.SetDuration(1);
    }

    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so a leftover clock or run is
        // reported here and not as a puzzling value further on.
        ASSERT_EQ(Engine().Clock(), nullptr) << "an earlier test left its clock installed";
        ASSERT_EQ(Engine().RunningCount(), 0u) << "an earlier test left an animation running";
    }

    static TAnimationEngine& Engine() { return TAnimationEngine::Instance(); }
    float X() { return Circle->Position().X(); }

    std::unique_ptr<TAnimatedShape> Circle = std::make_unique<TAnimatedShape>();
    // Animation refers to an object held by Circle, so Circle must stay declared above it: members
    // are initialised in declaration order.
    TFloatAnimation& Animation = Circle->Add<TFloatAnimation>();
};

TEST_F(TAnimationClockTest, without_a_clock_a_run_that_needs_ticks_refuses_to_start_and_says_why)
{
    Circle->Position().SetX(-5);
    try {
        Animation.Start();
        FAIL() << "started with nothing to tick it";
    } catch (const EAnimationError& e) {
        EXPECT_STREQ(e.what(), "FloatAnimation1 cannot start: there is no animation clock to tick it");
    }
    EXPECT_FALSE(Animation.Running());
    EXPECT_EQ(Engine().RunningCount(), 0u);
    EXPECT_EQ(X(), -5.0f) << "nothing written by a run that did not start";

    // Still no clock: with duration 0 the same Start goes through and writes the stop value before
    // it returns.
    Animation.SetDuration(0);
    Animation.Start();
    EXPECT_EQ(X(), 100.0f) << "a run without duration needs no ticks";
}

TEST_F(TAnimationClockTest, a_new_clock_takes_over_a_run_where_it_is_and_the_old_one_comes_back_after_it)
{
    TManualClock first;
    first.Advance(5000); // the two clocks tell different times
    Animation.Start();
    // The run began when this clock had already been advanced by 5000 ms, so only the 250 ms since
    // then count: a quarter of the second, X = 25.
    first.Advance(250);
    ASSERT_EQ(X(), 25.0f);
    {
        TManualClock second;
        EXPECT_FALSE(first.Ticking()) << "the old clock was told to stop ticking";
        EXPECT_TRUE(second.Ticking());
        // The second clock never got the 5000 ms, so comparing its time with a start taken from
        // the first would be seconds off. The elapsed time has to carry over: 250 + 250 ms gives
        // 50.
        second.Advance(250);
        EXPECT_EQ(X(), 50.0f);
    }
    EXPECT_EQ(Engine().Clock(), &first);
    EXPECT_TRUE(first.Ticking());
    // The first clock moves only 250 + 500 ms during the run. X reaches 100 here because the 250
    // ms spent under the second clock are kept.
    first.Advance(500);
    EXPECT_EQ(X(), 100.0f);
    EXPECT_FALSE(Animation.Running());
}

TEST_F(TAnimationClockTest, taking_the_clock_away_halts_the_runs_under_way)
{
    {
        // No clock was installed before this one, so when the scope ends there is none to fall
        // back on, and the run stops at 250 of its 1000 ms.
        TManualClock clock;
        Animation.Start();
        clock.Advance(250);
    }
    EXPECT_FALSE(Animation.Running()) << "nothing would ever tick it again";
    EXPECT_EQ(Engine().RunningCount(), 0u);
    EXPECT_EQ(X(), 25.0f) << "halted where it was";
}

} // namespace
