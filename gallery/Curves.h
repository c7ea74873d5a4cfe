// SPDX-License-Identifier: MIT
#pragma once

#include "controls/TForm.h"
#include "gallery/TEasingPlot.h"

// The curve gallery: one plot per curve and type, each run once at start-up and again when clicked;
// the Space key runs them all.
class TCurvesForm : public TForm {
    PUBLISHED_CLASS(TCurvesForm, TForm)
    static void Publish(TClassInfo& info);

public: // published handlers. The plots and the action have no fields: the handlers reach them through the tree
    void FormCreate(TObject* sender);
    void PlotClick(TEasingPlot* sender);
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
