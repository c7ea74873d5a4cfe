// SPDX-License-Identifier: MIT
#include "animation/TAnimationEngine.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "animation/TFloatAnimation.h"
#include "animation/TManualClock.h"
#include "objects/Exceptions.h"
#include "objects/TPosition.h"
#include "TAnimationFixture.h"

namespace {

using enum TInterpolationType;
using enum TAnimationType;

using TAnimationEngineTest = TAnimationFixture;

TEST_F(TAnimationEngineTest, progress_comes_from_elapsed_time_however_the_ticks_fall)
{
    // Quadratic in from 100 to 356 over one second: 100 + 256 t^2 until t = 1, then 356.
    struct TStepsCase {
        const char* label;
        // Lengths of the single steps, not times since the start; the loop below adds them up in
        // t.
        std::vector<double> milliseconds;
    };
    // The sums decide which branch below is taken. 15.625 / 1000 is exactly 1/64, so 64 steps add
    // up to exactly 1 and the last one takes the branch for the end. With 16.7 ms the 59th frame
    // is at 985.3 ms and the 60th at 1002 ms. The stall row passes 500 ms in its second step and
    // ends at 1281.25 ms.
    const TStepsCase cases[] = {
        {"64 even frames of 1/64 s", std::vector<double>(64, 15.625)},
        {"60 frames of 16.7 ms, the last past the end", std::vector<double>(60, 16.7)},
        {"a few big uneven steps", {250, 375, 250, 125}},
        {"a stall, short frames, then one well past the end", {15.625, 484.375, 15.625, 15.625, 750}},
        {"one tick, long after the end", {1800}},
    };
    // The same animation serves all the cases, so each Start also has to begin anew after a
    // finished run: the check right after it expects X to be back at 100, not still at 356.
    auto& run = NewAnimation(Circle, "Position.X", 100, 356, 1, itQuadratic);
    int finished = 0;
    run.SetOnFinish([&](TObject*) { ++finished; });
    for (const auto& c : cases) {
        finished = 0;
        run.Start();
        ASSERT_EQ(Circle.Position().X(), 100.0f) << c.label;
        double t = 0;
        for (double step : c.milliseconds) {
            Clock.Advance(step);
            t += step / 1000;
            // Before the end, X is a float compared with a double, hence the margin. From t = 1 on
            // it must be the stop value exactly, however far past the end the tick falls.
            if (t < 1) {
                EXPECT_NEAR(Circle.Position().X(), 100 + 256 * t * t, 1e-3) << c.label << " at t = " << t;
                EXPECT_TRUE(run.Running()) << c.label << " at t = " << t;
                EXPECT_EQ(finished, 0) << c.label << " at t = " << t;
            } else {
                EXPECT_EQ(Circle.Position().X(), 356.0f) << c.label << " at t = " << t;
                EXPECT_FALSE(run.Running()) << c.label << " at t = " << t;
                EXPECT_EQ(finished, 1) << c.label << " at t = " << t;
            }
        }
        EXPECT_FALSE(Clock.Ticking()) << c.label;
    }
}

TEST_F(TAnimationEngineTest, each_animation_counts_time_from_its_own_start)
{
    auto& first = NewAnimation(Circle, "Position.X", 0, 100, 1);
    auto& second = NewAnimation(Circle, "Position.Y", 0, 100, 1);
    first.Start();
    Clock.Advance(250);
    second.Start();
    // The clock is now at 500 ms, but second started at 250 ms: first is halfway at 50 and second
    // a quarter of the way at 25. After the next 500 ms first has ended, and second is at 75 with
    // 250 ms left.
    Clock.Advance(250);
    EXPECT_EQ(Circle.Position().X(), 50.0f);
    EXPECT_EQ(Circle.Position().Y(), 25.0f);
    Clock.Advance(500);
    EXPECT_FALSE(first.Running());
    EXPECT_EQ(Circle.Position().X(), 100.0f);
    EXPECT_TRUE(second.Running());
    EXPECT_EQ(Circle.Position().Y(), 75.0f);
    Clock.Advance(250);
    EXPECT_FALSE(second.Running());
    EXPECT_EQ(Circle.Position().Y(), 100.0f);
}

TEST_F(TAnimationEngineTest, the_clock_ticks_only_while_something_runs)
{
    EXPECT_FALSE(Clock.Ticking()) << "at rest before anything starts";
    // Wakes counts how often the clock was set ticking from rest, so it stays the same when an
    // animation starts while another one keeps the clock busy.
    EXPECT_EQ(Clock.Wakes, 0);

    auto& longer = NewAnimation(Circle, "Position.X", 0, 100, 1);
    auto& shorter = NewAnimation(Circle, "Position.Y", 0, 100, 0.5f);
    longer.Start();
    EXPECT_TRUE(Clock.Ticking());
    shorter.Start();
    EXPECT_EQ(Clock.Wakes, 1) << "one timer for all the animations";

    Clock.Advance(500);
    EXPECT_FALSE(shorter.Running());
    EXPECT_TRUE(Clock.Ticking()) << "the longer run still needs ticks";
    Clock.Advance(500);
    EXPECT_FALSE(longer.Running());
    EXPECT_FALSE(Clock.Ticking()) << "at rest once the last run ended";

    longer.Start();
    EXPECT_TRUE(Clock.Ticking());
    longer.Stop();
    Clock.Advance(16);
    EXPECT_FALSE(Clock.Ticking()) << "at rest from the frame after the last run was stopped";

    longer.Start();
    // The three are the starts of longer; shorter started while the clock was already ticking and
    // added none.
    EXPECT_EQ(Clock.Wakes, 3) << "each start from rest woke the clock once";
    longer.Free();
    // Freeing a running animation takes it out of the engine at once, while the clock is only
    // checked for rest after a further frame.
    EXPECT_EQ(Engine().RunningCount(), 0u);
    Clock.Advance(16);
    EXPECT_FALSE(Clock.Ticking()) << "at rest from the frame after the last running animation was destroyed";
}

TEST_F(TAnimationEngineTest, a_tick_moves_runs_to_the_time_it_is_given_and_says_whether_another_frame_is_wanted)
{
    auto& run = NewAnimation(Circle, "Position.X", 0, 100, 1);
    run.Start();
    // Now and Tick count in seconds, unlike Advance, which takes milliseconds: start + 0.25 is a
    // quarter of the one-second run, X = 25.
    const double start = Clock.Now();
    EXPECT_TRUE(Engine().Tick(start + 0.25));
    EXPECT_EQ(X(), 25.0f) << "the time given, not the clock's";
    EXPECT_TRUE(Engine().Tick(start + 0.75));
    EXPECT_EQ(X(), 75.0f);
    EXPECT_FALSE(Engine().Tick(start + 1)) << "the last run ended in this tick";
    EXPECT_EQ(X(), 100.0f);
    EXPECT_FALSE(Engine().Tick(start + 2)) << "nothing runs";
}

TEST_F(TAnimationEngineTest, a_run_without_duration_never_wakes_the_clock)
{
    auto& instant = NewAnimation(Circle, "Position.X", 0, 100, 0);
    int finished = 0;
    instant.SetOnFinish([&](TObject*) { ++finished; });
    // The whole run happens inside this call: the stop value is written and OnFinish called before
    // Start returns, with no Advance anywhere in the test.
    instant.Start();
    EXPECT_EQ(Circle.Position().X(), 100.0f);
    EXPECT_FALSE(instant.Running());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Engine().RunningCount(), 0u);
    EXPECT_EQ(Clock.Wakes, 0);
}

