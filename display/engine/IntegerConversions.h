// Conversions of floating and wide values to int that never overflow: the
// display accepts any int setting, so intermediate results may lie far outside
// int range. Out-of-range values saturate; NaN becomes 0.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace orvik {

// Truncation toward zero (tr(2.9) = 2, tr(-0.9) = 0).
template <typename Real> constexpr int truncToInt(Real value)
{
    if (!(value == value))
        return 0;
    if (value >= static_cast<Real>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<Real>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// Nearest integer, an exact half going to the even neighbour (the default
// floating-point rounding mode, which nothing in this program changes).
template <typename Real> int roundToInt(Real value)
{
    return truncToInt(std::nearbyint(value));
}

constexpr int saturateToInt(std::int64_t value)
{
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

constexpr int saturatingAdd(int a, int b)
{
    return saturateToInt(std::int64_t{a} + b);
}

} // namespace orvik
