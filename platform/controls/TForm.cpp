// SPDX-License-Identifier: MIT
#include "controls/TForm.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <QFont>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include "controls/ForEachControl.h"
#include "controls/TControl.h"
#include "objects/Exceptions.h"
#include "controls/accessibility/TControlAccessible.h"
#include "controls/painting/TCircleLayer.h"

class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm& form) : FForm(form)
    {
        setAutoFillBackground(true);
        // The designed text size, set once here: the window hands it to every widget placed on it,
        // and not to message boxes, which are windows of their own. Only the size is set, so the
        // family and the rest follow the desktop. A widget that got a font of its own would be sent
        // a font change, on which a combo box builds its popup list long before it is opened.
        QFont font;
        font.setPixelSize(TForm::kDesignedFontPixels);
        setFont(font);
    }
    TForm& Form() const { return FForm; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF dirty = event->rect();
        FForm.PaintControls(painter, {float(dirty.left()), float(dirty.top()), float(dirty.right() + 1),
                                      float(dirty.bottom() + 1)});
    }

private:
    TForm& FForm;
};

namespace {

// The toolkit takes repaint areas in whole logical pixels and repaints the device pixels from
// round(edge * ratio) to round(edge * ratio) on each axis. At a fractional ratio a logical edge
// falls inside a device pixel, so the whole logical pixels around a rectangle may miss part of a
// device pixel it touches. This gives, on one axis, the smallest run of logical pixels whose
// device pixels take in every device pixel that [from, to) touches: controls draw inside their
// bounds, antialiased edges too.
std::pair<int, int> CoverOfDevicePixels(float from, float to, double ratio)
{
    // Whole device pixels to a logical one: the logical pixels [from, to) touches, as every frame
    // at scale 1 and 2 asks.
    if (ratio == std::floor(ratio))
        return {static_cast<int>(std::floor(from)), static_cast<int>(std::ceil(to))};
    const auto device = [ratio](int edge) { return std::lround(edge * ratio); };
    const auto firstPixel = static_cast<long>(std::floor(from * ratio));
    const auto endPixel = static_cast<long>(std::ceil(to * ratio));
    auto first = static_cast<int>(std::floor(double(firstPixel) / ratio));
    while (device(first) > firstPixel)
        --first;
    while (device(first + 1) <= firstPixel)
        ++first;
    auto end = static_cast<int>(std::ceil(double(endPixel) / ratio));
    while (device(end) < endPixel)
        ++end;
    while (device(end - 1) >= endPixel)
        --end;
    return {first, end};
}

void RequireClientSize(std::string_view property, int size)
{
    if (size < 0 || size > TForm::kMaxClientSize)
        throw EPropertyError(std::string(property) + " must be from 0 to " + std::to_string(TForm::kMaxClientSize) +
                             ", not " + std::to_string(size));
}

bool Intersects(const TRectF& a, const TRectF& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Tree order: a parent first, then its children over it. A parent does not clip its children,
// so an overshooting shape stays visible.
void PaintTree(const TTreeObject& parent, QPainter& painter, const TRectF& dirty)
{
    ForEachControl(parent, [&](const TControl& control) {
        if (Intersects(control.AbsoluteRect(), dirty))
            control.Paint(painter);
    });
}

} // namespace

void TForm::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TForm::Left, &TForm::SetLeft>("Left"),
        Property<&TForm::Top, &TForm::SetTop>("Top"),
        Property<&TForm::Caption, &TForm::SetCaption>("Caption"),
        Property<&TForm::ClientWidth, &TForm::SetClientWidth>("ClientWidth"),
        Property<&TForm::ClientHeight, &TForm::SetClientHeight>("ClientHeight"),
        ObjectProperty<&TForm::FormFactor>("FormFactor"),
        Property<&TForm::OnCreate, &TForm::SetOnCreate>("OnCreate"),
    };
}

TForm::TForm() : FWindow(std::make_unique<TFormWindow>(*this))
{
    InstallFormAccessibility();
}

