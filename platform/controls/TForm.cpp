// SPDX-License-Identifier: MIT
#include "controls/TForm.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <QFont>
#include <QPainter>
#include <QPaintEvent>
#include <QWidget>

#include "controls/ForEachControl.h"
#include "controls/TControl.h"
#include "objects/Exceptions.h"
#include "controls/accessibility/TControlAccessible.h"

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

// The logical pixels [first, end) to repaint on one axis so that the toolkit repaints every device
// pixel [from, to) touches. At a whole device pixel ratio those are the logical pixels [from, to)
// touches. At a fractional one the toolkit takes a logical rectangle to device pixels two ways:
// its painting rounds each edge, round(edge * ratio), while what it flushes to the screen (and, on
// Wayland, clears before painting) rounds the origin and the size each on its own. The two agree
// for any rectangle whose edges lie within a quarter of a device pixel of a whole one, so the run
// is widened to such edges; then also every rectangle the toolkit merges from such runs agrees.
std::pair<int, int> RepaintRun(float from, float to, double ratio)
{
    int first = static_cast<int>(std::floor(from));
    int end = static_cast<int>(std::ceil(to));
    if (ratio == std::floor(ratio))
        return {first, end};
    const auto nearWhole = [ratio](int edge) {
        const double device = edge * ratio;
        return std::abs(device - std::round(device)) < 0.25;
    };
    const double firstPixel = std::floor(from * ratio);
    const double endPixel = std::ceil(to * ratio);
    while (!nearWhole(first) || std::round(first * ratio) > firstPixel)
        --first;
    while (!nearWhole(end) || std::round(end * ratio) < endPixel)
        ++end;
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

void TForm::Invalidate(const TRectF& r)
{
    if (r.IsEmpty() || !FWindow->isVisible())
        return;
    const double ratio = FWindow->devicePixelRatio();
    const auto [left, right] = RepaintRun(r.Left, r.Right, ratio);
    const auto [top, bottom] = RepaintRun(r.Top, r.Bottom, ratio);
    FWindow->update(left, top, right - left, bottom - top);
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
