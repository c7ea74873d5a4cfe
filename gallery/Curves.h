// SPDX-License-Identifier: MIT
#pragma once

#include "controls/TAction.h"
#include "controls/TForm.h"
#include "gallery/TEasingPlot.h"

// The curve gallery: one plot per curve and type, each run once at start-up and again when clicked;
// the Space key runs them all.
class TCurvesForm : public TForm {
    PUBLISHED_CLASS(TCurvesForm, TForm)

public: // published: filled from the form definition by component name
    TEasingPlot* plotLinearIn = nullptr;
    TEasingPlot* plotQuadraticIn = nullptr;
    TEasingPlot* plotCubicIn = nullptr;
    TEasingPlot* plotQuarticIn = nullptr;
    TEasingPlot* plotQuinticIn = nullptr;
    TEasingPlot* plotSinusoidalIn = nullptr;
    TEasingPlot* plotExponentialIn = nullptr;
    TEasingPlot* plotCircularIn = nullptr;
    TEasingPlot* plotElasticIn = nullptr;
    TEasingPlot* plotBackIn = nullptr;
    TEasingPlot* plotBounceIn = nullptr;
    TEasingPlot* plotLinearOut = nullptr;
    TEasingPlot* plotQuadraticOut = nullptr;
    TEasingPlot* plotCubicOut = nullptr;
    TEasingPlot* plotQuarticOut = nullptr;
    TEasingPlot* plotQuinticOut = nullptr;
    TEasingPlot* plotSinusoidalOut = nullptr;
    TEasingPlot* plotExponentialOut = nullptr;
    TEasingPlot* plotCircularOut = nullptr;
    TEasingPlot* plotElasticOut = nullptr;
    TEasingPlot* plotBackOut = nullptr;
    TEasingPlot* plotBounceOut = nullptr;
    TEasingPlot* plotLinearInOut = nullptr;
    TEasingPlot* plotQuadraticInOut = nullptr;
    TEasingPlot* plotCubicInOut = nullptr;
    TEasingPlot* plotQuarticInOut = nullptr;
    TEasingPlot* plotQuinticInOut = nullptr;
    TEasingPlot* plotSinusoidalInOut = nullptr;
    TEasingPlot* plotExponentialInOut = nullptr;
    TEasingPlot* plotCircularInOut = nullptr;
    TEasingPlot* plotElasticInOut = nullptr;
    TEasingPlot* plotBackInOut = nullptr;
    TEasingPlot* plotBounceInOut = nullptr;
    TAction* actReplayAll = nullptr;

    void FormCreate(TObject* sender);
    void PlotClick(TObject* sender);
    void actReplayAllExecute(TObject* sender);

    // Runs the plot's curve from the start for one second, as the demo's Run does: the dot along the
    // curve, the circle along the track.
    static void Replay(TEasingPlot& plot);
    void ReplayAll();
};

extern TCurvesForm* CurvesForm;

// Makes the gallery's own control, TEasingPlot, known to the reader beside the platform's classes,
// as any program adds a control of its own: after the platform has started, before a form is read.
void RegisterGalleryClasses();
