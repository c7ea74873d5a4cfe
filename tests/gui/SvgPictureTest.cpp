// SPDX-License-Identifier: MIT
// The SVG paint device: what each primitive becomes, with its pen, brush, transform, opacity and
// clip, read back with an XML parser as a renderer would inherit them; text as escaped text; images
// embedded; and what the engine leaves to QPainter arriving as pixels rather than drawn wrong.
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "TGrabbedImage.h"
#include "pictures/TSvgPicture.h"

// Failures print what was compared, not its bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << (text.isNull() ? "(none)" : '"' + text.toStdString() + '"');
}

// GoogleTest finds PrintTo by argument-dependent lookup, and Qt's types live in the global
// namespace. These overloads must therefore stay outside the anonymous namespace, or they would no
// longer be picked up.
inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

// Shows the six affine values in the order of SVG's matrix(). The perspective terms are left out,
// so two transforms that differ only there print alike.
inline void PrintTo(const QTransform& t, std::ostream* os)
{
    *os << "matrix(" << t.m11() << ", " << t.m12() << ", " << t.m21() << ", " << t.m22() << ", " << t.dx() << ", "
        << t.dy() << ")";
}

namespace {

// One element that draws, as a renderer sees it: its attributes with those its groups pass on, the
// transform it is drawn under, and the clips around it.
struct TElement {
    // The local name without a prefix, while the keys of Attributes keep theirs, as in
    // "xlink:href" and "xml:space".
    QString Name;
    std::map<QString, QString> Attributes;
    QString Text;
    // From the element's own coordinates to those of the document: its own transform and then
    // those of its groups, multiplied together.
    QTransform Transform;
    std::vector<QRectF> ClipBounds; // outermost first, in the coordinates of the group they clip
    // Set when a clip around the element was given where the accumulated transform was not the
    // identity. Its rectangle is then not in document coordinates and cannot be compared with
    // device pixels.
    bool ClipUnderTransform = false;

    // The attribute, or a null string when there is none.
    QString operator[](const QString& name) const
    {
        // Uses find rather than the map's own [], which would insert an entry and cannot be called
        // on a const map.
        const auto found = Attributes.find(name);
        return found == Attributes.end() ? QString() : found->second;
    }
};

// Error stays empty for well-formed XML. Elements are in document order, which is the order they
// are painted in.
struct TDocument {
    QString Error;
    // Attributes of the outermost svg only; a nested svg is recorded among Elements.
    std::map<QString, QString> Root;
    QString Title;
    std::vector<TElement> Elements;
};

// Accepts only the matrix(...) form: any other transform function fails the running test instead
// of being read as no transform.
QTransform ParseTransform(const QString& text)
{
    // An element without the attribute arrives here as an empty string and is drawn under the
    // identity.
    if (text.isEmpty())
        return {};
    const QRegularExpressionMatch m = QRegularExpression(R"(^matrix\(([^)]*)\)$)").match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    const QStringList v = m.captured(1).split(',');
    EXPECT_EQ(v.size(), 6) << text.toStdString();
    // EXPECT_EQ records the failure but carries on, and a function that returns a value cannot use
    // ASSERT_EQ. Without this exit, v[5] would read past the end of a short list.
    if (v.size() != 6)
        return {};
    // SVG's a to f match QTransform's m11, m12, m21, m22, dx and dy one for one:
    // matrix(1,0,0,1,3,4) is a move by (3, 4).
    return QTransform(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble(),
                      v[5].toDouble());
}

// The bounds of the points of path data.
QRectF Bounds(const QString& d)
{
    // Picks out each "x,y" pair and ignores the command letters, so coordinates must be absolute
    // plain decimals. The points list of a polyline has the same form and works too. Control
    // points of curves count as points; for an ellipse built from four quarter curves they lie on
    // its bounding box, so the result is still exact.
    QPolygonF points;
    QRegularExpressionMatchIterator it = QRegularExpression(R"((-?[\d.]+),(-?[\d.]+))").globalMatch(d);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        points << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    // Without a single pair the polygon is empty and the rectangle is null.
    return points.boundingRect();
}

// Reads the document in one pass with two stacks that move in step: frames holds what children
// take over from their ancestors, open holds the elements not yet closed. Each start tag pushes on
// both and each end tag pops both.
TDocument Read(const QByteArray& svg)
{
    TDocument document;
    struct TFrame {
        std::map<QString, QString> Inherited;
        QTransform Transform;
        std::vector<QRectF> Clips;
        bool ClipUnderTransform = false;
    };
    // The extra frame at the bottom, with no clips and the identity transform, gives the outermost
    // svg something to start from, so frames is one longer than open throughout.
    std::vector<TFrame> frames{{}};
    // Bounds of each clip path by id. Since the document is read once from the top, a clipPath has
    // to come before the element that refers to it.
    std::map<QString, QRectF> clipPaths;
    // Not empty only between the start and the end of a clipPath, where shapes define a clip and
    // draw nothing.
    QString clipPathId;
    QXmlStreamReader xml(svg);
    std::vector<std::pair<QString, int>> open; // each open element's name, and its index in Elements or -1
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            // Looking up a missing name through [] below adds it with a null string. TElement's
            // lookup then still returns a null string for it, just as for a name that is not in
            // the map.
            std::map<QString, QString> own;
            for (const QXmlStreamAttribute& a : xml.attributes())
                own[a.qualifiedName().toString()] = a.value().toString();
            TFrame frame = frames.back();
            // QTransform applies the left factor first, so the element's own transform stands
            // before that of its ancestors. The other way round, a move inside a scaled group
            // would not be scaled.
            frame.Transform = ParseTransform(own["transform"]) * frame.Transform;
            // This has to follow the transform: an element's clip-path is measured in the
            // coordinates that its own transform attribute sets up, so that transform counts for
            // ClipUnderTransform as well.
            if (!own["clip-path"].isEmpty()) {
                // Strips "url(#" in front and ")" behind: "url(#c1)" becomes "c1".
                frame.Clips.push_back(clipPaths[own["clip-path"].mid(5).chopped(1)]);
                frame.ClipUnderTransform = frame.ClipUnderTransform || !frame.Transform.isIdentity();
            }
            // Stays -1 for anything that is not recorded as drawing, so that its characters are
            // not added to an element.
            int index = -1;
            // Only the outermost svg is the root. A nested one falls through to the last branch
            // and counts as an element, like the viewport around a partly drawn image.
            if (name == "svg" && open.empty()) {
                document.Root = own;
            } else if (name == "clipPath") {
                clipPathId = own["id"];
            } else if (!clipPathId.isEmpty()) {
                // Taken from the d attribute, so the clip's shape is expected to be a path; with
                // several shapes in one clipPath the last one would stand.
                clipPaths[clipPathId] = Bounds(own["d"]);
            } else if (name == "g") {
                // The transform and the clip are already folded into the frame, so they are not
                // handed on a second time as attributes.
                for (const auto& [key, value] : own)
                    if (key != "transform" && key != "clip-path")
                        frame.Inherited[key] = value;
            } else if (name != "title") {
                // Aggregate initialisation: the values must follow the order in which TElement
                // declares its members.
                TElement element{name, frame.Inherited, {}, frame.Transform, frame.Clips, frame.ClipUnderTransform};
                // After the inherited attributes, so that the element's own value replaces the one
                // from its group.
                for (const auto& [key, value] : own)
                    element.Attributes[key] = value;
                // An index stays valid while Elements grows; a pointer or reference could dangle
                // after the next push_back.
                index = int(document.Elements.size());
                document.Elements.push_back(element);
            }
            // Done for each start tag, even title and clipPath, because the end tag pops without
            // asking which element it closes.
            frames.push_back(frame);
            open.emplace_back(name, index);
        } else if (xml.isCharacters() && !open.empty()) {
            // Text goes to the innermost open element, appended because the reader may deliver it
            // in several pieces. Whitespace between the children of a group finds index -1 and is
            // dropped.
            if (open.back().second >= 0)
                document.Elements[std::size_t(open.back().second)].Text += xml.text();
            else if (open.back().first == "title")
                document.Title += xml.text();
        } else if (xml.isEndElement()) {
            // Cleared at the end of the clipPath itself rather than of the shape in it, which also
            // closes with an end tag.
            if (xml.name() == u"clipPath")
                clipPathId.clear();
            frames.pop_back();
            open.pop_back();
        }
    }
    // An XML error also makes atEnd() true, so the loop stops there and the document keeps what
    // was read before the error.
    if (xml.hasError())
        document.Error = xml.errorString() + " at line " + QString::number(xml.lineNumber());
    return document;
}

