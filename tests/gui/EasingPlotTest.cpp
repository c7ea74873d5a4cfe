// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "application/TApplication.h"
#include "controls/TForm.h"
#include "gallery/TEasingPlot.h"
#include "objects/Exceptions.h"
#include "streaming/TReader.h"

namespace {

// A form with one plot, read from a five-line definition as any form is.
class TPlotForm : public TForm {
    PUBLISHED_CLASS(TPlotForm, TForm)
    static void Publish(TClassInfo& info);

public:
    // Filled in by the reader, which finds the field by the name Publish gives it; null until the
    // definition is read.
    TEasingPlot* Plot1 = nullptr;
    std::vector<TObject*> Clicks;
    void Plot1Click(TObject* sender) { Clicks.push_back(sender); }
};

// Ties names in the definition's text to members: the object Plot1 to the field, and OnClick =
// Plot1Click to the method. A name changed here must change there too.
void TPlotForm::Publish(TClassInfo& info)
{
    info.Fields = {Field<&TPlotForm::Plot1>("Plot1")};
    info.Methods = {Method<&TPlotForm::Plot1Click>("Plot1Click")};
}

// Time and Value are given different numbers, so that a swap of the two shows.
constexpr const char* kDefinition = R"(
PlotForm: TPlotForm {
    ClientWidth = 200
    ClientHeight = 240
    Plot1: TEasingPlot {
        Position.X = 20
        Position.Y = 10
        Width = 104
        Height = 176
        Interpolation = itElastic
        AnimationType = atOut
        Time = 0.25
        Value = 0.75
        OnClick = Plot1Click
    }
}
)";

class TEasingPlotFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ReadComponent(*form, kDefinition, "PlotForm");
        plot = form->Plot1;
    }

    QWidget& Widget() const { return *plot->Widget(); }
    QImage Drawn() const { return Widget().grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

    // The plot in the window's backing store, as painted piece by piece: what the screen shows.
    QImage OnScreen() const
    {
        const auto* window = dynamic_cast<const QImage*>(form->Window()->backingStore()->paintDevice());
        if (!window)
            return {};
        // The backing store holds the whole window in device pixels. At a ratio of 1.5 the plot at
        // 20, 10 of 104 by 176 is cut out at 30, 15 as 156 by 264.
        const QPoint at = Widget().mapTo(form->Window(), QPoint(0, 0));
        const qreal ratio = Widget().devicePixelRatioF();
        return window->copy(QRectF(at * ratio, Widget().size() * ratio).toAlignedRect())
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // Y grows downwards, so Value is subtracted from the bottom edge: 0 sits on it, 1 on the top
    // edge, and 1.37 lies 0.37 of the height above the square.
    QPointF DotCentre() const
    {
        const TRectF unit = plot->UnitRect();
        return {unit.Left + plot->Time() * unit.Width(), unit.Bottom - plot->Value() * unit.Height()};
    }

    // The circle follows Value alone, from the left end of the track at 0 to the right end at 1;
    // Time has no part in it.
    QPointF CircleCentre() const
    {
        const TRectF track = plot->TrackRect();
        return {track.Left + plot->Value() * track.Width(), (track.Top + track.Bottom) / 2};
    }

    // Takes a logical point and reads the device pixel that contains it: x 10.5 at a ratio of 1.5
    // is 15.75, which is pixel 15.
    static QColor At(const QImage& image, QPointF p)
    {
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(int(std::floor(p.x() * ratio)), int(std::floor(p.y() * ratio)));
    }

    void CheckTheDotAndTheCircleAreDrawnWhereTheySit()
    {
        struct TCase {
            const char* label;
            float time, value;
        };
        const TCase cases[] = {
            {"at the start", 0, 0},
            {"inside the square", 0.25f, 0.75f},
            {"at the end", 1, 1},
            {"above the square, as elastic out overshoots", 0.1f, 1.37f},
            {"below the square, as elastic in undershoots", 0.9f, -0.37f},
        };
        const QPalette palette = Widget().palette();
        for (const auto& c : cases) {
            plot->SetTime(c.time);
            plot->SetValue(c.value);
            const QImage image = Drawn();
            EXPECT_EQ(At(image, DotCentre()), palette.highlight().color()) << c.label;
            EXPECT_EQ(At(image, CircleCentre()), palette.base().color()) << c.label;
            // The outline, one pixel wide, 4 px from the circle's centre on either side.
            for (float side : {-1.0f, 1.0f}) {
                // Five samples from 3 to 5 px out, the darkest kept: at a fractional scale the
                // outline may be blended with its surroundings or lie slightly off, and one fixed
                // point could miss it.
                int darkest = 255;
                for (float dx = 3; dx <= 5; dx += 0.5f)
                    darkest = std::min(darkest, At(image, CircleCentre() + QPointF(side * dx, 0)).lightness());
                EXPECT_LT(darkest, 160) << c.label << ", on the " << (side < 0 ? "left" : "right");
            }
        }
    }

    // What the window shows after moves, painted piece by piece, is what a whole repaint shows.
    void CheckMovesLeaveNothingBehindAndRepaintOnlyNearThem()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
        // Lets the first whole paint finish before recording starts, or it would count as a
        // move's.
        QTest::qWait(20);

        // Every region painted from here on.
        struct TRecorder : QObject {
            QRegion Painted;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    Painted += static_cast<QPaintEvent*>(event)->region();
                // False passes the event on, so the widget still paints.
                return false;
            }
        } recorder;
        Widget().installEventFilter(&recorder);

        // The second and third steps leave the square above and below, where a repaint confined to
        // the square would leave marks.
        const float steps[][2] = {{0.3f, 0.1f}, {0.31f, 1.35f}, {0.9f, -0.35f}, {0.5f, 0.5f}, {1, 1}};
        for (const auto& step : steps) {
            recorder.Painted = {};
            plot->SetTime(step[0]);
            plot->SetValue(step[1]);
            QTest::qWait(30);
            // A dot of radius 3 where it was, where it is, and at (new time, old value) between the two
            // writes; a circle of radius 4.5 where it was and where it is; with their edges, on whole pixels.
            int area = 0;
            // The rectangles of a QRegion do not overlap, so their areas add up without counting a
            // pixel twice.
            for (const QRect& r : recorder.Painted)
                area += r.width() * r.height();
            // 3 * 121 + 2 * 169 = 701 pixels at most, against 104 * 176 = 18304 for the whole
            // plot.
            EXPECT_LE(area, 3 * 11 * 11 + 2 * 13 * 13) << "after moving to " << step[0] << ", " << step[1];
            // Taken before the whole repaint, which would cover up whatever the partial one left.
            const QImage painted = OnScreen();
            Widget().repaint();
            EXPECT_EQ(painted, OnScreen()) << "after moving to " << step[0] << ", " << step[1];
        }
    }

    std::unique_ptr<TPlotForm> form = std::make_unique<TPlotForm>();
    TEasingPlot* plot = nullptr;
};

} // namespace

TEST_F(TEasingPlotFixture, a_definition_sets_the_curve_the_type_the_point_and_the_click_handler)
{
    EXPECT_EQ(plot->Interpolation(), TInterpolationType::itElastic);
    EXPECT_EQ(plot->AnimationType(), TAnimationType::atOut);
    EXPECT_EQ(plot->Time(), 0.25f);
    EXPECT_EQ(plot->Value(), 0.75f);
    EXPECT_EQ(Widget().geometry(), QRect(20, 10, 104, 176));
    EXPECT_EQ(Widget().accessibleName(), "itElastic atOut");

    plot->Click();
    ASSERT_EQ(form->Clicks.size(), 1u);
    EXPECT_EQ(form->Clicks[0], plot);
}

TEST_F(TEasingPlotFixture, keeps_room_for_the_overshoot_of_elastic_on_the_plot_and_on_the_track)
{
    const TRectF unit = plot->UnitRect();
    const TRectF track = plot->TrackRect();
    // Elastic leaves [0, 1] by 0.373 on either side; the dot's radius is 3.
    EXPECT_GE(unit.Top - 0.38f * unit.Height(), 30.0f + 3) << "below the title";
    EXPECT_LE(unit.Bottom + 0.38f * unit.Height(), track.Top - 3) << "above the track";
    EXPECT_GE(track.Left - 0.38f * track.Width(), 4.5f + 1) << "the circle, radius 4.5, inside the frame";
    EXPECT_LE(track.Right + 0.38f * track.Width(), 104 - 4.5f - 1);
    // Without a least size, the room checked above could be had by shrinking the square to
    // nothing.
    EXPECT_GT(unit.Width(), 60.0f);
    EXPECT_GT(unit.Height(), 60.0f);
}

