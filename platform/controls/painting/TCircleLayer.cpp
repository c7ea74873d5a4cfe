// SPDX-License-Identifier: MIT
#include "controls/painting/TCircleLayer.h"

#ifndef ANIMDEMO_XRENDER

// No rendering extension to composite with on this platform: the window paints everything.
std::unique_ptr<TCircleLayer> TCircleLayer::Create(QWidget&, TContent)
{
    return nullptr;
}

#else

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <xcb/render.h>
#include <xcb/xcb.h>

namespace {

// What the X server offers for compositing, found out once: the picture format of circle images
// (8-bit premultiplied ARGB) and of the visuals whose pixels are 8-bit RGB in the places Qt's
// 32-bit images have them, so that images go to the server as they are.
struct TServer {
    xcb_connection_t* Connection = nullptr;
    xcb_render_pictformat_t Argb32 = XCB_NONE;
    struct TVisual {
        xcb_visualid_t Visual;
        xcb_render_pictformat_t Format;
    };
    std::vector<TVisual> Visuals;
    std::size_t MaxRequestBytes = 0;

    xcb_render_pictformat_t FormatOf(xcb_visualid_t visual) const
    {
        for (const TVisual& v : Visuals)
            if (v.Visual == visual)
                return v.Format;
        return XCB_NONE;
    }
};

bool ImagesGoAsTheyAre(const xcb_setup_t& setup)
{
    const bool littleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    if ((setup.image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian)
        return false;
    int found = 0;
    for (auto it = xcb_setup_pixmap_formats_iterator(&setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == 24 || it.data->depth == 32) {
            if (it.data->bits_per_pixel != 32 || it.data->scanline_pad != 32)
                return false;
            ++found;
        }
    return found == 2;
}

std::optional<TServer> FindServer()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_render_id);
    if (!extension || !extension->present || !ImagesGoAsTheyAre(*xcb_get_setup(c)))
        return std::nullopt;
    std::unique_ptr<xcb_render_query_pict_formats_reply_t, decltype(&std::free)> reply(
        xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr), &std::free);
    if (!reply)
        return std::nullopt;

    TServer server;
    server.Connection = c;
    std::vector<xcb_render_pictformat_t> rgb;
    for (auto it = xcb_render_query_pict_formats_formats_iterator(reply.get()); it.rem;
         xcb_render_pictforminfo_next(&it)) {
        const xcb_render_pictforminfo_t& f = *it.data;
        const xcb_render_directformat_t& d = f.direct;
        if (f.type != XCB_RENDER_PICT_TYPE_DIRECT || d.red_shift != 16 || d.red_mask != 0xff || d.green_shift != 8 ||
            d.green_mask != 0xff || d.blue_shift != 0 || d.blue_mask != 0xff)
            continue;
        const bool alpha = d.alpha_shift == 24 && d.alpha_mask == 0xff;
        if (f.depth == 32 && alpha)
            server.Argb32 = f.id;
        if ((f.depth == 24 && d.alpha_mask == 0) || (f.depth == 32 && alpha))
            rgb.push_back(f.id);
    }
    for (auto screen = xcb_render_query_pict_formats_screens_iterator(reply.get()); screen.rem;
         xcb_render_pictscreen_next(&screen))
        for (auto depth = xcb_render_pictscreen_depths_iterator(screen.data); depth.rem;
             xcb_render_pictdepth_next(&depth))
            for (auto visual = xcb_render_pictdepth_visuals_iterator(depth.data); visual.rem;
                 xcb_render_pictvisual_next(&visual))
                if (std::find(rgb.begin(), rgb.end(), visual.data->format) != rgb.end())
                    server.Visuals.push_back({visual.data->visual, visual.data->format});
    if (server.Argb32 == XCB_NONE || server.Visuals.empty())
        return std::nullopt;
    server.MaxRequestBytes = std::size_t(xcb_get_maximum_request_length(c)) * 4;
    return server;
}

const TServer* Server()
{
    static const std::optional<TServer> server = FindServer();
    return server ? &*server : nullptr;
}

