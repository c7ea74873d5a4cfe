// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "controls/TControl.h"

class QWidget;

// A control that a native Qt widget shows, which brings keyboard use, focus and accessibility.
// The widget sits on the form's window at the control's place, rounded to whole pixels.
class TWidgetControl : public TControl {
    PUBLISHED_CLASS(TWidgetControl, TControl)

public:
    ~TWidgetControl() override;

    QWidget* Widget() const { return FWidget.get(); }

    // Qt's own accessibility for the widget, which reads the name from it.
    std::string AccessibleName() const override;
    void SetAccessibleName(const std::string& name) override;
    QAccessibleInterface* Accessible() const override;
    TAccessibleKind AccessibleKind() const override { return TAccessibleKind::akWidget; }

protected:
    explicit TWidgetControl(std::unique_ptr<QWidget> widget);
    void BoundsChanged() override;
    void RootChanged() override;

private:
    // Ours, though it has the form's window as Qt parent: TForm destroys its components before its
    // window and takes the others placed on it, however deep, off the window first, so Qt never
    // gets to delete it.
    std::unique_ptr<QWidget> FWidget;
};
