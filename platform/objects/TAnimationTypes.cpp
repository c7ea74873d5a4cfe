// SPDX-License-Identifier: MIT
#include "objects/TAnimationTypes.h"

#include <string_view>

namespace {

// Listed in the order of the enumerators, so atInOut, whose ordinal is 2, has its name at index 2;
// a new enumerator needs its name at the same position.
constexpr std::string_view kAnimationTypeNames[] = {"atIn", "atOut", "atInOut"};
constexpr std::string_view kInterpolationTypeNames[] = {
    "itLinear",     "itQuadratic",   "itCubic",    "itQuartic", "itQuintic", "itSinusoidal",
    "itExponential", "itCircular",   "itElastic",  "itBack",    "itBounce",
};

} // namespace

template <>
const TTypeInfo* TypeInfo<TAnimationType>()
{
    // Static, so the returned pointer stays good after the call.
    static constexpr TTypeInfo info{"TAnimationType", kAnimationTypeNames};
    return &info;
}

template <>
const TTypeInfo* TypeInfo<TInterpolationType>()
{
    static constexpr TTypeInfo info{"TInterpolationType", kInterpolationTypeNames};
    return &info;
}