class TXRenderCircleLayer;

// The native child window. The toolkit paints nothing of it: it has no paint engine, and its
// repaints and exposures come to the layer.
class TLayerWidget : public QWidget {
public:
    TLayerWidget(QWidget& window, TXRenderCircleLayer& layer);
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TXRenderCircleLayer& FLayer;
};

// Receives the event that paints what moved. It is an UpdateRequest, the event the toolkit
// repaints windows on, so that a tick that flushes those paints the layer in the same frame.
class TPendingPaint : public QObject {
public:
    explicit TPendingPaint(std::function<void()> paint) : FPaint(std::move(paint)) {}

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QObject::event(event);
        FPaint();
        return true;
    }

private:
    std::function<void()> FPaint;
};

// A pixmap with a picture on it.
struct TServerPicture {
    xcb_pixmap_t Pixmap = XCB_NONE;
    xcb_render_picture_t Picture = XCB_NONE;
    QSize Size;
    int Depth = 0;
};

class TXRenderCircleLayer : public TCircleLayer {
public:
    TXRenderCircleLayer(QWidget& window, const TServer& server, TContent content)
        : FServer(server),
          FConnection(server.Connection),
          FWindow(window),
          FContent(std::move(content)),
          FWidget(std::make_unique<TLayerWidget>(window, *this))
    {
    }

    ~TXRenderCircleLayer() override
    {
        // The window goes before the pictures drawn onto it; what is left on the server goes with them.
        FWidget.reset();
        ReleaseSurface();
        for (auto& image : FImages)
            Free(image.Server);
        if (FImageGc != XCB_NONE)
            xcb_free_gc(FConnection, FImageGc);
        xcb_flush(FConnection);
    }

    QRect Area() const override { return FArea; }

    // A native window is put at round(left * ratio) and made round(width * ratio) wide, and the
    // window under it stops painting at round(right * ratio), which may be a device pixel further:
    // that pixel would show neither. The layer is made wide and high enough to reach it.
    void SetArea(const QRect& given) override
    {
        const double ratio = FWindow.devicePixelRatio();
        const auto reach = [ratio](int first, int length) {
            const auto device = [ratio](int pixels) { return std::lround(pixels * ratio); };
            for (int tries = 0; tries < 4 && length > 0 && device(first) + device(length) < device(first + length);
                 ++tries)
                ++length;
            return length;
        };
        const QRect area(given.topLeft(), QSize(reach(given.x(), given.width()), reach(given.y(), given.height())));
        if (area == FArea)
            return;
        FArea = area;
        FWidget->setGeometry(area);
        FWidget->setVisible(!area.isEmpty());
        FPlaceKnown = false;
    }

    // A moved circle is composited at the next turn of the event loop, or in the frame clock's
    // tick that moved it, without the toolkit's repaint: its dirty-region bookkeeping and paint
    // event cost more than the frame's own requests.
    void Invalidate(const QRect& area, bool backgroundChanged) override
    {
        if (backgroundChanged)
            FBackgroundValid = false;
        if (area.isEmpty())
            return;
        FPending |= area;
        if (!FPaintPosted) {
            FPaintPosted = true;
            QCoreApplication::postEvent(&FPendingPaint, new QEvent(QEvent::UpdateRequest));
        }
    }

    void BackgroundChanged()
    {
        FBackgroundValid = false;
        FWidget->update();
    }

    // Part of the area, in logical pixels of the layer's window.
    void Paint(const QRect& dirty);

private:
    void PaintPending()
    {
        FPaintPosted = false;
        const QRect pending = std::exchange(FPending, QRect());
        if (FWidget->isVisible())
            Paint(pending.translated(-FArea.topLeft()));
    }

    // A circle's image as the server keeps it, and the only copy kept.
    struct TImage {
        TCircleCache::TKey Key;
        TServerPicture Server;
        std::uint64_t LastUse;
    };
    static constexpr std::size_t kMaxImages = 64;