// What painting the function on a fresh 100 x 80 picture gives, read back; a document that is not
// well-formed XML fails the test.
TDocument Painted(const std::function<void(QPainter&)>& paint, QSize size = {100, 80}, const char* title = "test")
{
    // The picture is painted, closed, read back with Read and checked for errors; the tests then
    // look only at the parsed result.
    TSvgPicture picture(size, title);
    {
        // The inner scope ends the painting: the painter's destructor calls end() before
        // Document() is read.
        QPainter painter(&picture);
        paint(painter);
    }
    const TDocument document = Read(picture.Document());
    EXPECT_EQ(document.Error, QString()) << picture.Document().toStdString();
    return document;
}

// Failure messages show what was written.
std::string Describe(const TDocument& document)
{
    std::string text;
    for (const TElement& e : document.Elements) {
        text += "<" + e.Name.toStdString();
        // The embedded image data is left out, since one base64 string would bury the rest of the
        // message.
        for (const auto& [key, value] : e.Attributes)
            if (key != "xlink:href")
                text += " " + key.toStdString() + "=\"" + value.toStdString() + "\"";
        text += ">" + e.Text.toStdString() + "\n";
    }
    return text;
}

using TAttributes = std::map<QString, QString>;

// Each given attribute has the given value; a null value: the element has no such attribute.
void ExpectAttributes(const TElement& element, const TAttributes& expected, const std::string& label)
{
    // Compares only the attributes that are listed; others on the element are neither required nor
    // forbidden.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(element[key], value) << label << ": " << key.toStdString();
}

// The same null string that TElement's [] returns for a missing attribute, so a table can state
// absence next to ordinary values.
const QString kAbsent;

// Decodes the PNG from the data URI in xlink:href. Data that is not a PNG gives a null image,
// which then fails the caller's comparison.
QImage Embedded(const TElement& image)
{
    const QString href = image["xlink:href"];
    const QString prefix = "data:image/png;base64,";
    EXPECT_TRUE(href.startsWith(prefix)) << href.left(40).toStdString();
    return QImage::fromData(QByteArray::fromBase64(href.mid(prefix.size()).toLatin1()), "PNG");
}

} // namespace

