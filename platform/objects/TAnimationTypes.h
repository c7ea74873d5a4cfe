// SPDX-License-Identifier: MIT
#pragma once

// Where a curve acts on a run: at its start, at its end, or at both ends.
enum class TAnimationType { atIn, atOut, atInOut };

// The curves an animation can follow.
enum class TInterpolationType {
    itLinear,
    itQuadratic,
    itCubic,
    itQuartic,
    itQuintic,
    itSinusoidal,
    itExponential,
    itCircular,
    itElastic,
    itBack,
    itBounce,
};

#include "objects/TTypeInfo.h"

template <>
const TTypeInfo* TypeInfo<TAnimationType>();
template <>
const TTypeInfo* TypeInfo<TInterpolationType>();
