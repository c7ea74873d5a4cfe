#include "controls/TRadioButton.h"

#include <QRadioButton>
#include <QSignalBlocker>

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
    // Groups follow GroupName, not the Qt parent that all controls of a form share.
    Button().setAutoExclusive(false);
}

void TRadioButton::SetIsChecked(bool checked)
{
    FIsChecked = checked;
    {
        const QSignalBlocker blocker(Button());
        Button().setChecked(checked);
    }
    if (checked)
        UncheckGroup(*Root());
}

void TRadioButton::UncheckGroup(TTreeObject& parent)
{
    for (int i = 0; i < parent.ChildrenCount(); ++i) {
        auto* child = parent.Children(i);
        if (auto* other = dynamic_cast<TRadioButton*>(child);
            other && other != this && other->FIsChecked && SameText(other->FGroupName, FGroupName))
            other->SetIsChecked(false);
        UncheckGroup(*child);
    }
}

void TRadioButton::Click()
{
    // Qt has already toggled the widget; a click on a checked button must leave it checked.
    SetIsChecked(true);
    TTextControl::Click();
}
