// The Calls and Puts tables of a set: the class pass over the set's strike x
// month grid (class texts, totals, front counts, bought flags, set 0's class
// prices, open option balance, margin per class); the main screen draws
// both tables at the top of its panels (main/result_panels).
#pragma once

#include <cstdint>
#include <string>

// Empties the set's class tables and margin, walks its grid from the current
// month (next year's months after December once the current month is past
// March) and adds every class found; finishes with the margin totals. A
// fourteenth class of one kind is refused in the set's result and the pass
// stops there: false.
bool build_class_tables(int set);

// Set 0's class prices (what the fund file stores with each class) taken
// afresh from the price grid, for a save after the prices have changed.
void update_fund_class_prices();

// A table's header: the total in a 6-wide field ("*" when it cannot be
// shown whole) and "  Calls" or "  Puts".
std::string class_table_header(int32_t total, bool calls);
