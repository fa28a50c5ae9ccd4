// The cumulative normal distribution N(d) as the pricing model reads it: a
// table of N(k/1000) x 10^8 for k = 0..4800, widened from 480 stored rows
// (one per 0.01 of d), and a lookup that needs one rounding and one read.
#pragma once

#include <array>
#include <cstdint>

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

// The 480 rows stored with the program, rising from 49980099 to 100000000.
const NormalRows& stored_normal_rows();

// Fills the normal table from the stored rows: each gap of ten entries is a
// straight line with a step truncated to an integer. Building again gives the
// same table. The table is also filled this way before the program starts.
void build_normal_table();

// The widened table as it stands.
const NormalTable& normal_table();

// Rounds to the nearest integer, halves to the even neighbour; the result
// stays a double so that huge values convert safely.
double round_half_even(double x);

// N(d) by table lookup: index = |1000 d| rounded half to even; from index
// 4760 on N is 1 for d > 0 and 0 otherwise; else the entry, mirrored
// (1 - entry) for d <= 0. Both sides are drawn half a step towards 0.5, so
// N(0) = 0.50019901 while N(0.000001) = 0.49980099.
double normal_cdf(double d);
