// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleInterface>

class TControl;

// A painted control (a panel, a shape) as assistive technology sees it: a pane or a graphic with
// the control's name, its place on the screen, and the painted controls on it as its children.
class TControlAccessible : public QAccessibleInterface {
public:
    explicit TControlAccessible(const TControl& control) : FControl(control) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    const TControl& FControl;
};

// Lets a form's window list the form's controls, the painted ones with the native ones, in the
// order of the form's tree. Once is enough; every form calls it.
void InstallFormAccessibility();
