// The life of the program: start-up in its order, the outer loop that resets
// the fund and shows the start screen, the two ways into a fund, and the
// daily sequence of price screens that every visit to a fund passes through.
#pragma once

// Runs start-up and the outer loop; ends only through end_program.
[[noreturn]] void run_program();

// Start-up steps 1 to 8: tables, fonts, the resolution test, the window and
// the colours. Returns false when the screen is too small (the program has
// then shown its alert and must end).
bool start_up();

// The day's prices: price entry, option prices, the OPN screen and the
// market prices for the implied OPN.
void daily_sequence();
