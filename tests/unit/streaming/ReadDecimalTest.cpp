// SPDX-License-Identifier: MIT
// ReadDecimal answers as std::from_chars does, to the bit and to the character where it stops: on
// the forms its shortcut takes, at the edges of the shortcut, and on what it must leave alone.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "streaming/ReadDecimal.h"

namespace {

void ExpectAsFromChars(const std::string& text)
{
    double expected = -123.25;
    double read = -123.25;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto got = ReadDecimal(text.data(), text.data() + text.size(), read);
    EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << '"' << text << '"';
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected))
        << '"' << text << "\": " << read << " against " << expected;
}

TEST(ReadDecimal, reads_as_from_chars_does)
{
    for (const char* text :
         {// Forms the shortcut takes.
          "0", "-0", "16", "313", "0.5", "-1.25", "1.25e3", "1.25E-3", "125e+2", "0007", "0.000001", "-.5", "5.",
          "0e999", "-0.0e-999", "3.4028235e38", "0.1", "0.3", "123456789.123456789",
          // The edges of the shortcut: 2^53, 19 digits, 10^22.
          "9007199254740992", "9007199254740993", "-9007199254740993", "1234567890123456789", "12345678901234567890",
          "1e22", "1e23", "1e-22", "1e-23", "9007199254740991e22", "9007199254740991e-22",
          "0.00000000000000000000000000001", "100000000000000000000000", "1.0000000000000000000000000001",
          // Beyond a double, and what is not a number or not all of one.
          "1e400", "-1e400", "1e-400", "1e99999999999", "1e", "1e+", "1e-x", "1.2.3", "12px", "1 ", " 1", "", "-", ".",
          "-.", "+1", "--1", "e5", ".e5", "inf", "nan", "0x10", "1e5e5"}) {
        ExpectAsFromChars(text);
    }
}

TEST(ReadDecimal, reads_random_decimals_as_from_chars_does)
{
    std::mt19937_64 random(19);
    const auto below = [&](int n) { return int(random() % unsigned(n)); };
    for (int i = 0; i < 200000; ++i) {
        std::string text = below(4) == 0 ? "-" : "";
        const int digits = 1 + below(21);
        const int point = below(digits + 2) - 1; // -1: no point
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += char('0' + (below(3) == 0 ? 0 : below(10)));
        }
        if (below(2) == 0)
            text += (below(2) ? "e" : "E") +
                    std::string(below(3) == 0 ? "-"
                                : below(2)    ? "+"
                                              : "") +
                    std::to_string(below(32));
        ExpectAsFromChars(text);
        if (HasFailure())
            return;
    }
}

} // namespace