// Each case paints one shape on a fresh picture and must yield exactly one element, so a fill and
// a stroke written as two elements would fail just as a wrong name would.
TEST(SvgPicture, draws_each_primitive_as_an_element_of_its_own_kind_with_its_pen_and_brush)
{
    struct TCase {
        const char* label;
        std::function<void(QPainter&)> paint;
        const char* element;
        TAttributes attributes;
    };
    const QPen red(Qt::red, 2);
    // Where the expected numbers are derived: the rectangle of width -4 at x = 10 runs from 6 to
    // 10, so it is written normalised with x = 6 and width 4. Attributes not listed for a case are
    // not checked.
    const TCase kCases[] = {
        {"rectangle",
         [&](QPainter& p) { p.setPen(red), p.setBrush(Qt::blue), p.drawRect(QRectF(1.5, 2, 10, 20)); },
         "rect",
         {{"x", "1.5"},
          {"y", "2"},
          {"width", "10"},
          {"height", "20"},
          {"fill", "#0000ff"},
          {"stroke", "#ff0000"},
          {"stroke-width", "2"}}},
        {"rectangle of negative width, filled",
         [](QPainter& p) { p.fillRect(QRectF(10, 10, -4, 5), Qt::green); },
         "rect",
         {{"x", "6"}, {"width", "4"}, {"fill", "#00ff00"}, {"stroke", "none"}}},
        {"whole-pixel rectangle",
         [](QPainter& p) { p.drawRect(QRect(1, 2, 3, 4)); },
         "rect",
         {{"x", "1"}, {"y", "2"}, {"width", "3"}, {"height", "4"}, {"fill", "none"}, {"stroke", "#000000"}}},
        {"circle",
         [](QPainter& p) { p.drawEllipse(QPointF(10, 20.25), 5, 5); },
         "circle",
         {{"cx", "10"}, {"cy", "20.25"}, {"r", "5"}}},
        {"ellipse",
         [](QPainter& p) { p.drawEllipse(QRectF(0, 0, 10, 4)); },
         "ellipse",
         {{"cx", "5"}, {"cy", "2"}, {"rx", "5"}, {"ry", "2"}}},
        {"line",
         [](QPainter& p) { p.drawLine(QPointF(0, 0), QPointF(10, 5.125)); },
         "polyline",
         {{"points", "0,0 10,5.125"}, {"fill", "none"}}},
        {"polyline, with a brush set",
         [](QPainter& p) {
             // The brush is there to be ignored: SVG would fill an open polyline, so the element
             // has to say fill="none".
             p.setBrush(Qt::red);
             const QPointF points[] = {{1, 1}, {5, 9}, {9, 1}};
             p.drawPolyline(points, 3);
         },
         "polyline",
         {{"points", "1,1 5,9 9,1"}, {"fill", "none"}}},
        {"polygon, odd-even",
         [](QPainter& p) {
             // Without a fill rule, drawPolygon fills odd-even. SVG's default is nonzero, so the
             // rule must be written out.
             const QPointF points[] = {{1, 1}, {5, 9}, {9, 1}};
             p.drawPolygon(points, 3);
         },
         "polygon",
         {{"points", "1,1 5,9 9,1"}, {"fill-rule", "evenodd"}}},
        {"polygon, winding",
         [](QPainter& p) {
             // Winding fill is SVG's default nonzero rule, so here the attribute is left out.
             const QPointF points[] = {{1, 1}, {5, 9}, {9, 1}};
             p.drawPolygon(points, 3, Qt::WindingFill);
         },
         "polygon",
         {{"fill-rule", kAbsent}}},
        {"closed path with a curve",
         [](QPainter& p) {
             QPainterPath path;
             path.moveTo(0, 0);
             path.lineTo(10, 0);
             path.cubicTo(15, 0, 15, 10, 10, 10);
             // Closing adds a line back to the start of the subpath, which is why the expected
             // data has "L0,0" before the "Z".
             path.closeSubpath();
             p.drawPath(path);
         },
         "path",
         {{"d", "M0,0 L10,0 C15,0 15,10 10,10 L0,0 Z"}, {"fill-rule", "evenodd"}}},
        {"open path of two subpaths",
         [](QPainter& p) {
             QPainterPath path;
             // QPainterPath starts out odd-even; winding is set here to get the case without a
             // fill-rule.
             path.setFillRule(Qt::WindingFill);
             path.moveTo(0, 0);
             path.lineTo(10, 0);
             path.moveTo(0, 5);
             path.lineTo(10, 5);
             p.drawPath(path);
         },
         "path",
         {{"d", "M0,0 L10,0 M0,5 L10,5"}, {"fill-rule", kAbsent}}},
        {"point of a square pen: a square of its colour",
         [](QPainter& p) {
             // A point has no length, so its cap is all that shows: half of 3 on each side of 10
             // gives a square from 8.5, 3 wide, filled with the pen's colour.
             p.setPen(QPen(Qt::blue, 3, Qt::SolidLine, Qt::SquareCap));
             p.drawPoint(QPointF(10, 10));
         },
         "rect",
         {{"x", "8.5"}, {"y", "8.5"}, {"width", "3"}, {"height", "3"}, {"fill", "#0000ff"}, {"stroke", "none"}}},
        {"point of a round pen: a circle",
         [](QPainter& p) {
             // With a round cap the pen's width is the diameter, so width 4 gives r = 2.
             p.setPen(QPen(Qt::blue, 4, Qt::SolidLine, Qt::RoundCap));
             p.drawPoint(QPointF(10, 10));
         },
         "circle",
         {{"cx", "10"}, {"r", "2"}, {"fill", "#0000ff"}, {"stroke", "none"}}},
    };
    for (const TCase& c : kCases) {
        const TDocument document = Painted(c.paint);
        // ASSERT rather than EXPECT: with an empty list the access to Elements[0] would be out of
        // range.
        ASSERT_EQ(document.Elements.size(), 1u) << c.label << ":\n" << Describe(document);
        const TElement& element = document.Elements[0];
        EXPECT_EQ(element.Name, c.element) << c.label;
        ExpectAttributes(element, c.attributes, c.label);
    }
}

