// SPDX-License-Identifier: MIT
#pragma once

#include "animation/TFloatAnimation.h"
#include "controls/TButton.h"
#include "controls/TCircle.h"
#include "controls/TComboBox.h"
#include "controls/TForm.h"
#include "controls/TPanel.h"
#include "controls/TRadioButton.h"

// Form that demonstrates two ways to animate one circle: a component configured on each click, or
// a one-shot animation made by AnimateFloat.
class TForm3 : public TForm {
    PUBLISHED_CLASS(TForm3, TForm)
    static void Publish(TClassInfo& info);

public: // published: filled from the form definition by component name
    TButton* Button1 = nullptr;
    TComboBox* cbbInterpolation = nullptr;
    TPanel* Panel1 = nullptr;
    TCircle* Circle1 = nullptr;
    TComboBox* cbbAnimation = nullptr;
    TFloatAnimation* FloatAnimation1 = nullptr;
    TRadioButton* rbTFloatAnimation = nullptr;
    TRadioButton* rbAnimationFloat = nullptr;

    void FormCreate(TObject* sender);
    void Button1Click(TObject* sender);

private:
    // End X for both branches of Button1Click; stays 0 until FormCreate computes it from the panel
    // and circle widths.
    float FLastValue = 0;
};

extern TForm3* Form3;