    bool FindPlace();
    void ReleaseSurface();
    void DrawBackground();
    TServerPicture Create(int depth, xcb_render_pictformat_t format, QSize size);
    void Free(TServerPicture& picture);
    void Upload(const TServerPicture& target, xcb_gcontext_t gc, const QImage& image, int top = 0);
    xcb_gcontext_t GcFor(xcb_drawable_t drawable, xcb_gcontext_t& gc);
    const TServerPicture& ImageOnServer(const TCircleCache::TKey& key);
    void Composite(std::uint8_t op, xcb_render_picture_t source, QPoint from, xcb_render_picture_t target,
                   const QRect& to);
    void CompositeOnce(const TSprite& sprite, const QRect& dirty);

    const TServer& FServer;
    xcb_connection_t* const FConnection;
    QWidget& FWindow;
    const TContent FContent;
    std::unique_ptr<TLayerWidget> FWidget;
    QRect FArea;

    // The child window as the server has it: its place on the window in device pixels.
    bool FPlaceKnown = false;
    xcb_window_t FWindowId = XCB_NONE;
    QRect FDevice;
    int FDepth = 0;
    double FRatio = 0;
    xcb_render_picture_t FWindowPicture = XCB_NONE;
    TServerPicture FBackground; // what lies under the circles
    TServerPicture FBack;       // the next frame, composed before it is shown in one copy
    bool FBackgroundValid = false;
    xcb_gcontext_t FWindowGc = XCB_NONE; // for drawables of the window's depth
    xcb_gcontext_t FImageGc = XCB_NONE;  // for 32-bit circle images

    std::vector<TImage> FImages;
    std::uint64_t FUses = 0;
    std::vector<TSprite> FSprites;

    // What moved since the last frame, in the window's logical pixels, and the event that paints it.
    QRect FPending;
    bool FPaintPosted = false;
    TPendingPaint FPendingPaint{[this] { PaintPending(); }};
};

TLayerWidget::TLayerWidget(QWidget& window, TXRenderCircleLayer& layer) : QWidget(&window), FLayer(layer)
{
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TLayerWidget::paintEvent(QPaintEvent* event)
{
    FLayer.Paint(event->rect());
}

void TLayerWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        FLayer.BackgroundChanged();
    QWidget::changeEvent(event);
}

bool TXRenderCircleLayer::FindPlace()
{
    const auto id = xcb_window_t(FWidget->winId());
    const double ratio = FWidget->devicePixelRatioF();
    if (FPlaceKnown && id == FWindowId && ratio == FRatio)
        return FWindowPicture != XCB_NONE;
    ReleaseSurface();
    FWindowId = id;
    FRatio = ratio;
    FPlaceKnown = true;
    // Both asked before either answer is awaited: one round trip.
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(FConnection, id);
    const xcb_get_window_attributes_cookie_t attributesAsked = xcb_get_window_attributes(FConnection, id);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(FConnection, geometryAsked, nullptr), &std::free);
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(FConnection, attributesAsked, nullptr), &std::free);
    const xcb_render_pictformat_t format = attributes ? FServer.FormatOf(attributes->visual) : XCB_NONE;
    if (!geometry || format == XCB_NONE)
        return false;
    FDevice = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
    FDepth = geometry->depth;
    FWindowPicture = xcb_generate_id(FConnection);
    xcb_render_create_picture(FConnection, FWindowPicture, id, format, 0, nullptr);
    FBackground = Create(FDepth, format, FDevice.size());
    FBack = Create(FDepth, format, FDevice.size());
    FBackgroundValid = false;
    return true;
}

void TXRenderCircleLayer::ReleaseSurface()
{
    if (FWindowPicture != XCB_NONE)
        xcb_render_free_picture(FConnection, FWindowPicture);
    FWindowPicture = XCB_NONE;
    Free(FBackground);
    Free(FBack);
    if (FWindowGc != XCB_NONE)
        xcb_free_gc(FConnection, FWindowGc);
    FWindowGc = XCB_NONE;
}

