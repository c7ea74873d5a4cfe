// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/TControl.h"

class TCircle;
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
    // The circles on the panel however deep, in tree order: what its layer composites.
    const std::vector<const TCircle*>& Circles();

    std::unique_ptr<TCircleLayer> FLayer;
    TForm* FLayerForm = nullptr; // the form FLayer is on
    // The circles the layer composites, as found in the tree of TreeGeneration FCirclesFoundIn.
    std::vector<const TCircle*> FCircles;
    std::uint64_t FCirclesFoundIn = ~std::uint64_t(0);
};
