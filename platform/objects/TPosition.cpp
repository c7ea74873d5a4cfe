#include "objects/TPosition.h"

const TClassInfo& TPosition::StaticClassInfo()
{
    static const TClassInfo info{"TPosition",
                                 &TObject::StaticClassInfo(),
                                 {
                                     Property<&TPosition::X, &TPosition::SetX>("X"),
                                     Property<&TPosition::Y, &TPosition::SetY>("Y"),
                                 }};
    return info;
}

void TPosition::SetX(float x)
{
    if (x == FX)
        return;
    FX = x;
    if (OnChange)
        OnChange(this);
}

void TPosition::SetY(float y)
{
    if (y == FY)
        return;
    FY = y;
    if (OnChange)
        OnChange(this);
}