TEST_F(TEasingPlotFixture, draws_the_dot_at_time_and_value_and_the_circle_at_value_on_the_track)
{
    CheckTheDotAndTheCircleAreDrawnWhereTheySit();
}

TEST_F(TEasingPlotFixture, moving_the_dot_and_the_circle_leaves_nothing_behind_and_repaints_only_near_them)
{
    CheckMovesLeaveNothingBehindAndRepaintOnlyNearThem();
}

// At fractional scales a logical pixel is not a whole number of device pixels.
using TEasingPlotAtScale = TEasingPlotFixture;

// The alias gives the same fixture a second suite name, so these tests can be selected and run
// apart, under another scale.
TEST_F(TEasingPlotAtScale, draws_the_dot_and_the_circle_where_they_sit)
{
    CheckTheDotAndTheCircleAreDrawnWhereTheySit();
}

TEST_F(TEasingPlotAtScale, moving_the_dot_and_the_circle_leaves_nothing_behind_and_repaints_only_near_them)
{
    CheckMovesLeaveNothingBehindAndRepaintOnlyNearThem();
}

using TEasingPlotWithDarkPalette = TEasingPlotFixture;

TEST_F(TEasingPlotWithDarkPalette, draws_in_the_palette_s_colours)
{
    CheckTheDotAndTheCircleAreDrawnWhereTheySit();
    // A point in the lower right corner, clear of the curve, which is near the top by then, and of
    // the dot, which the last case left below the square.
    const QPointF inside(plot->UnitRect().Right - 5, plot->UnitRect().Bottom - 5);
    EXPECT_EQ(At(Drawn(), inside), Widget().palette().base().color());
}

TEST_F(TEasingPlotFixture, refuses_a_time_or_value_that_is_not_finite_and_draws_a_far_one_off_the_plot)
{
    form->Show();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {nan, inf, -inf}) {
        EXPECT_THROW(plot->SetTime(bad), EPropertyError) << bad;
        EXPECT_THROW(plot->SetValue(bad), EPropertyError) << bad;
    }
    EXPECT_EQ(plot->Time(), 0.25f) << "kept";
    EXPECT_EQ(plot->Value(), 0.75f) << "kept";
    // The loop has shown that this throws; here the message is read for the property's name.
    try {
        plot->SetValue(nan);
    } catch (const EPropertyError& e) {
        EXPECT_NE(std::string(e.what()).find("Value"), std::string::npos) << e.what();
    }

    // Far off in either direction, the dot and the circle are simply not on the picture.
    plot->SetTime(3e38f);
    // 3e38 is finite, as the largest float is about 3.4e38, so it is accepted; multiplied by the
    // square's size it no longer fits a float, and the drawing has to cope with that.
    plot->SetValue(-3e38f);
    QTest::qWait(20);
    const QImage farAway = Drawn();
    plot->SetTime(-3e38f);
    plot->SetValue(3e38f);
    QTest::qWait(20);
    // The two pictures put the points off opposite corners: had the dot or the circle been drawn
    // at an edge, they would differ.
    EXPECT_EQ(Drawn(), farAway);
}

TEST_F(TEasingPlotFixture, a_new_palette_or_curve_redraws_what_stands_still)
{
    // Inside the unit square, below where elastic out settles.
    const QPointF inside(plot->UnitRect().Right - 5, plot->UnitRect().Bottom - 5);
    const QImage before = Drawn();

    QPalette dark = Widget().palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x24));
    // Neither the point nor the curve changes here; what the plot keeps of its still parts has to
    // be redrawn because the palette is new.
    Widget().setPalette(dark);
    EXPECT_EQ(At(Drawn(), inside), QColor(0x20, 0x20, 0x24));

    // A default QPalette drops what was set on the widget, so the first picture must come back
    // exactly.
    Widget().setPalette(QPalette());
    EXPECT_EQ(Drawn(), before);
    plot->SetInterpolation(TInterpolationType::itLinear);
    EXPECT_NE(Drawn(), before) << "the elastic curve is still drawn";
    EXPECT_EQ(Widget().accessibleName(), "itLinear atOut");
}

