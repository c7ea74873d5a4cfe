// SPDX-License-Identifier: MIT
#include "animation/TFloatAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "animation/TAnimationEngine.h"
#include "animation/TManualClock.h"
#include "objects/Exceptions.h"
#include "objects/TPosition.h"
#include "PennerReference.h"
#include "TAnimationFixture.h"

namespace {

using enum TInterpolationType;
using enum TAnimationType;

// The circle owns the animation of its Position.X, as the form definition builds them.
class TFloatAnimationTest : public TAnimationFixture {
protected:
    // Members are initialised before this body runs, so Animation is already bound when it gets
    // its name and handler. The handler only counts, which lets tests tell no finish, one finish
    // and a repeated one apart.
    TFloatAnimationTest()
    {
        Animation.SetName("FloatAnimation1");
        Animation.SetOnFinish([this](TObject*) { ++Finished; });
    }

    // Sets both values, the curve and the type, then starts. Duration, path and StartFromCurrent
    // keep what they had, so a test that needs other ones sets them before calling this.
    void Run(float startValue, float stopValue, TInterpolationType curve = itLinear, TAnimationType type = atIn)
    {
        Animation.SetStartValue(startValue);
        Animation.SetStopValue(stopValue);
        Animation.SetInterpolation(curve);
        Animation.SetAnimationType(type);
        // Start comes last because it writes the first frame itself, from the values set above.
        Animation.Start();
    }