TEST_F(TAnimationEngineTest, a_setter_that_refuses_a_value_ends_only_that_run_and_reports_it_once)
{
    // Level refuses values above 50. Ticked in start order, so the refusing run sits between two
    // runs of the circle's position that must go on; frames at t = 0.5, 0.75 and 1.
    struct TRefusalCase {
        const char* label;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*Start)(TAnimatedShape& circle);
        // Index into frames below, counted from 0: 1 is the frame at t = 0.75 and 2 the one at t =
        // 1.
        int refusedAtFrame;
        // From 0 to 100 the frames ask for 50, which is still accepted, then 75, which is refused,
        // so 50 stays. From 0 to 60 they ask for 30, 45 and 60, and only the last is refused, so
        // 45 stays.
        float levelAfter; // the last value the setter took
        bool oneShot;     // a one-shot is freed once it has ended
    };
    const TRefusalCase cases[] = {
        {"a component animation refused mid-run",
         [](TAnimatedShape& circle) { NewAnimation(circle, "Level", 0, 100, 1).Start(); }, 1, 50, false},
        {"a component animation refused only its stop value",
         [](TAnimatedShape& circle) { NewAnimation(circle, "Level", 0, 60, 1).Start(); }, 2, 45, false},
        {"a one-shot refused mid-run", [](TAnimatedShape& circle) { circle.AnimateFloat("Level", 100, 1); }, 1,
         50, true},
    };
    const double frames[] = {500, 250, 250};
    CatchErrors();
    for (const auto& c : cases) {
        Errors.clear();
        // A new shape for each case, so that Level and the child count don't carry over from the
        // case before.
        auto& shape = Form->Add<TAnimatedShape>();
        auto& before = NewAnimation(shape, "Position.X", 0, 100, 1);
        auto& after = NewAnimation(shape, "Position.Y", 0, 100, 1);
        before.Start();
        c.Start(shape);
        after.Start();
        // Counted after the run under test was started, so a one-shot is included and its release
        // shows as one child fewer at the end.
        const int children = shape.ChildrenCount();

        double t = 0;
        for (int frame = 0; frame < 3; ++frame) {
            Clock.Advance(frames[frame]);
            t += frames[frame] / 1000;
            const bool refused = frame >= c.refusedAtFrame;
            // Still 1 in the frames after the refusal, which shows that the ended run isn't tried
            // again. The check is fatal because Errors[0] is read after the loop.
            ASSERT_EQ(Errors.size(), refused ? 1u : 0u) << c.label << " at t = " << t;
            EXPECT_EQ(shape.Position().X(), float(100 * t)) << c.label << ": the run before it goes on";
            EXPECT_EQ(shape.Position().Y(), float(100 * t)) << c.label << ": the run after it was ticked too";
            // Only the frame at t = 0.75 can get here. In the last frame the two position runs end
            // as well, and the count drops to 0 for all the cases.
            if (refused && frame < 2) {
                EXPECT_EQ(Engine().RunningCount(), 2u) << c.label << ": only the refused run ended";
            }
        }
        EXPECT_NE(Errors[0].find("out of range"), std::string::npos) << c.label << ": " << Errors[0];
        EXPECT_EQ(shape.Level(), c.levelAfter) << c.label;
        EXPECT_EQ(shape.ChildrenCount(), c.oneShot ? children - 1 : children) << c.label;
        EXPECT_EQ(Engine().RunningCount(), 0u) << c.label;
        EXPECT_FALSE(Clock.Ticking()) << c.label << ": a run whose last frame failed must not keep the clock awake";
    }
}

