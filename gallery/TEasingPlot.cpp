// SPDX-License-Identifier: MIT
#include "gallery/TEasingPlot.h"

#include <algorithm>
#include <string>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QtMath>

#include "animation/Curve.h"
#include "objects/Exceptions.h"
#include "objects/PropertyChecks.h"

namespace {

constexpr double kPadding = 6;
// Two lines of text above the plot: the curve's name and the type's.
constexpr double kTitleHeight = 30;
constexpr double kNameFontPixels = 12;
constexpr double kTypeFontPixels = 11;
constexpr double kLabelFontPixels = 9;
// Left of the value axis, for its labels; right of t = 1, for the axis' name.
constexpr double kValueLabelRoom = 12;
constexpr double kAxisNameRoom = 8;
// Elastic reaches 1.373 and -0.373, back -0.1: this much of the unit is kept free on each side of
// [0, 1], on the plot and on the track, so that every curve and the dot on it show whole.
constexpr double kOvershootRoom = 0.45;
constexpr double kTrackHeight = 16;
constexpr double kCircleDiameter = 9;
constexpr double kDotRadius = 3;
// Enough vertices that the straight segments between them stay well inside a tenth of a pixel of
// the curve, elastic's ringing included.
constexpr int kCurveSegments = 120;
// The track is marked where the circle is at each tenth of the run, so that a still picture shows
// the motion's spacing.
constexpr int kTrackMarks = 10;

struct TLayout {
    QRectF Unit;  // t and value from 0 to 1
    QRectF Track; // Left and Right: the circle's centre at value 0 and 1; Top and Bottom: the circle's
};

TLayout LayoutOf(double width, double height)
{
    const double plotTop = kTitleHeight;
    const double plotBottom = height - kPadding - kTrackHeight;
    const double unitHeight = (plotBottom - plotTop) / (1 + 2 * kOvershootRoom);
    const double left = kPadding + kValueLabelRoom;
    const double right = width - kPadding - kAxisNameRoom;
    const QRectF unit(left, plotTop + kOvershootRoom * unitHeight, right - left, unitHeight);

    const double trackLength = (width - 2 * kPadding - kCircleDiameter) / (1 + 2 * kOvershootRoom);
    const double trackLeft = kPadding + kCircleDiameter / 2 + kOvershootRoom * trackLength;
    const double trackCentre = height - kPadding - kTrackHeight / 2;
    return {unit, QRectF(trackLeft, trackCentre - kCircleDiameter / 2, trackLength, kCircleDiameter)};
}

// A dot or circle a thousand plots away is as invisible as one further off, and its place still
// fits the toolkit's whole-pixel arithmetic.
double Drawable(double v)
{
    return std::clamp(v, -1000.0, 1000.0);
}

QPointF OnCurve(const QRectF& unit, double t, double value)
{
    return {unit.left() + Drawable(t) * unit.width(), unit.bottom() - Drawable(value) * unit.height()};
}

double OnTrack(const QRectF& track, double value)
{
    return track.left() + Drawable(value) * track.width();
}

QFont PixelFont(const QFont& base, double pixels)
{
    // Pixels, not points: the designed cell keeps its text whole whatever the desktop's font size.
    QFont font(base);
    font.setPixelSize(int(pixels));
    return font;
}

QColor Faded(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace

class TEasingPlotWidget : public QWidget {
public:
    explicit TEasingPlotWidget(TEasingPlot& plot) : FPlot(plot)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    TEasingPlot& Plot() const { return FPlot; }
    TLayout Layout() const { return LayoutOf(FPlot.Width(), FPlot.Height()); }

    // The dot moved from (time, value), and the circle with it if the value changed: repaint where
    // they were and where they are, nothing else.
    void Moved(float time, float value)
    {
        const TLayout layout = Layout();
        update(DotBounds(layout, time, value));
        update(DotBounds(layout, FPlot.Time(), FPlot.Value()));
        if (value == FPlot.Value())
            return;
        update(CircleBounds(layout, value));
        update(CircleBounds(layout, FPlot.Value()));
    }

    // The curve's looks changed: draw it anew.
    void Restyle()
    {
        FStill = QPixmap();
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const TLayout layout = Layout();
        // On screen, what stays still is drawn once, as far as the window shows it, and copied; in
        // a vector picture, or beyond what the window shows, it is drawn as lines and text.
        const QRect visible = VisibleRect();
        if (painter.paintEngine()->type() == QPaintEngine::Raster && visible.contains(event->rect())) {
            painter.drawPixmap(visible.topLeft(), Still(layout, visible));
        } else {
            painter.setRenderHint(QPainter::Antialiasing);
            PaintStill(painter, layout);
        }
        painter.setRenderHint(QPainter::Antialiasing);
        PaintMoving(painter, layout);
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
            event->type() == QEvent::StyleChange)
            Restyle();
    }

    void mousePressEvent(QMouseEvent* event) override { FPressed = event->button() == Qt::LeftButton; }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A click is a press and a release of the left button, both on the plot.
        if (event->button() != Qt::LeftButton || !FPressed)
            return;
        FPressed = false;
        if (rect().contains(event->position().toPoint()))
            FPlot.Click();
    }

public:
    // What the plot keeps of its still parts.
    std::size_t StillBytes() const { return std::size_t(FStill.width()) * FStill.height() * FStill.depth() / 8; }

private:
    // The part of the plot inside its window: a plot far larger than the window costs no more than
    // one that fits it.
    QRect VisibleRect() const
    {
        const QWidget* top = window();
        return rect() & QRect(mapFrom(top, QPoint(0, 0)), top->size());
    }

