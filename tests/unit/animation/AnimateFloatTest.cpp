// AnimateFloat: the one-shot animation that a control starts on itself and that frees itself.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

#include "animation/TAnimationEngine.h"
#include "animation/TFloatAnimation.h"
#include "animation/TManualClock.h"
#include "objects/Exceptions.h"
#include "objects/TTreeObject.h"
#include "objects/TPosition.h"
#include "AnimatedShape.h"

namespace {

using enum TInterpolationType;
using enum TAnimationType;

// The program's arrangement: a form owning a circle that carries a configured component animation
// of its Position.X; Run's one-shots go to the panel's width less the circle's, 263.
class TAnimateFloatTest : public testing::Test {
protected:
    static constexpr float kLastValue = 263;

    TAnimateFloatTest()
    {
        Circle.SetName("Circle1");
        FloatAnimation1.SetName("FloatAnimation1");
        FloatAnimation1.SetPropertyName("Position.X");
        FloatAnimation1.SetStartValue(0);
        FloatAnimation1.SetStopValue(kLastValue);
        FloatAnimation1.SetDuration(1);
        FloatAnimation1.SetOnFinish([this](TObject*) { ++ComponentFinished; });
    }

    void SetUp() override
    {
        ASSERT_EQ(Engine().RunningCount(), 0u) << "an earlier test left an animation running";
    }

    void TearDown() override { SetExceptionHandler(nullptr); }

    static TAnimationEngine& Engine() { return TAnimationEngine::Instance(); }
    float X() { return Circle.Position().X(); }

    // The one-shots among the circle's children: every child but the component animation.
    int OneShots() { return Circle.ChildrenCount() - 1; }

    // The program's Run click with the AnimateFloat choice.
    void RunOneShot()
    {
        Circle.Position().SetX(0);
        Circle.AnimateFloat("Position.X", kLastValue, 1);
    }

    TManualClock Clock;
    std::unique_ptr<TAnimatedShape> Form = std::make_unique<TAnimatedShape>();
    TAnimatedShape& Circle = Form->Add<TAnimatedShape>();
    TFloatAnimation& FloatAnimation1 = Circle.Add<TFloatAnimation>();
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

TEST_F(TAnimateFloatTest, running_again_mid_run_ends_the_old_run_first_so_the_new_one_goes_from_the_stop_to_the_stop)
{
    // The program sets X to 0 and then animates; the old one-shot is ended on its stop value before
    // the new one reads the current value, so the circle stays at the end.
    RunOneShot();
    Clock.Advance(500);
    ASSERT_EQ(X(), kLastValue / 2);

    RunOneShot();
    EXPECT_EQ(X(), kLastValue);
    EXPECT_EQ(OneShots(), 1) << "the ended one-shot was freed at once, outside a tick";
    for (int frame = 0; frame < 4; ++frame) {
        Clock.Advance(250);
        EXPECT_EQ(X(), kLastValue) << "frame " << frame;
    }
    EXPECT_EQ(OneShots(), 0);
    EXPECT_FALSE(Clock.Ticking());
}

TEST_F(TAnimateFloatTest, a_one_shot_started_after_the_component_animation_ends_it)
{
    FloatAnimation1.Start();
    Clock.Advance(500);
    ASSERT_EQ(X(), kLastValue / 2);

    RunOneShot();
    EXPECT_FALSE(FloatAnimation1.Running());
    EXPECT_EQ(ComponentFinished, 1);
    EXPECT_EQ(X(), kLastValue);
    EXPECT_EQ(Engine().RunningCount(), 1u);
    Clock.Advance(1000);
    EXPECT_EQ(X(), kLastValue);
    EXPECT_EQ(OneShots(), 0);
    EXPECT_EQ(Circle.ChildrenCount(), 1) << "the component animation stays, ready for the next click";
    EXPECT_EQ(ComponentFinished, 1);
}

TEST_F(TAnimateFloatTest, a_component_animation_started_after_a_one_shot_runs_alongside_it)
{
    RunOneShot();
    Clock.Advance(250);
    ASSERT_EQ(X(), kLastValue / 4);

    FloatAnimation1.Start();
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(Engine().RunningCount(), 2u);

    // Both write X each frame, in start order, so X shows the component animation's value.
    Clock.Advance(250);
    EXPECT_EQ(X(), kLastValue / 4);
    EXPECT_EQ(OneShots(), 1);
    Clock.Advance(500); // the one-shot's second is up; the component animation is at 3/4
    EXPECT_EQ(X(), kLastValue * 3 / 4);
    EXPECT_EQ(OneShots(), 0);
    EXPECT_TRUE(FloatAnimation1.Running());
    EXPECT_EQ(ComponentFinished, 0);
    Clock.Advance(250);
    EXPECT_EQ(X(), kLastValue);
    EXPECT_FALSE(FloatAnimation1.Running());
    EXPECT_EQ(ComponentFinished, 1);
    EXPECT_FALSE(Clock.Ticking());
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

TEST_F(TAnimateFloatTest, a_one_shot_whose_setter_throws_is_stopped_and_freed)
{
    int errors = 0;
    SetExceptionHandler([&](std::exception_ptr) { ++errors; });
    Circle.AnimateFloat("Level", 100, 1);
    Clock.Advance(500);
    ASSERT_EQ(Circle.Level(), 50.0f);
    Clock.Advance(250); // 75 is refused
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Circle.Level(), 50.0f);
    EXPECT_EQ(OneShots(), 0);
    EXPECT_EQ(Engine().RunningCount(), 0u);
    EXPECT_FALSE(Clock.Ticking());
}

} // namespace
