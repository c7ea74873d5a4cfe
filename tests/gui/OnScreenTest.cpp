// SPDX-License-Identifier: MIT
// What an X server shows of the main form, read back from the server: the very pixels a fresh paint
// of the whole window gives, at rest, wherever the circle moves (past the panel's ends too), under
// and beside controls that overlap the panel, after real runs, after the window was hidden or
// covered, and after a palette change. The suite runs on a real X server only
// (tests/gui/on_screen.sh starts one for each setting: with and without the rendering extension, at
// 16 bits a pixel, at whole and fractional scales, light and dark); elsewhere it is skipped.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "TFormFixture.h"
#include "TGrabbedImage.h"
#include "controls/TButton.h"
#include "controls/TCircle.h"
#include "controls/TForm.h"
#include "controls/TPanel.h"
#include "forms/Main.h"

namespace {

// The window as the server shows it, in device pixels.
QImage OnScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window painted now, its controls and widgets, in device pixels, in the pixel format the
// window paints in, which on a server of 16 bits a pixel is 16 bits too.
QImage Fresh(QWidget& window)
{
    const double ratio = window.devicePixelRatio();
    const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    QImage image(window.size() * ratio, store ? store->format() : QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Rendering at a fractional ratio may leave a device pixel at a control's edge untouched.
    image.fill(window.palette().color(window.backgroundRole()));
    window.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Pixels whose channels differ by more than tolerance.
int DifferentPixels(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            different += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                         std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return different;
}

// Pixels where the screen differs from a fresh paint in the rows that r spans, failing the test
// when there are any. What the server is sent arrives in order, but an exposure is the server's to
// send: the screen gets a moment to catch up.
int StalePixels(QWidget& window, const TRectF& r, const char* when)
{
    const double ratio = window.devicePixelRatio();
    const int top = int(std::ceil(r.Top * ratio)), bottom = int(std::floor(r.Bottom * ratio));
    const auto rows = [&](const QImage& image) { return image.copy(0, top, image.width(), bottom - top); };
    // At 16 bits a pixel the raster engine blends a partial repaint and a whole one along paths
    // that round up to two steps of five bits apart; a stale pixel is far more than that.
    const int tolerance = window.screen()->depth() <= 16 ? 17 : 0;
    QImage shown, fresh;
    (void)QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            shown = rows(OnScreen(window));
            fresh = rows(Fresh(window));
            return DifferentPixels(shown, fresh, tolerance) == 0;
        },
        2000);
    const int stale = DifferentPixels(shown, fresh, tolerance);
    if (stale > 0) {
        ADD_FAILURE() << stale << " pixels differ from a fresh paint " << when << " (screen " << shown.width() << "x"
                      << shown.height() << ", fresh " << fresh.width() << "x" << fresh.height() << ")";
        const TGrabbedImage keepShown(shown), keepFresh(fresh);
    }
    return stale;
}

void Place(TControl& control, float x, float y, float width, float height)
{
    control.Position().SetX(x);
    control.Position().SetY(y);
    control.SetWidth(width);
    control.SetHeight(height);
}

void Select(TComboBox& box, const std::string& text)
{
    box.SetItemIndex(box.Items().IndexOf(text));
}

} // namespace

class TMainFormOnScreen : public TFormFixture<TForm3, Form3> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server: tests/gui/on_screen.sh runs it on one";
        TFormFixture::SetUp();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    }

    // In the rows of the panel, which no widget shares, across the whole window, where a circle
    // past the panel's ends shows.
    int Stale(const char* when) { return StalePixels(*form->Window(), form->Panel1->AbsoluteRect(), when); }
};

TEST_F(TMainFormOnScreen, shows_the_window_s_pixels_wherever_the_circle_moves)
{
    Stale("at rest");
    // Eighths of a pixel, odd fractions, the ends, and past both ends of the panel, where only the
    // window can show the circle.
    for (const float x : {0.0f, 0.125f, 3.3f, 17.71f, 101.5f, 150.49f, 263.0f, -12.0f, 275.0f, -30.0f, 40.0f}) {
        form->Circle1->Position().SetX(x);
        Stale(("at x = " + std::to_string(x)).c_str());
    }
    // One small step per frame, as a run moves it, then one long jump.
    for (float x = 0; x < 30; x += 0.37f) {
        form->Circle1->Position().SetX(x);
        QCoreApplication::processEvents();
    }
    Stale("after small steps");
    form->Circle1->Position().SetX(250);
    Stale("after a long jump");
}

