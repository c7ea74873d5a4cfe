// SPDX-License-Identifier: MIT
// The animation API used as the demo never uses it: handlers and writers that free things, starts
// from inside a run, values no run can have. Each case must end without touching freed memory
// (the sanitizer build checks that), with nothing left running, or with a clear error.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "animation/TAnimationEngine.h"
#include "animation/TFloatAnimation.h"
#include "objects/Exceptions.h"
#include "TAnimationFixture.h"

namespace {

// A shape whose Value writer calls back, as a program's setter might: to free things, or to start
// the very animation that is writing.
class TTrapShape : public TTreeObject {
    PUBLISHED_CLASS(TTrapShape, TTreeObject)
    static void Publish(TClassInfo& info);

public:
    float Value() const { return FValue; }
    void SetValue(float value)
    {
        // Stored before the hook runs, because the hook may free this shape and no member may be
        // touched after that. A hook that reads Value also sees the new value.
        FValue = value;
        // A copy, since the hook may free this shape or replace itself.
        if (auto hook = OnWrite)
            hook(value);
    }
    // Called with each value written; empty means no call. A hook may clear or replace it while
    // running, since SetValue calls a copy.
    std::function<void(float)> OnWrite;

private:
    float FValue = 0;
};

void TTrapShape::Publish(TClassInfo& info)
{
    // Publishing the accessor pair lets an animation find "Value" by path, and its writes go
    // through SetValue and so reach the hook.
    info.Properties = {
        Property<&TTrapShape::Value, &TTrapShape::SetValue>("Value"),
    };
}

// Needed ahead of its definition: a case takes the fixture by reference, while the fixture is
// itself parameterised on the case.
class TMisuseTest;

struct TMisuseCase {
    const char* Label; // the test's name
    void (*Run)(TMisuseTest& t);
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the struct's raw bytes.
void PrintTo(const TMisuseCase& c, std::ostream* out)
{
    *out << c.Label;
}

// The form owns the circle and a trap shape; each animation here is of Value from 0 to 100 in one
// second unless a case says otherwise.
class TMisuseTest : public TAnimationFixture, public testing::WithParamInterface<TMisuseCase> {
public:
    using TAnimationFixture::CatchErrors;
    using TAnimationFixture::Circle;
    using TAnimationFixture::Clock;
    using TAnimationFixture::Engine;
    using TAnimationFixture::Errors;
    using TAnimationFixture::Form;

    // The owner decides how long the animation lives, the parent what it animates. Owned by the
    // trap, it dies when the trap is freed; owned by the form, it outlives the trap and can still
    // be inspected.
    TFloatAnimation& OnTrap(TComponent& owner)
    {
        auto& animation = owner.InsertComponent(std::make_unique<TFloatAnimation>());
        animation.SetParent(&Trap);
        animation.SetPropertyName("Value");
        animation.SetStopValue(100);
        animation.SetDuration(1);
        return animation;
    }
    // Owned by the circle, so it counts in the ChildrenCount that many cases check.
    TFloatAnimation& OfCircle(const char* path, float duration = 1)
    {
        return NewAnimation(Circle, path, 0, 100, duration);
    }

