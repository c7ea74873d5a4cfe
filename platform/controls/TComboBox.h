#pragma once

#include <string>

#include "controls/TWidgetControl.h"
#include "objects/TStrings.h"

class QComboBox;

// A drop-down list. ItemIndex is the selection (-1 for none); adding items does not select one.
class TComboBox : public TWidgetControl {
    PUBLISHED_CLASS(TComboBox, TWidgetControl)

public:
    TComboBox();

    TStrings& Items() { return FItems; }
    int ItemIndex() const { return FItemIndex; }
    // -1 clears the selection; an index outside the list throws EPropertyError.
    void SetItemIndex(int index);
    // The style resource of the drop-down list, kept as designed.
    const std::string& ListBoxResource() const { return FListBoxResource; }
    void SetListBoxResource(const std::string& name) { FListBoxResource = name; }

private:
    QComboBox& Box() const;
    void ItemsChanged();

    TStrings FItems;
    int FItemIndex = -1;
    std::string FListBoxResource;
};
