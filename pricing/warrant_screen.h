// The warrant screen: expiry date, strike ("Bezugskurs"), units per warrant
// ("Stück je Option") and kind of the five warrant slots, three on the lead
// value and one each on Ref1 and Ref2.
#pragma once

#include <cstdint>
#include <string_view>

#include "fund/fund_record.h"

// Bounds of the fields as the screen holds them.
constexpr int16_t first_warrant_year = 1990;
constexpr int16_t last_warrant_year = 2050;
constexpr double max_warrant_strike = 9999.0;
constexpr double max_warrant_ratio = 9999.0;
constexpr uint8_t last_warrant_kind = static_cast<uint8_t>(WarrantKind::european_put);

// The text of a warrant kind as the screen shows it: blanks for none, "Put
// amer ", "Call a/e   " or "Put euro ".
std::string_view warrant_kind_text(WarrantKind kind);

// What one click on a field of a warrant slot does, in the click's direction.
// Day, month and kind wrap round their ranges; the year is held in
// 1990..2050; strike and ratio are held in 0..9999 and kept in hundredths.
enum class WarrantField : uint8_t { day, month, year, strike, strike_tenth, ratio, ratio_tenth, ratio_hundredth,
                                    kind };
void step_warrant_field(int slot, WarrantField field);

// Shows and edits the warrant slots; "OK und weiter" applies the
// completeness rule of the fund record (active slots and their labels) and
// ends the screen.
void warrant_screen();
