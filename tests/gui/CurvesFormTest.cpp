// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "TFormFixture.h"
#include "animation/Curve.h"
#include "animation/TAnimationEngine.h"
#include "application/TApplication.h"
#include "controls/TAction.h"
#include "gallery/Curves.h"
#include "objects/Exceptions.h"
#include "streaming/TReader.h"

namespace {

// The gallery as the program builds it, and its plots in the form's tree.
class TCurvesFixture : public TFormFixture<TCurvesForm, CurvesForm> {
protected:
    void SetUp() override
    {
        TFormFixture::SetUp();
        // Keeps the children that are plots and skips those of other classes; the pointers are
        // borrowed from the form.
        for (int i = 0; i < form->ChildrenCount(); ++i)
            if (auto* plot = dynamic_cast<TEasingPlot*>(form->Children(i)))
                plots.push_back(plot);
    }

    // Follows the runs until nothing animates; checks at every frame that each running dot is on
    // its curve.
    void FollowRuns()
    {
        // An ASSERT in the lambda returns from the lambda alone, so whether everything came to
        // rest is asserted separately below.
        const bool idle = RunUntilIdle([this] {
            for (auto* plot : plots)
                ASSERT_LE(DistanceFromCurve(*plot), 1e-3) << plot->Name() << " at t = " << plot->Time();
        });
        ASSERT_TRUE(idle);
    }

    // The dot's and the circle's animations start one after the other, a few microseconds apart, or
    // more on a loaded or sanitized run, where a steep curve (circular out near 0) moves far in that
    // time: the dot must be on the curve at a time within a millisecond of the circle's.
    static double DistanceFromCurve(const TEasingPlot& plot)
    {
        // In units of t: 41 samples cover Time() - 0.001 to Time() + 0.001, 0.00005 apart. At
        // Time() 0.5 they run from 0.499 through 0.5 to 0.501.
        constexpr double kWindow = 1e-3;
        constexpr int kSteps = 40;
        double nearest = 1e9;
        for (int i = 0; i <= kSteps; ++i) {
            // The clamp keeps t from 0 to 1: at Time() 0 the first half of the samples fall on 0.
            const double t = std::clamp(plot.Time() - kWindow + 2 * kWindow * i / kSteps, 0.0, 1.0);
            nearest = std::min(nearest,
                               std::abs(plot.Value() - CurveProgress(plot.Interpolation(), plot.AnimationType(), t)));
        }
        return nearest;
    }

    // Compared exactly: a finished run has to land on 1 and not merely near it.
    static bool AtEnd(const TEasingPlot* plot) { return plot->Time() == 1 && plot->Value() == 1; }

    std::vector<TEasingPlot*> plots;
};

} // namespace

TEST_F(TCurvesFixture, lays_out_every_curve_across_and_every_type_down_without_overlap)
{
    ASSERT_EQ(plots.size(), 33u);
    // A set drops duplicates, so 33 pairs from 33 plots means no two plots show the same curve and
    // type.
    std::set<std::pair<TInterpolationType, TAnimationType>> pairs;
    for (auto* plot : plots) {
        pairs.insert({plot->Interpolation(), plot->AnimationType()});
        // The enumerators' values give the grid: a curve with a lower value stands further left, a
        // type with a lower value higher up.
        const auto column = int(plot->Interpolation());
        const auto row = int(plot->AnimationType());
        for (auto* other : plots) {
            // Strictly lower, so a plot is not compared with itself or its own column; as both
            // loops run over the plots, two plots in different columns are compared once.
            if (int(other->Interpolation()) < column) {
                EXPECT_LE(other->AbsoluteRect().Right, plot->AbsoluteRect().Left)
                    << other->Name() << " left of " << plot->Name();
            }
            if (int(other->AnimationType()) < row) {
                EXPECT_LE(other->AbsoluteRect().Bottom, plot->AbsoluteRect().Top)
                    << other->Name() << " above " << plot->Name();
            }
        }
        EXPECT_LE(plot->AbsoluteRect().Right, float(form->ClientWidth())) << plot->Name();
        EXPECT_LE(plot->AbsoluteRect().Bottom, float(form->ClientHeight())) << plot->Name();
    }
    EXPECT_EQ(pairs.size(), 33u) << "each pair once";
    EXPECT_EQ(form->Caption(), "Easing curves");
    auto* replayAll = dynamic_cast<TAction*>(form->FindComponent("actReplayAll"));
    ASSERT_NE(replayAll, nullptr);
    EXPECT_EQ(replayAll->ShortCut(), "Space");
}

