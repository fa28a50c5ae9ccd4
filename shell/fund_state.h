// Everything that lives for one fund, from one start screen to the next, and
// the one reset that clears it: each part is cleared by its owner's reset.
#pragma once

// Resets everything that belongs to one fund, each part by its owner: with
// full set the fund record, the market tables, the day prices, the warrant
// state, the expiry calendar, the trial orders, the interest figures and the
// Run's results; without, only the trials' class texts, bought flags and
// holdings in their results.
void reset_fund_state(bool full);

// Hands the layers below what they need from above: the fund file the reset
// above and the real values of iso mode (a load clears the whole fund, a
// save writes its real values), the order rows the drawing of the main
// screen's "Auto" and "Unl." buttons.
// Called once by start-up (and by every program that loads or saves funds
// without starting up: the tests, the fuzz targets, the soak).
void install_program_hooks();
