#include "forms/Main.h"

#include <cstdint>

TForm3* Form3 = nullptr;

const TClassInfo& TForm3::StaticClassInfo()
{
    static const TClassInfo info{"TForm3",
                                 &TForm::StaticClassInfo(),
                                 {},
                                 {
                                     Field<&TForm3::Button1>("Button1"),
                                     Field<&TForm3::cbbInterpolation>("cbbInterpolation"),
                                     Field<&TForm3::Panel1>("Panel1"),
                                     Field<&TForm3::Circle1>("Circle1"),
                                     Field<&TForm3::cbbAnimation>("cbbAnimation"),
                                     Field<&TForm3::FloatAnimation1>("FloatAnimation1"),
                                     Field<&TForm3::rbTFloatAnimation>("rbTFloatAnimation"),
                                     Field<&TForm3::rbAnimationFloat>("rbAnimationFloat"),
                                 },
                                 {
                                     Method<&TForm3::FormCreate>("FormCreate"),
                                     Method<&TForm3::Button1Click>("Button1Click"),
                                 }};
    return info;
}

void TForm3::FormCreate(TObject*)
{
    Circle1->Position().SetX(0);
    Circle1->Position().SetY((Panel1->Height() - Circle1->Height()) / 2);
    FLastValue = Panel1->Width() - Circle1->Width();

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
}
