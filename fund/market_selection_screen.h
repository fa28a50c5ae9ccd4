// The first step of a new fund: the screen that picks the market and the kind
// of lead value, then the exercise style, the contract size and the fund's
// name (share funds) or number (index funds).
#pragma once

#include "fund/market_tables.h"

// Runs the whole market section for a new fund (start mode new_fund): builds
// the market tables with the new-fund defaults as soon as the market is
// known, then shows the further screens. "Irrtum, Neustart !" leaves the
// start mode restart and nothing else done.
void select_market();

// The screens that select_market shows after the market screen; each reads
// and writes the fund record directly.

// American or European options; shows the market's usual style preselected.
void choose_exercise_style();
// Units per option contract, within the market's bounds; sets the contract
// size factor on "OK und weiter".
void set_contract_size();
// Index funds: an optional digit 0..9 put into the file stem.
void choose_fund_number();

// One click on the plus (direction +1) or minus (-1) box of the fund number:
// 0..9, and no_fund_number (10) between 9 and 0.
constexpr int stepped_fund_number(int number, int direction) {
    if (direction > 0) return number >= no_fund_number ? 0 : number + 1;
    return number <= 0 ? no_fund_number : number - 1;
}
