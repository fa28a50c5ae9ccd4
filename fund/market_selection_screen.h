// The first step of a new fund: the screen that picks the market and the kind
// of lead value, then the exercise style, the contract size and the fund's
// name (share funds) or number (index funds).
#pragma once

#include "fund/market_tables.h"
#include "ui/screen.h"

// The market screen: index entries in the left column, share entries in the
// right one, six rows, one market per row; "Irrtum, Neustart !" under them.
constexpr int market_index_left = 70, market_index_right = 290, market_share_left = 350, market_share_right = 570;
constexpr int market_row_top = 70, market_row_height = 25, market_row_pitch = 35;
constexpr Rect market_entry_rect(int row, bool share) {
    const int top = market_row_top + market_row_pitch * row;
    return {share ? market_share_left : market_index_left, top, share ? market_share_right : market_index_right,
            top + market_row_height};
}
constexpr Rect market_restart_rect{70, 375, 290, 400};
// The exercise style screen's two choice boxes and its "OK und weiter".
constexpr Rect style_american_rect{220, 160, 430, 180};
constexpr Rect style_european_rect{220, 190, 430, 210};
constexpr Rect style_ok_rect{350, 375, 570, 400};
// The plus and minus boxes of the contract size and fund number screens, and
// their "OK und weiter" buttons.
constexpr Rect value_plus_rect{280, 140, 310, 170};
constexpr Rect value_minus_rect{340, 140, 370, 170};
constexpr Rect contract_size_ok_rect{70, 375, 290, 400};
constexpr Rect fund_number_ok_rect{70, 325, 290, 350};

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
