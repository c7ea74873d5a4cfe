#include "objects/TAnimationTypes.h"

#include <string_view>

namespace {

constexpr std::string_view k_animationTypeNames[] = {"atIn", "atOut", "atInOut"};
constexpr std::string_view k_interpolationTypeNames[] = {
    "itLinear",     "itQuadratic",   "itCubic",    "itQuartic", "itQuintic", "itSinusoidal",
    "itExponential", "itCircular",   "itElastic",  "itBack",    "itBounce",
};

} // namespace

template <>
const TTypeInfo* TypeInfo<TAnimationType>()
{
    static constexpr TTypeInfo info{"TAnimationType", k_animationTypeNames};
    return &info;
}

template <>
const TTypeInfo* TypeInfo<TInterpolationType>()
{
    static constexpr TTypeInfo info{"TInterpolationType", k_interpolationTypeNames};
    return &info;
}
