// SPDX-License-Identifier: MIT
// How the form's canvas paints: the circle from pre-rendered images exactly as a painter draws it,
// repaints that leave no stale device pixel at any scale, and colours that follow the palette.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QRegion>
#include <QBackingStore>
#include <QTest>
#include <QWidget>

#include "TFormFixture.h"
#include "TGrabbedImage.h"
#include "animation/TAnimationEngine.h"
#include "controls/painting/TCircleCache.h"
#include "forms/Main.h"
#include "pictures/TSvgPicture.h"

namespace {

// Blending a pre-rendered image rounds differently from blending fill and outline one after the
// other: a channel may land up to two levels of 255 apart.
constexpr int kRounding = 2;

const TCircleCache::TLook kLightLook{qRgb(255, 255, 255), qRgb(0, 0, 0), 1};
const TCircleCache::TLook kDarkLook{qRgb(0x2a, 0x2a, 0x2a), qRgb(0xe0, 0xe0, 0xe0), 1};

// A canvas of device pixels at the given ratio, filled with the panel's colour.
QImage Canvas(double ratio)
{
    QImage image(90, 90, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0xfa, 0xfa, 0xfa));
    return image;
}

// The circle drawn the way the canvas drew it every frame before there was a cache: a 50 px circle
// in its bounds, its one-pixel outline on the inside. left and top are in device pixels.
QImage PaintedDirectly(double ratio, double left, double top, const TCircleCache::TLook& look)
{
    QImage image = Canvas(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(look.Stroke), 1));
    painter.setBrush(QColor(look.Fill));
    painter.drawEllipse(QRectF(left / ratio + 0.5, top / ratio + 0.5, 49, 49));
    return image;
}

