// SPDX-License-Identifier: MIT
// AnimateFloat: the one-shot animation that a control starts on itself and that frees itself.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "animation/TAnimationEngine.h"
#include "animation/TFloatAnimation.h"
#include "animation/TManualClock.h"
#include "objects/Exceptions.h"
#include "objects/TTreeObject.h"
#include "objects/TPosition.h"
#include "TAnimationFixture.h"

namespace {

using enum TInterpolationType;
using enum TAnimationType;

// The program's arrangement: the circle carries a configured component animation of its
// Position.X; Run's one-shots go to the panel's width less the circle's, 263.
class TAnimateFloatTest : public TAnimationFixture {
protected:
    static constexpr float kLastValue = 263;

    TAnimateFloatTest()
    {
        FloatAnimation1.SetName("FloatAnimation1");
        FloatAnimation1.SetOnFinish([this](TObject*) { ++ComponentFinished; });
    }

    // The one-shots among the circle's children: every child but the component animation.
    int OneShots() { return Circle.ChildrenCount() - 1; }

    // The program's Run click with the AnimateFloat choice.
    void RunOneShot()
    {
        Circle.Position().SetX(0);
        Circle.AnimateFloat("Position.X", kLastValue, 1);
    }

    TFloatAnimation& FloatAnimation1 = NewAnimation(Circle, "Position.X", 0, kLastValue, 1);
    int ComponentFinished = 0;
};

TEST_F(TAnimateFloatTest, a_one_shot_runs_from_the_current_value_and_frees_itself_when_it_finishes)
{
    Circle.Position().SetX(20);
    Circle.AnimateFloat("Position.X", 120, 1, atIn, itQuadratic);
    EXPECT_EQ(X(), 20.0f);
    ASSERT_EQ(OneShots(), 1);
    auto* oneShot = dynamic_cast<TFloatAnimation*>(Circle.Children(1));
    ASSERT_NE(oneShot, nullptr);
    EXPECT_TRUE(oneShot->Running());
    EXPECT_EQ(oneShot->Owner(), &Circle);
    EXPECT_EQ(Engine().RunningCount(), 1u);

    Clock.Advance(500);
    EXPECT_EQ(X(), 45.0f); // 20 + 100 * 0.5^2
    Clock.Advance(500);
    EXPECT_EQ(X(), 120.0f);
    EXPECT_EQ(OneShots(), 0);
    EXPECT_EQ(Circle.ComponentCount(), 1);
    EXPECT_EQ(Engine().RunningCount(), 0u);
    EXPECT_FALSE(Clock.Ticking());
}

TEST_F(TAnimateFloatTest, without_the_optional_arguments_it_is_a_fifth_of_a_second_linear_run)
{
    Circle.AnimateFloat("Position.X", 100);
    Clock.Advance(50);
    EXPECT_NEAR(X(), 25.0f, 1e-3);
    Clock.Advance(100);
    EXPECT_NEAR(X(), 75.0f, 1e-3);
    EXPECT_EQ(OneShots(), 1);
    Clock.Advance(100);
    EXPECT_EQ(X(), 100.0f);
    EXPECT_EQ(OneShots(), 0);
}

TEST_F(TAnimateFloatTest, it_ends_every_child_animation_of_the_path_ignoring_case_and_no_other)
{
    auto child = [](TTreeObject& parent, const char* path, float stop) -> TFloatAnimation& {
        auto& animation = parent.Add<TFloatAnimation>();
        animation.SetPropertyName(path);
        animation.SetStopValue(stop);
        animation.SetDuration(1);
        return animation;
    };
    // FloatAnimation1 runs too, on "Position.X" to 263; the second one on the same path spells it
    // differently and stops at the same place, so the order they are ended in does not matter.
    auto& otherSpelling = child(Circle, "POSITION.x", kLastValue);
    auto& otherPath = child(Circle, "Position.Y", 50);
    auto& idle = child(Circle, "Position.X", 999);
    auto& sibling = child(*Form, "Position.X", 80);
    int idleFinished = 0;
    idle.SetOnFinish([&](TObject*) { ++idleFinished; });
    FloatAnimation1.Start();
    otherSpelling.Start();
    otherPath.Start();
    sibling.Start();
    Clock.Advance(500);
    ASSERT_EQ(Engine().RunningCount(), 4u);

    Circle.AnimateFloat("position.X", 0, 1);
    EXPECT_FALSE(FloatAnimation1.Running());
    EXPECT_FALSE(otherSpelling.Running());
    EXPECT_EQ(ComponentFinished, 1);
    EXPECT_EQ(idleFinished, 0) << "an idle animation is not run to its end";
    EXPECT_TRUE(otherPath.Running());
    EXPECT_TRUE(sibling.Running()) << "another object's animation of the same path";
    EXPECT_EQ(X(), kLastValue) << "the ended ones were left at their stop value, and the new run starts there";
    EXPECT_EQ(Circle.ComponentCount(), 5) << "ended component animations stay; only one-shots free themselves";
    EXPECT_EQ(Engine().RunningCount(), 3u);

    Clock.Advance(500);
    EXPECT_EQ(X(), kLastValue / 2);
    EXPECT_EQ(Circle.Position().Y(), 50.0f);
    EXPECT_EQ(Form->Position().X(), 80.0f);
}

TEST_F(TAnimateFloatTest, a_run_pressed_mid_run_ends_or_joins_the_earlier_one_as_its_kind_says)
{
    // The program sets X to 0 and then starts the run. A one-shot first ends every animation of its
    // path on its stop value and starts from there, so the circle stays at the end; a component
    // animation ends nothing, restarts itself from 0 and, started last, writes X last in each frame.
    struct TMidRunCase {
        const char* label;
        bool firstIsOneShot;
        bool secondIsOneShot;
        float xAtSecondPress;
        std::size_t runningAfterPress;
        float xEvery250Ms[4];
        int componentFinished;
    };
    constexpr float k = kLastValue;
    constexpr TMidRunCase cases[] = {
        {"one-shot, then one-shot", true, true, k, 1, {k, k, k, k}, 0},
        {"component, then one-shot", false, true, k, 1, {k, k, k, k}, 1},
        {"one-shot, then component", true, false, 0, 2, {k / 4, k / 2, k * 3 / 4, k}, 1},
        {"component, then component restarts it", false, false, 0, 1, {k / 4, k / 2, k * 3 / 4, k}, 1},
    };
    const auto run = [this](bool oneShot) {
        if (oneShot) {
            RunOneShot();
        } else {
            Circle.Position().SetX(0);
            FloatAnimation1.Start();
        }
    };
    for (const auto& c : cases) {
        ComponentFinished = 0;
        run(c.firstIsOneShot);
        Clock.Advance(250);
        ASSERT_EQ(X(), k / 4) << c.label;

        run(c.secondIsOneShot);
        EXPECT_EQ(X(), c.xAtSecondPress) << c.label;
        EXPECT_EQ(Engine().RunningCount(), c.runningAfterPress) << c.label;
        EXPECT_LE(OneShots(), 1) << c.label << ": an ended one-shot is freed at once, outside a tick";
        for (float expected : c.xEvery250Ms) {
            Clock.Advance(250);
            EXPECT_EQ(X(), expected) << c.label;
        }
        EXPECT_EQ(OneShots(), 0) << c.label;
        EXPECT_EQ(Circle.ChildrenCount(), 1) << c.label << ": the component animation stays for the next click";
        EXPECT_EQ(ComponentFinished, c.componentFinished) << c.label;
        EXPECT_FALSE(Clock.Ticking()) << c.label;
    }
}

TEST_F(TAnimateFloatTest, many_one_shot_runs_leave_no_children_behind)
{
    // Steps of 0 to 400 ms against runs of 250 ms: some one-shots finish by themselves, the others
    // are ended by the next one.
    for (int i = 1; i <= 200; ++i) {
        Circle.AnimateFloat("Position.X", float(i), 0.25f, atOut, itBounce);
        ASSERT_EQ(OneShots(), 1) << "run " << i;
        Clock.Advance(i % 5 * 100);
        ASSERT_LE(OneShots(), 1) << "run " << i;
    }
    Clock.Advance(250);
    EXPECT_EQ(X(), 200.0f);
    EXPECT_EQ(OneShots(), 0);
    EXPECT_EQ(Circle.ComponentCount(), 1);
    EXPECT_EQ(Engine().RunningCount(), 0u);
    EXPECT_FALSE(Clock.Ticking());
}

TEST_F(TAnimateFloatTest, a_one_shot_that_ends_in_a_tick_is_still_there_during_that_tick_and_gone_after)
{
    int childrenAtLastWrite = -1;
    bool lastWriteInTick = false;
    Circle.Position().SetOnChange([&](TObject*) {
        if (Circle.Position().X() == 100) {
            childrenAtLastWrite = Circle.ChildrenCount();
            lastWriteInTick = Engine().InTick();
        }
    });
    Circle.AnimateFloat("Position.X", 100, 1);
    Clock.Advance(1000);
    EXPECT_TRUE(lastWriteInTick);
    EXPECT_EQ(childrenAtLastWrite, 2);
    EXPECT_EQ(OneShots(), 0);
    Circle.Position().SetOnChange(nullptr);
}

TEST_F(TAnimateFloatTest, a_one_shot_started_from_an_OnFinish_inside_a_tick_ends_the_running_one_and_runs_next)
{
    // A chain: when FloatAnimation1 (now on Opacity) finishes, its handler sends the circle on. The
    // one-shot it ends is ended inside the tick, so its free waits for the end of the tick.
    Circle.AnimateFloat("Position.X", 100, 1);
    FloatAnimation1.SetPropertyName("Opacity");
    FloatAnimation1.SetDuration(0.5f);
    FloatAnimation1.SetOnFinish([this](TObject*) { Circle.AnimateFloat("Position.X", 200, 1); });
    FloatAnimation1.Start();

    Clock.Advance(500);
    EXPECT_EQ(X(), 100.0f) << "the first one-shot was ended at its stop value";
    EXPECT_EQ(OneShots(), 1) << "the ended one-shot is gone, the new one is there";
    EXPECT_EQ(Engine().RunningCount(), 1u);
    Clock.Advance(500);
    EXPECT_EQ(X(), 150.0f);
    Clock.Advance(500);
    EXPECT_EQ(X(), 200.0f);
    EXPECT_EQ(OneShots(), 0);
}

TEST_F(TAnimateFloatTest, a_one_shot_on_a_bad_path_throws_and_leaves_nothing_behind)
{
    FloatAnimation1.Start();
    Clock.Advance(500);
    try {
        Circle.AnimateFloat("Position.Z", 10, 1);
        ADD_FAILURE() << "no exception";
    } catch (const EPropertyError& e) {
        EXPECT_NE(e.Message().find("\"Position.Z\""), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("Circle1"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(OneShots(), 0);
    EXPECT_EQ(Circle.ComponentCount(), 1);
    EXPECT_EQ(Engine().RunningCount(), 1u) << "an animation of another path goes on";
    EXPECT_TRUE(FloatAnimation1.Running());
}

TEST_F(TAnimateFloatTest, a_one_shot_without_duration_sets_the_value_and_leaves_no_child)
{
    Circle.AnimateFloat("Position.X", 42, 0);
    EXPECT_EQ(X(), 42.0f);
    EXPECT_EQ(OneShots(), 0);
    EXPECT_EQ(Engine().RunningCount(), 0u);
    EXPECT_FALSE(Clock.Ticking());
}

} // namespace
