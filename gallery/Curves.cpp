// SPDX-License-Identifier: MIT
#include "gallery/Curves.h"

#include "streaming/TClassRegistry.h"

TCurvesForm* CurvesForm = nullptr;

namespace {

constexpr float kRunSeconds = 1;

} // namespace

void RegisterGalleryClasses()
{
    RegisterClass<TEasingPlot>();
}

void TCurvesForm::Publish(TClassInfo& info)
{
    info.Fields = {
        Field<&TCurvesForm::plotLinearIn>("plotLinearIn"),
        Field<&TCurvesForm::plotQuadraticIn>("plotQuadraticIn"),
        Field<&TCurvesForm::plotCubicIn>("plotCubicIn"),
        Field<&TCurvesForm::plotQuarticIn>("plotQuarticIn"),
        Field<&TCurvesForm::plotQuinticIn>("plotQuinticIn"),
        Field<&TCurvesForm::plotSinusoidalIn>("plotSinusoidalIn"),
        Field<&TCurvesForm::plotExponentialIn>("plotExponentialIn"),
        Field<&TCurvesForm::plotCircularIn>("plotCircularIn"),
        Field<&TCurvesForm::plotElasticIn>("plotElasticIn"),
        Field<&TCurvesForm::plotBackIn>("plotBackIn"),
        Field<&TCurvesForm::plotBounceIn>("plotBounceIn"),
        Field<&TCurvesForm::plotLinearOut>("plotLinearOut"),
        Field<&TCurvesForm::plotQuadraticOut>("plotQuadraticOut"),
        Field<&TCurvesForm::plotCubicOut>("plotCubicOut"),
        Field<&TCurvesForm::plotQuarticOut>("plotQuarticOut"),
        Field<&TCurvesForm::plotQuinticOut>("plotQuinticOut"),
        Field<&TCurvesForm::plotSinusoidalOut>("plotSinusoidalOut"),
        Field<&TCurvesForm::plotExponentialOut>("plotExponentialOut"),
        Field<&TCurvesForm::plotCircularOut>("plotCircularOut"),
        Field<&TCurvesForm::plotElasticOut>("plotElasticOut"),
        Field<&TCurvesForm::plotBackOut>("plotBackOut"),
        Field<&TCurvesForm::plotBounceOut>("plotBounceOut"),
        Field<&TCurvesForm::plotLinearInOut>("plotLinearInOut"),
        Field<&TCurvesForm::plotQuadraticInOut>("plotQuadraticInOut"),
        Field<&TCurvesForm::plotCubicInOut>("plotCubicInOut"),
        Field<&TCurvesForm::plotQuarticInOut>("plotQuarticInOut"),
        Field<&TCurvesForm::plotQuinticInOut>("plotQuinticInOut"),
        Field<&TCurvesForm::plotSinusoidalInOut>("plotSinusoidalInOut"),
        Field<&TCurvesForm::plotExponentialInOut>("plotExponentialInOut"),
        Field<&TCurvesForm::plotCircularInOut>("plotCircularInOut"),
        Field<&TCurvesForm::plotElasticInOut>("plotElasticInOut"),
        Field<&TCurvesForm::plotBackInOut>("plotBackInOut"),
        Field<&TCurvesForm::plotBounceInOut>("plotBounceInOut"),
        Field<&TCurvesForm::actReplayAll>("actReplayAll"),
    };
    info.Methods = {
        Method<&TCurvesForm::FormCreate>("FormCreate"),
        Method<&TCurvesForm::PlotClick>("PlotClick"),
        Method<&TCurvesForm::actReplayAllExecute>("actReplayAllExecute"),
    };
}

void TCurvesForm::FormCreate(TObject*)
{
    ReplayAll();
}

void TCurvesForm::PlotClick(TObject* sender)
{
    Replay(*static_cast<TEasingPlot*>(sender));
}

void TCurvesForm::actReplayAllExecute(TObject*)
{
    ReplayAll();
}

void TCurvesForm::Replay(TEasingPlot& plot)
{
    // Ended first, since ending a run leaves it at its end; then the new run starts from 0.
    plot.StopPropertyAnimation("Time");
    plot.StopPropertyAnimation("Value");
    plot.SetTime(0);
    plot.SetValue(0);
    // t runs evenly; the value follows the plot's curve, computed by the engine as for any animation.
    plot.AnimateFloat("Time", 1, kRunSeconds);
    plot.AnimateFloat("Value", 1, kRunSeconds, plot.AnimationType(), plot.Interpolation());
}

void TCurvesForm::ReplayAll()
{
    for (int i = 0; i < ChildrenCount(); ++i)
        if (auto* plot = dynamic_cast<TEasingPlot*>(Children(i)))
            Replay(*plot);
}
