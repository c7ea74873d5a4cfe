#include "controls/TComboBox.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "objects/Exceptions.h"

const TClassInfo& TComboBox::StaticClassInfo()
{
    static const TClassInfo info{
        "TComboBox",
        &TWidgetControl::StaticClassInfo(),
        {
            Property<&TComboBox::ItemIndex, &TComboBox::SetItemIndex>("ItemIndex"),
            Property<&TComboBox::ListBoxResource, &TComboBox::SetListBoxResource>("ListBoxResource"),
        }};
    return info;
}

TComboBox::TComboBox() : TWidgetControl(std::make_unique<QComboBox>())
{
    FItems.OnChange = [this](TObject*) { ItemsChanged(); };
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
    Box().clear();
    for (int i = 0; i < FItems.Count(); ++i)
        Box().addItem(QString::fromStdString(FItems.Strings(i)));
    // Qt selects the first item added to an empty box; the list keeps its own selection.
    Box().setCurrentIndex(FItemIndex);
}
