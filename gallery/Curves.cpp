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

void TCurvesForm::PlotClick(TEasingPlot* sender)
{
    Replay(*sender);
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