    // A reference only, since the circle owns the animation. The two zeros are start and stop
    // values that Run replaces; the 1 is a duration of one second, which the tests' Advance(1000)
    // calls rely on.
    TFloatAnimation& Animation = NewAnimation(Circle, "Position.X", 0, 0, 1);
    int Finished = 0;
};

TEST_F(TFloatAnimationTest, Start_writes_the_start_value_at_once_and_registers_with_the_engine)
{
    // -1 is neither the start nor the stop value, so finding 100 below proves that Start wrote it.
    Circle.Position().SetX(-1);
    Run(100, 200);
    // No Advance: the frame at time 0 is written by Start itself.
    EXPECT_EQ(X(), 100.0f);
    EXPECT_TRUE(Animation.Running());
    EXPECT_EQ(Engine().RunningCount(), 1u);
    EXPECT_TRUE(Clock.Ticking());
    EXPECT_EQ(Finished, 0);
}

TEST_F(TFloatAnimationTest, values_along_the_run_follow_the_easing_equations)
{
    struct TValueCase {
        const char* label;
        TInterpolationType curve;
        TAnimationType type;
        double milliseconds;
        double expected;
    };
    // From 100 to 300 over one second: the value is 100 + 200 * f(t).
    constexpr TValueCase cases[] = {
        {"linear at a quarter", itLinear, atIn, 250, 150},                    // t
        {"linear ignores the type", itLinear, atOut, 750, 250},               // t
        {"quadratic in at midpoint", itQuadratic, atIn, 500, 150},            // 0.5^2 = 0.25
        {"quadratic out at a quarter", itQuadratic, atOut, 250, 187.5},       // 1 - 0.75^2 = 0.4375
        {"quadratic in-out at a quarter", itQuadratic, atInOut, 250, 125},    // 2 * 0.25^2 = 0.125
        {"quadratic in-out at 3/4", itQuadratic, atInOut, 750, 275},          // 1 - 2 * 0.25^2 = 0.875
        {"cubic in at midpoint", itCubic, atIn, 500, 125},                    // 0.5^3 = 0.125
        {"back in pulls back below the start", itBack, atIn, 500, 82.4605},   // 0.25 * (2.70158 * 0.5 - 1.70158)
        {"back out runs past the stop", itBack, atOut, 500, 317.5395},        // 1 + 0.25 * (-2.70158 * 0.5 + 1.70158)
    };
    for (const auto& c : cases) {
        // The previous case's Stop left 300 here. Resetting to -1 keeps a run that writes nothing
        // from passing on an old value.
        Circle.Position().SetX(-1);
        Run(100, 300, c.curve, c.type);
        Clock.Advance(c.milliseconds);
        // X is a float, and values such as 82.4605 have no exact float form, so the comparison
        // allows a small error.
        EXPECT_NEAR(X(), c.expected, 1e-3) << c.label;
        EXPECT_TRUE(Animation.Running()) << c.label;
        // Ends the run at its stop value, so that the next case begins from an idle animation and
        // not from a restart.
        Animation.Stop();
    }
}

TEST_F(TFloatAnimationTest, every_curve_and_type_moves_from_start_towards_stop_along_its_curve)
{
    // The curves have their own tests; this one catches a run that feeds them the wrong progress,
    // type or curve, or scales their result wrongly.
    constexpr TAnimationType types[] = {atIn, atOut, atInOut};
    // Relies on the enumerators counting up from 0 without gaps and on itBounce being the last. A
    // curve added after itBounce would be skipped silently.
    for (int curveIndex = 0; curveIndex <= int(itBounce); ++curveIndex)
        for (TAnimationType type : types) {
            const auto curve = static_cast<TInterpolationType>(curveIndex);
            // From -40 to 60 the change is 100 and the start is not 0, so a mistake in the offset
            // and one in the scale both show. Quadratic in at frame 32, for example, must give -40
            // + 100 * 0.25 = -15.
            Run(-40, 60, curve, type);
            // 1/64 s frames, so that the clock's time is exact and t lands on 1 at the 64th.
            for (int frame = 1; frame <= 64; ++frame) {
                Clock.Advance(1000.0 / 64);
                const double t = frame / 64.0;
                EXPECT_NEAR(X(), -40 + 100 * PennerReference::Ease(curve, type, t), 1e-4)
                    << "curve " << curveIndex << ", type " << int(type) << ", t = " << t;
            }
            // Nobody called Stop: 64 frames of 15.625 ms make exactly the 1000 ms of the duration,
            // so the run must have ended by itself.
            EXPECT_FALSE(Animation.Running()) << "curve " << curveIndex << ", type " << int(type);
        }
}

TEST_F(TFloatAnimationTest, every_way_of_ending_lands_exactly_on_the_stop_value_and_finishes_once)
{
    struct TValuesCase {
        const char* label;
        float start;
        float stop;
    };
    // The stop value is compared exactly, so the last frame has to write the stop value itself.
    // Doubles near 1e12 lie about 0.0001 apart, so 1e12 + (0.1 - 1e12) cannot give back 0.1f.
    constexpr TValuesCase values[] = {
        {"0.1 to 0.3", 0.1f, 0.3f},
        {"0.3 to 0.1: start + (stop - start) in float misses", 0.3f, 0.1f},
        {"1e12 to 0.1: start + (stop - start) in double misses too", 1e12f, 0.1f},
        {"-1e12 to 0.3", -1e12f, 0.3f},
    };
    // Each ending is a plain function that takes over after Start. Every ending is crossed with
    // every pair of values below, and the same checks apply to all of them.
    struct TEndingCase {
        const char* label;
        float duration;
        void (*End)(TManualClock& clock, TFloatAnimation& animation);
    };
    const TEndingCase endings[] = {
        {"a tick right on the end", 1, [](TManualClock& clock, TFloatAnimation&) { clock.Advance(1000); }},
        {"a late tick", 1,
         [](TManualClock& clock, TFloatAnimation&) {
             // The ticks fall at 300, 900 and 1350 ms, so the last one comes 350 ms past the end.
             // Progress has to stop at 1, or the value would overshoot.
             clock.Advance(300);
             clock.Advance(600);
             clock.Advance(450);
         }},
        {"Stop mid-run", 1,
         [](TManualClock& clock, TFloatAnimation& animation) {
             clock.Advance(400);
             animation.Stop();
         }},
        {"no duration", 0, [](TManualClock&, TFloatAnimation&) {}},
    };
    // Opacity, a float without a range: values this large lie beyond any coordinate's.
    Animation.SetPropertyName("Opacity");
    for (const auto& v : values)
        for (const auto& e : endings) {
            // One animation serves all the combinations, so the count has to go back to zero
            // before each of them.
            Finished = 0;
            // Must precede Run, which starts at once. With a duration of 0 the run is over before
            // Start returns, which is why that ending has an empty body.
            Animation.SetDuration(e.duration);
            Run(v.start, v.stop, itQuadratic, atOut);
            e.End(Clock, Animation);
            EXPECT_EQ(Circle.Opacity(), v.stop) << v.label << ", " << e.label;
            EXPECT_FALSE(Animation.Running()) << v.label << ", " << e.label;
            EXPECT_EQ(Finished, 1) << v.label << ", " << e.label;
            EXPECT_EQ(Engine().RunningCount(), 0u) << v.label << ", " << e.label;
            Clock.Advance(16); // the frame after the end finds nothing to do
            EXPECT_FALSE(Clock.Ticking()) << v.label << ", " << e.label;
            // Read again after the extra frame, which must not have written anything more.
            EXPECT_EQ(Circle.Opacity(), v.stop) << v.label << ", " << e.label;
        }
}

TEST_F(TFloatAnimationTest, Start_while_running_restarts_from_time_zero)
{
    Run(0, 100);
    Clock.Advance(500);
    ASSERT_EQ(X(), 50.0f);

    // Start and not Run, so the values stay as they were and only the time begins again.
    Animation.Start();
    EXPECT_EQ(X(), 0.0f) << "a restart jumps back to the start value";
    EXPECT_EQ(Finished, 0) << "a restart is not a finish";
    EXPECT_EQ(Engine().RunningCount(), 1u) << "registered once, not twice";

    // 1000 ms have now passed since the first Start but only 500 since the second. Counting from
    // the first would have ended the run at 100.
    Clock.Advance(500);
    EXPECT_EQ(X(), 50.0f) << "time counts from the restart";
    EXPECT_TRUE(Animation.Running());
    Clock.Advance(500);
    EXPECT_EQ(X(), 100.0f);
    EXPECT_FALSE(Animation.Running());
    EXPECT_EQ(Finished, 1);
}

TEST_F(TFloatAnimationTest, Stop_writes_the_stop_value_finishes_and_writes_nothing_after)
{
    // At 250 ms quadratic in has only reached 100 * 0.25^2 = 6.25, so the 100 found after Stop
    // can't come from a frame.
    Run(0, 100, itQuadratic);
    Clock.Advance(250);
    Animation.Stop();
    EXPECT_EQ(X(), 100.0f);
    EXPECT_FALSE(Animation.Running());
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(Engine().RunningCount(), 0u);

    // 7 lies off both ends of the run, so a late write by the stopped animation would be seen.
    Circle.Position().SetX(7);
    Clock.Advance(1000);
    EXPECT_EQ(X(), 7.0f) << "a stopped animation no longer writes";
    EXPECT_FALSE(Clock.Ticking()) << "the frame after the stop found nothing to do";
}

TEST_F(TFloatAnimationTest, Stop_when_idle_does_nothing)
{
    // With a stop value of 100, a Stop that wrote without a run to end would turn the 7 into 100.
    Animation.SetStopValue(100);
    Circle.Position().SetX(7);
    Animation.Stop();
    EXPECT_EQ(X(), 7.0f) << "never started";
    EXPECT_EQ(Finished, 0);

    // The second half repeats the check after a run that ended by itself, where a further Stop
    // must neither write nor count another finish.
    Run(0, 100);
    Clock.Advance(1000);
    ASSERT_EQ(Finished, 1);
    Circle.Position().SetX(7);
    Animation.Stop();
    EXPECT_EQ(X(), 7.0f) << "already finished";
    EXPECT_EQ(Finished, 1);
}

TEST_F(TFloatAnimationTest, StartFromCurrent_takes_the_propertys_value_at_each_start)
{
    Animation.SetStartFromCurrent(true);
    Circle.Position().SetX(40);
    Run(0, 140); // the 0 is replaced by the current 40
    EXPECT_EQ(X(), 40.0f);
    // Start stores the value it took from the property, so StartValue no longer returns the 0 that
    // Run set.
    EXPECT_EQ(Animation.StartValue(), 40.0f);
    Clock.Advance(500);
    // Halfway from 40 to 140. Had the 0 been kept as the start, this would be 70.
    EXPECT_EQ(X(), 90.0f);
    Clock.Advance(500);
    EXPECT_EQ(X(), 140.0f);

    // From -60 to 140 the midpoint is 40. Reusing the first run's start value would give 90
    // instead.
    Circle.Position().SetX(-60);
    Animation.Start();
    Clock.Advance(500);
    EXPECT_EQ(X(), 40.0f) << "the second run starts from -60, not from the first run's 40";
}

TEST_F(TFloatAnimationTest, a_path_that_is_no_float_property_throws_naming_path_and_object_and_starts_nothing)
{
    // Something else runs, so that "nothing starts" is not just "nothing runs".
    auto& bystander = Circle.Add<TFloatAnimation>();
    bystander.SetPropertyName("Opacity");
    bystander.SetDuration(1);
    // Time never advances in this test, so this run stays active and the expected count is 1
    // throughout.
    bystander.Start();
    ASSERT_EQ(Engine().RunningCount(), 1u);

    struct TPathCase {
        const char* label;
        const char* path;
    };
    constexpr TPathCase cases[] = {
        {"an unknown member of Position", "Position.Z"},
        {"an unknown property", "Radius"},
        {"a property of the animation, not of its parent", "Duration"},
        {"a string property", "Name"},
        {"an integer property", "Tag"},
        {"a nested object rather than a value", "Position"},
        {"a member of a plain value", "Opacity.Value"},
        {"a path ending in a dot", "Position."},
    };
    for (const auto& c : cases) {
        // X, Y and Tag get a value that no animation here would write, since the start value is 5.
        // A path resolved to the wrong property, or only in part, would show up in one of them.
        Circle.Position().SetX(77);
        Circle.Position().SetY(77);
        Circle.SetTag(77);
        Animation.SetPropertyName(c.path);
        Animation.SetStartValue(5);
        try {
            Animation.Start();
            ADD_FAILURE() << c.label << ": no exception";
        } catch (const EPropertyError& e) {
            // The quotes are part of the search, so the path must appear whole: a message about
            // "Position" would not do for "Position.".
            EXPECT_NE(e.Message().find(std::string("\"") + c.path + "\""), std::string::npos)
                << c.label << ": " << e.Message();
            EXPECT_NE(e.Message().find("Circle1"), std::string::npos) << c.label << ": " << e.Message();
        }
        EXPECT_FALSE(Animation.Running()) << c.label;
        EXPECT_EQ(Engine().RunningCount(), 1u) << c.label;
        EXPECT_EQ(X(), 77.0f) << c.label;
        EXPECT_EQ(Circle.Position().Y(), 77.0f) << c.label;
        EXPECT_EQ(Circle.Tag(), 77) << c.label;
        EXPECT_EQ(Finished, 0) << c.label;
    }
}

TEST_F(TFloatAnimationTest, an_animation_without_parent_throws_naming_path_and_itself_and_starts_nothing)
{
    // InsertComponent gives the form ownership without making it the parent, so the animation
    // lives on but has nothing to look the path up in.
    auto& orphan = Form->InsertComponent(std::make_unique<TFloatAnimation>());
    orphan.SetName("Orphan1");
    orphan.SetPropertyName("Position.X");
    orphan.SetDuration(1);
    try {
        orphan.Start();
        ADD_FAILURE() << "no exception";
    } catch (const EPropertyError& e) {
        EXPECT_NE(e.Message().find("\"Position.X\""), std::string::npos) << e.Message();
        // With no parent to name, the message has to point at the animation itself.
        EXPECT_NE(e.Message().find("Orphan1"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(orphan.Running());
    EXPECT_EQ(Engine().RunningCount(), 0u);
    EXPECT_FALSE(Clock.Ticking());
}

TEST_F(TFloatAnimationTest, paths_match_without_regard_to_case)
{
    struct TSpellingCase {
        const char* label;
        const char* path;
        // Reads through the typed accessor and not through a path, so the check doesn't depend on
        // the lookup under test.
        float (*Read)(TAnimatedShape& shape);
    };
    const TSpellingCase cases[] = {
        {"all lower case", "position.x", [](TAnimatedShape& s) { return s.Position().X(); }},
        {"all upper case", "POSITION.Y", [](TAnimatedShape& s) { return s.Position().Y(); }},
        {"mixed case, one segment", "oPACITY", [](TAnimatedShape& s) { return s.Opacity(); }},
    };
    for (const auto& c : cases) {
        Animation.SetPropertyName(c.path);
        Run(0, 100);
        Clock.Advance(250);
        EXPECT_EQ(c.Read(Circle), 25.0f) << c.label;
        Animation.Stop();
        EXPECT_EQ(c.Read(Circle), 100.0f) << c.label;
    }
}

TEST_F(TFloatAnimationTest, a_new_path_or_a_new_parent_is_resolved_at_the_next_start)
{
    Run(0, 100);
    Animation.Stop();
    ASSERT_EQ(X(), 100.0f);

    // Had the target been kept from the first run, this run would move X from 100 to 50 and leave
    // Y alone.
    Animation.SetPropertyName("Position.Y");
    Run(0, 50);
    Animation.Stop();
    EXPECT_EQ(Circle.Position().Y(), 50.0f);
    EXPECT_EQ(X(), 100.0f) << "the old path was kept";

    auto& other = Form->Add<TAnimatedShape>();
    // The path is still Position.Y, so only the parent differs. The circle's 50 and the other
    // shape's 30 show which of them was written.
    Animation.SetParent(&other);
    Run(0, 30);
    Animation.Stop();
    EXPECT_EQ(other.Position().Y(), 30.0f);
    EXPECT_EQ(Circle.Position().Y(), 50.0f) << "the old parent was kept";
}

} // namespace
