// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>

// std::from_chars for a decimal number, to the bit. The numbers a form definition holds ("16",
// "0.5", "-1.25e3") have at most 19 digits, a value below 2^53 and a power of ten up to 10^22:
// both are exact doubles, so one multiplication or division rounds the number as from_chars does.
// Only the rest reach from_chars, so a program that reads ordinary forms does not page in its
// code and tables (128 KiB of the C++ run-time).
std::from_chars_result ReadDecimal(const char* first, const char* last, double& value);
