#include "objects/TPosition.h"

void TPosition::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TPosition::X, &TPosition::SetX>("X"),
        Property<&TPosition::Y, &TPosition::SetY>("Y"),
    };
}

void TPosition::SetX(float x)
{
    if (x == FX)
        return;
    FX = x;
    if (FOnChange)
        FOnChange(this);
}

void TPosition::SetY(float y)
{
    if (y == FY)
        return;
    FY = y;
    if (FOnChange)
        FOnChange(this);
}