QImage PaintedFromCache(double ratio, double left, double top, const TCircleCache::TLook& look)
{
    QImage image = Canvas(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TCircleCache::Shared().Draw(painter, QRectF(left / ratio, top / ratio, 50, 50), look);
    return image;
}

// The largest difference of one colour channel between two images of the same size.
int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

TEST(CircleCache, draws_the_circle_as_a_painter_does_at_every_eighth_of_a_device_pixel_and_every_scale)
{
    TCircleCache::Shared().Clear();
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
        for (const auto& look : {kLightLook, kDarkLook})
            for (int phaseY : {0, 3, 4})
                for (int phaseX = 0; phaseX < TCircleCache::kPhases; ++phaseX) {
                    const double left = 7 + phaseX / 8.0, top = 5 + phaseY / 8.0;
                    EXPECT_LE(LargestDifference(PaintedFromCache(ratio, left, top, look),
                                                PaintedDirectly(ratio, left, top, look)),
                              kRounding)
                        << "ratio " << ratio << " at (" << left << ", " << top << ") "
                        << (look == kLightLook ? "light" : "dark");
                }
}

// A move repaints the device pixels that the old and the new bounds touch, and no others: a speck
// of coverage just past the bounds would stay behind on the screen.
TEST(CircleCache, draws_nothing_past_the_device_pixels_its_bounds_touch)
{
    for (const double ratio : {1.0, 1.25, 1.5, 2.0})
        for (const float size : {30.0f, 50.0f})
            for (int phase = 0; phase < TCircleCache::kPhases * TCircleCache::kPhases; ++phase) {
                const int phaseX = phase % TCircleCache::kPhases, phaseY = phase / TCircleCache::kPhases;
                const QRectF bounds(7 + phaseX / 8.0 / ratio, 5 + phaseY / 8.0 / ratio, size, size);
                const std::optional<TCircleCache::TPlace> place = TCircleCache::Locate(bounds, kLightLook, ratio);
                ASSERT_TRUE(place);
                const QImage image = TCircleCache::Rendered(place->Key);
                const int right = int(std::ceil(bounds.right() * ratio)) - place->Left;
                const int bottom = int(std::ceil(bounds.bottom() * ratio)) - place->Top;
                int past = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        past += (x >= right || y >= bottom) && qAlpha(image.pixel(x, y)) != 0;
                EXPECT_EQ(past, 0) << "ratio " << ratio << ", size " << size << ", phases " << phaseX << "/8, "
                                   << phaseY << "/8";
            }
}

TEST(CircleCache, puts_a_circle_at_the_nearest_eighth_of_a_device_pixel)
{
    struct TCase {
        const char* label;
        double left;
        double drawnAt;
    };
    constexpr TCase kCases[] = {
        {"just under a sixteenth past a pixel: on the pixel", 10.06, 10},
        {"just over a sixteenth: the first eighth", 10.07, 10.125},
        {"just under a sixteenth before the next pixel: on it", 10.94, 11},
        {"between two eighths, nearer the upper", 10.32, 10.375},
        {"left of the canvas's origin", -3.3, -3.25},
    };
    for (const auto& c : kCases)
        EXPECT_LE(LargestDifference(PaintedFromCache(1.5, c.left, 6, kLightLook),
                                    PaintedDirectly(1.5, c.drawnAt, 6, kLightLook)),
                  kRounding)
            << c.label;
}

TEST(CircleCache, keeps_within_its_budget_and_keeps_what_is_in_use)
{
    TCircleCache& cache = TCircleCache::Shared();
    cache.Clear();
    QImage image = Canvas(2);
    QPainter painter(&image);
    for (int size = 20; size < 90; ++size)
        for (int phase = 0; phase < TCircleCache::kPhases; ++phase) {
            cache.Draw(painter, QRectF(1 + phase / 16.0, 1, size / 2.0, size / 2.0), kLightLook);
            ASSERT_LE(cache.Bytes(), TCircleCache::kBudgetBytes) << "size " << size;
        }
    const std::size_t count = cache.ImageCount();
    EXPECT_GT(count, 8u);
    cache.Draw(painter, QRectF(1, 1, 89 / 2.0, 89 / 2.0), kLightLook);
    EXPECT_EQ(cache.ImageCount(), count) << "the image just drawn is found again, not rendered anew";
}

TEST(CircleCache, a_vector_picture_gets_the_circle_as_a_shape_not_as_pixels)
{
    TSvgPicture svg(QSize(90, 90), "circle");
    {
        QPainter painter(&svg);
        TCircleCache::Shared().Draw(painter, QRectF(7.3, 5, 50, 50), kLightLook);
    }
    const QString text = QString::fromUtf8(svg.Document());
    EXPECT_FALSE(text.contains("<image")) << text.toStdString();
    // At its exact place, not rounded to an eighth: centre 7.3 + 25, radius 25 less half the outline.
    EXPECT_TRUE(text.contains(R"(<circle cx="32.3" cy="30" r="24.5"/>)")) << text.toStdString();
}

namespace {

// What the window shows, i.e. its backing store, which keeps what was painted between frames, in
// device pixels.
QImage Shown(QWidget& window)
{
    const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    EXPECT_NE(store, nullptr) << "a raster backing store";
    return store ? store->convertToFormat(QImage::Format_RGB32) : QImage();
}

// The colour as the screen shows it: QColor's equality also compares how a colour was made.
QColor Shade(const QColor& colour)
{
    return QColor(colour.rgb());
}

// Device pixels where what the window shows differs from a fresh paint of the whole window: what
// a repaint should have covered and did not.
int StalePixels(QWidget& window)
{
    QCoreApplication::processEvents();
    const QImage shown = Shown(window);
    const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), fresh.size());
    int stale = 0;
    for (int y = 0; y < std::min(shown.height(), fresh.height()); ++y)
        for (int x = 0; x < std::min(shown.width(), fresh.width()); ++x)
            stale += shown.pixel(x, y) != fresh.pixel(x, y);
    if (stale > 0) {
        const TGrabbedImage keep(shown);
    }
    return stale;
}

void Select(TComboBox& box, const std::string& text)
{
    box.SetItemIndex(box.Items().IndexOf(text));
}

} // namespace

// The regions the window is asked to paint, as its paint events carry them.
class TPaintedRegions : public QObject {
public:
    explicit TPaintedRegions(QWidget& window) : FWindow(window) { window.installEventFilter(this); }
    ~TPaintedRegions() override { FWindow.removeEventFilter(this); }

