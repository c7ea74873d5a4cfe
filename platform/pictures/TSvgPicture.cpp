// SPDX-License-Identifier: MIT
#include "pictures/TSvgPicture.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <QFontInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>

#include "pictures/PngBytes.h"

namespace {

constexpr int kDpi = 96;

// Places to a ten-thousandth of a unit, and a transform's linear part to a millionth: short, and
// exact enough for any comparison of places within a window.
constexpr double kPlaceScale = 1e4;
constexpr double kFactorScale = 1e6;

// In the C locale's form whatever the program's, the shortest that reads back as the rounded value.
void AppendNumber(std::string& out, double value, double scale = kPlaceScale)
{
    // What is no number would make the document no SVG at all.
    if (!std::isfinite(value))
        value = 0;
    if (const double rounded = std::round(value * scale) / scale; std::isfinite(rounded))
        value = rounded + 0.0; // never "-0"
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void AppendAttribute(std::string& out, std::string_view name, double value, double scale = kPlaceScale)
{
    out.append(" ").append(name).append("=\"");
    AppendNumber(out, value, scale);
    out += '"';
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value)
{
    out.append(" ").append(name).append("=\"").append(value).append("\"");
}

// Text as XML holds it: the markup characters escaped, and what XML 1.0 cannot hold at all (control
// characters other than tab and line ends, U+FFFE and U+FFFF) left out.
void AppendEscaped(std::string& out, const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if ((c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && c.unicode() < 0xfffe)
            kept += c;
    for (const char c : kept.toUtf8())
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
}

// A colour with its alpha and the painter's constant opacity, as fill or stroke.
void AppendPaint(std::string& out, std::string_view name, const QColor& colour, double opacity)
{
    AppendAttribute(out, name, colour.name(QColor::HexRgb).toStdString());
    if (const double alpha = colour.alphaF() * opacity; alpha < 1)
        AppendAttribute(out, std::string(name) + "-opacity", alpha);
}

void AppendPoints(std::string& out, const QPointF* points, int count)
{
    out += " points=\"";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += ' ';
        AppendNumber(out, points[i].x());
        out += ',';
        AppendNumber(out, points[i].y());
    }
    out += '"';
}

// A subpath that ends where it began is closed, as QPainter's stroker takes it: joined all round,
// without caps.
std::string PathData(const QPainterPath& path)
{
    std::string d;
    QPointF start, last;
    int subpathElements = 0;
    const auto closeIfRound = [&] {
        if (subpathElements > 1 && last == start)
            d += " Z";
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            closeIfRound();
            start = element;
            subpathElements = 0;
        }
        if (!d.empty())
            d += ' ';
        switch (element.type) {
        case QPainterPath::MoveToElement: d += 'M'; break;
        case QPainterPath::LineToElement: d += 'L'; break;
        case QPainterPath::CurveToElement: d += 'C'; break;
        case QPainterPath::CurveToDataElement: break;
        }
        AppendNumber(d, element.x);
        d += ',';
        AppendNumber(d, element.y);
        last = element;
        ++subpathElements;
    }
    closeIfRound();
    return d;
}

// A clip's shape in device coordinates, as the <path> inside its <clipPath>.
std::string ClipShape(const QPainterPath& clip)
{
    std::string shape = "<path d=\"" + PathData(clip) + "\"";
    if (clip.fillRule() == Qt::OddEvenFill)
        shape += " clip-rule=\"evenodd\"";
    return shape + "/>";
}

} // namespace

class TSvgPaintEngine final : public QPaintEngine {
public:
    explicit TSvgPaintEngine(const std::string& title) : QPaintEngine(kFeatures), FTitle(title) {}

    bool begin(QPaintDevice*) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;

    // The integer forms and lines, points and tiled pixmaps come here through QPaintEngine's own.
    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    void drawRects(const QRectF* rects, int count) override;
    void drawEllipse(const QRectF& rect) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;

    // Vectors: a control that would copy a picture of itself draws itself instead.
    Type type() const override { return SVG; }

