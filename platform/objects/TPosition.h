// SPDX-License-Identifier: MIT
#pragma once

#include "objects/TObject.h"

// How far a coordinate or a size may go, in logical pixels: 2^24 - 1, the toolkit's largest
// widget, inside the range where a float still holds every whole pixel. Sums of a few such values
// stay far from the ends of a 32-bit int, where the toolkit's own geometry arithmetic works.
inline constexpr float kMaxCoordinate = 16777215;

// A control's place inside its parent's client area, in logical pixels. X and Y are refused
// outside [-kMaxCoordinate, kMaxCoordinate] (EPropertyError naming the coordinate).
class TPosition : public TObject {
    PUBLISHED_CLASS(TPosition, TObject)
    static void Publish(TClassInfo& info);

public:
    float X() const { return FX; }
    void SetX(float x);
    float Y() const { return FY; }
    void SetY(float y);

    // Fired after X or Y has changed; the owning control moves in it.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& handler) { FOnChange = handler; }

private:
    float FX = 0;
    float FY = 0;
    TNotifyEvent FOnChange;
};
