#pragma once

#include <string>

#include "controls/TTextControl.h"

// A radio button. The radio buttons of one form with the same GroupName (the empty name too) form
// one group, in which checking one unchecks the others.
class TRadioButton : public TTextControl {
    PUBLISHED_CLASS(TRadioButton, TTextControl)

public:
    TRadioButton();

    bool IsChecked() const { return FIsChecked; }
    void SetIsChecked(bool checked);
    const std::string& GroupName() const { return FGroupName; }
    void SetGroupName(const std::string& name) { FGroupName = name; }

    // A click checks the button (never unchecks it), then raises OnClick.
    void Click() override;

private:
    void UncheckGroup(TTreeObject& parent);

    bool FIsChecked = false;
    std::string FGroupName;
};