    std::vector<QRegion> Regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &FWindow && event->type() == QEvent::Paint)
            Regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

private:
    QWidget& FWindow;
};

// At scale 1 here, at 1.25, 1.5 and 1.75 in TRepaintAtScale (see GuiMain.cpp), and the stale pixels
// at every twentieth from 1.05 to 3 (tests/CMakeLists.txt).
class TRepaint : public TFormFixture<TForm3, Form3> {
protected:
    void LeavesNoStalePixels()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
        ASSERT_EQ(StalePixels(*form->Window()), 0) << "before anything moved";

        // Real runs, painted by the frame clock's ticks; back in-out overshoots both ends.
        const std::pair<const char*, const char*> runs[] = {{"atIn", "itLinear"}, {"atInOut", "itBack"}};
        for (const auto& [type, curve] : runs) {
            Select(*form->cbbAnimation, type);
            Select(*form->cbbInterpolation, curve);
            form->Button1->Click();
            RunUntilIdle();
            EXPECT_EQ(StalePixels(*form->Window()), 0) << "after a run " << type << " " << curve;
        }

        // Every sixteenth of a logical pixel, both ways, overshooting the panel's ends.
        const float steps[] = {1.0f / 16, -7.0f / 16, 3.1f};
        for (const float step : steps) {
            for (float x = -12; x <= 275; x += std::abs(step) * 5)
                form->Circle1->Position().SetX(step > 0 ? x : 263 - x);
            QCoreApplication::processEvents();
        }
        float x = -12;
        for (int i = 0; i < 300; ++i, x += 0.97f) {
            form->Circle1->Position().SetX(x);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(StalePixels(*form->Window()), 0) << "after moving one step per frame";
    }

    // The area a move repaints takes in every device pixel the circle touched before and after. At a
    // whole scale it is the logical pixels the circle touched and no more; at a fractional one every
    // rectangle of it, also where the toolkit merged the two places into one, has edges on which
    // the toolkit's two roundings to device pixels agree (TForm.cpp says why), so what is painted
    // is what is shown.
    void RepaintsWhatAMoveTouches()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
        TPaintedRegions painted(*form->Window());
        const double ratio = form->Window()->devicePixelRatio();
        const bool whole = ratio == std::floor(ratio);
        const auto device = [ratio](int edge) { return int(std::lround(edge * ratio)); };
        const TRectF circle = form->Circle1->AbsoluteRect();
        const auto place = [&](float x, double scale) {
            const double left = form->Panel1->AbsoluteRect().Left + x;
            const int l = int(std::floor(left * scale)), r = int(std::ceil((left + 50) * scale));
            const int t = int(std::floor(circle.Top * scale)), b = int(std::ceil(circle.Bottom * scale));
            return QRect(l, t, r - l, b - t);
        };
        for (const float from : {0.0f, 3.3f, 17.71f, 101.125f, 150.49f})
            for (const float step : {61.37f, 4.4f}) { // two areas apart, and one step of a run
                form->Circle1->Position().SetX(from);
                QCoreApplication::processEvents();
                painted.Regions.clear();
                const float to = from + step;
                form->Circle1->Position().SetX(to);
                QCoreApplication::processEvents();
                ASSERT_EQ(painted.Regions.size(), 1u) << "one paint for one move";
                const QRegion& region = painted.Regions[0];
                const std::string where = "from " + std::to_string(from) + " to " + std::to_string(to);
                QRegion shown;
                for (const QRect& area : region) {
                    const int l = area.left(), r = l + area.width(), t = area.top(), b = t + area.height();
                    EXPECT_EQ(device(l) + device(r - l), device(r)) << where << ", across";
                    EXPECT_EQ(device(t) + device(b - t), device(b)) << where << ", down";
                    shown += QRect(device(l), device(t), device(r) - device(l), device(b) - device(t));
                }
                for (const float x : {from, to})
                    EXPECT_TRUE((QRegion(place(x, ratio)) - shown).isEmpty()) << where << ": a device pixel missed";
                if (whole) {
                    EXPECT_TRUE((region - (QRegion(place(from, 1)) + place(to, 1))).isEmpty())
                        << where << ": a logical pixel the circle did not touch";
                }
            }
    }
};

