// "GZ-Manipulieren": raises or lowers the profit zone of the fund itself out
// of turn. The shift is previewed live in the graph and, on "OK und weiter",
// added to the zone base and to the running total of all shifts.
#pragma once

#include <cstdint>

#include "ui/screen.h"

// A shift stays within -10,000,000..10,000,000 stored money units.
constexpr int32_t max_zone_shift = 10'000'000;

// The shift after one click: shift + delta, held within the bounds.
int32_t stepped_zone_shift(int32_t shift, int64_t delta);

// The buttons: raise, lower, restore the zone; "OK und weiter".
constexpr Rect zone_raise_rect{370, 160, 600, 185};
constexpr Rect zone_lower_rect{370, 190, 600, 215};
constexpr Rect zone_restore_rect{370, 220, 600, 245};
constexpr Rect zone_ok_rect{150, 360, 300, 385};

// The graph's click regions in the strip (wider than the boxes by a pixel).
constexpr Rect zone_zoom_up_region{236, 220, 263, 240};
constexpr Rect zone_zoom_down_region{262, 220, 288, 240};
constexpr Rect zone_shift_left_region{287, 220, 313, 240};
constexpr Rect zone_shift_right_region{312, 220, 339, 240};

// The screen. Leaves with "OK und weiter" only; afterwards the zone base is
// the one at entry plus the shift and the total of shifts has grown by it.
void zone_manipulation_screen();
