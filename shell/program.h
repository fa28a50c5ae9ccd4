// The life of the program: start-up in its order, the outer loop that resets
// the fund and shows the start screen, the two ways into a fund, and the
// daily sequence of price screens that every visit to a fund passes through.
#pragma once

// Runs start-up and the outer loop; ends only through end_program.
[[noreturn]] void run_program();

// Start-up, in this order: the version text, the text tables, the click
// delay, the four fonts, the normal table of the pricing model, the test of
// the screen's resolution, the window and its drawing area. Returns false
// when the screen is smaller than 640 x 480 (the program has then shown its
// alert and must end).
bool start_up();

// Resets everything that belongs to one fund, each part by its owner: with
// full set the fund record, the market tables, the day prices, the warrant
// state, the expiry calendar, the trial orders, the interest figures and the
// fee warning gate; without, only the trials of the fund record.
void reset_fund_state(bool full);

// The day's prices: price entry, option prices, the OPN screen and the
// market prices for the implied OPN.
void daily_sequence();