// Qt counts dash lengths and the dash offset in pen widths, SVG in user units, so the expected
// values are Qt's numbers times the width.
TEST(SvgPicture, writes_the_pen_as_svg_strokes_it_with_dashes_in_units_of_its_width)
{
    struct TCase {
        const char* label;
        QPen pen;
        TAttributes attributes;
    };
    // Qt's dash-dot pattern 4, 2, 1, 2 at width 2 becomes 8,4,2,4, and the offset of 1.5 widths
    // becomes 3. A bevel join has no use for a miter limit, so none is expected.
    QPen offset(Qt::black, 2, Qt::DashDotLine, Qt::FlatCap, Qt::BevelJoin);
    offset.setDashOffset(1.5);
    // The pattern {1, 3} at width 2 becomes "2,6". No offset is set, and none may be written.
    QPen custom(Qt::black, 2);
    custom.setDashPattern({1, 3});
    // Dashes of 4 and gaps of 2 at width 3 give "12,6". Alpha 128 of 255 is written apart from the
    // colour, as the opacity 0.502.
    QPen miter(QColor(0, 128, 0, 128), 3, Qt::DashLine, Qt::RoundCap, Qt::MiterJoin);
    miter.setMiterLimit(3);
    // SVG does not allow a miter limit below 1, so 0.5 is expected to be raised to 1.
    QPen tightMiter(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::SvgMiterJoin);
    tightMiter.setMiterLimit(0.5);
    const TCase kCases[] = {
        {"dashed, translucent, round caps, miter joins",
         miter,
         {{"stroke", "#008000"},
          {"stroke-opacity", "0.502"},
          {"stroke-width", "3"},
          {"stroke-linecap", "round"},
          {"stroke-linejoin", "miter"},
          {"stroke-miterlimit", "3"},
          {"stroke-dasharray", "12,6"}}},
        {"dash-dot with an offset, flat caps, bevel joins",
         offset,
         {{"stroke-dasharray", "8,4,2,4"},
          {"stroke-dashoffset", "3"},
          {"stroke-linecap", "butt"},
          {"stroke-linejoin", "bevel"},
          {"stroke-miterlimit", kAbsent}}},
        {"dashed, one device pixel wide: no caps on the dashes, as Qt's raster engine strokes it",
         QPen(Qt::black, 1, Qt::DashLine, Qt::SquareCap),
         {{"stroke-linecap", "butt"}, {"stroke-dasharray", "4,2"}}},
        {"own dash pattern", custom, {{"stroke-dasharray", "2,6"}, {"stroke-dashoffset", kAbsent}}},
        {"solid, opaque, square caps, a miter limit below SVG's least",
         tightMiter,
         {{"stroke-dasharray", kAbsent},
          {"stroke-opacity", kAbsent},
          {"stroke-linecap", "square"},
          {"stroke-miterlimit", "1"}}},
        {"none", QPen(Qt::NoPen), {{"stroke", "none"}, {"stroke-width", kAbsent}}},
    };
    for (const TCase& c : kCases) {
        const TDocument document = Painted([&](QPainter& p) {
            p.setPen(c.pen);
            p.drawRect(QRectF(10, 10, 20, 20));
        });
        ASSERT_EQ(document.Elements.size(), 1u) << c.label << ":\n" << Describe(document);
        ExpectAttributes(document.Elements[0], c.attributes, c.label);
    }
}

