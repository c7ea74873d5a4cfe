// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "animation/TAnimatable.h"
#include "objects/TPosition.h"
#include "objects/TRectF.h"

class QAccessibleInterface;
class QPainter;
class QPalette;
class TForm;

// A visual object with a position and a size inside its parent's client area.
class TControl : public TAnimatable {
    PUBLISHED_CLASS(TControl, TAnimatable)
    static void Publish(TClassInfo& info);

public:
    TControl();
    ~TControl() override;

    TPosition& Position() { return FPosition; }
    const TPosition& Position() const { return FPosition; }
    // Sizes go up to kMaxCoordinate (EPropertyError beyond it, naming the size); a negative size
    // counts as 0, as it does in the toolkit, so that an overshooting curve may pass through it.
    float Width() const { return FWidth; }
    void SetWidth(float width);
    float Height() const { return FHeight; }
    void SetHeight(float height);
    // Accepted and ignored, as TForm::Left says.
    bool DisableFocusEffect() const { return FDisableFocusEffect; }
    void SetDisableFocusEffect(bool disable) { FDisableFocusEffect = disable; }

    // Relative to the form's client area.
    TRectF AbsoluteRect() const;
    // The form this control is placed on, through its parents; nullptr while it is on none.
    TForm* Form() const;

    // Draws the control, in the form's coordinates. Controls that a Qt widget shows draw nothing.
    virtual void Paint(QPainter& painter) const;
    // The colours to paint with: the form's, which follow the desktop's theme.
    QPalette Palette() const;

    // What screen readers call the control; empty, they say only what kind of control it is.
    virtual std::string AccessibleName() const { return FAccessibleName; }
    virtual void SetAccessibleName(const std::string& name) { FAccessibleName = name; }
    // The control's entry in the tree that assistive technology reads.
    virtual QAccessibleInterface* Accessible() const;
    // What that entry is. A painted control's is the framework's (TControlAccessible), placed
    // under the nearest painted control it sits in: an area that holds others (a pane), or a
    // graphic. A widget control's is the toolkit's own, placed under the form's window.
    enum class TAccessibleKind { akPane, akGraphic, akWidget };
    virtual TAccessibleKind AccessibleKind() const { return TAccessibleKind::akPane; }

protected:
    // Position, size or placement changed, here or in a parent.
    virtual void BoundsChanged();
    void ParentChanged() override;

private:
    // The control this one sits in (nullptr on a form or on nothing) and the form, as found in
    // the tree of TreeGeneration FFoundIn: a moving control asks for both every frame.
    void FindPlaceInTree() const;
    const TControl* ParentControl() const;
    mutable const TControl* FParentControl = nullptr;
    mutable TForm* FForm = nullptr;
    mutable std::uint64_t FFoundIn = ~std::uint64_t(0);

    TPosition FPosition;
    float FWidth = 0;
    float FHeight = 0;
    bool FDisableFocusEffect = true;
    std::string FAccessibleName;
    mutable unsigned FAccessibleId = 0; // made on the first request, deleted with the control
    // Where the control was last drawn, so that a move repaints only the old and the new place.
    TRectF FPaintedRect;
};