TForm::~TForm()
{
    // Components first: their widgets sit on the window and must go before it does. Controls
    // placed here but owned elsewhere live on, so they leave the window, with everything placed on
    // them however deep, and with it the toolkit's ownership of their widgets.
    DestroyComponents();
    while (ChildrenCount() > 0)
        Children(ChildrenCount() - 1)->SetParent(nullptr);
}

// Qt reads "[*]" in a title as the place of a modified-marker; doubled, it stands for itself.
std::string TForm::Caption() const
{
    return FWindow->windowTitle().replace("[*][*]", "[*]").toStdString();
}

void TForm::SetCaption(const std::string& caption)
{
    FWindow->setWindowTitle(QString::fromStdString(caption).replace("[*]", "[*][*]"));
}

int TForm::ClientWidth() const
{
    return FWindow->width();
}

void TForm::SetClientWidth(int width)
{
    RequireClientSize("ClientWidth", width);
    FWindow->setMinimumWidth(width);
    FWindow->resize(width, FWindow->height());
}

int TForm::ClientHeight() const
{
    return FWindow->height();
}

void TForm::SetClientHeight(int height)
{
    RequireClientSize("ClientHeight", height);
    FWindow->setMinimumHeight(height);
    FWindow->resize(FWindow->width(), height);
}

void TForm::DoCreate()
{
    if (FOnCreate)
        FOnCreate(this);
}

void TForm::Show()
{
    FWindow->show();
}

void TForm::Close()
{
    FWindow->close();
}

bool TForm::Visible() const
{
    return FWindow->isVisible();
}

void TForm::Invalidate(const TRectF& r, bool onlyCirclesMoved)
{
    if (r.IsEmpty())
        return;
    if (!FWindow->isVisible()) {
        // Shown again, a layer paints what it keeps: anything but circles is drawn anew then.
        if (!onlyCirclesMoved)
            for (TCircleLayer* layer : FLayers)
                layer->Invalidate({}, true);
        return;
    }
    const double ratio = FWindow->devicePixelRatio();
    const auto [left, right] = CoverOfDevicePixels(r.Left, r.Right, ratio);
    const auto [top, bottom] = CoverOfDevicePixels(r.Top, r.Bottom, ratio);
    const QRect cover(left, top, right - left, bottom - top);
    if (FLayers.empty())
        return FWindow->update(cover);
    bool covered = false;
    for (TCircleLayer* layer : FLayers) {
        const QRect inside = cover & layer->Area();
        if (inside.isEmpty())
            continue;
        layer->Invalidate(inside, !onlyCirclesMoved);
        covered = covered || inside == cover;
    }
    // A circle moving inside its panel, as on every frame of a run, needs nothing of the window.
    if (covered)
        return;
    // Beyond a layer, as an overshooting circle is, the window paints.
    QRegion window(cover);
    for (const TCircleLayer* layer : FLayers)
        window -= layer->Area();
    if (!window.isEmpty())
        FWindow->update(window);
}

void TForm::AddLayer(TCircleLayer& layer)
{
    FLayers.push_back(&layer);
}

void TForm::PlaceLayer(TCircleLayer& layer, const TRectF& r)
{
    const double ratio = FWindow->devicePixelRatio();
    const auto [left, right] = CoverOfDevicePixels(r.Left, r.Right, ratio);
    const auto [top, bottom] = CoverOfDevicePixels(r.Top, r.Bottom, ratio);
    const QRect before = layer.Area();
    layer.SetArea(QRect(left, top, right - left, bottom - top));
    // What the window kept under the layer was not repainted while the layer covered it.
    if (layer.Area() != before)
        FWindow->update(before);
}

void TForm::RemoveLayer(TCircleLayer& layer)
{
    FWindow->update(layer.Area());
    std::erase(FLayers, &layer);
}

QWidget* TForm::Window() const
{
    return FWindow.get();
}

TForm* TForm::FromWindow(const QObject* window)
{
    const auto* formWindow = dynamic_cast<const TFormWindow*>(window);
    return formWindow ? &formWindow->Form() : nullptr;
}

void TForm::PaintControls(QPainter& painter, const TRectF& dirty) const
{
    PaintTree(*this, painter, dirty);
}
