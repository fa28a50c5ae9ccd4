// The margin that a set's written options require: the index formula (the
// options valued at the interval high and low price), the universal formula
// with relief for the smaller side, direct cover of written calls by shares
// held (share funds), and the intrinsic value of the in-the-money classes.
#pragma once

#include <cstdint>

#include "evaluation/set_result.h"

// The margin interval around the lead level: trunc(margin_normal_pct / 100 x
// level) points each way; written into the Run's scratch area.
void compute_margin_interval();

// One class as the class pass hands it over: k = its number in its table,
// premium = trunc(contract size x class price).
void margin_call_class(MarginParts& m, int k, const ClassEntry& c, int32_t premium);
void margin_put_class(MarginParts& m, const ClassEntry& c, int32_t premium);

// After the last class: the set's margin from its parts. Share funds cover
// the written calls directly with the set's lead-value shares first (unless
// the fund counts them only indirectly), the cheapest classes last; the
// shares left stay in cover_shares. Every product is formed in 64 bits and
// the results are held within 32 bits.
void combine_margin(MarginParts& m, const ClassTable& calls, int32_t lead_shares);
