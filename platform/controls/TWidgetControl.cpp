// SPDX-License-Identifier: MIT
#include "controls/TWidgetControl.h"

#include <cmath>

#include <QAccessible>
#include <QWidget>

#include "controls/TForm.h"

TWidgetControl::TWidgetControl(std::unique_ptr<QWidget> widget) : FWidget(std::move(widget)) {}

TWidgetControl::~TWidgetControl() = default;

std::string TWidgetControl::AccessibleName() const
{
    return FWidget->accessibleName().toStdString();
}

void TWidgetControl::SetAccessibleName(const std::string& name)
{
    FWidget->setAccessibleName(QString::fromStdString(name));
}

QAccessibleInterface* TWidgetControl::Accessible() const
{
    return QAccessible::queryAccessibleInterface(FWidget.get());
}

void TWidgetControl::BoundsChanged()
{
    TControl::BoundsChanged();
    const TRectF r = AbsoluteRect();
    FWidget->setGeometry(int(std::lround(r.Left)), int(std::lround(r.Top)), int(std::lround(r.Width())),
                         int(std::lround(r.Height())));
}

void TWidgetControl::RootChanged()
{
    TControl::RootChanged();
    auto* form = Form();
    QWidget* window = form ? form->Window() : nullptr;
    if (FWidget->parentWidget() == window)
        return;
    // The geometry was set as the control moved, and a new Qt parent keeps it: a widget shown
    // before it has a size would work one out from its contents.
    FWidget->setParent(window);
    FWidget->setVisible(window != nullptr);
}
