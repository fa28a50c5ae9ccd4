// The cumulative normal distribution N(d) as the pricing model reads it: a
// table of N(k/1000) x 10^8 for k = 0..4800, widened from 480 stored rows
// (one per 0.01 of d), and a lookup that needs one rounding and one read.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Stored rows: row i is N(i/100 - 0.0005) x 10^8 lifted by 44 to 100 units.
constexpr int normal_row_count = 480;
// Widened table: entry 10 x i is row i; entries from 4770 on are never read.
constexpr int normal_table_size = 4801;
// From this index on the lookup answers 0 or 1 without reading the table.
constexpr int normal_table_limit = 4760;
// Table entries are probabilities scaled by this.
constexpr double normal_table_scale = 100000000.0;

using NormalRows = std::array<int32_t, normal_row_count>;
using NormalTable = std::array<int32_t, normal_table_size>;
// The entries up to the limit as probabilities (entry / 10^8), so that a
// lookup reads its N without a division. The limit's entry is exactly 1.
using NormalProbabilities = std::array<double, normal_table_limit + 1>;

// The 480 rows stored with the program, rising from 49980099 to 100000000.
const NormalRows& stored_normal_rows();

// Fills the normal table from the stored rows: each gap of ten entries is a
// straight line with a step truncated to an integer; the probabilities follow
// the table. Building again gives the same table. The table is also filled
// this way before the program starts.
void build_normal_table();

// The widened table as it stands.
const NormalTable& normal_table();

// The table's probabilities, kept with the table by build_normal_table and
// read by normal_cdf, which is inline so that pricing reads them directly.
extern constinit NormalProbabilities normal_probabilities;

// Rounds to the nearest integer, halves to the even neighbour; the result
// stays a double so that huge values convert safely.
double round_half_even(double x);

// The index nearest to x, halves to the even one, for 0 <= x <= the limit,
// by the processor's rounding (to nearest, halves to even; the program never
// changes it): x + 2^52 has no bits left for a fraction, so the addition
// itself rounds x, and taking 2^52 off again is exact.
inline int nearest_normal_index_by_shift(double x) {
    constexpr double two_to_52 = 4503599627370496.0;
    return static_cast<int>((x + two_to_52) - two_to_52);
}

// The same; with SSE2 one conversion in the processor's rounding does it.
inline int nearest_normal_index(double x) {
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(x));
#else
    return nearest_normal_index_by_shift(x);
#endif
}

// N(d) by table lookup: index = |1000 d| rounded half to even; from index
// 4760 on N is 1 for d > 0 and 0 otherwise; else the entry, mirrored
// (1 - entry) for d <= 0. Both sides are drawn half a step towards 0.5, so
// N(0) = 0.50019901 while N(0.000001) = 0.49980099.
inline double normal_cdf(double d) {
    // From the limit on (and for NaN) the limit's entry, exactly 1, is read:
    // d > 0 gives 1 and any other d 1 - 1 = 0.
    const double scaled = std::fabs(d * 1000.0);
    const double in_table = scaled < normal_table_limit ? scaled : normal_table_limit;
    const double entry = normal_probabilities[static_cast<size_t>(nearest_normal_index(in_table))];
    return d > 0 ? entry : 1.0 - entry;
}