TEST_F(TCurvesFixture, every_plot_runs_once_from_the_start_with_its_dot_on_its_curve_and_rests_at_the_end)
{
    for (auto* plot : plots)
        EXPECT_EQ(plot->Time(), 0.0f) << plot->Name();
    // The runs have already begun in SetUp: two animations for each of the 33 plots make 66.
    EXPECT_EQ(TAnimationEngine::Instance().RunningCount(), 2 * plots.size()) << "t and the value of each";

    QElapsedTimer clock;
    clock.start();
    FollowRuns();
    EXPECT_GE(clock.elapsed(), 950);
    for (auto* plot : plots) {
        EXPECT_TRUE(AtEnd(plot)) << plot->Name();
        EXPECT_EQ(plot->ChildrenCount(), 0) << plot->Name() << ": the one-shot animations are gone";
    }
}

TEST_F(TCurvesFixture, a_click_runs_that_plot_again_from_the_start_even_mid_run_and_no_other)
{
    form->Show();
    // Lets the opening runs end, so that the counts of 2 below belong to the clicked plot alone.
    FollowRuns();
    auto* bounce = dynamic_cast<TEasingPlot*>(form->FindComponent("plotBounceOut"));
    ASSERT_NE(bounce, nullptr);

    QTest::mouseClick(bounce->Widget(), Qt::LeftButton);
    EXPECT_EQ(bounce->Time(), 0.0f);
    EXPECT_EQ(bounce->Value(), 0.0f);
    EXPECT_EQ(TAnimationEngine::Instance().RunningCount(), 2u);

    QTest::qWait(300);
    // Makes sure the second click comes mid-run; on a plot at rest it would repeat the case above.
    ASSERT_GT(bounce->Time(), 0.1f);
    QTest::mouseClick(bounce->Widget(), Qt::LeftButton);
    EXPECT_EQ(bounce->Time(), 0.0f) << "mid-run, it starts over rather than jump to its end";
    // The new run replaces the old one; a run added on top would make 4.
    EXPECT_EQ(TAnimationEngine::Instance().RunningCount(), 2u);

    for (auto* plot : plots) {
        if (plot != bounce) {
            EXPECT_TRUE(AtEnd(plot)) << plot->Name();
        }
    }
    FollowRuns();
    EXPECT_TRUE(AtEnd(bounce));
}

TEST_F(TCurvesFixture, space_runs_them_all_again)
{
    form->Show();
    QApplication::setActiveWindow(form->Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    // With the plots at their end, a Time() of 0 after the key can come only from a new run.
    FollowRuns();

    QTest::keyClick(form->Window(), Qt::Key_Space);
    for (auto* plot : plots)
        EXPECT_EQ(plot->Time(), 0.0f) << plot->Name();
    EXPECT_EQ(TAnimationEngine::Instance().RunningCount(), 2 * plots.size());
    FollowRuns();
}

TEST(CurvesFormDefinition, binding_the_plots_handler_to_an_event_of_another_class_is_refused_naming_the_line)
{
    // The cases alter the definition held in the resources, so the line numbers in the messages
    // are those of that text.
    QFile file(":/forms/TCURVESFORM");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string designed = file.readAll().toStdString();
    struct TCase {
        const char* label;
        const char* designedLine;
        const char* message;
    };
    const TCase cases[] = {
        {"the form's OnCreate", "    OnCreate = FormCreate",
         "line 8: OnCreate: PlotClick takes its sender as a TEasingPlot, and CurvesForm is a TCurvesForm"},
        {"the action's OnExecute", "        OnExecute = actReplayAllExecute",
         "line 12: OnExecute: PlotClick takes its sender as a TEasingPlot, and actReplayAll is a TAction"},
    };
    for (const auto& c : cases) {
        std::string text = designed;
        const auto at = text.find(c.designedLine);
        ASSERT_NE(at, std::string::npos) << c.label;
        const std::string_view line(c.designedLine);
        // Swaps the handler's name and leaves the line count alone. In the first case four spaces,
        // OnCreate and a space put the = at 13, so the 25 - 13 - 2 = 10 characters from 15 on are
        // replaced, which is FormCreate.
        text.replace(at + line.find('=') + 2, line.size() - line.find('=') - 2, "PlotClick");
        // A new form for each case, so that nothing read in one is left for the next.
        auto form = std::make_unique<TCurvesForm>();
        try {
            ReadComponent(*form, text, "Curves.form");
            ADD_FAILURE() << c.label << ": read";
        } catch (const EReadError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Error reading Curves.form, ") + c.message) << c.label;
        }
    }
}
