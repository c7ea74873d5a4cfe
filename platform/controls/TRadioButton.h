// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/TTextControl.h"

class QButtonGroup;

// A radio button. The radio buttons under one root (a form, for those placed on one) with the same
// GroupName, compared without regard to case (the empty name too), form one group: checking one
// unchecks the others, and the arrow keys move the choice within it, as in any native radio group.
class TRadioButton : public TTextControl {
    PUBLISHED_CLASS(TRadioButton, TTextControl)
    static void Publish(TClassInfo& info);

public:
    TRadioButton();

    bool IsChecked() const;
    void SetIsChecked(bool checked);
    const std::string& GroupName() const { return FGroupName; }
    void SetGroupName(const std::string& name);

    // A click checks the button (never unchecks it), then raises OnClick.
    void Click() override;

protected:
    void RootChanged() override;

private:
    void ForEachInGroup(TTreeObject& parent, const std::function<void(TRadioButton&)>& action);
    // Puts the buttons of this one's name under its root, this one too, into one Qt group that
    // holds them and no other: the group of one of them that holds no other, or a new one.
    void JoinGroup();

    std::string FGroupName;
    // One exclusive Qt group per group, shared by its buttons: Qt then knows them for what they are,
    // and moves the choice with the arrow keys.
    std::shared_ptr<QButtonGroup> FGroup;
};
