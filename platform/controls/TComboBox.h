// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "controls/TWidgetControl.h"
#include "objects/TStrings.h"

class QComboBox;

// The items of a combo box: the list holds them, and the box shows each as it is added.
class TComboBoxItems : public TStrings {
    PUBLISHED_CLASS(TComboBoxItems, TStrings)

public:
    explicit TComboBoxItems(QComboBox& box) : FBox(box) {}

protected:
    void Inserted(int index) override;
    void Cleared() override;

private:
    QComboBox& FBox;
};

// A drop-down list. ItemIndex is the selection (-1 for none); adding items does not select one.
// The selection is the box's own: a user's choice and ItemIndex are one and the same.
class TComboBox : public TWidgetControl {
    PUBLISHED_CLASS(TComboBox, TWidgetControl)
    static void Publish(TClassInfo& info);

public:
    TComboBox();

    TStrings& Items() { return FItems; }
    int ItemIndex() const;
    // -1 clears the selection; an index outside the list throws EPropertyError.
    void SetItemIndex(int index);
    // Accepted and ignored, as TForm::Left says.
    const std::string& ListBoxResource() const { return FListBoxResource; }
    void SetListBoxResource(const std::string& name) { FListBoxResource = name; }

private:
    QComboBox& Box() const;

    TComboBoxItems FItems;
    std::string FListBoxResource;
};
