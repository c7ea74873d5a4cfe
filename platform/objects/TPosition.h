#pragma once

#include "objects/TObject.h"

// A control's place inside its parent's client area, in logical pixels.
class TPosition : public TObject {
    PUBLISHED_CLASS(TPosition, TObject)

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