TEST_F(TAnimationEngineTest, an_exception_from_OnFinish_goes_to_the_handler_and_the_tick_goes_on)
{
    CatchErrors();
    // Started before the other animation and therefore ticked first, so its exception comes while
    // the other is still waiting for its tick.
    auto& throwing = NewAnimation(Circle, "Opacity", 0, 1, 0.5f);
    throwing.SetOnFinish([](TObject*) { throw Exception("finish handler failed"); });
    auto& other = NewAnimation(Circle, "Position.X", 0, 100, 1);
    throwing.Start();
    other.Start();

    Clock.Advance(500);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "finish handler failed");
    EXPECT_FALSE(throwing.Running());
    // The stop value is written before OnFinish is called, so the exception doesn't cost the run
    // its last value.
    EXPECT_EQ(Circle.Opacity(), 1.0f);
    EXPECT_EQ(Circle.Position().X(), 50.0f) << "the animation after it was ticked in the same frame";
    Clock.Advance(500);
    EXPECT_EQ(Circle.Position().X(), 100.0f);
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_FALSE(Clock.Ticking());
}

TEST_F(TAnimationEngineTest, a_Release_during_a_tick_frees_after_the_tick_and_at_once_outside_one)
{
    bool destroyed = false;
    bool inTick = false;
    bool aliveAfterRelease = false;
    auto& probe = NewAnimation<TProbeAnimation>(Circle, "Position.X", 0, 100, 0.5f);
    // The probe reports its destruction through this pointer, so the flag has to outlive the
    // animation.
    probe.Destroyed = &destroyed;
    probe.SetOnFinish([&](TObject* sender) {
        auto& self = *static_cast<TFloatAnimation*>(sender);
        inTick = Engine().InTick();
        Engine().Release(self);
        Engine().Release(self); // twice still frees once
        // Reads the animation after both releases, still inside its handler: with the deletion put
        // off, the object and its property name must be intact here.
        aliveAfterRelease = !destroyed && self.PropertyName() == "Position.X";
    });
    probe.Start();
    Clock.Advance(500);
    EXPECT_TRUE(inTick) << "OnFinish of a run that ends by time is called from the tick";
    EXPECT_TRUE(aliveAfterRelease) << "freed inside its own tick";
    EXPECT_TRUE(destroyed) << "still there after the tick";
    // The circle is both parent and owner of the probe, so being freed has to remove it from both
    // lists.
    EXPECT_EQ(Circle.ChildrenCount(), 0);
    EXPECT_EQ(Circle.ComponentCount(), 0);

    bool destroyedAtOnce = false;
    auto& outside = NewAnimation<TProbeAnimation>(Circle, "Position.X", 0, 100, 1);
    outside.Destroyed = &destroyedAtOnce;
    outside.SetOnFinish([](TObject* sender) { Engine().Release(*static_cast<TAnimation*>(sender)); });
    outside.Start();
    // Stop calls OnFinish outside a tick, and the handler's Release destroys the animation during
    // this very call. The reference outside must not be used after this line.
    outside.Stop();
    EXPECT_TRUE(destroyedAtOnce) << "no tick under way, so nothing to wait for";
    EXPECT_EQ(Circle.ComponentCount(), 0);
}