    // The form owns the trap. After a case frees it this reference dangles, so such cases look
    // only at the form or at an animation owned elsewhere.
    TTrapShape& Trap = Form->Add<TTrapShape>();
};

TEST_P(TMisuseTest, ends_soundly)
{
    // Runs after every case, so a case that still has a run going must end it first, by Stop or by
    // advancing the clock past its end.
    GetParam().Run(*this);
    EXPECT_EQ(Engine().RunningCount(), 0u) << "left running";
}

const TMisuseCase kMisuseCases[] = {
    // StopPropertyAnimation and AnimateFloat end every animation of a path, one after the other.
    {"an_OnFinish_that_frees_another_animation_of_the_path_being_stopped",
     [](TMisuseTest& t) {
         auto& first = t.OfCircle("Position.X");
         auto& second = t.OfCircle("Position.X");
         // The second animation disappears while StopPropertyAnimation is still working through
         // the path, so it must not be reached afterwards. One child, the first, remains.
         first.SetOnFinish([&second](TObject*) { second.Free(); });
         first.Start();
         second.Start();
         t.Circle.StopPropertyAnimation("Position.X");
         EXPECT_EQ(t.Circle.ChildrenCount(), 1);
     }},
    {"an_OnFinish_that_calls_AnimateFloat_on_the_path_being_ended",
     [](TMisuseTest& t) {
         auto& component = t.OfCircle("Position.X");
         component.Start();
         t.Circle.AnimateFloat("Position.X", 50, 1); // ends the component, then runs a one-shot
         // Set only now, so that the AnimateFloat above could end the component without triggering
         // it. Both the component and the first one-shot run when the path is stopped.
         component.SetOnFinish([&t](TObject*) { t.Circle.AnimateFloat("Position.X", 200, 1); });
         component.Start();
         t.Circle.StopPropertyAnimation("Position.X"); // the component first, whose OnFinish ends the one-shot
         // Ending the component writes 100, then its OnFinish ends the first one-shot at 50 and
         // starts a new one from there. X would be 200 if the newest run had been ended as well.
         EXPECT_EQ(t.Circle.Position().X(), 50.0f) << "the one-shot, ended by the OnFinish, was not ended again";
         EXPECT_EQ(t.Circle.ChildrenCount(), 2) << "the component and the newest one-shot";
         t.Circle.StopPropertyAnimation("Position.X");
         EXPECT_EQ(t.Circle.Position().X(), 200.0f);
         EXPECT_EQ(t.Circle.ChildrenCount(), 1);
     }},
    {"an_OnFinish_that_frees_the_animated_object_when_AnimateFloat_ends_the_path",
     [](TMisuseTest& t) {
         // Fade out, then free; and meanwhile the program animates the opacity again.
         auto& fade = t.OfCircle("Opacity");
         // The circle owns the fade, so this frees the animation inside its own OnFinish, and also
         // the object whose AnimateFloat is still executing.
         fade.SetOnFinish([&t](TObject*) { t.Circle.Free(); });
         fade.Start();
         t.Circle.AnimateFloat("Opacity", 1);
         EXPECT_EQ(t.Form->ChildrenCount(), 1) << "only the trap is left";
     }},
    // Property writers that free what is being animated.
    {"a_writer_that_frees_the_animated_object_and_the_animation_in_the_first_frame",
     [](TMisuseTest& t) {
         auto& animation = t.OnTrap(t.Trap);
         // Start makes the first write itself, so the trap and the animation are both gone before
         // Start returns. Neither may be used after that.
         t.Trap.OnWrite = [&t](float) { t.Trap.Free(); };
         animation.Start();
         EXPECT_EQ(t.Form->ChildrenCount(), 1) << "only the circle is left";
     }},
    {"a_writer_that_frees_the_animated_object_and_the_animation_in_the_last_frame",
     [](TMisuseTest& t) {
         auto& animation = t.OnTrap(t.Trap);
         animation.Start();
         // The hook lets the 0 written by Start pass and acts on 100, which the last frame writes
         // exactly.
         t.Trap.OnWrite = [&t](float value) {
             if (value == 100)
                 t.Trap.Free();
         };
         t.Clock.Advance(1000);
         EXPECT_EQ(t.Form->ChildrenCount(), 1);
     }},
    {"a_writer_that_frees_the_animated_object_of_an_animation_owned_elsewhere_in_the_first_frame",
     [](TMisuseTest& t) {
         // With the form as owner only the animated object goes, so the animation can be asked for
         // its state afterwards.
         auto& animation = t.OnTrap(*t.Form);
         t.Trap.OnWrite = [&t](float) { t.Trap.Free(); };
         animation.Start();
         EXPECT_FALSE(animation.Running()) << "what it animated is gone";
         EXPECT_EQ(animation.Parent(), nullptr);
         t.Clock.Advance(1000);
     }},
    {"a_writer_that_frees_the_animated_object_of_an_animation_owned_elsewhere_in_the_last_frame",
     [](TMisuseTest& t) {
         int finished = 0;
         auto& animation = t.OnTrap(*t.Form);
         animation.SetOnFinish([&finished](TObject*) { ++finished; });
         animation.Start();
         // The trap goes after the final value is written but before OnFinish would be called, so
         // the run counts as halted.
         t.Trap.OnWrite = [&t](float value) {
             if (value == 100)
                 t.Trap.Free();
         };
         t.Clock.Advance(1000);
         EXPECT_FALSE(animation.Running());
         EXPECT_EQ(finished, 0) << "halted with what it animated, not finished";
     }},
    // The tick's own way out when a handler throws.
    {"an_OnFinish_that_frees_its_animation_and_then_throws_during_a_tick",
     [](TMisuseTest& t) {
         // The handler throws inside a clock tick, and the case reads what was thrown from Errors.
         t.CatchErrors();
         auto& animation = t.OfCircle("Position.X", 0.5f);
         animation.SetOnFinish([](TObject* sender) {
             // After this the animation no longer exists, so the error must make its way out of
             // the tick without going back to it.
             static_cast<TComponent*>(sender)->Free();
             throw Exception("failed after freeing");
         });
         animation.Start();
         t.Clock.Advance(500);
         ASSERT_EQ(t.Errors.size(), 1u);
         EXPECT_EQ(t.Errors[0], "failed after freeing");
         EXPECT_EQ(t.Circle.ChildrenCount(), 0);
     }},
    {"a_run_without_duration_whose_only_write_fails_is_not_left_running",
     [](TMisuseTest& t) {
         // With no duration Start writes only the stop value, so the refusal comes straight out of
         // Start, and the run has to be ended on that path too.
         auto& animation = t.OfCircle("Level", 0); // Level refuses 100
         EXPECT_THROW(animation.Start(), Exception);
         EXPECT_FALSE(animation.Running());
     }},
    {"a_one_shot_whose_only_write_fails_is_freed",
     [](TMisuseTest& t) {
         // The one-shot frees itself after its run, so a failure on its only write must free it as
         // well or it would stay among the circle's children.
         EXPECT_THROW(t.Circle.AnimateFloat("Level", 100, 0), Exception);
         EXPECT_EQ(t.Circle.ChildrenCount(), 0);
     }},
    {"Release_and_Free_of_an_animation_without_an_owner_are_refused",
     [](TMisuseTest& t) {
         // The unique_ptr holds the only ownership. If Free deleted the object, the pointer would
         // delete it a second time at the end of the case.
         auto loose = std::make_unique<TFloatAnimation>();
         EXPECT_THROW(t.Engine().Release(*loose), EComponentError);
         EXPECT_THROW(loose->Free(), EComponentError);
     }},
    // Starts from inside a run.
    {"a_Start_from_the_writer_in_the_last_frame_is_kept",
     [](TMisuseTest& t) {
         auto& animation = t.OnTrap(t.Trap);
         animation.Start();
         t.Trap.OnWrite = [&](float value) {
             if (value == 100) {
                 // Cleared first, or the second run would reach 100, start a third one and never
                 // come to rest.
                 t.Trap.OnWrite = nullptr;
                 animation.Start();
             }
         };
         t.Clock.Advance(1000);
         EXPECT_TRUE(animation.Running()) << "the restart was undone";
         // The restart came from within the write of 100, so the 0 shows that the new run's first
         // frame was the last thing written.
         EXPECT_EQ(t.Trap.Value(), 0.0f);
         t.Clock.Advance(1000);
         EXPECT_EQ(t.Trap.Value(), 100.0f);
     }},
    {"a_Start_from_the_writer_in_the_first_frame_runs_once",
     [](TMisuseTest& t) {
         auto& animation = t.OnTrap(t.Trap);
         t.Trap.OnWrite = [&](float) {
             // The inner Start writes a first frame too, so without clearing the hook the two
             // would call each other without end.
             t.Trap.OnWrite = nullptr;
             animation.Start();
         };
         animation.Start();
         EXPECT_TRUE(animation.Running());
         t.Clock.Advance(500);
         // Two registrations or two clocks could hide behind Running, but halfway through the
         // single run the value must be 50.
         EXPECT_EQ(t.Trap.Value(), 50.0f);
         // Ends the run, as the check after each case demands.
         t.Clock.Advance(500);
     }},
    {"a_Start_from_OnFinish_of_a_one_shot_keeps_it",
     [](TMisuseTest& t) {
         t.Circle.AnimateFloat("Position.X", 100, 1);
         // The circle has no other child here, so the one-shot is child 0.
         auto& shot = *static_cast<TAnimation*>(t.Circle.Children(0));
         int finished = 0;
         shot.SetOnFinish([&](TObject*) {
             // Restarts only after the first finish. The one-shot has to survive that finish and
             // be freed after the second.
             if (++finished == 1)
                 shot.Start();
         });
         t.Clock.Advance(1000);
         EXPECT_TRUE(shot.Running());
         t.Clock.Advance(1000);
         EXPECT_EQ(finished, 2);
         EXPECT_EQ(t.Circle.ChildrenCount(), 0) << "freed after the run that OnFinish did not restart";
     }},
    // A one-shot's freeing is its own, so OnFinish stays the caller's.
    {"a_one_shot_calls_the_callers_OnFinish_and_still_frees_itself",
     [](TMisuseTest& t) {
         t.Circle.AnimateFloat("Position.X", 100, 1);
         auto& shot = *static_cast<TAnimation*>(t.Circle.Children(0));
         EXPECT_FALSE(shot.OnFinish()) << "taken by the one-shot's own freeing";
         int finished = 0;
         shot.SetOnFinish([&finished](TObject*) { ++finished; });
         t.Clock.Advance(1000);
         EXPECT_EQ(finished, 1);
         EXPECT_EQ(t.Circle.ChildrenCount(), 0);
     }},
    // Values no run can have, refused where they are set.
    // A run longer than a day would keep the frame timer awake as good as for ever.
    {"durations_not_finite_negative_or_longer_than_a_day_are_refused_naming_Duration",
     [](TMisuseTest& t) {
         struct TDurationCase {
             const char* label;
             float duration;
             const char* message;
         };
         // Floats near 86400 are 1/128 apart, so the next one is 86400.0078125, which the message
         // shows as 86400.01.
         const TDurationCase cases[] = {
             {"infinite", std::numeric_limits<float>::infinity(), "Duration must be from 0 to 86400 seconds, not inf"},
             {"not a number", std::numeric_limits<float>::quiet_NaN(),
              "Duration must be from 0 to 86400 seconds, not nan"},
             {"negative", -1.0f, "Duration must be from 0 to 86400 seconds, not -1"},
             {"the largest float", std::numeric_limits<float>::max(),
              "Duration must be from 0 to 86400 seconds, not 3.4028235e+38"},
             {"the next float after a day", std::nextafter(86400.0f, 1e9f),
              "Duration must be from 0 to 86400 seconds, not 86400.01"},
         };
         auto& animation = t.OfCircle("Position.X");
         for (const auto& c : cases) {
             try {
                 animation.SetDuration(c.duration);
                 ADD_FAILURE() << c.label << ": accepted";
             } catch (const EPropertyError& e) {
                 EXPECT_STREQ(e.what(), c.message) << c.label;
             }
             // The 1 comes from OfCircle; a refused value must not replace it.
             EXPECT_EQ(animation.Duration(), 1.0f) << c.label << ": the duration it had stays";
         }
         // The same values through AnimateFloat, which then ends nothing and leaves nothing behind.
         animation.Start();
         // AnimateFloat ends what runs on a path before starting its own run, so the duration has
         // to be checked ahead of that. The running animation and the child count of 1 show that
         // it was.
         for (const auto& c : cases) {
             try {
                 t.Circle.AnimateFloat("Position.X", 10, c.duration);
                 ADD_FAILURE() << c.label << ": AnimateFloat accepted it";
             } catch (const EPropertyError& e) {
                 EXPECT_STREQ(e.what(), c.message) << c.label;
             }
             EXPECT_TRUE(animation.Running()) << c.label;
             EXPECT_EQ(t.Circle.ChildrenCount(), 1) << c.label;
         }
         animation.Stop();
         // A day itself is a run like any other, and ends.
         animation.SetDuration(86400);
         animation.Start();
         // Advance takes milliseconds, while Duration is in seconds.
         t.Clock.Advance(86400 * 1000);
         EXPECT_FALSE(animation.Running());
     }},
    {"non_finite_start_and_stop_values_are_refused",
     [](TMisuseTest& t) {
         auto& animation = t.OfCircle("Position.X");
         EXPECT_THROW(animation.SetStartValue(std::numeric_limits<float>::quiet_NaN()), EPropertyError);
         try {
             animation.SetStopValue(-std::numeric_limits<float>::infinity());
             ADD_FAILURE() << "accepted";
         } catch (const EPropertyError& e) {
             EXPECT_STREQ(e.what(), "StopValue must be a finite number, not -inf");
         }
         // Both refusals leave the values that OfCircle set.
         EXPECT_EQ(animation.StartValue(), 0.0f);
         EXPECT_EQ(animation.StopValue(), 100.0f);
     }},
    {"AnimateFloat_to_a_non_finite_value_is_refused_before_it_ends_anything",
     [](TMisuseTest& t) {
         auto& running = t.OfCircle("Opacity");
         running.Start();
         EXPECT_THROW(t.Circle.AnimateFloat("Opacity", std::numeric_limits<float>::quiet_NaN()), EPropertyError);
         EXPECT_TRUE(running.Running());
         EXPECT_EQ(t.Circle.ChildrenCount(), 1);
         // The refused call left this run going, so the case ends it before the final check.
         running.Stop();
     }},
    {"a_run_from_a_current_value_that_is_not_finite_is_refused",
     [](TMisuseTest& t) {
         // Opacity itself accepts infinity. The refusal comes only when a run would take it as its
         // starting value, and the one-shot made for that run must not remain.
         t.Circle.SetOpacity(std::numeric_limits<float>::infinity());
         EXPECT_THROW(t.Circle.AnimateFloat("Opacity", 1), EPropertyError);
         EXPECT_EQ(t.Circle.ChildrenCount(), 0);
     }},
};

// The labels become test names, so each must be unique and made only of letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, TMisuseTest, testing::ValuesIn(kMisuseCases),
                         [](const testing::TestParamInfo<TMisuseCase>& info) { return std::string(info.param.Label); });

} // namespace