    const std::string& Document() const { return FDocument; }

private:
    // What is drawn as SVG. For the rest (gradients, patterns, a brush in a pen, perspective) QPainter
    // renders an image and hands it to drawImage; text with a pen that is no plain colour comes to
    // drawTextItem all the same, which sends it that way through QPaintEngine's own.
    static constexpr PaintEngineFeatures kFeatures{PrimitiveTransform | PixmapTransform | AlphaBlend | PainterPaths |
                                                   ConstantOpacity};

    void Begin(std::string_view element, const std::string& style);
    void DrawInDevicePixels(const QPainterPath& shape, bool filled);
    void CloseStyle();
    void CloseGroups();
    std::string Style(const QTransform& transform) const;

    std::string FTitle;
    std::string FDocument;

    // The painter's state as the engine was told it; the clip in device coordinates.
    QPen FPen;
    QBrush FBrush;
    QTransform FTransform;
    double FOpacity = 1;
    std::optional<QPainterPath> FClip;
    bool FClipEnabled = false;
    // The attributes of a group drawn in that state, and of one without its transform.
    std::string FStyle;
    std::string FDeviceStyle;
    // A cosmetic pen under a transform that scales: shapes are drawn in device pixels (below).
    bool FShapesInDevicePixels = false;

    // The groups open: one per clip outside (the system's, then the painter's, each in device
    // coordinates, so none is under a transform), and the one with FStyle inside them.
    std::vector<std::string> FOpenClips;
    std::optional<std::string> FOpenStyle;
    std::map<std::string, int> FClipIds; // each clip's shape is defined once
};

bool TSvgPaintEngine::begin(QPaintDevice* device)
{
    const int width = device->width(), height = device->height();
    FDocument = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    AppendAttribute(FDocument, "width", width);
    AppendAttribute(FDocument, "height", height);
    FDocument += " viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">\n<title>";
    AppendEscaped(FDocument, QString::fromStdString(FTitle));
    FDocument += "</title>\n";
    // QPainter tells only what changes from its own defaults.
    FPen = QPen();
    FBrush = QBrush();
    FTransform = QTransform();
    FOpacity = 1;
    FClip.reset();
    FClipEnabled = false;
    FStyle = FDeviceStyle = Style(FTransform);
    FShapesInDevicePixels = false;
    FOpenClips.clear();
    FOpenStyle.reset();
    FClipIds.clear();
    return true;
}

bool TSvgPaintEngine::end()
{
    CloseGroups();
    FDocument += "</svg>\n";
    return true;
}

void TSvgPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyPen)
        FPen = state.pen();
    if (dirty & DirtyBrush)
        FBrush = state.brush();
    if (dirty & DirtyTransform)
        FTransform = state.transform();
    if (dirty & DirtyOpacity)
        FOpacity = state.opacity();
    if (dirty & DirtyClipEnabled)
        FClipEnabled = state.isClipEnabled();
    if (dirty & (DirtyClipPath | DirtyClipRegion)) {
        // Given in the coordinates of the transform it was set under, which a restore sends with it.
        QPainterPath clip;
        if (dirty & DirtyClipPath)
            clip = state.clipPath();
        else
            clip.addRegion(state.clipRegion());
        clip = state.transform().map(clip);
        switch (state.clipOperation()) {
        case Qt::NoClip: FClip.reset(); break;
        case Qt::ReplaceClip: FClip = clip; break;
        case Qt::IntersectClip: FClip = FClip ? FClip->intersected(clip) : clip; break;
        }
    }
    if (dirty & (DirtyPen | DirtyBrush | DirtyTransform | DirtyOpacity)) {
        FStyle = Style(FTransform);
        FDeviceStyle = Style(QTransform());
        FShapesInDevicePixels =
            FPen.style() != Qt::NoPen && FPen.isCosmetic() && FTransform.type() > QTransform::TxTranslate;
    }
}

