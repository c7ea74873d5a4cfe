// SPDX-License-Identifier: MIT
#include "controls/TComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>

#include "objects/Exceptions.h"

namespace {

// Qt's combo box builds its drop-down list on any font change, and a box is sent one when it joins
// its window. Hidden and never opened, it has nothing yet that depends on the font: its size hint
// is worked out when it is first shown, and the list, when it is first opened, takes the box's font
// then. So that change alone is left to the plain widget, and the list is built when it is needed.
class TComboBoxWidget : public QComboBox {
protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange && !isVisible() && !findChild<QAbstractItemView*>())
            return QWidget::changeEvent(event);
        QComboBox::changeEvent(event);
    }
};

// On Linux Qt names a combo box by its current entry and leaves its name to the relation of a
// label; our forms have no labels, so a box says its AccessibleName as its name and its entry as
// its value, as it does on other systems. The rest is as Qt does it: the list is its one child.
class TComboBoxAccessible : public QAccessibleWidget {
public:
    explicit TComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || (t == QAccessible::Name && Box().accessibleName().isEmpty()))
            return Box().currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Box().view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child == this->child(0) ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return QAccessibleWidget::doAction(name);
        if (Box().view()->isVisible())
            Box().hidePopup();
        else
            Box().showPopup();
    }

private:
    QComboBox& Box() const { return *static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ComboBoxAccessible(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<QComboBox*>(object))
        return new TComboBoxAccessible(box);
    return nullptr;
}

// Installed before the first box exists, so that Qt never keeps its own view of one.
std::unique_ptr<QComboBox> NewBox()
{
    static const bool installed = (QAccessible::installFactory(ComboBoxAccessible), true);
    (void)installed;
    return std::make_unique<TComboBoxWidget>();
}

} // namespace

void TComboBoxItems::Inserted(int index)
{
    const bool hadSelection = FBox.currentIndex() >= 0;
    FBox.insertItem(index, QString::fromStdString(Strings(index)));
    // Qt selects the first item added to an empty box; adding items selects none.
    if (!hadSelection)
        FBox.setCurrentIndex(-1);
}

void TComboBoxItems::Cleared()
{
    FBox.clear();
}

void TComboBox::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TComboBox::ItemIndex, &TComboBox::SetItemIndex>("ItemIndex"),
        Property<&TComboBox::ListBoxResource, &TComboBox::SetListBoxResource>("ListBoxResource"),
    };
}

TComboBox::TComboBox() : TWidgetControl(NewBox()), FItems(Box()) {}

QComboBox& TComboBox::Box() const
{
    return static_cast<QComboBox&>(*Widget());
}

int TComboBox::ItemIndex() const
{
    return Box().currentIndex();
}

void TComboBox::SetItemIndex(int index)
{
    if (index < -1 || index >= FItems.Count())
        throw EPropertyError("ItemIndex " + std::to_string(index) + " is out of range: the list has " +
                             std::to_string(FItems.Count()) + " items");
    Box().setCurrentIndex(index);
}
