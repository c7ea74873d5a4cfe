// SPDX-License-Identifier: MIT
#include "controls/TRadioButton.h"

#include <algorithm>
#include <vector>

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

void TRadioButton::RootChanged()
{
    TTextControl::RootChanged();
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
    // This one last, so that a button that changes its group's name is the newcomer in the group
    // it finds. A panel that joins a form brings its buttons into the form's groups; the buttons
    // that leave with one take a group of their own, which the ones left behind are not in.
    std::vector<TRadioButton*> members;
    ForEachInGroup(*Root(), [&members](TRadioButton& other) { members.push_back(&other); });
    members.push_back(this);
    const auto isMember = [&members](QAbstractButton* button) {
        return std::any_of(members.begin(), members.end(), [button](auto* m) { return &m->Button() == button; });
    };
    std::shared_ptr<QButtonGroup> group;
    for (auto* member : members) {
        if (!member->FGroup)
            continue;
        const auto buttons = member->FGroup->buttons();
        if (std::all_of(buttons.begin(), buttons.end(), isMember)) {
            group = member->FGroup;
            break;
        }
    }
    if (!group)
        group = std::make_shared<QButtonGroup>();
    for (auto* member : members) {
        if (member->FGroup == group)
            continue;
        if (member->FGroup)
            member->FGroup->removeButton(&member->Button());
        member->FGroup = group;
        // A checked newcomer takes the check from the group's checked button, as checking it would.
        group->addButton(&member->Button());
    }
}

void TRadioButton::Click()
{
    SetIsChecked(true);
    TTextControl::Click();
}