TServerPicture TXRenderCircleLayer::Create(int depth, xcb_render_pictformat_t format, QSize size)
{
    TServerPicture picture;
    picture.Size = size;
    picture.Depth = depth;
    picture.Pixmap = xcb_generate_id(FConnection);
    xcb_create_pixmap(FConnection, std::uint8_t(depth), picture.Pixmap, FWindowId, std::uint16_t(size.width()),
                      std::uint16_t(size.height()));
    picture.Picture = xcb_generate_id(FConnection);
    xcb_render_create_picture(FConnection, picture.Picture, picture.Pixmap, format, 0, nullptr);
    return picture;
}

void TXRenderCircleLayer::Free(TServerPicture& picture)
{
    if (picture.Picture != XCB_NONE)
        xcb_render_free_picture(FConnection, picture.Picture);
    if (picture.Pixmap != XCB_NONE)
        xcb_free_pixmap(FConnection, picture.Pixmap);
    picture = {};
}

xcb_gcontext_t TXRenderCircleLayer::GcFor(xcb_drawable_t drawable, xcb_gcontext_t& gc)
{
    if (gc == XCB_NONE) {
        gc = xcb_generate_id(FConnection);
        xcb_create_gc(FConnection, gc, drawable, 0, nullptr);
    }
    return gc;
}

// To the rows from top on, in bands of rows that each fit one request.
void TXRenderCircleLayer::Upload(const TServerPicture& target, xcb_gcontext_t gc, const QImage& image, int top)
{
    const auto stride = std::size_t(image.bytesPerLine());
    const int rowsPerRequest = int(std::max<std::size_t>(1, (FServer.MaxRequestBytes - 64) / stride));
    for (int row = 0; row < image.height(); row += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, image.height() - row);
        xcb_put_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, target.Pixmap, gc, std::uint16_t(image.width()),
                      std::uint16_t(rows), 0, std::int16_t(top + row), 0, std::uint8_t(target.Depth),
                      std::uint32_t(stride * std::size_t(rows)), image.constScanLine(row));
    }
}

void TXRenderCircleLayer::DrawBackground()
{
    // Painted and sent in bands of rows, so that the whole area is never held as one image.
    constexpr int kBandBytes = 32 * 1024;
    const int bandRows = std::max(1, kBandBytes / (FDevice.width() * 4));
    const QBrush background = FWindow.palette().brush(FWindow.backgroundRole());
    QImage band(FDevice.width(), std::min(bandRows, FDevice.height()), QImage::Format_RGB32);
    for (int top = 0; top < FDevice.height(); top += band.height()) {
        {
            QPainter painter(&band);
            painter.fillRect(band.rect(), background);
            // The window's own transform, moved to this band's corner, so the pixels are the same.
            painter.translate(-FDevice.x(), -FDevice.y() - top);
            painter.scale(FRatio, FRatio);
            painter.setRenderHint(QPainter::Antialiasing);
            FContent.PaintBackground(painter);
        }
        const QImage rows =
            top + band.height() <= FDevice.height() ? band : band.copy(0, 0, band.width(), FDevice.height() - top);
        // Depth 24 and 32 pixmaps take the same 32-bit pixels; the top byte is opaque alpha.
        Upload(FBackground, GcFor(FBackground.Pixmap, FWindowGc),
               FDepth == 32 ? rows.convertToFormat(QImage::Format_ARGB32_Premultiplied) : rows, top);
    }
    FBackgroundValid = true;
}

const TServerPicture& TXRenderCircleLayer::ImageOnServer(const TCircleCache::TKey& key)
{
    ++FUses;
    for (auto& entry : FImages)
        if (entry.Key == key) {
            entry.LastUse = FUses;
            return entry.Server;
        }
    if (FImages.size() >= kMaxImages) {
        const auto oldest = std::min_element(FImages.begin(), FImages.end(),
                                             [](const TImage& a, const TImage& b) { return a.LastUse < b.LastUse; });
        Free(oldest->Server);
        FImages.erase(oldest);
    }
    // Rendered for the upload alone: the client keeps no copy.
    const QImage image = TCircleCache::Rendered(key);
    TServerPicture picture = Create(32, FServer.Argb32, image.size());
    Upload(picture, GcFor(picture.Pixmap, FImageGc), image);
    FImages.push_back({key, picture, FUses});
    return FImages.back().Server;
}

