// SPDX-License-Identifier: MIT
#include "animation/Curve.h"

#include <QEasingCurve>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "PennerReference.h"

namespace {

using enum TInterpolationType;
using enum TAnimationType;

// A curve and the label its failures print. The loops below see a curve only through its row in
// kAllCurves, so a new curve without a row goes untested by them.
struct TCurveRow {
    const char* label;
    TInterpolationType curve;
};

// clang-format off
constexpr TCurveRow kAllCurves[] = {
    {"linear", itLinear},           {"quadratic", itQuadratic}, {"cubic", itCubic},
    {"quartic", itQuartic},         {"quintic", itQuintic},     {"sinusoidal", itSinusoidal},
    {"exponential", itExponential}, {"circular", itCircular},   {"elastic", itElastic},
    {"back", itBack},               {"bounce", itBounce},
};
// clang-format on

struct TTypeRow {
    const char* label;
    TAnimationType type;
};

// Combined with the 11 curves above, these give the 33 curve and type pairs that the looping tests
// go through.
constexpr TTypeRow kAllTypes[] = {{"in", atIn}, {"out", atOut}, {"in-out", atInOut}};

// 0, 1/n, ..., 1: every grid test uses the same evenly spaced times.
std::vector<double> Grid(int n)
{
    // Holds n + 1 times, both ends included: Grid(4) gives 0, 0.25, 0.5, 0.75 and 1. Dividing i by
    // n each time, instead of adding a step, keeps rounding from piling up and makes the last time
    // exactly 1.
    std::vector<double> times;
    for (int i = 0; i <= n; ++i)
        times.push_back(static_cast<double>(i) / n);
    return times;
}

// Lets a test compare doubles by representation. With == the values 0.0 and -0.0 are equal, while
// their bit patterns differ in the sign bit.
std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

TEST(Curve, every_curve_starts_at_exactly_zero_and_ends_at_exactly_one_in_every_type)
{
    for (const auto& c : kAllCurves)
        for (const auto& ty : kAllTypes) {
            // Bitwise, so -0.0 or a value one rounding step off fails: a run must stop exactly on its stop value.
            EXPECT_EQ(Bits(CurveProgress(c.curve, ty.type, 0.0)), Bits(0.0)) << c.label << ' ' << ty.label;
            EXPECT_EQ(Bits(CurveProgress(c.curve, ty.type, 1.0)), Bits(1.0)) << c.label << ' ' << ty.label;
        }
}

TEST(Curve, times_outside_the_run_are_clamped_to_its_ends)
{
    // One time outside the run, or not a number at all, and the end of the run it must count as.
    struct TClampCase {
        const char* label;
        double t;
        double expected;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    // NaN needs a row of its own because any ordered comparison with it is false: a clamp that
    // tests only t < 0 and t > 1 would let it through into the equations.
    constexpr TClampCase cases[] = {
        {"a frame before the start", -0.25, 0.0},
        {"minus infinity", -inf, 0.0},
        {"NaN counts as not started", std::numeric_limits<double>::quiet_NaN(), 0.0},
        {"a late frame after the end", 1.25, 1.0},
        {"plus infinity", inf, 1.0},
    };
    // The clamp has to hold for each curve and type, not just for one: 5 times by 33 pairs is 165
    // checks, again bit for bit, so a clamped time gives the same result as the end itself.
    for (const auto& k : cases)
        for (const auto& c : kAllCurves)
            for (const auto& ty : kAllTypes)
                EXPECT_EQ(Bits(CurveProgress(c.curve, ty.type, k.t)), Bits(k.expected))
                    << k.label << ": " << c.label << ' ' << ty.label;
}

TEST(Curve, curves_give_the_values_worked_out_by_hand_from_their_equations)
{
    // One point of one curve. The expected value is a literal worked out beside the row, so the
    // check doesn't depend on any other code that evaluates the curve.
    struct TEaseCase {
        const char* label;
        TInterpolationType curve;
        TAnimationType type;
        // Time over the whole run, also for in-out, whose halves each take 2t: the circular in-out
        // row at 0.3 works with 0.6 in its first half.
        double t;
        // Several points are picked so that the equation comes out in short decimals. Circular in
        // at 0.6 is 1 - sqrt(1 - 0.36) = 1 - 0.8 = 0.2, and in-out at 0.3 is half of that, 0.1.
        double expected;
    };
    // Elastic: p = 0.3 (0.45 for in-out), s = p/4. Back: s = 1.70158; in-out s' = s * 1.525 = 2.5949095.
    // Bounce out: 7.5625 * (t - c)^2 + h, c = 0, 1.5, 2.25, 2.625 (/2.75), h = 0, .75, .9375, .984375.
    // clang-format off
    constexpr TEaseCase cases[] = {
        {"quadratic in at midpoint", itQuadratic, atIn, 0.5, 0.25},                  // 0.5^2
        {"quadratic out at midpoint", itQuadratic, atOut, 0.5, 0.75},                // -0.5 * (0.5 - 2)
        {"quadratic in-out at a quarter", itQuadratic, atInOut, 0.25, 0.125},        // 0.5 * 0.5^2
        {"quadratic in-out at 3/4", itQuadratic, atInOut, 0.75, 0.875},              // -0.5 * (0.5 * -1.5 - 1)
        {"cubic in at midpoint", itCubic, atIn, 0.5, 0.125},                         // 0.5^3
        {"cubic out at midpoint", itCubic, atOut, 0.5, 0.875},                       // (0.5 - 1)^3 + 1
        {"cubic in-out at a quarter", itCubic, atInOut, 0.25, 0.0625},               // 0.5 * 0.5^3
        {"quartic in at midpoint", itQuartic, atIn, 0.5, 0.0625},                    // 0.5^4
        {"quartic out at midpoint", itQuartic, atOut, 0.5, 0.9375},                  // -((0.5 - 1)^4 - 1)
        {"quartic in-out at 3/4", itQuartic, atInOut, 0.75, 0.96875},                // -0.5 * ((1.5 - 2)^4 - 2)
        {"quintic in at midpoint", itQuintic, atIn, 0.5, 0.03125},                   // 0.5^5
        {"quintic out at midpoint", itQuintic, atOut, 0.5, 0.96875},                 // (0.5 - 1)^5 + 1
        {"quintic in-out at a quarter", itQuintic, atInOut, 0.25, 0.015625},         // 0.5 * 0.5^5
        {"sine in at midpoint", itSinusoidal, atIn, 0.5, 0.29289321881345248},       // 1 - cos(pi/4) = 1 - sqrt(2)/2
        {"sine out at midpoint", itSinusoidal, atOut, 0.5, 0.70710678118654752},     // sin(pi/4) = sqrt(2)/2
        {"sine in-out at a quarter", itSinusoidal, atInOut, 0.25, 0.14644660940672624}, // -0.5 * (cos(pi/4) - 1)
        {"sine in-out at a third", itSinusoidal, atInOut, 1.0 / 3.0, 0.25},          // -0.5 * (cos(pi/3) - 1)
        {"exponential in at midpoint", itExponential, atIn, 0.5, 0.03125},           // 2^(10 * (0.5 - 1)) = 2^-5
        {"exponential in near the end", itExponential, atIn, 0.9, 0.5},              // 2^(10 * (0.9 - 1)) = 2^-1
        {"exponential out at midpoint", itExponential, atOut, 0.5, 0.96875},         // -2^(-10 * 0.5) + 1
        {"exponential in-out at a quarter", itExponential, atInOut, 0.25, 0.015625}, // 0.5 * 2^(10 * (0.5 - 1))
        {"exponential in-out at 3/4", itExponential, atInOut, 0.75, 0.984375},       // 0.5 * (-2^(-10 * 0.5) + 2)
        {"circular in", itCircular, atIn, 0.6, 0.2},                                 // -(sqrt(1 - 0.6^2) - 1)
        {"circular out", itCircular, atOut, 0.4, 0.8},                               // sqrt(1 - (0.4 - 1)^2)
        {"circular in-out", itCircular, atInOut, 0.3, 0.1},                          // -0.5 * (sqrt(1 - 0.6^2) - 1)
        {"elastic in on a crest", itElastic, atIn, 0.7, 0.125},                      // -2^-3 * sin((-0.3 - 0.075) * 2pi/0.3)
        {"elastic in below 0", itElastic, atIn, 0.85, -0.35355339059327376},         // -2^-1.5 * sin(-1.5pi)
        {"elastic out above 1", itElastic, atOut, 0.15, 1.3535533905932737},         // 2^-1.5 * sin((0.15 - 0.075) * 2pi/0.3) + 1
        {"elastic out in a trough", itElastic, atOut, 0.3, 0.875},                   // 2^-3 * sin((0.3 - 0.075) * 2pi/0.3) + 1
        // In-out at 2t = 0.775 and 1.225; with period 0.3 instead of 0.45 both would be far off.
        {"elastic in-out below 0", itElastic, atInOut, 0.3875, -0.10511205190671431}, // -0.5 * 2^-2.25 * sin(-1.5pi)
        {"elastic in-out above 1", itElastic, atInOut, 0.6125, 1.1051120519067144},  // 0.5 * 2^-2.25 * sin(0.5pi) + 1
        {"back in at midpoint", itBack, atIn, 0.5, -0.0876975},                      // 0.5^2 * (2.70158 * 0.5 - 1.70158)
        {"back out at midpoint", itBack, atOut, 0.5, 1.0876975},                     // (-0.5)^2 * (2.70158 * -0.5 + 1.70158) + 1
        {"back in-out at a quarter", itBack, atInOut, 0.25, -0.09968184375},         // 0.5 * 0.5^2 * (3.5949095 * 0.5 - s')
        {"back in-out at 3/4", itBack, atInOut, 0.75, 1.09968184375},                // 0.5 * ((-0.5)^2 * (3.5949095 * -0.5 + s') + 2)
        {"bounce out, first fall", itBounce, atOut, 0.2, 0.3025},                    // 7.5625 * 0.2^2
        {"bounce out, first impact", itBounce, atOut, 1.0 / 2.75, 1.0},              // 7.5625 * (0.5/2.75)^2 + 0.75
        {"bounce out, first rebound", itBounce, atOut, 0.6, 0.7725},                 // 7.5625 * (0.6 - 1.5/2.75)^2 + 0.75 = 0.0225 + 0.75
        {"bounce out, second impact", itBounce, atOut, 2.0 / 2.75, 1.0},             // 7.5625 * (0.25/2.75)^2 + 0.9375
        {"bounce out, second rebound", itBounce, atOut, 0.9, 0.988125},              // 7.5625 * (0.9 - 2.25/2.75)^2 + 0.9375
        {"bounce out, last rebound", itBounce, atOut, 0.95, 0.98453125},             // 7.5625 * (0.95 - 2.625/2.75)^2 + 0.984375
        {"bounce in", itBounce, atIn, 0.4, 0.2275},                                  // 1 - bounceOut(0.6) = 1 - 0.7725
        {"bounce in-out, first half", itBounce, atInOut, 0.3, 0.045},                // 0.5 * (1 - bounceOut(0.4)), bounceOut(0.4) = 0.16 + 0.75
        {"bounce in-out, second half", itBounce, atInOut, 0.6, 0.65125},             // 0.5 * bounceOut(0.2) + 0.5
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_NEAR(CurveProgress(c.curve, c.type, c.t), c.expected, 1e-12) << c.label;
}

// The rows above pin single points; this compares 1001 evenly spaced times for each of the 33
// pairs, so an error in one stretch of a piecewise curve, such as one arc of the bounce, shows up
// between those points too.
TEST(Curve, every_form_of_every_curve_follows_Penners_equations_as_he_wrote_them)
{
    // Here the out and in-out forms are derived from the in form; the reference writes each out.
    for (const auto& c : kAllCurves)
        for (const auto& ty : kAllTypes)
            for (double t : Grid(1000))
                EXPECT_NEAR(CurveProgress(c.curve, ty.type, t), PennerReference::Ease(c.curve, ty.type, t), 1e-12)
                    << c.label << ' ' << ty.label << " at t = " << t;
}

// The two halves of an in-out curve meet at t = 0.5, so a mismatch there would be a visible jump
// in the middle of a run. The grid comparison above passes the same time but allows 1e-12; here
// the result must equal 0.5 without any margin.
TEST(Curve, in_out_forms_pass_the_midpoint_at_exactly_one_half)
{
    for (const auto& c : kAllCurves)
        EXPECT_EQ(CurveProgress(c.curve, atInOut, 0.5), 0.5) << c.label;
}

TEST(Curve, back_and_elastic_overshoot_on_the_side_their_type_eases)
{
    // Both flags are checked in both directions: a false is not "don't care" but requires the
    // curve to stay within that bound.
    struct TOvershootCase {
        const char* label;
        TInterpolationType curve;
        TAnimationType type;
        bool dipsBelowZero;
        bool risesAboveOne;
    };
    constexpr TOvershootCase cases[] = {
        {"back in pulls back before the start", itBack, atIn, true, false},
        {"back out runs past the end", itBack, atOut, false, true},
        {"back in-out does both", itBack, atInOut, true, true},
        {"elastic in winds up before the start", itElastic, atIn, true, false},
        {"elastic out rings past the end", itElastic, atOut, false, true},
        {"elastic in-out does both", itElastic, atInOut, true, true},
    };
    for (const auto& c : cases) {
        // The extremes start at the ends of the normal range. A curve that never leaves it keeps
        // them at 0 and 1, which passes the checks for no overshoot and fails the ones that expect
        // a real one.
        double lowest = 0.0;
        double highest = 1.0;
        // The grid must be fine enough to land near the peaks, as only sampled times count towards
        // the extremes.
        for (double t : Grid(10000)) {
            lowest = std::min(lowest, CurveProgress(c.curve, c.type, t));
            highest = std::max(highest, CurveProgress(c.curve, c.type, t));
        }
        // A real overshoot is several percent; the other side may only be off by rounding.
        if (c.dipsBelowZero)
            EXPECT_LT(lowest, -0.05) << c.label;
        else
            EXPECT_GE(lowest, -1e-12) << c.label;
        // Separate from the check below zero and not an else of it, because the in-out forms
        // overshoot on both sides.
        if (c.risesAboveOne)
            EXPECT_GT(highest, 1.05) << c.label;
        else
            EXPECT_LE(highest, 1.0 + 1e-12) << c.label;
    }
}

TEST(Curve, back_overshoots_by_about_ten_percent_in_every_type)
{
    // s = 1.70158 is chosen so that t^2 * ((s + 1)t - s) bottoms out at -0.1; in-out's s * 1.525 keeps
    // the half-height dip at 0.1 too, so a missing factor shows up as a 5% dip.
    for (const auto& ty : kAllTypes) {
        // Collects the largest distance outside 0 to 1 on either side, so one number serves all
        // three types. It starts at 0, which is what a curve without any overshoot would leave and
        // which fails the check below.
        double deepest = 0.0;
        for (double t : Grid(100000)) {
            const double v = CurveProgress(itBack, ty.type, t);
            // Here -v is the depth below 0 and v - 1 the height above 1. For v = -0.1 they are 0.1
            // and -1.1, for v = 1.1 they are -1.1 and 0.1, so the larger one is the overshoot in
            // both cases.
            deepest = std::max({deepest, -v, v - 1.0});
        }
        // The in form is lowest at t = 2s / (3(s + 1)), about 0.42. Grid steps of 0.00001 come so
        // close to it that the margin of 0.001 is not used up by sampling.
        EXPECT_NEAR(deepest, 0.1, 1e-3) << ty.label;
    }
}

TEST(Curve, bounce_stays_within_zero_and_one)
{
    // The impacts at 1/2.75, 2/2.75 and 2.5/2.75 are multiples of 1/11 and so fall between the
    // grid times. That is why they are added by hand, through the mappings of the other forms: an
    // impact u of the out form is at 1 - u in the in form, and at (1 - u) / 2 and 0.5 + u / 2 in
    // the in-out form.
    std::vector<double> times = Grid(100000);
    // Right at and beside each impact of the out form, and where the in and in-out forms map them.
    for (double impact : {1.0 / 2.75, 2.0 / 2.75, 2.5 / 2.75})
        for (double t :
             {impact, 1.0 - impact, impact / 2.0, (1.0 - impact) / 2.0, 0.5 + impact / 2.0, 1.0 - impact / 2.0}) {
            times.push_back(t);
            // The neighbouring doubles on both sides matter because the bounce changes its arc at
            // an impact: rounding in the choice of arc could evaluate one slightly beyond its own
            // range, where it would rise above 1.
            times.push_back(std::nextafter(t, 0.0));
            times.push_back(std::nextafter(t, 1.0));
        }
    for (const auto& ty : kAllTypes)
        for (double t : times) {
            const double v = CurveProgress(itBounce, ty.type, t);
            // No margin on either bound. The curve touches 1 at its impacts, or 0 in the mirrored
            // form, so even a single rounding step too far fails.
            EXPECT_GE(v, 0.0) << ty.label << " at t = " << t;
            EXPECT_LE(v, 1.0) << ty.label << " at t = " << t;
        }
}

TEST(Curve, linear_ignores_the_type)
{
    // EXPECT_DOUBLE_EQ allows only 4 units in the last place, which is tight for small t.
    // Computing the out form as 1 - (1 - t) could already miss it: near t = 0.005 doubles are
    // about 9e-19 apart, but near 1 - t about 1e-16.
    for (const auto& ty : kAllTypes)
        for (double t : Grid(200))
            EXPECT_DOUBLE_EQ(CurveProgress(itLinear, ty.type, t), t) << ty.label << " at t = " << t;
}

TEST(Curve, curves_agree_with_an_independent_implementation_in_Qt)
{
    // One curve with its Qt counterparts. Qt has a separate enumerator for each form, so a row
    // names three; linear has a single one in Qt and repeats it.
    struct TQtCase {
        const char* label;
        TInterpolationType curve;
        QEasingCurve::Type qtIn;
        QEasingCurve::Type qtOut;
        QEasingCurve::Type qtInOut;
        double qtInOutPeriod; // 0: keep Qt's default
        // Largest difference allowed in any of the three forms. It is set per row since Qt
        // deliberately or by float arithmetic departs from the equations for some curves.
        double tolerance;
    };
    // For rows where both sides compute the same equation and only rounding may differ.
    constexpr double sameCurve = 1e-9;
    // clang-format off
    constexpr TQtCase cases[] = {
        {"linear", itLinear, QEasingCurve::Linear, QEasingCurve::Linear, QEasingCurve::Linear, 0, sameCurve},
        {"quadratic", itQuadratic, QEasingCurve::InQuad, QEasingCurve::OutQuad, QEasingCurve::InOutQuad, 0, sameCurve},
        {"cubic", itCubic, QEasingCurve::InCubic, QEasingCurve::OutCubic, QEasingCurve::InOutCubic, 0, sameCurve},
        {"quartic", itQuartic, QEasingCurve::InQuart, QEasingCurve::OutQuart, QEasingCurve::InOutQuart, 0, sameCurve},
        {"quintic", itQuintic, QEasingCurve::InQuint, QEasingCurve::OutQuint, QEasingCurve::InOutQuint, 0, sameCurve},
        {"sinusoidal", itSinusoidal, QEasingCurve::InSine, QEasingCurve::OutSine, QEasingCurve::InOutSine, 0, sameCurve},
        // Qt shifts and scales its exponential by 0.001 so it has no jump at the ends; it stays that close to Penner's.
        {"exponential", itExponential, QEasingCurve::InExpo, QEasingCurve::OutExpo, QEasingCurve::InOutExpo, 0, 1.001e-3},
        {"circular", itCircular, QEasingCurve::InCirc, QEasingCurve::OutCirc, QEasingCurve::InOutCirc, 0, sameCurve},
        // Qt's elastic defaults to amplitude 1, period 0.3 for every type; Penner's in-out uses 0.45.
        {"elastic", itElastic, QEasingCurve::InElastic, QEasingCurve::OutElastic, QEasingCurve::InOutElastic, 0.45, sameCurve},
        // Qt's back defaults to overshoot 1.70158; its in-out multiplies by 1.525 in float, hence the wider margin.
        {"back", itBack, QEasingCurve::InBack, QEasingCurve::OutBack, QEasingCurve::InOutBack, 0, 1e-8},
        {"bounce", itBounce, QEasingCurve::InBounce, QEasingCurve::OutBounce, QEasingCurve::InOutBounce, 0, sameCurve},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A copy for this row, so that a changed period applies to the in-out form alone. The in
        // and out curves built below keep Qt's default of 0.3, which is also the period the
        // hand-worked elastic in and out rows use.
        QEasingCurve qtInOut(c.qtInOut);
        if (c.qtInOutPeriod > 0)
            qtInOut.setPeriod(c.qtInOutPeriod);
        struct TPair {
            const char* label;
            TAnimationType type;
            QEasingCurve qt;
        };
        // Ties each type to the Qt curve that must match it, so that one loop can compare all
        // three forms over the same 1001 times.
        TPair const pairs[] = {{"in", atIn, QEasingCurve(c.qtIn)},
                               {"out", atOut, QEasingCurve(c.qtOut)},
                               {"in-out", atInOut, qtInOut}};
        for (const auto& p : pairs)
            for (double t : Grid(1000))
                EXPECT_NEAR(CurveProgress(c.curve, p.type, t), p.qt.valueForProgress(t), c.tolerance)
                    << c.label << ' ' << p.label << " at t = " << t;
    }
}

} // namespace
