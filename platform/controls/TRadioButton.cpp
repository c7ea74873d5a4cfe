// SPDX-License-Identifier: MIT
#include "controls/TRadioButton.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "objects/SameText.h"

void TRadioButton::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TRadioButton::IsChecked, &TRadioButton::SetIsChecked>("IsChecked"),
        Property<&TRadioButton::GroupName, &TRadioButton::SetGroupName>("GroupName"),
    };
}

TRadioButton::TRadioButton() : TTextControl(std::make_unique<QRadioButton>())
{
    JoinGroup();
}

bool TRadioButton::IsChecked() const
{
    return Button().isChecked();
}

void TRadioButton::SetIsChecked(bool checked)
{
    if (checked || !Button().isChecked())
        return Button().setChecked(checked);
    // An exclusive group keeps its checked button checked; the program may still uncheck it.
    FGroup->setExclusive(false);
    Button().setChecked(false);
    FGroup->setExclusive(true);
}

void TRadioButton::SetGroupName(const std::string& name)
{
    FGroupName = name;
    JoinGroup();
}

void TRadioButton::ParentChanged()
{
    TTextControl::ParentChanged();
    JoinGroup();
}

void TRadioButton::ForEachInGroup(TTreeObject& parent, const std::function<void(TRadioButton&)>& action)
{
    for (int i = 0; i < parent.ChildrenCount(); ++i) {
        auto* child = parent.Children(i);
        if (auto* other = dynamic_cast<TRadioButton*>(child);
            other && other != this && SameText(other->FGroupName, FGroupName))
            action(*other);
        ForEachInGroup(*child, action);
    }
}

void TRadioButton::JoinGroup()
{
    std::shared_ptr<QButtonGroup> group;
    ForEachInGroup(*Root(), [&group](TRadioButton& other) {
        if (!group)
            group = other.FGroup;
    });
    if (group && group == FGroup)
        return;
    if (FGroup)
        FGroup->removeButton(&Button());
    FGroup = group ? group : std::make_shared<QButtonGroup>();
    // A checked newcomer takes the check from the group's checked button, as checking it would.
    FGroup->addButton(&Button());
}

void TRadioButton::Click()
{
    SetIsChecked(true);
    TTextControl::Click();
}
