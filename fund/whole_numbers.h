// Whole numbers from money and prices: 64-bit sums held to the record's
// 32-bit fields, the whole part of a floating-point amount, and prices on
// the tenths taken as whole tenths, so that no amount loses a unit to binary
// fractions. Every layer above the record forms its money with these.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Money sums are formed in 64 bits and stored back into the record's 32-bit
// fields through these, so that large balances cannot wrap around.
constexpr int32_t clamped_int32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
// The whole part (towards zero) of a floating-point amount, held in 32 bits.
int32_t whole_int32(double value);
// A price in whole tenths when it lies on them. Prices of the day step by 0.1
// in binary floating point (1600.1 is held just below 1600.1), so money and
// comparisons formed from such a price are formed from its tenths. False for
// a price off the tenths (after a split, say) or of a million tenths or more.
bool price_in_tenths(double price, int64_t& tenths);
// A sum of quantities times prices whose whole part is wanted: terms at
// prices on the tenths are added in whole tenths, the others as they stand.
struct PriceSum {
    int64_t tenths = 0;
    double other = 0.0;
    void add(int64_t quantity, double price) {
        if (int64_t t = 0; price_in_tenths(price, t))
            tenths += quantity * t;
        else
            other += double(quantity) * price;
    }
    double value() const { return double(tenths) / 10.0 + other; }
};
