// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "controls/TWidgetControl.h"

class QAbstractButton;

// A clickable control with a text: the base of TButton and TRadioButton.
class TTextControl : public TWidgetControl {
    PUBLISHED_CLASS(TTextControl, TWidgetControl)
    static void Publish(TClassInfo& info);

public:
    std::string Text() const;
    void SetText(const std::string& text);
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& handler) { FOnClick = handler; }

    // What a click by the user does: an exception from the handler goes to the application's
    // exception handler and stops there.
    virtual void Click();

protected:
    explicit TTextControl(std::unique_ptr<QAbstractButton> button);
    QAbstractButton& Button() const;
    void BoundsChanged() override;

private:
    friend class TTextFitter;
    // The designed font, a pixel smaller at a time while the text does not fit: a desktop whose
    // font family is wider, or whose style draws larger indicators, leaves it less room than the
    // form was designed with.
    void FitText();

    TNotifyEvent FOnClick;
};