TEST_F(TMainFormOnScreen, leaves_no_trail_after_runs_that_overshoot_the_panel)
{
    const std::pair<const char*, const char*> runs[] = {{"atInOut", "itBack"},
                                                        {"atOut", "itElastic"},
                                                        {"atIn", "itLinear"},
                                                        {"atOut", "itBounce"}};
    for (const auto& [type, curve] : runs) {
        Select(*form->cbbAnimation, type);
        Select(*form->cbbInterpolation, curve);
        form->Button1->Click();
        ASSERT_TRUE(RunUntilIdle());
        Stale((std::string("after a run ") + type + " " + curve).c_str());
    }
}

TEST_F(TMainFormOnScreen, shows_the_window_again_after_it_was_hidden_or_covered)
{
    form->Circle1->Position().SetX(77.3f);
    QCoreApplication::processEvents();
    form->Window()->hide();
    QCoreApplication::processEvents();
    form->Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    Stale("after hiding and showing");

    {
        // Another window over this one, then gone: the server asks for what it covered.
        QWidget cover;
        cover.setPalette(QPalette(Qt::red));
        cover.setAutoFillBackground(true);
        cover.setGeometry(form->Window()->geometry());
        cover.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
        QTest::qWait(50);
    }
    Stale("after a window over it went");
}

TEST_F(TMainFormOnScreen, follows_a_palette_change)
{
    form->Circle1->Position().SetX(120.25f);
    form->Window()->setPalette(QPalette(QColor(0x35, 0x35, 0x35)));
    Stale("after a dark palette was set");
    const double ratio = form->Window()->devicePixelRatio();
    const QImage shown = OnScreen(*form->Window());
    EXPECT_LT(shown.pixelColor(int(166 * ratio), int(98 * ratio)).lightness(), 80) << "a dark panel";
    form->Window()->setPalette(QPalette());
    Stale("after the palette was set back");
}

// The circle cache keeps a megabyte of images and lets the least used go. Every eighth of a device
// pixel on both axes, at two sizes, is more than it keeps: the first ones are gone when the circle
// comes back to them, and must be rendered again as they were, not confused with another.
TEST_F(TMainFormOnScreen, shows_a_circle_right_again_after_the_cache_let_its_image_go)
{
    TCircle& circle = *form->Circle1;
    const double ratio = form->Window()->devicePixelRatio();
    const float x0 = 40, y0 = circle.Position().Y(), size = circle.Width();
    const auto moveTo = [&](float width, int phaseX, int phaseY) {
        circle.SetWidth(width);
        circle.SetHeight(width);
        circle.Position().SetX(float(x0 + phaseX / (8 * ratio)));
        circle.Position().SetY(float(y0 + phaseY / (8 * ratio)));
        QCoreApplication::processEvents();
    };
    for (const float width : {size, size - 1})
        for (int phase = 0; phase < 64; ++phase)
            moveTo(width, phase % 8, phase / 8);
    Stale("after every eighth at two sizes");
    for (const auto& [phaseX, phaseY] : {std::pair{0, 0}, std::pair{3, 5}, std::pair{7, 7}}) {
        moveTo(size, phaseX, phaseY);
        Stale(("back at the first size, eighths " + std::to_string(phaseX) + ", " + std::to_string(phaseY)).c_str());
    }
}

// Controls placed on the form over the panel: a circle, a second panel and a button, each under or
// over the moving circle, and one moving into the panel and out of it during a run. Each shows as a
// fresh paint of the window shows it.
TEST_F(TMainFormOnScreen, shows_controls_that_overlap_the_panel)
{
    QWidget& window = *form->Window();
    const TRectF all{0, 0, float(window.width()), float(window.height())};
    auto& onForm = form->Add<TCircle>();
    Place(onForm, 150, 120, 40, 40);
    auto& second = form->Add<TPanel>();
    Place(second, 250, 150, 90, 60);
    auto& button = form->Add<TButton>();
    Place(button, 100, 170, 80, 25);
    button.SetText("Over");
    StalePixels(window, all, "with the controls placed");

    for (const float x : {0.0f, 130.3f, 145.5f, 210.75f, 263.0f}) {
        form->Circle1->Position().SetX(x);
        StalePixels(window, all, ("with the circle under them at x = " + std::to_string(x)).c_str());
    }

    // The form's circle goes into the panel and out again while the panel's circle runs.
    Select(*form->cbbAnimation, "atInOut");
    Select(*form->cbbInterpolation, "itBack");
    form->Button1->Click();
    int frame = 0;
    ASSERT_TRUE(RunUntilIdle([&] {
        ++frame;
        onForm.Position().SetX(float(150 + 3 * (frame % 40)));
        onForm.Position().SetY(float(frame % 40 < 20 ? 120 - 4 * (frame % 20) : 40 + 4 * (frame % 20)));
    }));
    StalePixels(window, all, "after a run with a control moving in and out of the panel");
    onForm.Position().SetY(10);
    StalePixels(window, all, "with the form's circle out of the panel");
}