// The engine may write a line in the painter's coordinates under a transform or directly in device
// pixels. The test names the element expected for each case, then checks the position through
// whatever transform the element has.
TEST(SvgPicture, draws_under_the_painters_transform_and_keeps_a_cosmetic_pen_one_device_pixel_wide)
{
    struct TCase {
        const char* label;
        QTransform transform;
        QPen pen;
        const char* element;
        TAttributes attributes;
    };
    // A cosmetic pen keeps its width in device pixels under any transform. A pure move does not
    // change widths, so that case can still be a polyline; scale and shear need a path already
    // mapped to the device.
    QPen cosmetic(Qt::black, 2);
    cosmetic.setCosmetic(true);
    const TCase kCases[] = {
        {"none", {}, QPen(Qt::black, 1), "polyline", {{"stroke-width", "1"}}},
        {"moved and turned a quarter",
         QTransform().translate(10, 20.5).rotate(90),
         QPen(Qt::black, 1.5),
         "polyline",
         {{"stroke-width", "1.5"}}},
        // In device pixels, where no transform widens the pen.
        {"scaled, a pen of width 0",
         QTransform::fromScale(2, 3),
         QPen(Qt::black, 0),
         "path",
         {{"stroke-width", "1"}, {"fill", "none"}}},
        {"moved, a cosmetic pen", QTransform::fromTranslate(5, 5), cosmetic, "polyline", {{"stroke-width", "2"}}},
        {"sheared, a cosmetic pen",
         QTransform().shear(0.5, 0),
         cosmetic,
         "path",
         {{"stroke-width", "2"}, {"fill", "none"}}},
    };
    for (const TCase& c : kCases) {
        const TDocument document = Painted([&](QPainter& p) {
            p.setTransform(c.transform);
            p.setPen(c.pen);
            // A line has no inside, so this brush must not show up; the path cases check for
            // fill="none".
            p.setBrush(Qt::red);
            p.drawLine(QPointF(1, 2), QPointF(3, 4.25));
        });
        ASSERT_EQ(document.Elements.size(), 1u) << c.label << ":\n" << Describe(document);
        const TElement& element = document.Elements[0];
        EXPECT_EQ(element.Name, c.element) << c.label;
        ExpectAttributes(element, c.attributes, c.label);
        // A path keeps its coordinates in d, a polyline in points; Bounds reads both.
        const QString placed = element.Name == "path" ? element["d"] : element["points"];
        // Mapping both sides to device pixels makes the two forms comparable. Under the scale by
        // (2, 3), the line from (1, 2) to (3, 4.25) has to cover (2, 6) to (6, 12.75).
        const QRectF drawn = element.Transform.mapRect(Bounds(placed));
        const QRectF expected = c.transform.mapRect(QRectF(QPointF(1, 2), QPointF(3, 4.25)));
        // Corners are compared within a tolerance because the coordinates have been through
        // decimal text and, for the quarter turn, through a rotation.
        for (const auto& [a, b] :
             {std::pair{drawn.topLeft(), expected.topLeft()}, std::pair{drawn.bottomRight(), expected.bottomRight()}}) {
            EXPECT_NEAR(a.x(), b.x(), 1e-4) << c.label << ": " << placed.toStdString();
            EXPECT_NEAR(a.y(), b.y(), 1e-4) << c.label << ": " << placed.toStdString();
        }
    }
}

TEST(SvgPicture, a_constant_opacity_goes_into_each_paint_as_the_painter_fills_and_strokes_each_at_it)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const TDocument document = Painted([&](QPainter& p) {
        // An opacity on the whole element would blend fill and stroke together first and fade the
        // result once. The painter fades each on its own, so the fill shows through the inner half
        // of the stroke; hence no opacity attribute on the rectangle.
        p.setOpacity(0.5);
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(QColor(0, 0, 255, 128));
        p.drawRect(QRectF(10, 10, 20, 20));
        p.drawText(QPointF(10, 50), "text");
        p.drawImage(QPointF(40, 40), image);
        // Back at full opacity the next image must carry no attribute, which shows that the
        // earlier value does not stick.
        p.setOpacity(1);
        p.drawImage(QPointF(60, 40), image);
    });
    ASSERT_EQ(document.Elements.size(), 4u) << Describe(document);
    // The brush's alpha and the painter's opacity multiply: 128 / 255 * 0.5 = 0.251 for the fill,
    // 1 * 0.5 for the opaque stroke.
    ExpectAttributes(document.Elements[0], {{"fill-opacity", "0.251"}, {"stroke-opacity", "0.5"}, {"opacity", kAbsent}},
                     "rectangle");
    ExpectAttributes(document.Elements[1], {{"fill", "#ff0000"}, {"fill-opacity", "0.5"}}, "text");
    ExpectAttributes(document.Elements[2], {{"opacity", "0.5"}}, "image");
    ExpectAttributes(document.Elements[3], {{"opacity", kAbsent}}, "opaque image");
}

TEST(SvgPicture, writes_text_as_escaped_text_at_its_baseline_with_its_font)
{
    struct TCase {
        const char* label;
        QFont font;
        QString text;
        // What the XML parser gives back after resolving entities. For the markup characters it
        // equals the input, which holds only if they were escaped exactly once.
        QString written;
        TAttributes attributes;
    };
    QFont bold("DejaVu Sans");
    bold.setPixelSize(13);
    bold.setWeight(QFont::Bold);
    bold.setItalic(true);
    QFont points("DejaVu Sans");
    // 9 points on a 96 dpi device are 9 * 96 / 72 = 12 pixels, the font-size expected below.
    points.setPointSizeF(9);
    // U+0001 and U+FFFE are not allowed in XML 1.0 even as character references, so they have to
    // be dropped; "xy" is what remains.
    const TCase kCases[] = {
        {"markup characters",
         bold,
         R"(a < b & "c" > 'd')",
         R"(a < b & "c" > 'd')",
         {{"font-size", "13"}, {"font-weight", "700"}, {"font-style", "italic"}}},
        {"characters XML cannot hold",
         points,
         QString("x") + QChar(1) + "y" + QChar(0xfffe),
         "xy",
         {{"font-size", "12"}, {"font-weight", "400"}, {"font-style", "normal"}}},
        {"beyond ASCII, and spaces kept",
         points,
         QString::fromUtf8("é  ✓"),
         QString::fromUtf8("é  ✓"),
         {{"xml:space", "preserve"}}},
    };
    for (const TCase& c : kCases) {
        const TDocument document = Painted([&](QPainter& p) {
            p.setPen(QColor(0x12, 0x34, 0x56));
            // Text takes its colour from the pen. In SVG that is the fill, so this yellow must not
            // end up there.
            p.setBrush(Qt::yellow);
            p.setFont(c.font);
            // The move has to appear in the element's transform while x stays 5; folding it into x
            // would give 8.
            p.translate(3, 0);
            p.drawText(QPointF(5, 30.5), c.text);
        });
        ASSERT_EQ(document.Elements.size(), 1u) << c.label << ":\n" << Describe(document);
        const TElement& text = document.Elements[0];
        EXPECT_EQ(text.Name, "text") << c.label;
        EXPECT_EQ(text.Text, c.written) << c.label;
        ExpectAttributes(text, c.attributes, c.label);
        ExpectAttributes(text, {{"x", "5"}, {"y", "30.5"}, {"fill", "#123456"}, {"stroke", "none"}}, c.label);
        EXPECT_EQ(text.Transform, QTransform::fromTranslate(3, 0)) << c.label;
        // Tests for the quoted name within the list, so other families may stand beside it.
        EXPECT_TRUE(text["font-family"].contains("'DejaVu Sans'")) << text["font-family"].toStdString();
    }
}

