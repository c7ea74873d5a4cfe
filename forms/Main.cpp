// SPDX-License-Identifier: MIT
#include "forms/Main.h"

#include <cstdint>

// Fills two combo boxes with the animation types and curves, then on each button click moves a
// circle across a panel using the chosen pair. FormCreate must run before Button1Click, which
// relies on its lists and stored end position.
TForm3* Form3 = nullptr;

void TForm3::Publish(TClassInfo& info)
{
    info.Fields = {
        Field<&TForm3::Button1>("Button1"),
        Field<&TForm3::cbbInterpolation>("cbbInterpolation"),
        Field<&TForm3::Panel1>("Panel1"),
        Field<&TForm3::Circle1>("Circle1"),
        Field<&TForm3::cbbAnimation>("cbbAnimation"),
        Field<&TForm3::FloatAnimation1>("FloatAnimation1"),
        Field<&TForm3::rbTFloatAnimation>("rbTFloatAnimation"),
        Field<&TForm3::rbAnimationFloat>("rbAnimationFloat"),
    };
    info.Methods = {
        Method<&TForm3::FormCreate>("FormCreate"),
        Method<&TForm3::Button1Click>("Button1Click"),
    };
}

void TForm3::FormCreate(TObject*)
{
    Circle1->Position().SetX(0);
    Circle1->Position().SetY((Panel1->Height() - Circle1->Height()) / 2);
    // Furthest X at which the circle still fits: a panel 400 wide and a circle 50 wide give 350.
    // Later resizing does not update it.
    FLastValue = Panel1->Width() - Circle1->Width();

    // Each item's object slot carries the enum ordinal as a pointer-sized number, not an object,
    // so it must never be dereferenced.
    for (int i = 0; i <= 2; ++i)
        cbbAnimation->Items().AddObject(GetEnumName(TypeInfo<TAnimationType>(), i),
                                        reinterpret_cast<TObject*>(std::intptr_t(i)));
    cbbAnimation->SetItemIndex(0);

    for (int i = 0; i <= 10; ++i)
        cbbInterpolation->Items().AddObject(GetEnumName(TypeInfo<TInterpolationType>(), i),
                                            reinterpret_cast<TObject*>(std::intptr_t(i)));
    cbbInterpolation->SetItemIndex(0);
}

void TForm3::Button1Click(TObject*)
{
    const auto type = static_cast<TAnimationType>(
        reinterpret_cast<std::intptr_t>(cbbAnimation->Items().Objects(cbbAnimation->ItemIndex())));
    const auto interpolation = static_cast<TInterpolationType>(
        reinterpret_cast<std::intptr_t>(cbbInterpolation->Items().Objects(cbbInterpolation->ItemIndex())));

    if (rbTFloatAnimation->IsChecked()) {
        FloatAnimation1->SetPropertyName("Position.X");
        FloatAnimation1->SetStartValue(0);
        FloatAnimation1->SetStopValue(FLastValue);
        FloatAnimation1->SetDuration(1);
        FloatAnimation1->SetAnimationType(type);
        FloatAnimation1->SetInterpolation(interpolation);
        FloatAnimation1->Start();
    } else {
        Circle1->Position().SetX(0);
        // Unlike the reused FloatAnimation1, this creates a one-shot animation that reads its
        // start from the current position and is released on finishing.
        Circle1->AnimateFloat("Position.X", FLastValue, 1, type, interpolation);
    }
}
