// SPDX-License-Identifier: MIT
#include "controls/TComboBox.h"

#include <QComboBox>

#include "objects/Exceptions.h"

void TComboBoxItems::Publish(TClassInfo&) {}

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

TComboBox::TComboBox() : TWidgetControl(std::make_unique<QComboBox>()), FItems(Box()) {}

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