TEST(SvgPicture, embeds_images_and_pixmaps_as_png_of_the_source_rectangle)
{
    QImage image(4, 2, QImage::Format_ARGB32);
    // Makes every pixel different, in colour and in alpha from 255 down to 225, so that a shifted,
    // mirrored or opaque copy would not compare equal.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            image.setPixelColor(x, y, QColor(x * 60, y * 200, 7, 255 - x * 10));
    const TDocument document = Painted([&](QPainter& p) {
        p.drawImage(QPointF(3, 4.5), image);
        p.drawPixmap(QRectF(10, 10, 20, 20), QPixmap::fromImage(image), QRectF(2, 0, 2, 2));
        p.drawImage(QRectF(40, 40, 10, 10), image, QRectF(0.5, 0, 2, 2));
    });
    // Three calls give four elements, because the last one needs a viewport and the image inside
    // it.
    ASSERT_EQ(document.Elements.size(), 4u) << Describe(document);
    const TElement& whole = document.Elements[0];
    ExpectAttributes(whole, {{"x", "3"}, {"y", "4.5"}, {"width", "4"}, {"height", "2"}}, "whole image");
    // The PNG decoder picks the image format itself, so both sides are brought to the same format
    // before their pixels are compared.
    EXPECT_EQ(Embedded(whole).convertToFormat(QImage::Format_ARGB32), image);
    const TElement& part = document.Elements[1];
    ExpectAttributes(part, {{"x", "10"}, {"y", "10"}, {"width", "20"}, {"height", "20"}}, "part of a pixmap");
    // A pixmap holds its pixels premultiplied.
    EXPECT_EQ(Embedded(part).convertToFormat(QImage::Format_ARGB32_Premultiplied),
              image.convertToFormat(QImage::Format_ARGB32_Premultiplied).copy(2, 0, 2, 2));
    // Half a pixel in: the pixels it touches, seen through a viewport of the source rectangle alone.
    const TElement& viewport = document.Elements[2];
    // The viewBox maps the source rectangle, 2 wide from 0.5, onto the 10 wide target and cuts off
    // the rest of the pixels at its edges.
    ExpectAttributes(viewport, {{"x", "40"}, {"width", "10"}, {"viewBox", "0.5 0 2 2"}}, "part of a pixel");
    const TElement& touched = document.Elements[3];
    // The source runs from 0.5 to 2.5 and so touches columns 0, 1 and 2: three whole pixels are
    // embedded, placed at 0 in the viewBox's coordinates.
    ExpectAttributes(touched, {{"x", "0"}, {"y", "0"}, {"width", "3"}, {"height", "2"}}, "the pixels it touches");
    EXPECT_EQ(Embedded(touched).convertToFormat(QImage::Format_ARGB32), image.copy(0, 0, 3, 2));
}

