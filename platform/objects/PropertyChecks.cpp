// SPDX-License-Identifier: MIT
#include "objects/PropertyChecks.h"

#include <charconv>
#include <cmath>
#include <string>

#include "objects/Exceptions.h"

namespace {

// The shortest text that reads back as the same float.
std::string FloatText(float value)
{
    char text[32];
    // to_chars writes no terminating null, so the string ends at result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

void RequireFinite(std::string_view property, float value)
{
    if (!std::isfinite(value))
        throw EPropertyError(std::string(property) + " must be a finite number, not " + FloatText(value));
}

void RequireRange(std::string_view property, float value, float min, float max, std::string_view unit)
{
    // Written as a negated in-range test because comparisons with NaN are false: NaN fails both
    // and is refused, where value < min || value > max would let it through. Both ends are
    // allowed, so 0 and 1 pass for a range of 0 to 1.
    if (!(value >= min && value <= max))
        throw EPropertyError(std::string(property) + " must be from " + FloatText(min) + " to " + FloatText(max) +
                             (unit.empty() ? "" : " ") + std::string(unit) + ", not " + FloatText(value));
}
