// SPDX-License-Identifier: MIT
#pragma once

#include "controls/TControl.h"

// The one walk of the control tree: visits the controls placed under `parent`, however deep, in
// tree order (each control, then the controls on it, then its next sibling), which is the order
// they are painted in, each over the ones before. The walk goes through controls only: what is
// placed on an object that is not a control (an animation) is not visited. `visit` takes a
// const TControl&; nothing is allocated, so a frame may walk.
template <class TVisit>
void ForEachControl(const TTreeObject& parent, TVisit&& visit)
{
    for (int i = 0; i < parent.ChildrenCount(); ++i)
        if (const auto* control = dynamic_cast<const TControl*>(parent.Children(i))) {
            visit(*control);
            ForEachControl(*control, visit);
        }
}
