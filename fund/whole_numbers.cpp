// Whole numbers from money and prices.

#include "fund/whole_numbers.h"

#include <cmath>

int32_t whole_int32(double value) {
    // NaN would pass both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);  // cuts towards zero
}

bool price_in_tenths(double price, int64_t& tenths) {
    constexpr double largest = 1.0e6;
    const double nearest = std::nearbyint(price * 10.0);
    // The negated comparisons also refuse NaN and infinity; 1600.25 gives 16002.5, half a tenth
    // off, so it returns false with tenths unchanged.
    if (!(std::fabs(price * 10.0 - nearest) < 1.0e-6) || !(std::fabs(nearest) < largest)) return false;
    tenths = static_cast<int64_t>(nearest);
    return true;
}