void TXRenderCircleLayer::Composite(std::uint8_t op, xcb_render_picture_t source, QPoint from,
                                    xcb_render_picture_t target, const QRect& to)
{
    xcb_render_composite(FConnection, op, source, XCB_NONE, target, std::int16_t(from.x()), std::int16_t(from.y()), 0,
                         0, std::int16_t(to.x()), std::int16_t(to.y()), std::uint16_t(to.width()),
                         std::uint16_t(to.height()));
}

// A circle too large to keep: rendered and sent for this frame alone, as the window would paint it.
void TXRenderCircleLayer::CompositeOnce(const TSprite& sprite, const QRect& dirty)
{
    const QRectF device(sprite.Bounds.topLeft() * FRatio, sprite.Bounds.size() * FRatio);
    const QRect cover = device.toAlignedRect();
    const QPoint at = cover.topLeft() - FDevice.topLeft();
    const QRect to = QRect(at, cover.size()) & dirty;
    if (to.isEmpty())
        return;
    QImage image(cover.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-cover.x(), -cover.y());
        painter.scale(FRatio, FRatio);
        TCircleCache::Render(painter, sprite.Bounds, sprite.Look);
    }
    TServerPicture once = Create(32, FServer.Argb32, image.size());
    Upload(once, GcFor(once.Pixmap, FImageGc), image);
    Composite(XCB_RENDER_PICT_OP_OVER, once.Picture, to.topLeft() - at, FBack.Picture, to);
    Free(once);
}

void TXRenderCircleLayer::Paint(const QRect& r)
{
    if (FArea.isEmpty() || !FindPlace())
        return;
    QRect dirty(QPoint(0, 0), FDevice.size());
    if (FBackgroundValid) {
        // All the device pixels that the logical ones touch.
        const int left = int(std::floor((FArea.left() + r.left()) * FRatio)) - FDevice.x();
        const int top = int(std::floor((FArea.top() + r.top()) * FRatio)) - FDevice.y();
        const int right = int(std::ceil((FArea.left() + r.left() + r.width()) * FRatio)) - FDevice.x();
        const int bottom = int(std::ceil((FArea.top() + r.top() + r.height()) * FRatio)) - FDevice.y();
        dirty &= QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    } else {
        DrawBackground();
    }
    if (dirty.isEmpty())
        return;

    Composite(XCB_RENDER_PICT_OP_SRC, FBackground.Picture, dirty.topLeft(), FBack.Picture, dirty);
    FSprites.clear();
    FContent.AddSprites(FSprites);
    for (const TSprite& sprite : FSprites) {
        const std::optional<TCircleCache::TPlace> place = TCircleCache::Locate(sprite.Bounds, sprite.Look, FRatio);
        if (!place) {
            CompositeOnce(sprite, dirty);
            continue;
        }
        const QPoint at(place->Left - FDevice.x(), place->Top - FDevice.y());
        const QRect to = QRect(at, TCircleCache::ImageSize(place->Key)) & dirty;
        if (!to.isEmpty())
            Composite(XCB_RENDER_PICT_OP_OVER, ImageOnServer(place->Key).Picture, to.topLeft() - at, FBack.Picture, to);
    }
    Composite(XCB_RENDER_PICT_OP_SRC, FBack.Picture, dirty.topLeft(), FWindowPicture, dirty);
    xcb_flush(FConnection);
}

} // namespace

std::unique_ptr<TCircleLayer> TCircleLayer::Create(QWidget& window, TContent content)
{
    const TServer* server = Server();
    if (!server)
        return nullptr;
    // The layer is the window's one native child. Left to itself, Qt would make every sibling
    // widget native too, each a window of its own to create, expose and flush at start-up.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    return std::make_unique<TXRenderCircleLayer>(window, *server, std::move(content));
}

#endif