class TRepaintAtScale : public TRepaint {};

TEST_F(TRepaint, a_move_repaints_what_it_touches)
{
    RepaintsWhatAMoveTouches();
}

TEST_F(TRepaintAtScale, a_move_repaints_what_it_touches)
{
    RepaintsWhatAMoveTouches();
}

TEST_F(TRepaint, a_moving_circle_leaves_no_stale_device_pixel)
{
    LeavesNoStalePixels();
}

TEST_F(TRepaintAtScale, a_moving_circle_leaves_no_stale_device_pixel)
{
    LeavesNoStalePixels();
}

TEST_F(TRepaint, an_overshooting_circle_is_drawn_outside_the_panel)
{
    form->Show();
    form->Circle1->Position().SetX(-12);
    QCoreApplication::processEvents();
    const TGrabbedImage grab(*form->Window());
    // Panel1's left edge is at 16: the circle's outline now crosses x = 4, left of it.
    EXPECT_LT(grab.Image().pixelColor(4, 148).lightness(), 128);
    EXPECT_EQ(StalePixels(*form->Window()), 0);
}

TEST_F(TRepaint, the_panel_and_circle_keep_their_light_look_under_the_default_palette)
{
    form->Show();
    const TGrabbedImage grab(*form->Window());
    const QImage& image = grab.Image();
    struct TCase {
        const char* label;
        int x, y;
        QColor colour;
    };
    const TCase kCases[] = {
        {"panel fill", 16 + 150, 88 + 10, QColor(0xfa, 0xfa, 0xfa)},
        {"panel frame, top", 16 + 150, 88, QColor(0xb4, 0xb4, 0xb4)},
        {"panel frame, right", 16 + 312, 88 + 60, QColor(0xb4, 0xb4, 0xb4)},
        {"circle fill", 41, 148, QColor(Qt::white)},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(image.pixelColor(c.x, c.y), c.colour) << c.label;
    EXPECT_LT(image.pixelColor(16, 148).lightness(), 64) << "circle outline, left, on the panel's frame";
}

TEST_F(TRepaint, a_palette_change_repaints_panel_and_circle_in_the_new_colours)
{
    form->Show();
    QPalette dark(QColor(0x35, 0x35, 0x35));
    form->Window()->setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(StalePixels(*form->Window()), 0) << "the whole canvas was repainted";
    const QImage shown = Shown(*form->Window());
    EXPECT_EQ(shown.pixelColor(41, 148), dark.color(QPalette::Base)) << "circle fill";
    EXPECT_EQ(shown.pixelColor(16 + 150, 88 + 10), Shade(dark.color(QPalette::Base).darker(102))) << "panel fill";
    EXPECT_GT(shown.pixelColor(16, 148).lightness(), 160) << "a light outline on a dark panel";

    form->Window()->setPalette(QPalette());
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(*form->Window()).pixelColor(41, 148), QColor(Qt::white)) << "and back to light";
}

// Runs under ANIMDEMO_GUI_PALETTE=dark: the application's palette, as a desktop theme sets it.
using TPanelWithDarkPalette = TFormFixture<TForm3, Form3>;

TEST_F(TPanelWithDarkPalette, the_panel_and_circle_follow_the_dark_palette)
{
    form->Show();
    const QPalette palette = QApplication::palette();
    const TGrabbedImage grab(*form->Window());
    const QImage& image = grab.Image();
    const QColor panel = image.pixelColor(16 + 150, 88 + 10);
    EXPECT_LT(panel.lightness(), 80) << "not a bright box";
    EXPECT_EQ(panel, Shade(palette.color(QPalette::Base).darker(102)));
    EXPECT_EQ(image.pixelColor(16 + 150, 88), Shade(palette.color(QPalette::Mid).darker(102))) << "frame";
    EXPECT_EQ(image.pixelColor(41, 148), palette.color(QPalette::Base)) << "circle fill";
    EXPECT_GT(image.pixelColor(16, 148).lightness(), 160) << "a light outline";
}
