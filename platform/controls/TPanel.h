// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "controls/TControl.h"

class TCircleLayer;

// A plain framed area that groups other controls. Where the display server can, the panel is a
// layer of the window on which the server moves its circles (TCircleLayer); elsewhere the form
// paints it with the rest of the window.
class TPanel : public TControl {
    PUBLISHED_CLASS(TPanel, TControl)

public:
    TPanel();
    ~TPanel() override;
    void Paint(QPainter& painter) const override;

protected:
    void BoundsChanged() override;
    // On a form, or off it, with whatever it is placed on.
    void RootChanged() override;

private:
    void PlaceLayer();

    std::unique_ptr<TCircleLayer> FLayer;
    TForm* FLayerForm = nullptr; // the form FLayer is on
};