std::string TSvgPaintEngine::Style(const QTransform& transform) const
{
    std::string style;
    if (!transform.isIdentity()) {
        style += " transform=\"matrix(";
        for (const double factor : {transform.m11(), transform.m12(), transform.m21(), transform.m22()}) {
            AppendNumber(style, factor, kFactorScale);
            style += ',';
        }
        AppendNumber(style, transform.dx());
        style += ',';
        AppendNumber(style, transform.dy());
        style += ")\"";
    }
    // The opacity goes into each paint's, as QPainter fills and then strokes each shape at it: a
    // group's opacity would leave no fill under the stroke.
    if (FBrush.style() == Qt::SolidPattern)
        AppendPaint(style, "fill", FBrush.color(), FOpacity);
    else
        style += " fill=\"none\"";
    if (FPen.style() == Qt::NoPen)
        return style + " stroke=\"none\"";
    AppendPaint(style, "stroke", FPen.color(), FOpacity);
    // A pen of width 0 is one device pixel wide; its dashes are in units of that.
    const double width = FPen.widthF() > 0 ? FPen.widthF() : 1;
    AppendAttribute(style, "stroke-width", width);
    // Qt's raster engine strokes a dashed pen at most a device pixel wide without caps on the dashes,
    // each exactly as long as the pattern says, the pattern starting where the line's cap would: so
    // does the picture, as a PNG of it shows.
    const double deviceWidth = FPen.isCosmetic() ? width : width * std::sqrt(std::abs(FTransform.determinant()));
    const bool dashed = FPen.style() != Qt::SolidLine;
    const bool thinDashes = dashed && deviceWidth <= 1;
    const double dashOffset = FPen.dashOffset() + (thinDashes && FPen.capStyle() != Qt::FlatCap ? 0.5 : 0);
    switch (thinDashes ? Qt::FlatCap : FPen.capStyle()) {
    case Qt::FlatCap: style += " stroke-linecap=\"butt\""; break;
    case Qt::RoundCap: style += " stroke-linecap=\"round\""; break;
    default: style += " stroke-linecap=\"square\"";
    }
    switch (FPen.joinStyle()) {
    case Qt::RoundJoin: style += " stroke-linejoin=\"round\""; break;
    case Qt::BevelJoin: style += " stroke-linejoin=\"bevel\""; break;
    default:
        // Both limit the miter's length over the pen's width; SVG's limit is 1 at least. Beyond it Qt
        // cuts the miter off, SVG bevels the join.
        style += " stroke-linejoin=\"miter\"";
        AppendAttribute(style, "stroke-miterlimit", std::max(FPen.miterLimit(), 1.0));
    }
    if (dashed) {
        // Qt gives a dash pattern and its offset in pen widths, SVG in units.
        style += " stroke-dasharray=\"";
        const QList<qreal> pattern = FPen.dashPattern();
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (i > 0)
                style += ',';
            AppendNumber(style, pattern[i] * width);
        }
        style += '"';
        if (dashOffset != 0)
            AppendAttribute(style, "stroke-dashoffset", dashOffset * width);
    }
    return style;
}

// Opens what the element is drawn in, the group of the given style innermost, and begins it.
void TSvgPaintEngine::Begin(std::string_view element, const std::string& style)
{
    // QWidget::render gives each widget its own system clip, in device coordinates.
    std::vector<std::string> clips;
    if (const QRegion system = systemClip(); !system.isEmpty()) {
        QPainterPath path;
        path.addRegion(system);
        clips.push_back(ClipShape(path));
    }
    if (FClipEnabled && FClip)
        clips.push_back(ClipShape(*FClip));
    if (clips != FOpenClips) {
        CloseGroups();
        for (const std::string& clip : clips) {
            const auto [found, isNew] = FClipIds.try_emplace(clip, int(FClipIds.size()) + 1);
            const std::string id = "clip" + std::to_string(found->second);
            if (isNew)
                FDocument += "<clipPath id=\"" + id + "\">" + clip + "</clipPath>\n";
            FDocument += "<g clip-path=\"url(#" + id + ")\">\n";
        }
        FOpenClips = std::move(clips);
    }
    if (FOpenStyle != style) {
        CloseStyle();
        FDocument += "<g" + style + ">\n";
        FOpenStyle = style;
    }
    FDocument.append("<").append(element);
}

