// The margin that a set's written options require: the index formula (the
// options valued at the interval high and low price), the universal formula
// with relief for the smaller side, direct cover of written calls by shares
// held (share funds), and the intrinsic value of the in-the-money classes.
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/set_result.h"

// The margin interval around the lead level (security slot 0): points =
// trunc(margin_normal_pct / 100 x level); low = trunc(level - points), high =
// trunc(level + points).
struct MarginInterval {
    int32_t low_price = 0;
    int32_t high_price = 0;
};
MarginInterval margin_interval();

// The sums of the class pass, in 64 bits: a single class's term reaches
// about 1.25e11 (9999 contracts of 10000 units at a price of 12500), so the
// sums are held wide and only the combined results are clamped to 32 bits.
struct MarginSums {
    MarginInterval interval;           // the interval the index formula values the options at
    int64_t put_margin = 0;            // universal formula: written puts
    int64_t call_margin = 0;           // universal formula: written calls (index funds)
    int64_t margin_up = 0;             // index formula: options at the interval high price
    int64_t margin_down = 0;           // index formula: options at the interval low price
    int64_t intrinsic_liability = 0;   // in-the-money classes, bought ones negative
    // Share funds, call classes 1..13: margin of one written contract and the
    // written contracts (0 for a bought class).
    std::array<int64_t, class_slots> class_margin_per_contract{};
    std::array<int32_t, class_slots> class_written_contracts{};
};

// One class as the class pass hands it over: k = its number in the Calls
// table (1..13), premium = trunc(contract size x class price).
void margin_call_class(MarginSums& m, int k, const ClassEntry& c, int32_t premium);
void margin_put_class(MarginSums& m, const ClassEntry& c, int32_t premium);

// After the last class: the set's margin and its parts from the sums, for a
// set with `call_classes` call classes holding `lead_shares` units of the
// lead value (slot 1). Share funds cover written calls directly with those
// shares first (unless the fund counts them only indirectly), the most
// expensive classes first; what is left stays in cover_shares, never more
// than was held. The margin is never below 0; its parts keep their sign.
// Results are clamped to 32 bits.
MarginParts combine_margin(MarginSums m, int call_classes, int32_t lead_shares);