// A panel with a circle, inside a panel owned elsewhere: what the window and the server hold for it
// leaves with a form that goes first, and comes with the panel onto the next form. Under
// AddressSanitizer, anything freed with the first window is freed here a second time.
TEST(TPanelsOnScreen, a_panel_owned_elsewhere_leaves_a_form_that_goes_first_and_shows_on_the_next)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: tests/gui/on_screen.sh runs it on one";
    auto outer = std::make_unique<TPanel>();
    Place(*outer, 12, 12, 200, 120);
    auto& inner = outer->Add<TPanel>();
    Place(inner, 20, 20, 152, 80);
    auto& circle = inner.Add<TCircle>();
    Place(circle, 5, 10, 50, 50);
    const TRectF all{0, 0, 240, 160};

    auto form = std::make_unique<TForm>();
    form->SetClientWidth(240);
    form->SetClientHeight(160);
    outer->SetParent(form.get());
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    circle.Position().SetX(60.5f);
    StalePixels(*form->Window(), all, "on the first form");
    form.reset();
    EXPECT_EQ(outer->Parent(), nullptr);

    TForm second;
    second.SetClientWidth(240);
    second.SetClientHeight(160);
    outer->SetParent(&second);
    second.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second.Window()));
    circle.Position().SetX(20);
    StalePixels(*second.Window(), all, "on the second form");
    outer.reset();
    StalePixels(*second.Window(), all, "with the panel gone");
}

// Whichever circles sit on a panel, however deep, are the ones shown: one added once the window
// shows, one moved onto a panel on the panel and back, one destroyed while another moves on.
TEST(TPanelsOnScreen, shows_the_circles_added_to_moved_within_and_removed_from_a_panel)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: tests/gui/on_screen.sh runs it on one";
    TForm form;
    form.SetClientWidth(240);
    form.SetClientHeight(160);
    auto& outer = form.Add<TPanel>();
    Place(outer, 12, 12, 200, 120);
    auto& inner = outer.Add<TPanel>();
    Place(inner, 100, 20, 80, 80);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
    const TRectF all{0, 0, 240, 160};
    StalePixels(*form.Window(), all, "with no circle");

    auto first = std::make_unique<TCircle>();
    Place(*first, 10, 10, 40, 40);
    first->SetParent(&outer);
    StalePixels(*form.Window(), all, "with a circle added");
    auto& second = outer.Add<TCircle>();
    Place(second, 30.5f, 60, 30, 30);
    StalePixels(*form.Window(), all, "with a second circle");
    second.SetParent(&inner);
    second.Position().SetX(5.25f);
    StalePixels(*form.Window(), all, "with a circle on the panel on the panel");
    second.SetParent(&outer);
    StalePixels(*form.Window(), all, "with that circle back");
    first.reset();
    StalePixels(*form.Window(), all, "with the first circle gone");
    second.Position().SetX(50.75f);
    StalePixels(*form.Window(), all, "with the other moved after it");
}

// At a fractional scale a panel's edges may fall inside device pixels: those pixels show the panel's
// edge over the window's background, like any other, whoever draws them.
TEST(TPanelsOnScreen, shows_the_device_pixels_a_panel_s_edges_fall_inside)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: tests/gui/on_screen.sh runs it on one";
    struct TCase {
        float left, top, width, height;
    };
    // Left, top, right and bottom edges whole, halves, quarters and three quarters of a device
    // pixel in at scales 1.25 and 1.5.
    constexpr TCase kCases[] = {{10, 10, 260, 240}, {11, 13, 257, 229}, {13, 11, 250, 233}, {9, 12, 262, 231}};
    for (const TCase& c : kCases) {
        TForm form;
        form.SetClientWidth(290);
        form.SetClientHeight(260);
        auto& panel = form.Add<TPanel>();
        Place(panel, c.left, c.top, c.width, c.height);
        auto& circle = panel.Add<TCircle>();
        Place(circle, 12.3f, 7.6f, 50, 50);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
        const std::string where = "panel at " + std::to_string(c.left) + ", " + std::to_string(c.top) + ", " +
                                  std::to_string(c.width) + " x " + std::to_string(c.height);
        StalePixels(*form.Window(), {0, 0, 290, 260}, where.c_str());
        circle.Position().SetX(c.width - 50.4f);
        StalePixels(*form.Window(), {0, 0, 290, 260}, (where + ", the circle at its right edge").c_str());
    }
}