// A cosmetic pen is as wide in device pixels whatever the transform. Under one that scales, its
// shapes go as paths in device pixels: not every renderer knows vector-effect (rsvg does not).
void TSvgPaintEngine::DrawInDevicePixels(const QPainterPath& shape, bool filled)
{
    Begin("path", FDeviceStyle);
    AppendAttribute(FDocument, "d", PathData(FTransform.map(shape)));
    if (!filled)
        FDocument += " fill=\"none\"";
    else if (shape.fillRule() == Qt::OddEvenFill)
        FDocument += " fill-rule=\"evenodd\"";
    FDocument += "/>\n";
}

void TSvgPaintEngine::CloseStyle()
{
    if (FOpenStyle)
        FDocument += "</g>\n";
    FOpenStyle.reset();
}

void TSvgPaintEngine::CloseGroups()
{
    CloseStyle();
    for (std::size_t i = 0; i < FOpenClips.size(); ++i)
        FDocument += "</g>\n";
    FOpenClips.clear();
}

void TSvgPaintEngine::drawRects(const QRectF* rects, int count)
{
    for (int i = 0; i < count; ++i) {
        const QRectF rect = rects[i].normalized();
        if (FShapesInDevicePixels) {
            QPainterPath shape;
            shape.addRect(rect);
            DrawInDevicePixels(shape, true);
            continue;
        }
        Begin("rect", FStyle);
        AppendAttribute(FDocument, "x", rect.x());
        AppendAttribute(FDocument, "y", rect.y());
        AppendAttribute(FDocument, "width", rect.width());
        AppendAttribute(FDocument, "height", rect.height());
        FDocument += "/>\n";
    }
}

void TSvgPaintEngine::drawEllipse(const QRectF& rect)
{
    const QRectF bounds = rect.normalized();
    if (FShapesInDevicePixels) {
        QPainterPath shape;
        shape.addEllipse(bounds);
        DrawInDevicePixels(shape, true);
        return;
    }
    const bool round = bounds.width() == bounds.height();
    Begin(round ? "circle" : "ellipse", FStyle);
    AppendAttribute(FDocument, "cx", bounds.center().x());
    AppendAttribute(FDocument, "cy", bounds.center().y());
    if (round) {
        AppendAttribute(FDocument, "r", bounds.width() / 2);
    } else {
        AppendAttribute(FDocument, "rx", bounds.width() / 2);
        AppendAttribute(FDocument, "ry", bounds.height() / 2);
    }
    FDocument += "/>\n";
}

void TSvgPaintEngine::drawPath(const QPainterPath& path)
{
    if (FShapesInDevicePixels) {
        DrawInDevicePixels(path, true);
        return;
    }
    Begin("path", FStyle);
    AppendAttribute(FDocument, "d", PathData(path));
    if (path.fillRule() == Qt::OddEvenFill)
        FDocument += " fill-rule=\"evenodd\"";
    FDocument += "/>\n";
}

void TSvgPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    const bool open = mode == PolylineMode;
    if (FShapesInDevicePixels) {
        QPainterPath shape;
        shape.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (!open)
            shape.closeSubpath();
        shape.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        DrawInDevicePixels(shape, !open);
        return;
    }
    Begin(open ? "polyline" : "polygon", FStyle);
    AppendPoints(FDocument, points, count);
    if (open)
        FDocument += " fill=\"none\"";
    else if (mode == OddEvenMode)
        FDocument += " fill-rule=\"evenodd\"";
    FDocument += "/>\n";
}

void TSvgPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

void TSvgPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                                Qt::ImageConversionFlags flags)
{
    // What QPainter rendered for the engine (a gradient, say) comes with these flags and with the
    // painter's opacity already in its pixels: applied again, it would be squared.
    const double opacity = flags == (Qt::OrderedDither | Qt::OrderedAlphaDither) ? 1 : FOpacity;
    const QRect whole = source.toAlignedRect() & image.rect();
    if (whole.isEmpty())
        return;
    const auto href = [&] {
        const QImage part = whole == image.rect() ? image : image.copy(whole);
        return "data:image/png;base64," + PngBytes(part).toBase64().toStdString();
    };
    const auto place = [&](const QRectF& rect) {
        AppendAttribute(FDocument, "x", rect.x());
        AppendAttribute(FDocument, "y", rect.y());
        AppendAttribute(FDocument, "width", rect.width());
        AppendAttribute(FDocument, "height", rect.height());
    };
    const bool wholePixels = QRectF(whole) == source;
    // Part of a pixel: the pixels it touches in a viewport that shows the source rectangle alone.
    Begin(wholePixels ? "image" : "svg", FStyle);
    place(target);
    if (opacity < 1)
        AppendAttribute(FDocument, "opacity", opacity);
    if (!wholePixels) {
        FDocument += " viewBox=\"";
        for (const double v : {source.x(), source.y(), source.width(), source.height()}) {
            AppendNumber(FDocument, v);
            FDocument += ' ';
        }
        FDocument.back() = '"';
        FDocument += " preserveAspectRatio=\"none\"><image";
        place(whole);
    }
    FDocument += " preserveAspectRatio=\"none\"";
    AppendAttribute(FDocument, "xlink:href", href());
    FDocument += wholePixels ? "/>\n" : "/></svg>\n";
}

void TSvgPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    // A pen of a gradient or a pattern fills the glyphs' outlines, which QPainter then renders.
    if (FPen.brush().style() != Qt::SolidPattern) {
        QPaintEngine::drawTextItem(origin, item);
        return;
    }
    const QFont font = item.font();
    Begin("text", FStyle);
    AppendAttribute(FDocument, "x", origin.x());
    AppendAttribute(FDocument, "y", origin.y());
    AppendPaint(FDocument, "fill", FPen.color(), FOpacity);
    // The family drawn with, then the one asked for (an alias such as "Sans Serif", perhaps).
    const auto appendFamily = [&](const QString& family) {
        FDocument += '\'';
        AppendEscaped(FDocument, QString(family).replace(u'\'', QStringLiteral("\\'")));
        FDocument += '\'';
    };
    const QString drawn = QFontInfo(font).family();
    FDocument += " stroke=\"none\" font-family=\"";
    appendFamily(drawn);
    if (font.family() != drawn) {
        FDocument += ", ";
        appendFamily(font.family());
    }
    FDocument += '"';
    AppendAttribute(FDocument, "font-size", font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDpi / 72);
    AppendAttribute(FDocument, "font-weight", int(font.weight()));
    AppendAttribute(FDocument, "font-style",
                    font.style() == QFont::StyleItalic    ? "italic"
                    : font.style() == QFont::StyleOblique ? "oblique"
                                                          : "normal");
    FDocument += " xml:space=\"preserve\">";
    AppendEscaped(FDocument, item.text());
    FDocument += "</text>\n";
}

TSvgPicture::TSvgPicture(QSize size, const std::string& title)
    : FSize(size), FEngine(std::make_unique<TSvgPaintEngine>(title))
{
}

TSvgPicture::~TSvgPicture() = default;

QPaintEngine* TSvgPicture::paintEngine() const
{
    return FEngine.get();
}

QByteArray TSvgPicture::Document() const
{
    return QByteArray::fromStdString(FEngine->Document());
}

int TSvgPicture::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return FSize.width();
    case PdmHeight: return FSize.height();
    case PdmWidthMM: return qRound(FSize.width() * 25.4 / kDpi);
    case PdmHeightMM: return qRound(FSize.height() * 25.4 / kDpi);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}
