// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "animation/Curve.h"
#include "controls/TWidgetControl.h"

class TEasingPlotWidget;

// A picture of one easing curve, as people choose a curve by: its name, the curve's value against
// t (the elapsed fraction of a run) on axes, a dot at (Time, Value), and beneath, a track on which a
// small circle sits at Value, where the motion would carry an object. Whatever animates Time and
// Value moves the dot and the circle. The curve is drawn whole, overshoot and all: room is kept
// above and below the unit square, and beside the track, for the curves that leave it. A click
// runs OnClick.
class TEasingPlot : public TWidgetControl {
    PUBLISHED_CLASS(TEasingPlot, TWidgetControl)
    static void Publish(TClassInfo& info);

public:
    TEasingPlot();

    TInterpolationType Interpolation() const { return FInterpolation; }
    void SetInterpolation(TInterpolationType interpolation);
    TAnimationType AnimationType() const { return FAnimationType; }
    void SetAnimationType(TAnimationType type);
    // Both throw EPropertyError for a value that is not finite, and keep the one they had.
    float Time() const { return FTime; }
    void SetTime(float time);
    float Value() const { return FValue; }
    void SetValue(float value);

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& handler) { FOnClick = handler; }
    // What a click by the user does: an exception from the handler goes to the application's
    // exception handler and stops there.
    void Click();

    // Where the unit square (t and value from 0 to 1) is drawn, in the control's own coordinates:
    // value 0 on its bottom edge, value 1 on its top edge.
    TRectF UnitRect() const;
    // Where the circle's centre is on the track: Left at value 0, Right at value 1; Top and Bottom
    // are the circle's.
    TRectF TrackRect() const;

    // What the plot keeps of the picture of its still parts (frame, names, axes, curve, track):
    // bounded by what its window shows of it, however large the plot is.
    std::size_t StillBytes() const;

private:
    friend class TEasingPlotWidget;
    TEasingPlotWidget& Plot() const;
    void CurveChanged();

    TInterpolationType FInterpolation = TInterpolationType::itLinear;
    TAnimationType FAnimationType = TAnimationType::atIn;
    float FTime = 0;
    float FValue = 0;
    TNotifyEvent FOnClick;
};
