// SPDX-License-Identifier: MIT
#include "animation/Curve.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string_view>

namespace {

constexpr std::string_view kAnimationTypeNames[] = {"atIn", "atOut", "atInOut"};
constexpr std::string_view kInterpolationTypeNames[] = {
    "itLinear",      "itQuadratic", "itCubic",   "itQuartic", "itQuintic", "itSinusoidal",
    "itExponential", "itCircular",  "itElastic", "itBack",    "itBounce",
};

using TEaseFunction = double (*)(double);

constexpr double kPi = std::numbers::pi;

// Back: s = 1.70158 makes the in form dip to -0.1, a 10% overshoot.
constexpr double kBackOvershoot = 1.70158;
// Each half of an in-out run is drawn at half height, so Penner scales s by 1.525 to keep that dip at 10%.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;

// Elastic: amplitude 1 and a period of 0.3 of the run.
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticInOutPeriod = kElasticPeriod * 1.5;

double BackWithOvershoot(double t, double s)
{
    return t * t * ((s + 1.0) * t - s);
}

double ElasticWithPeriod(double t, double period)
{
    // Penner's ends: 2^(10(t - 1)) is 2^-10, not 0, at t = 0.
    if (t == 0.0)
        return 0.0;
    if (t == 1.0)
        return 1.0;
    // With amplitude 1 the phase shift is a quarter period, so the curve ends on a crest.
    const double shift = period / 4.0;
    const double u = t - 1.0;
    return -(std::exp2(10.0 * u) * std::sin((u - shift) * (2.0 * kPi) / period));
}

// Penner defines bounce by its out form: four parabolas of height 1, 1/4, 1/16 and 1/64 below the end.
double BounceOut(double t)
{
    constexpr double k = 7.5625;
    if (t < 1.0 / 2.75)
        return k * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

// clang-format off
// Linear: t, for every type; t is progress in [0, 1].
double Linear(double t) { return t; }
// Quadratic in: t^2; t is progress in [0, 1].
double QuadraticIn(double t) { return t * t; }
// Cubic in: t^3; t is progress in [0, 1].
double CubicIn(double t) { return t * t * t; }
// Quartic in: t^4; t is progress in [0, 1].
double QuarticIn(double t) { return t * t * t * t; }
// Quintic in: t^5; t is progress in [0, 1].
double QuinticIn(double t) { return t * t * t * t * t; }
// Sinusoidal in: 1 - cos(t * pi/2); t is progress in [0, 1].
double SinusoidalIn(double t) { return 1.0 - std::cos(t * (kPi / 2.0)); }
// Exponential in: 2^(10(t - 1)), and 0 at t = 0 as Penner defines it; t is progress in [0, 1].
double ExponentialIn(double t) { return t == 0.0 ? 0.0 : std::exp2(10.0 * (t - 1.0)); }
// Circular in: 1 - sqrt(1 - t^2); t is progress in [0, 1].
double CircularIn(double t) { return 1.0 - std::sqrt(1.0 - t * t); }
// Elastic in: -2^(10(t - 1)) * sin((t - 1 - p/4) * 2pi/p), p = 0.3; t is progress in [0, 1].
double ElasticIn(double t) { return ElasticWithPeriod(t, kElasticPeriod); }
// Back in: t^2 * ((s + 1)t - s), s = 1.70158; t is progress in [0, 1].
double BackIn(double t) { return BackWithOvershoot(t, kBackOvershoot); }
// Bounce in: 1 - bounceOut(1 - t); t is progress in [0, 1].
double BounceIn(double t) { return 1.0 - BounceOut(1.0 - t); }

// Penner's in-out elastic and back are not built from his in forms: each half squeezes the in curve
// into half the run at half height, so he lengthens the period to 0.45 to ring less fast and widens
// the overshoot to s * 1.525 to keep the 10% dip. We keep his curves, so these are his halves' in forms.
double ElasticInForInOut(double t) { return ElasticWithPeriod(t, kElasticInOutPeriod); }
double BackInForInOut(double t) { return BackWithOvershoot(t, kBackInOutOvershoot); }
// clang-format on

// The out form is the in form turned around: played backwards and upside down.
template <TEaseFunction In>
double OutOf(double t)
{
    return 1.0 - In(1.0 - t);
}

// The in-out form is the in form at double speed for the first half and the out form for the second.
template <TEaseFunction In>
double InOutOf(double t)
{
    if (t < 0.5)
        return In(2.0 * t) / 2.0;
    return 1.0 - In(2.0 - 2.0 * t) / 2.0;
}

struct TCurveForms {
    TInterpolationType Curve;
    TEaseFunction In;
    TEaseFunction Out;
    TEaseFunction InOut;
};

template <TEaseFunction In, TEaseFunction InOutHalf = In>
constexpr TCurveForms Forms(TInterpolationType curve)
{
    return {curve, In, OutOf<In>, InOutOf<InOutHalf>};
}

using enum TInterpolationType;

// Indexed by the curve; the Curve column only lets the check below catch a row out of order.
constexpr TCurveForms kCurves[] = {
    {itLinear, Linear, Linear, Linear},
    Forms<QuadraticIn>(itQuadratic),
    Forms<CubicIn>(itCubic),
    Forms<QuarticIn>(itQuartic),
    Forms<QuinticIn>(itQuintic),
    Forms<SinusoidalIn>(itSinusoidal),
    Forms<ExponentialIn>(itExponential),
    Forms<CircularIn>(itCircular),
    Forms<ElasticIn, ElasticInForInOut>(itElastic),
    Forms<BackIn, BackInForInOut>(itBack),
    Forms<BounceIn>(itBounce),
};

consteval bool RowsFollowTheEnum()
{
    for (std::size_t i = 0; i < std::size(kCurves); ++i)
        if (static_cast<std::size_t>(kCurves[i].Curve) != i)
            return false;
    return std::size(kCurves) == static_cast<std::size_t>(itBounce) + 1;
}
static_assert(RowsFollowTheEnum(), "kCurves must list every curve once, in the enum's order");

} // namespace

double CurveProgress(TInterpolationType curve, TAnimationType type, double t)
{
    // The ends are returned rather than computed: cos and the bounce parabolas land a rounding step
    // off 0 or 1, and a run must stop exactly on its stop value. NaN counts as not started.
    if (!(t > 0.0))
        return 0.0;
    if (t >= 1.0)
        return 1.0;

    const auto index = static_cast<std::size_t>(curve);
    // A value cast from outside the enum moves linearly rather than reading past the table.
    if (index >= std::size(kCurves))
        return t;
    const TCurveForms& forms = kCurves[index];
    switch (type) {
    case TAnimationType::atIn: return forms.In(t);
    case TAnimationType::atOut: return forms.Out(t);
    case TAnimationType::atInOut: return forms.InOut(t);
    }
    return forms.In(t);
}

template <>
const TTypeInfo* TypeInfo<TAnimationType>()
{
    static constexpr TTypeInfo info{"TAnimationType", kAnimationTypeNames};
    return &info;
}

template <>
const TTypeInfo* TypeInfo<TInterpolationType>()
{
    static constexpr TTypeInfo info{"TInterpolationType", kInterpolationTypeNames};
    return &info;
}