TEST_F(TAnimationEngineTest, freeing_the_animated_object_from_an_OnFinish_during_a_tick_is_safe)
{
    // In start order: a one-shot of the circle that finishes in this tick and waits to be freed,
    // an animation of the form whose OnFinish frees the circle, and a longer one of the circle that
    // has not been ticked yet in that frame. The circle takes both of its animations with it.
    Circle.AnimateFloat("Position.X", 100, 0.5f);
    // It lasts as long as the one-shot, so both end in the frame at 500 ms, and the circle is
    // freed while the one-shot is already waiting for its release.
    auto& freeing = NewAnimation(*Form, "Opacity", 0, 1, 0.5f);
    freeing.SetOnFinish([this](TObject*) { Circle.Free(); });
    bool laterDestroyed = false;
    auto& later = NewAnimation<TProbeAnimation>(Circle, "Position.Y", 0, 100, 1);
    later.Destroyed = &laterDestroyed;
    freeing.Start();
    later.Start();
    ASSERT_EQ(Engine().RunningCount(), 3u);

    Clock.Advance(500);
    EXPECT_TRUE(laterDestroyed);
    EXPECT_EQ(Engine().RunningCount(), 0u);
    EXPECT_FALSE(Clock.Ticking());
    // The circle is gone along with what it owned, so the form is left with the animation whose
    // handler did the freeing.
    ASSERT_EQ(Form->ComponentCount(), 1);
    EXPECT_EQ(Form->Components(0), &freeing);
    Clock.Advance(500);
}

TEST_F(TAnimationEngineTest, destroying_the_animated_object_stops_its_animations_without_finishing_them)
{
    auto& own = NewAnimation(Circle, "Position.X", 0, 100, 1);
    // As the form definition makes them: owned by the form, parented to what it animates.
    auto& loaded = Form->InsertComponent(std::make_unique<TFloatAnimation>());
    // Owner and parent differ here: the circle's end takes away the target but not the animation,
    // which the form still owns. That is why loaded may be used after Circle.Free, whereas own may
    // not.
    loaded.SetParent(&Circle);
    loaded.SetPropertyName("Position.Y");
    loaded.SetStopValue(100);
    loaded.SetDuration(1);
    int loadedFinished = 0;
    loaded.SetOnFinish([&](TObject*) { ++loadedFinished; });
    auto& formsOwn = NewAnimation(*Form, "Opacity", 0, 1, 1);
    own.Start();
    loaded.Start();
    formsOwn.Start();
    Circle.AnimateFloat("Opacity", 0, 1);
    ASSERT_EQ(Engine().RunningCount(), 4u);

    Clock.Advance(250);
    Circle.Free();
    // Of the four runs, own and the one-shot went with the circle, and loaded was stopped because
    // its parent is gone.
    EXPECT_EQ(Engine().RunningCount(), 1u) << "only the form's own animation is left";
    EXPECT_FALSE(loaded.Running());
    EXPECT_EQ(loadedFinished, 0) << "nothing finished: its target went away";
    EXPECT_TRUE(Clock.Ticking());

    Clock.Advance(250);
    // The form's run is not disturbed by the others ending: 250 + 250 of 1000 ms gives 0.5.
    EXPECT_EQ(Form->Opacity(), 0.5f);
    Clock.Advance(500);
    EXPECT_FALSE(Clock.Ticking());
    EXPECT_EQ(loadedFinished, 0);
    EXPECT_THROW(loaded.Start(), EPropertyError) << "an orphan has nothing to animate";
}

TEST_F(TAnimationEngineTest, destroying_the_whole_tree_mid_run_stops_everything)
{
    NewAnimation(Circle, "Position.X", 0, 100, 1).Start();
    NewAnimation(*Form, "Opacity", 0, 1, 1).Start();
    Circle.AnimateFloat("Position.Y", 100, 1);
    Clock.Advance(250);
    ASSERT_EQ(Engine().RunningCount(), 3u);

    // The circle goes with the form, so neither may be used after this. The clock belongs to the
    // fixture and stays, which lets the test move time on and check that it comes to rest.
    Form.reset();
    EXPECT_EQ(Engine().RunningCount(), 0u);
    Clock.Advance(1000);
    EXPECT_FALSE(Clock.Ticking());
}

} // namespace
