// SPDX-License-Identifier: MIT
#pragma once

#include "objects/TTypeInfo.h"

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

// Their names, as form definitions spell them.
template <>
const TTypeInfo* TypeInfo<TAnimationType>();
template <>
const TTypeInfo* TypeInfo<TInterpolationType>();

// Progress along a curve (Penner's easing equations): t in [0, 1] is the elapsed fraction of the run,
// the result is the fraction of the way from the start value to the stop value. t outside [0, 1] is
// clamped, and NaN counts as 0. CurveProgress(.., 0) == 0 and CurveProgress(.., 1) == 1 exactly for every
// curve and type; back and elastic leave [0, 1] between. Called per animation per frame: no allocation.
double CurveProgress(TInterpolationType curve, TAnimationType type, double t);
