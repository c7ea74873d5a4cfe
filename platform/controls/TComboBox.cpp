#include "controls/TComboBox.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "objects/Exceptions.h"

void TComboBox::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TComboBox::ItemIndex, &TComboBox::SetItemIndex>("ItemIndex"),
        Property<&TComboBox::ListBoxResource, &TComboBox::SetListBoxResource>("ListBoxResource"),
    };
}

TComboBox::TComboBox() : TWidgetControl(std::make_unique<QComboBox>())
{
    FItems.SetOnChange([this](TObject*) { ItemsChanged(); });
    // Our own changes are made with signals blocked, so this hears only the user's choices.
    QObject::connect(&Box(), &QComboBox::currentIndexChanged, &Box(), [this](int index) { FItemIndex = index; });
}

QComboBox& TComboBox::Box() const
{
    return static_cast<QComboBox&>(*Widget());
}

void TComboBox::SetItemIndex(int index)
{
    if (index < -1 || index >= FItems.Count())
        throw EPropertyError("ItemIndex " + std::to_string(index) + " is out of range: the list has " +
                             std::to_string(FItems.Count()) + " items");
    FItemIndex = index;
    const QSignalBlocker blocker(Box());
    Box().setCurrentIndex(index);
}

void TComboBox::ItemsChanged()
{
    if (FItemIndex >= FItems.Count())
        FItemIndex = -1;
    const QSignalBlocker blocker(Box());
    // Items are mostly appended: keep what the box already shows when it is still the list's start.
    int kept = 0;
    while (kept < Box().count() && kept < FItems.Count() &&
           Box().itemText(kept) == QString::fromStdString(FItems.Strings(kept)))
        ++kept;
    while (Box().count() > kept)
        Box().removeItem(Box().count() - 1);
    for (int i = kept; i < FItems.Count(); ++i)
        Box().addItem(QString::fromStdString(FItems.Strings(i)));
    // Qt selects the first item added to an empty box; the list keeps its own selection.
    Box().setCurrentIndex(FItemIndex);
}