    // Everything but the dot and the circle over the visible part, in device pixels, made again
    // when that part, the size, the device pixel ratio or the looks change.
    const QPixmap& Still(const TLayout& layout, const QRect& visible)
    {
        const qreal ratio = devicePixelRatioF();
        if (FStill.isNull() || FStill.devicePixelRatio() != ratio || FStillRect != visible || FStillSize != size()) {
            FStill = QPixmap(qCeil(visible.width() * ratio), qCeil(visible.height() * ratio));
            FStill.setDevicePixelRatio(ratio);
            FStillRect = visible;
            FStillSize = size();
            QPainter painter(&FStill);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(-visible.topLeft());
            PaintStill(painter, layout);
        }
        return FStill;
    }

    void PaintStill(QPainter& painter, const TLayout& layout) const
    {
        PaintFrame(painter);
        PaintTitle(painter);
        PaintAxes(painter, layout);
        PaintCurve(painter, layout);
        PaintTrack(painter, layout);
    }

    static QRect DotBounds(const TLayout& layout, float time, float value)
    {
        const QPointF centre = OnCurve(layout.Unit, time, value);
        // The antialiased edge and the outline reach a pixel beyond the radius.
        const double r = kDotRadius + 1.5;
        return QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r).toAlignedRect();
    }

    static QRect CircleBounds(const TLayout& layout, float value)
    {
        const double r = kCircleDiameter / 2 + 1.5;
        const double x = OnTrack(layout.Track, value);
        return QRectF(x - r, layout.Track.center().y() - r, 2 * r, 2 * r).toAlignedRect();
    }

    void PaintFrame(QPainter& painter) const
    {
        painter.fillRect(rect(), palette().window());
        painter.setPen(QPen(palette().mid().color(), 1));
        painter.setBrush(palette().base());
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

    void PaintTitle(QPainter& painter) const
    {
        const double width = this->width() - 2 * kPadding;
        const auto line = [&](const std::string& text, double pixels, double top, const QColor& colour) {
            painter.setFont(PixelFont(font(), pixels));
            painter.setPen(colour);
            const QString elided =
                painter.fontMetrics().elidedText(QString::fromStdString(text), Qt::ElideRight, int(width));
            painter.drawText(QRectF(kPadding, top, width, pixels * 1.3), Qt::AlignLeft | Qt::AlignTop, elided);
        };
        line(GetEnumName(TypeInfo<TInterpolationType>(), int(FPlot.Interpolation())), kNameFontPixels, kPadding - 2,
             palette().text().color());
        line(GetEnumName(TypeInfo<TAnimationType>(), int(FPlot.AnimationType())), kTypeFontPixels,
             kPadding - 2 + kNameFontPixels * 1.25, palette().placeholderText().color());
    }

    void PaintAxes(QPainter& painter, const TLayout& layout) const
    {
        const QRectF& unit = layout.Unit;
        const QColor ink = palette().text().color();

        // The unit square's far sides, where every run ends, dashed.
        // Lines take the text's colour, faded, so that they show on a dark base as on a light one.
        QPen guide(Faded(ink, 80), 1, Qt::DashLine);
        painter.setPen(guide);
        painter.drawLine(OnCurve(unit, 0, 1), OnCurve(unit, 1, 1));
        painter.drawLine(OnCurve(unit, 1, 0), OnCurve(unit, 1, 1));

        // The axes: t along value 0, value up t = 0, over the whole room the curves may take.
        painter.setPen(QPen(Faded(ink, 170), 1));
        const double overshoot = kOvershootRoom * 0.9;
        painter.drawLine(OnCurve(unit, 0, -overshoot), OnCurve(unit, 0, 1 + overshoot));
        painter.drawLine(OnCurve(unit, 0, 0), OnCurve(unit, 1, 0) + QPointF(kAxisNameRoom / 2, 0));

        painter.setFont(PixelFont(font(), kLabelFontPixels));
        painter.setPen(Faded(ink, 170));
        // A label beside a point on an axis, right-aligned before it or left-aligned after it.
        const auto label = [&](const char* text, QPointF at, bool before) {
            const double gap = 2, room = 20;
            const double left = before ? at.x() - gap - room : at.x() + gap;
            painter.drawText(QRectF(left, at.y() - room / 2, room, room),
                             (before ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
        };
        label("0", OnCurve(unit, 0, 0), true);
        label("1", OnCurve(unit, 0, 1), true);
        label("t", OnCurve(unit, 1, 0) + QPointF(kAxisNameRoom / 2 - 2, 0), false);
    }

    void PaintCurve(QPainter& painter, const TLayout& layout) const
    {
        QPolygonF curve;
        curve.reserve(kCurveSegments + 1);
        for (int i = 0; i <= kCurveSegments; ++i) {
            const double t = double(i) / kCurveSegments;
            curve << OnCurve(layout.Unit, t, CurveProgress(FPlot.Interpolation(), FPlot.AnimationType(), t));
        }
        painter.setPen(QPen(palette().highlight().color(), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(curve);
    }

    void PaintTrack(QPainter& painter, const TLayout& layout) const
    {
        const QRectF& track = layout.Track;
        const double y = track.center().y();
        painter.setPen(QPen(Faded(palette().text().color(), 80), 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(OnTrack(track, 0), y), QPointF(OnTrack(track, 1), y));
        painter.setPen(QPen(Faded(palette().text().color(), 110), 1));
        for (int i = 0; i <= kTrackMarks; ++i) {
            const double x =
                OnTrack(track, CurveProgress(FPlot.Interpolation(), FPlot.AnimationType(), double(i) / kTrackMarks));
            painter.drawLine(QPointF(x, track.bottom() + 0.5), QPointF(x, track.bottom() + 2.5));
        }
    }

    void PaintMoving(QPainter& painter, const TLayout& layout) const
    {
        painter.setPen(QPen(palette().base().color(), 1));
        painter.setBrush(palette().highlight());
        painter.drawEllipse(OnCurve(layout.Unit, FPlot.Time(), FPlot.Value()), kDotRadius, kDotRadius);

        // The circle has the look of the framework's shapes: a base fill with a text-coloured outline.
        const double r = kCircleDiameter / 2 - 0.5;
        painter.setPen(QPen(palette().text().color(), 1));
        painter.setBrush(palette().base());
        painter.drawEllipse(QPointF(OnTrack(layout.Track, FPlot.Value()), layout.Track.center().y()), r, r);
    }

    TEasingPlot& FPlot;
    bool FPressed = false;
    QPixmap FStill;
    QRect FStillRect; // in the plot's coordinates
    QSize FStillSize; // the plot's, when FStill was made
};

namespace {

// To assistive technology a plot is a button named for its curve: pressing it runs the plot's click.
class TEasingPlotAccessible : public QAccessibleWidget {
public:
    TEasingPlotAccessible(QWidget* widget, TEasingPlot& plot)
        : QAccessibleWidget(widget, QAccessible::Button), FPlot(plot)
    {
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            FPlot.Click();
    }

private:
    TEasingPlot& FPlot;
};

QAccessibleInterface* PlotAccessible(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<TEasingPlotWidget*>(object))
        return new TEasingPlotAccessible(widget, widget->Plot());
    return nullptr;
}

} // namespace

void TEasingPlot::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TEasingPlot::Interpolation, &TEasingPlot::SetInterpolation>("Interpolation"),
        Property<&TEasingPlot::AnimationType, &TEasingPlot::SetAnimationType>("AnimationType"),
        Property<&TEasingPlot::Time, &TEasingPlot::SetTime>("Time"),
        Property<&TEasingPlot::Value, &TEasingPlot::SetValue>("Value"),
        Property<&TEasingPlot::OnClick, &TEasingPlot::SetOnClick>("OnClick"),
    };
}

TEasingPlot::TEasingPlot() : TWidgetControl(std::make_unique<TEasingPlotWidget>(*this))
{
    static const bool accessible = (QAccessible::installFactory(PlotAccessible), true);
    (void)accessible;
    CurveChanged();
}

TEasingPlotWidget& TEasingPlot::Plot() const
{
    return static_cast<TEasingPlotWidget&>(*Widget());
}

std::size_t TEasingPlot::StillBytes() const
{
    return Plot().StillBytes();
}

void TEasingPlot::SetInterpolation(TInterpolationType interpolation)
{
    FInterpolation = interpolation;
    CurveChanged();
}

void TEasingPlot::SetAnimationType(TAnimationType type)
{
    FAnimationType = type;
    CurveChanged();
}

// A plot is named for its curve, as it says in its title.
void TEasingPlot::CurveChanged()
{
    const std::string name = GetEnumName(TypeInfo<TInterpolationType>(), int(FInterpolation)) + " " +
                             GetEnumName(TypeInfo<TAnimationType>(), int(FAnimationType));
    SetAccessibleName(name);
    Plot().Restyle();
}

void TEasingPlot::SetTime(float time)
{
    RequireFinite("Time", time);
    if (time == FTime)
        return;
    const float before = FTime;
    FTime = time;
    Plot().Moved(before, FValue);
}

void TEasingPlot::SetValue(float value)
{
    RequireFinite("Value", value);
    if (value == FValue)
        return;
    const float before = FValue;
    FValue = value;
    Plot().Moved(FTime, before);
}

void TEasingPlot::Click()
{
    if (FOnClick)
        CallGuarded([this] { FOnClick(this); });
}

TRectF TEasingPlot::UnitRect() const
{
    const QRectF r = LayoutOf(Width(), Height()).Unit;
    return {float(r.left()), float(r.top()), float(r.right()), float(r.bottom())};
}

TRectF TEasingPlot::TrackRect() const
{
    const QRectF r = LayoutOf(Width(), Height()).Track;
    return {float(r.left()), float(r.top()), float(r.right()), float(r.bottom())};
}
