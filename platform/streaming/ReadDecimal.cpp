// SPDX-License-Identifier: MIT
#include "streaming/ReadDecimal.h"

#include <cstdint>

namespace {

// Gathers the digits into one integer, and the point and exponent into one power of ten, then
// combines the two in a single step. Malformed text and numbers outside the exact range go to
// std::from_chars from their first character, so it alone settles errors.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr std::uint64_t kLargestExactInteger = std::uint64_t(1) << 53;
constexpr int kMostDigits = 19; // below 10^19 fits 64 bits

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::from_chars_result ReadDecimal(const char* first, const char* last, double& value)
{
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int significant = 0; // digits in `digits`, the zeros before the first other one aside
    int power = 0;       // of ten, by which `digits` is multiplied
    bool anyDigit = false;
    bool fits = true;
    const auto take = [&](bool fraction) {
        for (; p != last && IsDigit(*p); ++p) {
            anyDigit = true;
            if (fraction)
                --power;
            // Leading zeros use up none of the 19 digits, but those after the point still lower
            // the power: 0.05 gives digits 5 and power -2.
            if (digits == 0 && *p == '0')
                continue;
            if (++significant > kMostDigits) {
                fits = false;
                continue;
            }
            digits = digits * 10 + unsigned(*p - '0');
        }
    };
    take(false);
    if (p != last && *p == '.') {
        ++p;
        take(true);
    }
    if (anyDigit && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negativeExponent = q != last && *q == '-';
        if (q != last && (*q == '-' || *q == '+'))
            ++q;
        int exponent = 0;
        const char* exponentDigits = q;
        // Stops growing once it reaches 1000, so a long exponent cannot overflow the int.
        for (; q != last && IsDigit(*q); ++q)
            exponent = exponent < 1000 ? exponent * 10 + (*q - '0') : exponent;
        // An e without digits leaves p on it, and the test for p != last then passes the text on.
        if (q != exponentDigits) {
            power += negativeExponent ? -exponent : exponent;
            p = q;
        }
    }
    if (!anyDigit || p != last || !fits || digits > kLargestExactInteger ||
        (digits != 0 && (power < -kLargestExactPower || power > kLargestExactPower)))
        return std::from_chars(first, last, value);
    double magnitude = double(digits);
    // 12.5 is 125 / 10. A negative power divides because 0.1 has no exact double.
    if (digits != 0)
        magnitude = power < 0 ? magnitude / kPowersOfTen[-power] : magnitude * kPowersOfTen[power];
    value = negative ? -magnitude : magnitude;
    return {last, std::errc()};
}
