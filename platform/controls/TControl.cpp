// SPDX-License-Identifier: MIT
#include "controls/TControl.h"

#include <algorithm>

#include <QAccessible>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include "controls/TForm.h"
#include "controls/accessibility/TControlAccessible.h"
#include "objects/PropertyChecks.h"

namespace {

// Keeps a control's bounds, relative to its parent control, and has the form repaint what they
// cover. Changes of size, position or parent arrive in BoundsChanged, which invalidates the old
// and new areas and then goes through the child controls. The form and parent control are looked
// up in the tree and cached until the tree's generation changes.
float CheckedSize(std::string_view property, float size)
{
    RequireFinite(property, size);
    // A negative size becomes 0, so -5 gives 0. The finite check has to come first, or minus
    // infinity would pass as 0 too.
    size = std::max(size, 0.0f);
    RequireRange(property, size, 0, kMaxCoordinate);
    return size;
}

} // namespace

void TControl::Publish(TClassInfo& info)
{
    info.Properties = {
        ObjectProperty<static_cast<TPosition& (TControl::*)()>(&TControl::Position)>("Position"),
        Property<&TControl::Width, &TControl::SetWidth>("Width"),
        Property<&TControl::Height, &TControl::SetHeight>("Height"),
        Property<&TControl::DisableFocusEffect, &TControl::SetDisableFocusEffect>("DisableFocusEffect"),
        Property<&TControl::AccessibleName, &TControl::SetAccessibleName>("AccessibleName"),
    };
}

TControl::TControl()
{
    FPosition.SetOnChange([this](TObject*) { BoundsChanged(); });
}

TControl::~TControl()
{
    // The registered interface refers to this control, so it must not outlive it.
    if (FAccessibleId)
        QAccessible::deleteAccessibleInterface(FAccessibleId);
    if (auto* form = Form())
        form->Invalidate(FPaintedRect);
}

void TControl::SetWidth(float width)
{
    width = CheckedSize("Width", width);
    // Compared after clamping: setting -3 on a control of width 0 changes nothing and repaints
    // nothing.
    if (width == FWidth)
        return;
    FWidth = width;
    BoundsChanged();
}

void TControl::SetHeight(float height)
{
    height = CheckedSize("Height", height);
    if (height == FHeight)
        return;
    FHeight = height;
    BoundsChanged();
}

TRectF TControl::AbsoluteRect() const
{
    float x = FPosition.X();
    float y = FPosition.Y();
    // Each position is relative to the parent control: at X 5 on a parent at X 10, a control 20
    // wide spans 15 to 35.
    for (const TControl* p = ParentControl(); p; p = p->ParentControl()) {
        x += p->FPosition.X();
        y += p->FPosition.Y();
    }
    return {x, y, x + FWidth, y + FHeight};
}

TForm* TControl::Form() const
{
    if (FFoundIn != TreeGeneration())
        FindPlaceInTree();
    return FForm;
}

const TControl* TControl::ParentControl() const
{
    if (FFoundIn != TreeGeneration())
        FindPlaceInTree();
    return FParentControl;
}

void TControl::FindPlaceInTree() const
{
    FParentControl = dynamic_cast<const TControl*>(Parent());
    auto* p = Parent();
    // Stops at the nearest form above, or at null when there is none; the cast below keeps null as
    // null.
    while (p && !dynamic_cast<TForm*>(p))
        p = p->Parent();
    FForm = static_cast<TForm*>(p);
    FFoundIn = TreeGeneration();
}

void TControl::Paint(QPainter&) const {}

QAccessibleInterface* TControl::Accessible() const
{
    // Created on the first request and found by its id afterwards, so a control that is never
    // asked registers nothing.
    if (!FAccessibleId)
        FAccessibleId = QAccessible::registerAccessibleInterface(new TControlAccessible(*this));
    return QAccessible::accessibleInterface(FAccessibleId);
}

QPalette TControl::Palette() const
{
    const auto* form = Form();
    return form ? form->Window()->palette() : QGuiApplication::palette();
}

void TControl::BoundsChanged()
{
    const TRectF now = AbsoluteRect();
    if (auto* form = Form()) {
        // Two areas, not the box around both: a long jump leaves the space between alone.
        form->Invalidate(FPaintedRect);
        form->Invalidate(now);
    }
    // Remembered as the area to invalidate at the next move or on destruction.
    FPaintedRect = now;
    // Children sit relative to this control, so they move with it.
    for (int i = 0; i < ChildrenCount(); ++i)
        if (auto* child = dynamic_cast<TControl*>(Children(i)))
            child->BoundsChanged();
}

void TControl::ParentChanged()
{
    if (auto* form = Form())
        form->Invalidate(FPaintedRect);
    // Emptied because the old area was reported just above; BoundsChanged would otherwise report
    // it again.
    FPaintedRect = {};
    BoundsChanged();
}
