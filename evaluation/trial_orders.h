// The order rows of the trials and the click operations on one row: its kind,
// strike, month and price, each stepped by a click, with the order price taken
// from the fund's price grid or worked out by the pricing model. The main
// screen's order entry and the option market price screen share them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fund/fund_record.h"

// Eight order rows per set: the main screen's order area has eight lines.
constexpr int order_rows = 8;
// Counts and whole prices of a row are four-digit fields.
constexpr int16_t max_order_count = 9999;
constexpr int16_t max_order_price = 9999;

// What a row orders; the numbers are the entries of the order-type texts.
enum class OrderKind : int16_t { none = 0, sell_put = 1, sell_call = 2, buy_put = 3, buy_call = 4 };
constexpr int order_kind_count = 5;

constexpr bool is_put(OrderKind kind) { return kind == OrderKind::sell_put || kind == OrderKind::buy_put; }
constexpr bool is_buy(OrderKind kind) { return kind == OrderKind::buy_put || kind == OrderKind::buy_call; }

struct OrderRow {
    int16_t count = 0;             // contracts, 0..9999; the direction is in the kind
    OrderKind kind = OrderKind::none;
    int16_t month_slot = 0;        // 1..12 this year, 13..21 next year (buy rows keep 1..12); 0 not chosen
    int16_t strike_position = 0;   // 1..strike count; 0 not chosen
    int16_t price_whole = 0;       // whole part of the order price, 0..9999
    int16_t price_fraction = 0;    // tenths digit 0..9, or in fraction mode a tick 0..n of the market's table
    int32_t price = 0;             // trunc(whole + fraction value); the row is priced when this is at least 1
    std::string count_text;        // the texts as the row shows them
    std::string kind_text;
    std::string strike_text;
    std::string whole_text;
    std::string fraction_text;
};

// A trial's trade in one security slot: units bought or sold at the slot's
// price with the share fee.
enum class SecurityTradeKind : uint8_t { none = 0, buy = 1, sell = 2 };
struct SecurityTrade {
    int32_t quantity = 0;   // units, 0 or more
    uint8_t kind = 0;       // 0 none, 1 buy, 2 sell (SecurityTradeKind)
};

// The rows of every set, the modes the row operations follow, and the default
// strikes. Working state of the open fund, never saved.
struct TrialOrders {
    // Set 0: the rows of the option market price screen; sets 1..3: the trials.
    std::array<std::array<OrderRow, order_rows>, set_count> rows;
    // Security trades per set and slot 1..8 (set 0: the trades last committed).
    std::array<SlotTable<SecurityTrade>, set_count> trades{};
    uint8_t market_price_mode = 0;   // 0xFF while the option market price screen is open: no count column
    uint8_t auto_run = 0;            // automatic run mode ("Auto"): every complete count change runs
    int16_t default_strike = 0;      // last strike position at or below the lead price, at least 2
    int16_t strike_above = 0;        // first strike position at or above the lead price
};
TrialOrders& trial_orders();

// Market price mode flag value while the option market price screen is open.
constexpr uint8_t market_price_mode_on = 0xFF;

// Row r's fields are drawn at this y; a row's click band is 17 pixels high.
constexpr int order_row_y(int row) { return 231 + 17 * row; }

// Sets the default strike position and the position above from the lead
// price for options and the strike grid (run when the lead price, the date or
// the cycle has changed). The default month slot is the expiry calendar's.
void compute_default_strikes();

// Month 1..12 of a month slot (next year's slots 13..24 count as slot - 12).
constexpr int month_of_slot(int slot) { return slot > 12 ? slot - 12 : slot; }

// Empties a row: count, kind, month, strike and price 0, every text blank.
void clear_order_row(OrderRow& row);

// The row operations. Each works on row `row` (0..7) of set `set`, steps in
// the click's direction (shell().step_direction: +1 left button, -1 right
// button) and, for whole prices, by the step size of the step selector; each
// redraws the row. A field that the click needs but that is missing is marked
// in red instead, and the click changes nothing.

// Kind: steps 0..4 round; a buy kind the fund cannot close passes on upward
// (buy put to buy call, buy call to none) whichever way the click went. Then
// fills the row with the defaults of the new kind and its automatic price.
void step_order_kind(int set, int row);
// Strike position: sell rows step within 0..strike count; buy rows step to
// the next strike at which the fund has written options of that kind, and
// past either end become empty.
void step_order_strike(int set, int row);
// Month slot: sell rows step from the current month up to the traded window
// and empty below it; buy rows move round the months with written options.
void step_order_month(int set, int row);
// Price: the whole part by the step size, or (fraction_part) the fraction by
// one tenth or one tick with borrow and carry; the price is written into the
// fund's price grid as an entered price. A row priced 0 loses its count.
void step_order_price(int set, int row, bool fraction_part);

// The order price from the fund's price grid: an entered price is taken as it
// is; a computed or missing one is worked out afresh with price_option and
// written back into the grid as a theoretical price. The caller draws the row.
void fill_order_price(int set, int row);

// Draws every field of a row (the count only outside market price mode), or
// of all eight rows of a set.
void draw_order_row(int set, int row);
void draw_order_rows(int set);

// ---------------------------------------------------------------------------
// The edited trial's count column, completeness, proposal and security
// trades, and the "Auto" and "Unl." modes. Each works on the edited trial
// (run_state().edited_trial) and steps in the click's direction.

// Count of row `row`: stepped by the step size within 0..9999; a buy row
// (without unlimited buying) at most the written options it closes; a row
// that then repeats another counted row's kind, strike and month is wiped.
// Then the completeness check, once, and in automatic run mode with the
// trial complete the Run at once: the caller does neither.
void step_order_count(int row);

// The completeness check of the edited trial: marks what counted rows and
// security trades lack, beeps once per counted row without a price, notes
// whether the trial has entries, and when a row or trade lacks its kind,
// strike or month switches "Auto" off and shows the alert. Pauses one click
// delay. False when the trial is incomplete.
bool check_trial_complete();

// "Hilfe": fills the eight rows of an edited trial without entries with the
// kind defaults (counts stay 0) as a proposal; a trial with entries gets
// the alert instead. Leaves "Auto" as it is.
void propose_trial();

// A click on security slot `slot` (1..8) of the edited trial: in the kind
// column it steps the kind none -> "Kauf" -> "Verk" -> none and clears the
// quantity; elsewhere it steps the quantity, which a sale holds to the
// fund's holdings and a buy to what the holdings field can show.
void step_security_trade(int slot, bool kind_column);
// Draws the security trade rows of a set's trial (slots in use).
void draw_security_trades(int set);

// "Auto": on -> off; off -> on only when the completeness check passes.
// Draws the button in its new state.
void toggle_auto_run();
// "Unl.": toggles unlimited buying and draws the button in its new state.
void toggle_unlimited_buying();
