// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "animation/Easing.h"
#include "animation/TAnimationEngine.h"
#include "application/TApplication.h"
#include "gallery/Curves.h"

namespace {

// A fresh application per test, holding the gallery built from its definition.
class TCurvesFixture : public testing::Test {
protected:
    void SetUp() override
    {
        FSaved = Application;
        FApplication = std::make_unique<TApplication>();
        Application = FApplication.get();
        Application->CreateForm(CurvesForm);
        Application->CreateForms();
        form = CurvesForm;
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < form->ChildrenCount(); ++i)
            if (auto* plot = dynamic_cast<TEasingPlot*>(form->Children(i)))
                plots.push_back(plot);
    }

    void TearDown() override
    {
        Application = FSaved;
        FApplication.reset();
        CurvesForm = nullptr;
    }

    // Turns the event loop, and so the frame clock, until nothing animates; checks at every frame
    // that each running dot is on its curve.
    void FollowRuns()
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (TAnimationEngine::Instance().RunningCount() > 0 && elapsed.elapsed() < 5000) {
            QTest::qWait(1);
            for (auto* plot : plots) {
                const double onCurve = Interpolate(plot->Interpolation(), plot->AnimationType(), plot->Time());
                // The two animations start a few microseconds apart; elastic's steepest slope is 20.
                ASSERT_NEAR(plot->Value(), onCurve, 1e-3) << plot->Name() << " at t = " << plot->Time();
            }
        }
        ASSERT_EQ(TAnimationEngine::Instance().RunningCount(), 0u);
    }

    static bool AtEnd(const TEasingPlot* plot) { return plot->Time() == 1 && plot->Value() == 1; }

    TCurvesForm* form = nullptr;
    std::vector<TEasingPlot*> plots;

private:
    TApplication* FSaved = nullptr;
    std::unique_ptr<TApplication> FApplication;
};

} // namespace

TEST_F(TCurvesFixture, lays_out_every_curve_across_and_every_type_down_without_overlap)
{
    ASSERT_EQ(plots.size(), 33u);
    std::set<std::pair<TInterpolationType, TAnimationType>> pairs;
    for (auto* plot : plots) {
        pairs.insert({plot->Interpolation(), plot->AnimationType()});
        const auto column = int(plot->Interpolation());
        const auto row = int(plot->AnimationType());
        for (auto* other : plots) {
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
    EXPECT_EQ(form->actReplayAll->ShortCut(), "Space");
}

TEST_F(TCurvesFixture, every_plot_runs_once_from_the_start_with_its_dot_on_its_curve_and_rests_at_the_end)
{
    for (auto* plot : plots)
        EXPECT_EQ(plot->Time(), 0.0f) << plot->Name();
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
    FollowRuns();
    TEasingPlot* bounce = form->plotBounceOut;

    QTest::mouseClick(bounce->Widget(), Qt::LeftButton);
    EXPECT_EQ(bounce->Time(), 0.0f);
    EXPECT_EQ(bounce->Value(), 0.0f);
    EXPECT_EQ(TAnimationEngine::Instance().RunningCount(), 2u);

    QTest::qWait(300);
    ASSERT_GT(bounce->Time(), 0.1f);
    QTest::mouseClick(bounce->Widget(), Qt::LeftButton);
    EXPECT_EQ(bounce->Time(), 0.0f) << "mid-run, it starts over rather than jump to its end";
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
    FollowRuns();

    QTest::keyClick(form->Window(), Qt::Key_Space);
    for (auto* plot : plots)
        EXPECT_EQ(plot->Time(), 0.0f) << plot->Name();
    EXPECT_EQ(TAnimationEngine::Instance().RunningCount(), 2 * plots.size());
    FollowRuns();
}
