// SPDX-License-Identifier: MIT
#include "controls/TForm.h"

#include <cmath>
#include <string>
#include <string_view>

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

// How far past an area, in logical pixels, the window repaints it. At a whole device pixel ratio a
// logical pixel is whole device pixels, and the toolkit repaints exactly the device pixels of the
// logical ones asked for. At a fractional ratio it rounds a rectangle's origin and its size to
// device pixels each on its own, so a far edge may land a device pixel short of the area: one
// device pixel more on every side covers every device pixel the area touches.
int RepaintMargin(double ratio)
{
    return ratio == std::floor(ratio) ? 0 : static_cast<int>(std::ceil(1 / ratio));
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
    const int margin = RepaintMargin(FWindow->devicePixelRatio());
    const int left = static_cast<int>(std::floor(r.Left)) - margin;
    const int top = static_cast<int>(std::floor(r.Top)) - margin;
    const int right = static_cast<int>(std::ceil(r.Right)) + margin;
    const int bottom = static_cast<int>(std::ceil(r.Bottom)) + margin;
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