// Gradients, patterns, brushes in pens and perspective are not the engine's to draw: QPainter
// renders them and hands over an image, placed where the shape is.
TEST(SvgPicture, what_the_engine_does_not_draw_arrives_as_an_image_of_it)
{
    // Runs along x from 10 to 50, the same span the shapes below are laid out on; outside it the
    // end colours continue.
    QLinearGradient gradient(QPointF(10, 0), QPointF(50, 0));
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    struct TCase {
        const char* label;
        std::function<void(QPainter&)> paint;
        // The highest alpha expected anywhere in the result.
        double opacity;
    };
    const TCase kCases[] = {
        {"gradient fill", [&](QPainter& p) { p.fillRect(QRectF(10, 10, 40, 20), gradient); }, 1},
        {"gradient fill at half opacity",
         [&](QPainter& p) {
             p.setOpacity(0.5);
             p.fillRect(QRectF(10, 10, 40, 20), gradient);
         },
         0.5},
        {"gradient pen on text",
         [&](QPainter& p) {
             p.setPen(QPen(QBrush(gradient), 1));
             QFont font("DejaVu Sans");
             font.setPixelSize(30);
             p.setFont(font);
             p.drawText(QRectF(10, 10, 40, 20), Qt::AlignCenter, "HH");
         },
         1},
        {"gradient pen on a line",
         [&](QPainter& p) {
             // A width of 20 makes the line cover y from 10 to 30. The default square cap also
             // extends it by 10 at each end, into the parts where the gradient stays plain red or
             // blue.
             p.setPen(QPen(QBrush(gradient), 20));
             p.drawLine(QPointF(10, 20), QPointF(50, 20));
         },
         1},
    };
    for (const TCase& c : kCases) {
        const TDocument document = Painted(c.paint);
        // The pointers refer into document, which is const and outlives them within the loop.
        std::vector<const TElement*> images;
        for (const TElement& e : document.Elements) {
            EXPECT_EQ(e.Name, "image") << c.label << ":\n" << Describe(document);
            images.push_back(&e);
        }
        // Only asks for at least one image, as a shape may arrive in several pieces; they are put
        // together below.
        ASSERT_FALSE(images.empty()) << c.label;
        // Each image at its place, in device pixels: red towards the left, blue towards the right.
        QImage canvas(100, 80, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, and the count below relies on untouched ones having
        // alpha 0.
        canvas.fill(Qt::transparent);
        {
            // The scope ends the painter before the pixels of the canvas are read.
            QPainter painter(&canvas);
            for (const TElement* e : images) {
                EXPECT_TRUE(e->Transform.isIdentity()) << c.label;
                painter.setOpacity((*e)["opacity"].isNull() ? 1 : (*e)["opacity"].toDouble());
                // Drawn at its natural size, so one pixel of the embedded image counts as one
                // device pixel.
                painter.drawImage(QPointF((*e)["x"].toDouble(), (*e)["y"].toDouble()), Embedded(*e));
            }
        }
        const TGrabbedImage keep(canvas);
        // Red where the gradient starts, blue where it ends, and as opaque as the painter's opacity.
        int reds = 0, blues = 0, wrong = 0;
        // The maximum rather than an average, because antialiased edges are more transparent than
        // the inside.
        double alpha = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const QColor pixel = canvas.pixelColor(x, y);
                if (pixel.alpha() == 0)
                    continue;
                alpha = std::max(alpha, double(pixel.alphaF()));
                // At x = 20 the gradient is a quarter of the way along and still clearly red, at x
                // = 40 three quarters and clearly blue. The band between is not counted, since red
                // and blue balance around x = 30.
                if (x < 20)
                    (pixel.red() > pixel.blue() ? reds : wrong) += 1;
                else if (x >= 40)
                    (pixel.blue() > pixel.red() ? blues : wrong) += 1;
            }
        EXPECT_GT(reds, 0) << c.label;
        EXPECT_GT(blues, 0) << c.label;
        EXPECT_EQ(wrong, 0) << c.label;
        // At half opacity, applying it twice would give 0.25 and losing it would give 1; both are
        // far outside the tolerance.
        EXPECT_NEAR(alpha, c.opacity, 0.02) << c.label << ": the painter's opacity, once";
    }
}

TEST(SvgPicture, is_a_96_dpi_device_of_its_size_that_draws_vectors)
{
    TSvgPicture picture(QSize(321, 123), "Curves & <friends>");
    EXPECT_EQ(picture.width(), 321);
    EXPECT_EQ(picture.height(), 123);
    // 321 pixels at 96 dpi are 321 * 25.4 / 96 = 84.9 mm, rounded to 85.
    EXPECT_EQ(picture.widthMM(), 85);
    EXPECT_EQ(picture.logicalDpiX(), 96);
    EXPECT_EQ(picture.logicalDpiY(), 96);
    EXPECT_EQ(picture.physicalDpiX(), 96);
    EXPECT_EQ(picture.devicePixelRatioF(), 1);
    EXPECT_EQ(picture.depth(), 32);
    // The type the controls ask before they copy a cached picture of themselves instead of drawing.
    EXPECT_EQ(picture.paintEngine()->type(), QPaintEngine::SVG);
    {
        // Begins and ends a painting without drawing: the result must still be a complete
        // document, with its size and title but no elements.
        QPainter painter(&picture);
    }
    const TDocument document = Read(picture.Document());
    EXPECT_EQ(document.Error, QString());
    // at() throws when the attribute is missing, which GoogleTest reports as a failure of this
    // test.
    EXPECT_EQ(document.Root.at("width"), "321");
    EXPECT_EQ(document.Root.at("height"), "123");
    EXPECT_EQ(document.Root.at("viewBox"), "0 0 321 123");
    EXPECT_EQ(document.Title, "Curves & <friends>");
    EXPECT_TRUE(document.Elements.empty());
}