TEST_F(TEasingPlotFixture, a_click_is_a_press_and_release_of_the_left_button_on_the_plot)
{
    form->Show();
    const QPoint inside(50, 100);

    QTest::mouseClick(&Widget(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(form->Clicks.size(), 1u);

    QTest::mouseClick(&Widget(), Qt::RightButton, {}, inside);
    EXPECT_EQ(form->Clicks.size(), 1u) << "right button";

    QTest::mousePress(&Widget(), Qt::LeftButton, {}, inside);
    // At x 150 the release is past the plot's width of 104.
    QTest::mouseRelease(&Widget(), Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(form->Clicks.size(), 1u) << "released off the plot";
}

TEST_F(TEasingPlotFixture, assistive_technology_sees_a_button_named_for_the_curve_that_a_press_runs)
{
    form->Show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Widget());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "itElastic atOut");
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // Goes through the accessibility action and has to end in the same OnClick as the mouse.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form->Clicks.size(), 1u);
}

TEST_F(TEasingPlotFixture, an_exception_from_OnClick_goes_to_the_exception_handler)
{
    std::vector<std::string> reported;
    Application->SetOnException([&](const std::exception& e) { reported.push_back(e.what()); });
    plot->SetOnClick([](TObject*) { throw Exception("no replay today"); });
    // Click returns normally: the exception is handed to the handler and does not reach the
    // caller.
    plot->Click();
    // The handler belongs to the application and refers to the local reported, so it is taken off
    // before the test ends.
    Application->SetOnException(nullptr);
    EXPECT_EQ(reported, std::vector<std::string>{"no replay today"});
}

namespace {

// A plot far larger than its window keeps a picture of no more than the window shows of it, at
// the window's device pixel ratio, and the window shows what a plot that fits would.
void CheckAPlotFarLargerThanItsWindowKeepsOnlyWhatTheWindowShows()
{
    struct TCase {
        const char* label;
        float width, height;
    };
    // The case that fits must stay first: the others are compared with its picture.
    const TCase cases[] = {
        {"a plot that fits, to compare with", 104, 176},
        {"100,000 px tall", 104, 100000},
        {"as tall as a control may be", 104, 16777215},
        {"as wide and as tall as a control may be", 16777215, 16777215},
    };
    QImage fitting;
    for (const auto& c : cases) {
        TForm form;
        form.SetClientWidth(300);
        form.SetClientHeight(200);
        auto& plot = form.Add<TEasingPlot>();
        plot.Position().SetX(10);
        plot.Position().SetY(10);
        plot.SetWidth(c.width);
        plot.SetHeight(c.height);
        form.Show();
        // The grab paints the plot, and so comes before StillBytes is read.
        const QImage window = form.Window()->grab().toImage();
        const qreal ratio = form.Window()->devicePixelRatioF();
        // Four bytes for each device pixel of the window: 300 * 200 * 4 = 240,000 at a ratio of 1
        // and 450 * 300 * 4 = 540,000 at 1.5. A whole picture of 104 by 16777215 would take nearly
        // 7 GB.
        const auto bound = std::size_t(std::ceil(300 * ratio)) * std::size_t(std::ceil(200 * ratio)) * 4;
        EXPECT_LE(plot.StillBytes(), bound) << c.label;
        EXPECT_GT(plot.StillBytes(), 0u) << c.label << ": nothing was kept";
        // The frame's corner and the names, which sit at the top whatever the size.
        const QImage top = window.copy(QRectF(QPointF(10, 10) * ratio, QSizeF(100, 28) * ratio).toAlignedRect());
        // Null in the first case, which stores its picture instead of comparing it.
        if (fitting.isNull())
            fitting = top;
        else
            EXPECT_EQ(top, fitting) << c.label;
    }
}

} // namespace

TEST(EasingPlotSize, a_plot_far_larger_than_its_window_keeps_only_what_the_window_shows)
{
    CheckAPlotFarLargerThanItsWindowKeepsOnlyWhatTheWindowShows();
}

TEST(EasingPlotSizeAtScale, a_plot_far_larger_than_its_window_keeps_only_what_the_window_shows)
{
    CheckAPlotFarLargerThanItsWindowKeepsOnlyWhatTheWindowShows();
}
