// SPDX-License-Identifier: MIT
#pragma once

// Penner's easing equations as he published them, each form written out on its own (begin 0,
// change 1, duration 1), so that tests check the framework's curves against values that do not come
// from its code: there, the out and in-out forms are derived from the in form, and here they are not.

#include <cmath>
#include <numbers>

#include "animation/Curve.h"

namespace PennerReference {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;

// Four parabolas with the same steepness, joined end to end. The last one ends at 1: t - 2.625 /
// 2.75 is 1 / 22, its square times 7.5625 is 0.015625, and adding 0.984375 gives 1.
inline double BounceOut(double t)
{
    if (t < 1 / 2.75)
        return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        // Shifts t to the distance from the middle of this piece, where the curve dips to its
        // lowest value, 0.75. The later pieces do the same.
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + .75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + .9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + .984375;
}

// Expects t from 0 to 1; beyond 1 the circular form would take the root of a negative number.
inline double In(TInterpolationType curve, double t)
{
    using enum TInterpolationType;
    switch (curve) {
    case itLinear: return t;
    case itQuadratic: return t * t;
    case itCubic: return t * t * t;
    case itQuartic: return t * t * t * t;
    case itQuintic: return t * t * t * t * t;
    case itSinusoidal: return -std::cos(t * (kPi / 2)) + 1;
    // The power is 2^-10, not 0, at t = 0, so the start is set explicitly.
    case itExponential: return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case itCircular: return -(std::sqrt(1 - t * t) - 1);
    case itElastic: {
        if (t == 0 || t == 1)
            return t;
        // The shift s is a quarter of the wave's period p.
        const double p = .3, s = p / 4;
        t -= 1;
        return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
    }
    case itBack: return t * t * ((kBack + 1) * t - kBack);
    case itBounce: return 1 - BounceOut(1 - t);
    }
    // Reached only for a value that names no curve. NAN fails every comparison, so a test can't
    // pass on it by accident.
    return NAN;
}

inline double Out(TInterpolationType curve, double t)
{
    using enum TInterpolationType;
    switch (curve) {
    case itLinear: return t;
    case itQuadratic: return -t * (t - 2);
    // From here on several forms move t to the range -1 to 0 first. Cubic at 0.5 becomes (-0.5)^3
    // + 1 = 0.875.
    case itCubic: t -= 1; return t * t * t + 1;
    case itQuartic: t -= 1; return -(t * t * t * t - 1);
    case itQuintic: t -= 1; return t * t * t * t * t + 1;
    case itSinusoidal: return std::sin(t * (kPi / 2));
    // Without the exact case the end would be 1 - 2^-10.
    case itExponential: return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
    case itCircular: t -= 1; return std::sqrt(1 - t * t);
    case itElastic: {
        if (t == 0 || t == 1)
            return t;
        const double p = .3, s = p / 4;
        return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
    }
    case itBack: t -= 1; return t * t * ((kBack + 1) * t + kBack) + 1;
    case itBounce: return BounceOut(t);
    }
    return NAN;
}

inline double InOut(TInterpolationType curve, double t)
{
    using enum TInterpolationType;
    const double h = 2 * t; // the half-run's own progress, 0..2
    switch (curve) {
    case itLinear: return t;
    // At t = 0.75, h is 1.5 and the second branch gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
    case itQuadratic: return h < 1 ? .5 * h * h : -.5 * ((h - 1) * (h - 3) - 1);
    case itCubic: return h < 1 ? .5 * h * h * h : .5 * ((h - 2) * (h - 2) * (h - 2) + 2);
    case itQuartic: return h < 1 ? .5 * h * h * h * h : -.5 * ((h - 2) * (h - 2) * (h - 2) * (h - 2) - 2);
    case itQuintic: return h < 1 ? .5 * std::pow(h, 5) : .5 * (std::pow(h - 2, 5) + 2);
    case itSinusoidal: return -.5 * (std::cos(kPi * t) - 1);
    case itExponential:
        if (t == 0 || t == 1)
            return t;
        return h < 1 ? .5 * std::pow(2, 10 * (h - 1)) : .5 * (-std::pow(2, -10 * (h - 1)) + 2);
    case itCircular: return h < 1 ? -.5 * (std::sqrt(1 - h * h) - 1) : .5 * (std::sqrt(1 - (h - 2) * (h - 2)) + 1);
    case itElastic: {
        if (t == 0 || t == 1)
            return t;
        const double p = .3 * 1.5, s = p / 4, u = h - 1;
        const double wave = std::sin((u - s) * (2 * kPi) / p);
        // Both branches share the wave. At the middle u is 0 and the wave is -1, so each gives 0.5
        // and the halves join.
        return h < 1 ? -.5 * (std::pow(2, 10 * u) * wave) : std::pow(2, -10 * u) * wave * .5 + 1;
    }
    case itBack: {
        const double s = kBack * 1.525;
        return h < 1 ? .5 * (h * h * ((s + 1) * h - s)) : .5 * ((h - 2) * (h - 2) * ((s + 1) * (h - 2) + s) + 2);
    }
    // Each half is a full bounce at half height: the first uses h as its progress, the second h -
    // 1 and an offset of 0.5.
    case itBounce: return t < .5 ? In(itBounce, h) * .5 : Out(itBounce, h - 1) * .5 + .5;
    }
    return NAN;
}

// Here t is the plain progress of the run; the result is the share of the change, which callers
// scale and offset themselves.
inline double Ease(TInterpolationType curve, TAnimationType type, double t)
{
    switch (type) {
    case TAnimationType::atIn: return In(curve, t);
    case TAnimationType::atOut: return Out(curve, t);
    case TAnimationType::atInOut: return InOut(curve, t);
    }
    return NAN;
}

} // namespace PennerReference
