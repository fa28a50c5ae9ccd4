// The order rows of the trials as data: what a row orders, the rows of every
// set with the modes the row operations follow, and where a row lies on the
// main screen. The row operations are in evaluation/trial_orders.h.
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

    bool operator==(const OrderRow&) const = default;
};

// A trial's trade in one security slot: units bought or sold at the slot's
// price with the share fee.
enum class SecurityTradeKind : uint8_t { none = 0, buy = 1, sell = 2 };
struct SecurityTrade {
    int32_t quantity = 0;   // units, 0 or more
    uint8_t kind = 0;       // 0 none, 1 buy, 2 sell (SecurityTradeKind)
};

// While the option market price screen is open the rows have no count
// column (on); otherwise off.
enum class MarketPriceMode : uint8_t { off = 0, on = 0xFF };

// The rows of every set, the modes the row operations follow, and the default
// strikes. Working state of the open fund, never saved.
struct TrialOrders {
    // Set 0: the rows of the option market price screen; sets 1..3: the trials.
    std::array<std::array<OrderRow, order_rows>, set_count> rows;
    // Security trades per set and slot 1..8 (set 0: the trades last committed).
    std::array<SlotTable<SecurityTrade>, set_count> trades{};
    MarketPriceMode market_price_mode = MarketPriceMode::off;
    uint8_t auto_run = 0;            // automatic run mode ("Auto"): every complete count change runs
    int16_t default_strike = 0;      // last strike position at or below the lead price, at least 2
    int16_t strike_above = 0;        // first strike position at or above the lead price
};
TrialOrders& trial_orders();
// Empties every row and mode (a new or loaded fund).
void reset_trial_orders();

// Row r's fields are drawn at this y; a row's click band is as high as the
// step from one row to the next.
constexpr int order_row_top = 231;
constexpr int order_row_height = 17;
constexpr int order_row_y(int row) { return order_row_top + order_row_height * row; }

// Month 1..12 of a month slot (next year's slots 13..24 count as slot - 12).
constexpr int month_of_slot(int slot) { return slot > 12 ? slot - 12 : slot; }
