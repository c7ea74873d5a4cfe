// SPDX-License-Identifier: MIT
#include "objects/TPosition.h"

#include "objects/PropertyChecks.h"

// Publishes X and Y as properties whose setters check the range before they touch the field, so a
// refused value changes nothing, and call the handler only when the new value differs.
void TPosition::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TPosition::X, &TPosition::SetX>("X"),
        Property<&TPosition::Y, &TPosition::SetY>("Y"),
    };
}

void TPosition::SetX(float x)
{
    RequireRange("X", x, -kMaxCoordinate, kMaxCoordinate);
    if (x == FX)
        return;
    FX = x;
    if (FOnChange)
        FOnChange(this);
}

void TPosition::SetY(float y)
{
    RequireRange("Y", y, -kMaxCoordinate, kMaxCoordinate);
    if (y == FY)
        return;
    FY = y;
    if (FOnChange)
        FOnChange(this);
}
