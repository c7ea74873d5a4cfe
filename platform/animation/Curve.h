// SPDX-License-Identifier: MIT
#pragma once

#include "objects/TAnimationTypes.h"

// Progress along a curve (Penner's easing equations): t in [0, 1] is the elapsed fraction of the run,
// the result is the fraction of the way from the start value to the stop value. t outside [0, 1] is
// clamped, and NaN counts as 0. CurveProgress(.., 0) == 0 and CurveProgress(.., 1) == 1 exactly for every
// curve and type; back and elastic leave [0, 1] between. Called per animation per frame: no allocation.
double CurveProgress(TInterpolationType curve, TAnimationType type, double t);
