// SPDX-License-Identifier: MIT
#include "controls/accessibility/TControlAccessible.h"

#include <vector>

#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>

#include "controls/ForEachControl.h"
#include "controls/TForm.h"

namespace {

// Builds the tree that assistive technology reads from a form's control tree. A factory gives each
// form's window a TFormAccessible, and painted controls answer through TControlAccessible; both
// find their children with Children, which keeps the controls whose AccessibleParent matches. The
// list is gathered anew for each request, so it follows the control tree with no update step, and
// parent and child answers agree because one function decides both.
bool IsPainted(const TControl& control)
{
    return control.AccessibleKind() != TControl::TAccessibleKind::akWidget;
}

// A widget control sits under the form's window, its Qt parent; a painted control under the
// nearest painted control above it, or else the window (nullptr).
const TControl* AccessibleParent(const TControl& control)
{
    if (!IsPainted(control))
        return nullptr;
    // Widget controls on the way up are passed over: a shape on a button on a panel gets the
    // panel. The walk ends at the form, which is no TControl.
    for (auto* p = dynamic_cast<const TControl*>(control.Parent()); p; p = dynamic_cast<const TControl*>(p->Parent()))
        if (IsPainted(*p))
            return p;
    return nullptr;
}

// The accessible children of `parent` (nullptr: the window) among the controls under node, in
// tree order.
std::vector<QAccessibleInterface*> Children(const TTreeObject& node, const TControl* parent)
{
    std::vector<QAccessibleInterface*> children;
    ForEachControl(node, [&](const TControl& control) {
        // Controls at every depth are visited, so a button on a panel is listed under the window
        // and not under the panel.
        if (AccessibleParent(control) == parent)
            children.push_back(control.Accessible());
    });
    return children;
}

int IndexOf(const std::vector<QAccessibleInterface*>& children, const QAccessibleInterface* child)
{
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] == child)
            return int(i);
    return -1;
}

QAccessibleInterface* At(const std::vector<QAccessibleInterface*>& children, int index)
{
    return index >= 0 && std::size_t(index) < children.size() ? children[std::size_t(index)] : nullptr;
}

// The last drawn is on top.
QAccessibleInterface* ChildAt(const std::vector<QAccessibleInterface*>& children, int x, int y)
{
    // x and y are screen coordinates, as rect() gives them.
    for (auto i = children.rbegin(); i != children.rend(); ++i)
        if ((*i)->rect().contains(x, y))
            return *i;
    return nullptr;
}

// Replaces the child lookup of QAccessibleWidget, which knows only child widgets and would miss
// the painted controls.
class TFormAccessible : public QAccessibleWidget {
public:
    TFormAccessible(QWidget* window, const TForm& form) : QAccessibleWidget(window, QAccessible::Window), FForm(form) {}

    int childCount() const override { return int(Children(FForm, nullptr).size()); }
    QAccessibleInterface* child(int index) const override { return At(Children(FForm, nullptr), index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return IndexOf(Children(FForm, nullptr), child);
    }
    QAccessibleInterface* childAt(int x, int y) const override { return ChildAt(Children(FForm, nullptr), x, y); }

private:
    const TForm& FForm;
};

QAccessibleInterface* FormWindowAccessible(const QString&, QObject* object)
{
    // For other objects, nullptr leaves Qt to try its remaining factories.
    if (const TForm* form = TForm::FromWindow(object))
        return new TFormAccessible(static_cast<QWidget*>(object), *form);
    return nullptr;
}

} // namespace

void InstallFormAccessibility()
{
    // The static initializer runs once per process, however many forms are constructed.
    static const bool installed = (QAccessible::installFactory(FormWindowAccessible), true);
    (void)installed;
}

QWindow* TControlAccessible::window() const
{
    const TForm* form = FControl.Form();
    // windowHandle is null too until Qt has created the native window.
    return form ? form->Window()->windowHandle() : nullptr;
}

QAccessibleInterface* TControlAccessible::parent() const
{
    if (const TControl* parent = AccessibleParent(FControl))
        return parent->Accessible();
    // With no painted control above, the window's entry is the parent, matching the nullptr that
    // TFormAccessible passes to Children.
    const TForm* form = FControl.Form();
    return form ? QAccessible::queryAccessibleInterface(form->Window()) : nullptr;
}

QAccessibleInterface* TControlAccessible::child(int index) const
{
    return At(Children(FControl, &FControl), index);
}

int TControlAccessible::childCount() const
{
    return int(Children(FControl, &FControl).size());
}

int TControlAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return IndexOf(Children(FControl, &FControl), child);
}

QAccessibleInterface* TControlAccessible::childAt(int x, int y) const
{
    return ChildAt(Children(FControl, &FControl), x, y);
}

QString TControlAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: return QString::fromStdString(FControl.AccessibleName());
    case QAccessible::Description:
        // Where it is, in its parent's coordinates, as the program places it.
        return QString("x %1, y %2").arg(FControl.Position().X()).arg(FControl.Position().Y());
    default: return {};
    }
}

QRect TControlAccessible::rect() const
{
    // Off a form there is no screen position; the empty rectangle contains no point, so ChildAt
    // passes over it.
    const TForm* form = FControl.Form();
    if (!form)
        return {};
    const TRectF r = FControl.AbsoluteRect();
    // Rounds outward, so a partly covered pixel counts: left 10.5 and width 20 become 10 to 31, 21
    // wide. The shift then turns client into screen coordinates.
    return QRectF(r.Left, r.Top, r.Width(), r.Height())
        .toAlignedRect()
        .translated(form->Window()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role TControlAccessible::role() const
{
    return FControl.AccessibleKind() == TControl::TAccessibleKind::akGraphic ? QAccessible::Graphic : QAccessible::Pane;
}

QAccessible::State TControlAccessible::state() const
{
    QAccessible::State state;
    const TForm* form = FControl.Form();
    state.invisible = !form || !form->Visible();
    return state;
}
