// Valuation of the fund's warrants (slots 2, 3, 4, 6, 8): lifetime, annual
// yield, implied volatility from the market price (warrant OPN), value at the
// target date and at every strike-list price; warrant_valuation is the pure core.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "fund/fund_record.h"

// The warrant OPN search raises sigma by 0.01 at most this many times.
constexpr int warrant_opn_max_steps = 200;

// Day of the year counted with months of 30.43 days.
double warrant_day_number(int day, int month);

// Days from today (day number and year) to the expiry date; 0 when the
// expiry lies in the past.
double warrant_days_to_expiry(int expiry_day, int expiry_month, int expiry_year,
                              double today_day_number, int current_year);

struct PricingBlock;

// Result of the warrant OPN search.
struct WarrantOpn {
    double sigma = 0.0;  // volatility of the last step less half a step
    int32_t opn = 0;     // sigma in whole percent, truncated
};

// Raises the block's sigma from 0 in steps of 0.01 until the price reaches
// the market price per unit or 200 steps are made; a search that stops at
// step k gives OPN k - 1. The block keeps its other inputs; its sigma is
// left at the last step.
WarrantOpn warrant_opn_search(PricingBlock& block, double market_price_per_unit);

// Everything the valuation of one warrant reads.
struct WarrantInputs {
    double underlying_price = 0.0;   // price of the lead value (slot 0) or of Ref1 / Ref2
    int32_t dividend = 0;            // expected annual dividend of the underlying, tenths of a price unit
    double strike = 0.0;             // `warrant_strike`
    double ratio = 0.0;              // `warrant_ratio`: units of the underlying per warrant
    double market_price = 0.0;       // `slot_price` of the warrant, at least 0.1
    WarrantKind kind = WarrantKind::call;
    int expiry_day = 0;              // `warrant_expiry_day`
    int expiry_month = 0;            // `warrant_expiry_month`
    int expiry_year = 0;             // `warrant_expiry_year`
    double price_factor = 1.0;       // lead price / underlying price (1.0 on the lead value)
    int32_t market_rate = 0;         // `market_rate`, tenths of a percent
    double today_day_number = 0.0;   // day number of the current date
    int current_year = 0;            // year of the current date
    bool what_if = false;            // what-if mode: keep the stored time and OPN
    double stored_time = 0.0;        // time to expiry stored by the last valuation, years
    int32_t stored_opn = 0;          // warrant OPN stored by the last valuation (or set on the what-if panel)
    double stored_yield = 0.0;       // annual yield stored by the last valuation
    int expiry_shortening_weeks = 0; // target date: today plus this many weeks
    bool tenth_scale = false;        // strike list held in tenths of a price unit
};

// The slot's fields after the valuation. Fields that a path does not compute
// keep the stored values from the inputs.
struct WarrantValuation {
    double time_to_expiry = 0.0;     // years
    double annual_yield = 0.0;       // (premium / t + interest saving) / underlying price
    int32_t opn = 0;                 // warrant OPN, whole percent
    double calibration = 0.0;        // model price / market price per unit at the found OPN
    double target_value = 0.0;       // value of one warrant at the target date
    bool expired = false;            // expired, or the target date lies past the expiry
    std::array<int32_t, strike_slots> grid{};  // value of one warrant per strike-list position
};

// Values one warrant. strikes holds the strike list from position 0 to the
// strike count. With the tenth-scale flag the pricing runs in tenths of a
// price unit, and the target and grid values are given back in price units,
// as everything that adds them up expects.
WarrantValuation warrant_valuation(const WarrantInputs& in, std::span<const int16_t> strikes);

// What the valuation of the security slots writes, and the what-if flag it
// reads. Never stored in the fund file.
struct WarrantState {
    SlotTable<uint8_t> revalue{};        // 1 when the slot must be valued again; callers set it
    SlotTable<double> annual_yield{};    // warrants: premium and interest saving per year; 1, 5, 7: dividend yield
    SlotTable<double> price_factor{};    // lead price / underlying price; 1.0 for warrants on the lead value
    SlotTable<double> time_to_expiry{};  // warrants: years to expiry at the last valuation outside what-if mode
    SlotTable<int32_t> warrant_opn{};    // warrants: implied volatility, whole percent
    SlotTable<double> target_value{};    // warrants: value of one warrant at the target date
    // Per slot and strike-list position: value of one warrant, or for slots 5
    // and 7 the reference value's price, with the lead value at that strike.
    std::array<std::array<int32_t, strike_slots>, slot_count> grid_value{};
    uint8_t what_if_mode = 0;            // 1 while the what-if scenario is applied
};

// The one valuation state of the open fund.
WarrantState& warrant_state();

// Clears the valuation state, as a new fund or a load must not inherit it.
void reset_warrant_state();

// Values the warrant in `slot` on an underlying at `underlying_price` paying
// `dividend` (tenths of a price unit per year), with the price factor that
// value_warrants has set for the slot, as of the current date (the date
// entry's year and the expiry calendar's day number).
void value_warrant(int slot, double underlying_price, int32_t dividend);

// Values every active warrant slot whose revalue flag is set, works out the
// reference values' grids, price factors and dividend yields, and clears the
// revalue flags of slots 2 to 8.
void value_warrants();