TEST(SvgPicture, clips_in_device_coordinates_as_the_painter_combines_its_clips)
{
    struct TCase {
        const char* label;
        std::function<void(QPainter&)> clip;
        std::vector<QRectF> clips;
    };
    // They overlap in x from 25 to 50 and y from 20 to 50, the 25 x 30 rectangle of the
    // intersected case.
    const QRect a(0, 0, 50, 50), b(25, 20, 50, 50);
    const TCase kCases[] = {
        {"none", [](QPainter&) {}, {}},
        {"a rectangle set under a move",
         [](QPainter& p) {
             // The clip is given in moved coordinates and expected in device ones: 10.5 + 5 = 15.5
             // and 10 + 5 = 15.
             p.translate(5, 5);
             p.setClipRect(QRectF(10.5, 10, 20, 20));
         },
         {QRectF(15.5, 15, 20, 20)}},
        {"a path set under a scale",
         [](QPainter& p) {
             // The circle's box of 10 at (10, 10) doubles to 20 at (20, 20); Bounds gets it from
             // the control points of the curves.
             p.scale(2, 2);
             QPainterPath circle;
             circle.addEllipse(QRectF(10, 10, 10, 10));
             p.setClipPath(circle);
         },
         {QRectF(20, 20, 20, 20)}},
        {"a region",
         [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 10, 10) + QRegion(20, 20, 10, 10)); },
         {QRectF(0, 0, 30, 30)}},
        {"intersected",
         [&](QPainter& p) {
             p.setClipRect(a);
             p.setClipRect(b, Qt::IntersectClip);
         },
         {QRectF(25, 20, 25, 30)}},
        {"replaced",
         [&](QPainter& p) {
             p.setClipRect(a);
             p.setClipRect(b, Qt::ReplaceClip);
         },
         {QRectF(b)}},
        {"taken away",
         [&](QPainter& p) {
             p.setClipRect(a);
             p.setClipRect(b, Qt::NoClip);
         },
         {}},
        {"switched off",
         [&](QPainter& p) {
             p.setClipRect(a);
             p.setClipping(false);
         },
         {}},
        {"switched on again",
         [&](QPainter& p) {
             p.setClipRect(a);
             // Switching clipping off keeps the clip, so switching it on again must bring back the
             // same rectangle.
             p.setClipping(false);
             p.setClipping(true);
         },
         {QRectF(a)}},
        {"restored, under the transform it was set under",
         [&](QPainter& p) {
             p.translate(10, 0);
             p.setClipRect(a);
             p.save();
             // Changes the transform as well as the clip before the restore. The restored clip
             // must be placed with the move by (10, 0) it was set under; with the later total of
             // (15, 5) it would be in the wrong place.
             p.translate(5, 5);
             p.setClipRect(b, Qt::IntersectClip);
             p.restore();
         },
         {QRectF(10, 0, 50, 50)}},
    };
    for (const TCase& c : kCases) {
        QTransform drawnUnder;
        const TDocument document = Painted([&](QPainter& p) {
            c.clip(p);
            // Moves on top of the case's own transform after the clip is set, so that a clip
            // written in the coordinates of the drawing would come out shifted.
            p.setTransform(QTransform::fromTranslate(3, 4), true);
            drawnUnder = p.transform();
            p.drawRect(QRectF(0, 0, 10, 10));
        });
        // One element is expected even where the clip hides the rectangle altogether, as in the
        // replaced case.
        ASSERT_EQ(document.Elements.size(), 1u) << c.label << ":\n" << Describe(document);
        const TElement& element = document.Elements[0];
        // Exact equality, also in number: two intersected clips have to arrive as one rectangle,
        // and no clip as an empty list.
        EXPECT_EQ(element.ClipBounds, c.clips) << c.label;
        EXPECT_FALSE(element.ClipUnderTransform) << c.label << ": the clip would move with the drawing";
        EXPECT_EQ(element.Transform, drawnUnder) << c.label;
    }
}

namespace {

// A widget that fills far more than itself.
class TFiller : public QWidget {
public:
    TFiller(QColor colour, QWidget* parent = nullptr) : QWidget(parent), FColour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Starts 100 before the widget's origin and is 1000 wide, so only a clip can keep it
        // inside. The test recognises these fills by that width.
        painter.fillRect(QRect(-100, -100, 1000, 1000), FColour);
    }

private:
    QColor FColour;
};

} // namespace

// QWidget::render gives each widget's painting the widget's own area as the engine's system clip.
TEST(SvgPicture, each_widget_that_render_paints_is_clipped_to_itself)
{
    // The window lives on the stack and owns the child, which owns the grandchild, so leaving the
    // test deletes all three.
    TFiller window(Qt::white);
    window.resize(100, 80);
    auto* child = new TFiller(Qt::red, &window);
    child->setGeometry(30, 20, 40, 30);
    auto* grandchild = new TFiller(Qt::blue, child);
    // Relative to the child at (30, 20), so in the window it sits at (35, 26), the place expected
    // below.
    grandchild->setGeometry(5, 6, 10, 10);
    TSvgPicture picture(window.size(), "widgets");
    window.render(&picture);
    const TDocument document = Read(picture.Document());
    ASSERT_EQ(document.Error, QString());
    std::map<QString, const TElement*> fills;
    // Picks out the widgets' own fills by their width, leaving aside anything else that render
    // paints, and keys them by colour. The three colours must therefore stay distinct.
    for (const TElement& e : document.Elements)
        if (e["width"] == "1000")
            fills[e["fill"]] = &e;
    // Has to stop the test: looking up a missing colour below would insert a null pointer and then
    // dereference it.
    ASSERT_EQ(fills.size(), 3u) << Describe(document);
    struct TCase {
        const char* label;
        QString fill;
        QRectF clip;
    };
    const TCase kCases[] = {
        {"window", "#ffffff", QRectF(0, 0, 100, 80)},
        {"child", "#ff0000", QRectF(30, 20, 40, 30)},
        {"grandchild", "#0000ff", QRectF(35, 26, 10, 10)},
    };
    for (const TCase& c : kCases) {
        const TElement& element = *fills[c.fill];
        ASSERT_FALSE(element.ClipBounds.empty()) << c.label;
        // The outermost clip is the widget's own area in window coordinates; further clips inside
        // it would be accepted.
        EXPECT_EQ(element.ClipBounds.front(), c.clip) << c.label;
        EXPECT_FALSE(element.ClipUnderTransform) << c.label;
        // The fill starts at -100, so its corner says little about the place; the widget's origin
        // mapped through the transform has to land on the top left of its area.
        EXPECT_EQ(element.Transform.map(QPointF(0, 0)), c.clip.topLeft()) << c.label << ": drawn where it is";
    }
}
