// "GZ-Manipulieren": raises or lowers the profit zone of the fund itself out
// of turn. The shift is previewed live in the graph and, on "OK und weiter",
// added to the zone base and to the running total of all shifts.
#pragma once

#include <cstdint>

// A shift stays within -10,000,000..10,000,000 stored money units.
constexpr int32_t max_zone_shift = 10'000'000;

// The shift after one click: shift + delta, held within the bounds.
int32_t stepped_zone_shift(int32_t shift, int64_t delta);

// The screen. Leaves with "OK und weiter" only; afterwards the zone base is
// the one at entry plus the shift and the total of shifts has grown by it.
void zone_manipulation_screen();
