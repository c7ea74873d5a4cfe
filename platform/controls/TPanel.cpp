// SPDX-License-Identifier: MIT
#include "controls/TPanel.h"

#include <utility>

#include <QPainter>
#include <QPalette>

#include "controls/TCircle.h"
#include "controls/TForm.h"
#include "controls/painting/TCircleLayer.h"

namespace {

// A shade below the palette's base colour, so that a circle filled with the base colour stands
// out from the panel in a light theme and a dark one alike. In the default light palette the
// fill is #fafafa and the frame #b4b4b4.
constexpr int kPanelShade = 102;

// What a layer composites: the circles among the panel's controls, in tree order.
void FindCircles(const TTreeObject& parent, std::vector<const TCircle*>& circles)
{
    for (int i = 0; i < parent.ChildrenCount(); ++i) {
        const auto* control = dynamic_cast<const TControl*>(parent.Children(i));
        if (!control)
            continue;
        if (const auto* circle = dynamic_cast<const TCircle*>(control))
            circles.push_back(circle);
        FindCircles(*control, circles);
    }
}

// What lies under them: the rest of the panel's controls, in tree order.
void PaintAllButCircles(const TTreeObject& parent, QPainter& painter)
{
    for (int i = 0; i < parent.ChildrenCount(); ++i) {
        const auto* control = dynamic_cast<const TControl*>(parent.Children(i));
        if (!control)
            continue;
        if (!control->IsCircle())
            control->Paint(painter);
        PaintAllButCircles(*control, painter);
    }
}

} // namespace

TPanel::TPanel() = default;

TPanel::~TPanel()
{
    if (FLayer)
        FLayerForm->RemoveLayer(*FLayer);
}

void TPanel::BoundsChanged()
{
    TControl::BoundsChanged();
    PlaceLayer();
}

void TPanel::RootChanged()
{
    TControl::RootChanged();
    PlaceLayer();
}

void TPanel::PlaceLayer()
{
    // A panel on another panel is part of that one's layer: what lies under a layer's edge pixels
    // is the window's background and the panel, nothing else.
    bool onPanel = false;
    for (const TTreeObject* p = Parent(); p && !onPanel; p = p->Parent())
        onPanel = dynamic_cast<const TPanel*>(p) != nullptr;
    TForm* form = onPanel ? nullptr : Form();
    if (form != FLayerForm) {
        if (FLayer)
            FLayerForm->RemoveLayer(*FLayer);
        FLayer.reset();
        FLayerForm = form;
        if (form) {
            TCircleLayer::TContent content;
            content.PaintBackground = [this](QPainter& painter) {
                Paint(painter);
                PaintAllButCircles(*this, painter);
            };
            content.AddSprites = [this](std::vector<TCircleLayer::TSprite>& sprites) {
                for (const TCircle* circle : Circles()) {
                    // The size as set, as the circle paints itself.
                    const TRectF r = circle->AbsoluteRect();
                    sprites.push_back({QRectF(r.Left, r.Top, circle->Width(), circle->Height()), circle->Look()});
                }
            };
            FLayer = TCircleLayer::Create(*form->Window(), std::move(content));
            if (FLayer)
                form->AddLayer(*FLayer);
        }
    }
    if (!FLayer)
        return;
    // The layer draws the window's background around the panel's edges too.
    form->PlaceLayer(*FLayer, AbsoluteRect());
}

const std::vector<const TCircle*>& TPanel::Circles()
{
    // Found again only when the tree has changed: a frame of a run moves circles, nothing more.
    if (FCirclesFoundIn != TreeGeneration()) {
        FCircles.clear();
        FindCircles(*this, FCircles);
        FCirclesFoundIn = TreeGeneration();
    }
    return FCircles;
}

void TPanel::Paint(QPainter& painter) const
{
    const TRectF r = AbsoluteRect();
    const QPalette palette = Palette();
    const QColor frame = palette.color(QPalette::Mid).darker(kPanelShade);
    // Solid fills rather than a stroked path: the frame is four bands one pixel wide inside the
    // bounds, over the fill, which cost a copy of colour where they meet the repainted area.
    painter.fillRect(QRectF(r.Left, r.Top, r.Width(), r.Height()), palette.color(QPalette::Base).darker(kPanelShade));
    painter.fillRect(QRectF(r.Left, r.Top, r.Width(), 1), frame);
    painter.fillRect(QRectF(r.Left, r.Bottom - 1, r.Width(), 1), frame);
    painter.fillRect(QRectF(r.Left, r.Top + 1, 1, r.Height() - 2), frame);
    painter.fillRect(QRectF(r.Right - 1, r.Top + 1, 1, r.Height() - 2), frame);
}
