// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// Writers refuse what their property cannot hold, with an EPropertyError that names the property
// and the value, so a form's reader only adds the line.

// NaN and the infinities: a float property holds a number.
void RequireFinite(std::string_view property, float value);
// [min, max], which also refuses NaN. The unit, if given, follows max in the message ("seconds").
void RequireRange(std::string_view property, float value, float min, float max, std::string_view unit = {});
