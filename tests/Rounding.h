// SPDX-License-Identifier: MIT
// What FloatToStr's 15 significant digits make of a double, computed apart
// from it: the value FloatToStr's text must read back to.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace rounding {

struct Rounded {
    double value;  // the double nearest the 15-digit decimal; +-INF past DBL_MAX
    int exponent;  // the decimal exponent of that 15-digit decimal
};

inline Rounded Round15(double d)
{
    if (!std::isfinite(d) || d == 0)
        return {d, 0};
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific, 14);
    double value = 0;
    const auto read = std::from_chars(buffer, written.ptr, value);
    // Only overflow is possible: 1,79769313486232E308 lies above DBL_MAX by
    // more than half a unit, while 15 digits of the smallest subnormal still
    // round to it.
    if (read.ec == std::errc::result_out_of_range)
        value = std::copysign(std::numeric_limits<double>::infinity(), d);
    const std::string text(buffer, written.ptr);
    return {value, std::stoi(text.substr(text.find('e') + 1))};
}

}  // namespace rounding
