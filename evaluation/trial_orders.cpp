// Order rows: defaults, click stepping of kind, strike, month and price, the
// automatic order price and the drawing of a row.
#include "evaluation/trial_orders.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "pricing/option_prices.h"
#include "pricing/pricing.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/steppers.h"

TrialOrders& trial_orders() {
    static TrialOrders orders;
    return orders;
}

// Built anew in place rather than copied from a fresh one: every load resets
// the fund twice.
void reset_trial_orders() {
    std::destroy_at(&trial_orders());
    std::construct_at(&trial_orders());
}

namespace {

OrderButtons g_buttons;

void show_auto(bool on) {
    if (g_buttons.show_auto != nullptr) g_buttons.show_auto(on);
}

// Field positions of a row: text x and the right end of the field's cell.
// Each field is wiped from its x to that end before its text is drawn, so
// that an empty field needs no blank text.
constexpr int count_x = 328, count_right = 374;
constexpr int kind_x = 383, kind_right = 459;
constexpr int strike_x = 465, strike_right = 521;
constexpr int month_x = 528, month_right = 559;
constexpr int price_x = 561, price_right = 636;
constexpr int fraction_x_ticks = 595;   // fraction texts such as " 3/16 "
constexpr int fraction_x_tenths = 600;  // ".d"
constexpr int field_height = 15;        // one line of the normal font

// Marks of a field that a click needs but the row does not have.
constexpr std::string_view kind_missing = "?  ?  ?  ?  ? ";
constexpr std::string_view month_missing = " ? ";
constexpr std::string_view buy_month_missing = "? ?";
constexpr std::string_view strike_missing = " ? ? ";

// Sell rows may look this many months ahead of the current month: ten
// traded months, or seven at the French and Swiss exchanges.
constexpr int sell_month_reach(Market market) { return traded_window_months(market) - 1; }

OrderRow& row_at(int set, int row) { return trial_orders().rows[set][row]; }

// The held counts of the row's option kind per (strike, month).
const SeriesTable<int16_t>& held_of(OrderKind kind) {
    return is_put(kind) ? fund().fund_puts_held : fund().fund_calls_held;
}

bool holds_written(OrderKind kind, int strike, int month) {
    return strike >= 1 && strike <= fund().strike_count && month >= 1 && month <= 12 &&
           held_of(kind)[strike][month] > 0;
}

bool month_holds_written(OrderKind kind, int month) {
    for (int j = 1; j <= fund().strike_count; ++j)
        if (holds_written(kind, j, month)) return true;
    return false;
}

// Whether another row of the set orders the same kind at that strike and month.
bool taken_by_other_row(int set, int row, OrderKind kind, int strike, int month_slot) {
    for (int r = 0; r < order_rows; ++r) {
        const OrderRow& other = row_at(set, r);
        if (r != row && other.kind == kind && other.strike_position == strike && other.month_slot == month_slot)
            return true;
    }
    return false;
}

bool unlimited() { return fund().unlimited_buying != 0; }

// A row change ends automatic run mode for the trials; the rows of the
// option market price screen are no trial and leave it alone.
void stop_auto_run(int set) {
    TrialOrders& t = trial_orders();
    if (set == 0 || t.auto_run == 0) return;
    t.auto_run = 0;
    show_auto(false);  // drawn raised: automatic run mode is off
}

// Kind, strike and month changes start the row's count and price afresh.
void clear_count_and_price(OrderRow& r) {
    r.count = 0;
    r.count_text.clear();
    r.price_whole = r.price_fraction = 0;
    r.price = 0;
    r.whole_text.clear();
    r.fraction_text.clear();
}

// The price and its texts from the two price parts.
void set_price_texts(OrderRow& r) {
    r.price = static_cast<int32_t>(option_price_value(r.price_whole, r.price_fraction));
    const bool empty = r.price_whole == 0 && r.price_fraction == 0;
    r.whole_text = empty ? std::string() : format_number(r.price_whole, 4, 0);
    if (r.price_fraction == 0)
        r.fraction_text.clear();
    else if (market().fraction_mode == 0)
        r.fraction_text = "." + std::to_string(r.price_fraction);
    else
        r.fraction_text = market().fraction_text[r.price_fraction];
}

// The class's slots in the fund's price grid.
struct GridCell {
    int16_t& whole;
    int16_t& fraction;
    uint8_t& theoretical;
    uint8_t& below_parity;
};

GridCell grid_cell(OrderKind kind, int strike, int month) {
    FundRecord& f = fund();
    if (is_put(kind))
        return {f.put_price_whole[strike][month], f.put_price_fraction[strike][month],
                f.put_price_theoretical[strike][month], f.put_below_parity[strike][month]};
    return {f.call_price_whole[strike][month], f.call_price_fraction[strike][month],
            f.call_price_theoretical[strike][month], f.call_below_parity[strike][month]};
}

bool row_has_class(const OrderRow& r) {
    const int month = month_of_slot(r.month_slot);
    return r.kind != OrderKind::none && month >= 1 && month <= 12 && r.strike_position >= 1 &&
           r.strike_position <= fund().strike_count;
}

// A price below the option's intrinsic value: for a put strike - price above
// the lead price, for a call lead price - strike above the price.
bool below_parity(OrderKind kind, double strike, double price) {
    const double lead = fund().lead_option_price;
    return is_put(kind) ? strike - price > lead : lead - strike > price;
}

// ---------------------------------------------------------------------------
// draw

void draw_field(int x, int right, int y, std::string_view text, platform::Color ink, platform::Color paper) {
    platform::fill_rect(x, y, right, y + field_height - 1, paper);
    draw_text_colored(x, y, text, ink, paper);
}

void draw_mark(int x, int right, int y, std::string_view mark) {
    platform::select_font(shell().font_normal);
    draw_field(x, right, y, mark, colors::red, colors::white);
}

void draw_count(const OrderRow& r, int y) {
    const platform::Color ink = is_buy(r.kind) ? colors::red : colors::black;
    draw_field(count_x, count_right, y, r.count_text, ink, colors::white);
}

void draw_kind(const OrderRow& r, int y) {
    draw_field(kind_x, kind_right, y, r.kind_text, colors::black, colors::white);
}

void draw_strike(const OrderRow& r, int y) {
    draw_field(strike_x, strike_right, y, r.strike_text, colors::black, colors::white);
}

void draw_month(const OrderRow& r, int y) {
    const int slot = r.month_slot;
    const bool cycle = slot >= 1 && slot <= last_month_slot && expiry_calendar().cycle_month[slot] != 0;
    const std::string& name = fund().month_text[slot >= 0 && slot < month_slots ? slot : 0];
    draw_field(month_x, month_right, y, name, cycle ? colors::black : colors::face, colors::white);
}

// Entered prices in black, computed ones in red; a price below the intrinsic
// value sits on a black band, in yellow, or in red when it was computed.
void draw_price(const OrderRow& r, int y) {
    bool theoretical = false, warning = false;
    if (row_has_class(r) && r.price_whole + r.price_fraction > 0) {
        const GridCell cell = grid_cell(r.kind, r.strike_position, month_of_slot(r.month_slot));
        theoretical = cell.theoretical != 0;
        warning = cell.below_parity != 0;
    }
    const platform::Color paper = warning ? colors::black : colors::white;
    const platform::Color ink = theoretical ? colors::red : warning ? colors::yellow : colors::black;
    draw_field(price_x, price_right, y, r.whole_text, ink, paper);
    const int fraction_x = market().fraction_mode == 0 ? fraction_x_tenths : fraction_x_ticks;
    draw_text_colored(fraction_x, y, r.fraction_text, ink, paper);
}

// ---------------------------------------------------------------------------
// Defaults of a new kind

void fill_sell_defaults(int set, int row) {
    OrderRow& r = row_at(set, row);
    const TrialOrders& t = trial_orders();
    r.month_slot = expiry_calendar().default_month_slot;
    if (r.kind == OrderKind::sell_put) {
        r.strike_position = t.default_strike;
        while (r.strike_position > 1 && taken_by_other_row(set, row, r.kind, r.strike_position, r.month_slot))
            --r.strike_position;
    } else {
        r.strike_position = t.strike_above;
        while (r.strike_position < fund().strike_count &&
               taken_by_other_row(set, row, r.kind, r.strike_position, r.month_slot))
            ++r.strike_position;
    }
}

// Buying closes written positions: the first month from the current month on
// (round the year) with written options of the kind that no other row of the
// set orders yet, at its highest such strike; none left empties the row.
void fill_buy_defaults(int set, int row) {
    OrderRow& r = row_at(set, row);
    if (unlimited()) {
        r.month_slot = expiry_calendar().default_month_slot;
        r.strike_position = 0;
        return;
    }
    const int current = current_date().month;
    for (int k = 0; k < 12; ++k) {
        const int month = (current - 1 + k) % 12 + 1;
        for (int j = fund().strike_count; j >= 1; --j) {
            if (holds_written(r.kind, j, month) && !taken_by_other_row(set, row, r.kind, j, month)) {
                r.month_slot = static_cast<int16_t>(month);
                r.strike_position = static_cast<int16_t>(j);
                return;
            }
        }
    }
    r.kind = OrderKind::none;
    r.month_slot = r.strike_position = 0;
}

// One kind further round 0..4. Unless buying is unlimited, buy put becomes
// buy call when the fund has no put classes to close, and buy call becomes
// none when it has no call classes, in whichever direction the click went.
OrderKind next_kind(OrderKind kind, int direction) {
    int k = (static_cast<int>(kind) + direction + order_kind_count) % order_kind_count;
    if (!unlimited()) {
        if (k == static_cast<int>(OrderKind::buy_put) && fund().put_class_count <= 0)
            k = static_cast<int>(OrderKind::buy_call);
        if (k == static_cast<int>(OrderKind::buy_call) && fund().call_class_count <= 0)
            k = static_cast<int>(OrderKind::none);
    }
    return static_cast<OrderKind>(k);
}

void set_strike_text(OrderRow& r) {
    const int j = r.strike_position;
    r.strike_text = j >= 1 && j <= fund().strike_count ? fund().strike_text[j] + " " : std::string();
}

// A row started afresh with a kind: its strike and month defaults, texts and
// automatic price, drawn. The caller decides about automatic run mode.
void fill_kind_defaults(int set, int row, OrderKind kind) {
    OrderRow& r = row_at(set, row);
    clear_order_row(r);
    r.kind = kind;
    if (r.kind == OrderKind::sell_put || r.kind == OrderKind::sell_call)
        fill_sell_defaults(set, row);
    else if (is_buy(r.kind))
        fill_buy_defaults(set, row);
    r.kind_text = texts().order_type[static_cast<int>(r.kind)];
    set_strike_text(r);
    fill_order_price(set, row);
    draw_order_row(set, row);
}

// The field checks of strike, month and price: a missing kind (and, where
// asked, a missing month or strike) is marked and the click does nothing.
bool has_kind(const OrderRow& r, int y) {
    if (r.kind != OrderKind::none) return true;
    draw_mark(kind_x, kind_right, y, kind_missing);
    return false;
}

}  // namespace

void set_order_buttons(const OrderButtons& buttons) { g_buttons = buttons; }

// ---------------------------------------------------------------------------

void compute_default_strikes() {
    const FundRecord& f = fund();
    TrialOrders& t = trial_orders();
    const double lead = f.lead_option_price;
    const double p = market().tenth_scale ? std::trunc(lead * 10.0) : std::trunc(std::nearbyint(lead));

    int at_or_below = 0;
    for (int j = 0; j <= f.strike_count; ++j)
        if (f.strike_value[j] <= p) at_or_below = j;
    t.default_strike = static_cast<int16_t>(std::max(at_or_below, 2));

    int above = f.strike_count;
    for (int j = 1; j <= f.strike_count; ++j) {
        if (f.strike_value[j] >= p) {
            above = j;
            break;
        }
    }
    t.strike_above = static_cast<int16_t>(above);
}

void clear_order_row(OrderRow& row) { row = OrderRow{}; }

void step_order_kind(int set, int row) {
    const OrderKind kind = next_kind(row_at(set, row).kind, shell().step_direction);
    stop_auto_run(set);
    fill_kind_defaults(set, row, kind);
}

void step_order_strike(int set, int row) {
    OrderRow& r = row_at(set, row);
    const int y = order_row_y(row);
    if (!has_kind(r, y)) return;
    const int direction = shell().step_direction;
    const int16_t count = fund().strike_count;

    if (!is_buy(r.kind)) {
        r.strike_position = stepped(r.strike_position, direction, 0, count);
    } else if (r.month_slot == 0) {
        draw_mark(month_x, month_right, y, buy_month_missing);
        return;
    } else if (unlimited()) {
        r.strike_position = r.strike_position == 0 ? trial_orders().strike_above
                                                   : stepped(r.strike_position, direction, 0, count);
    } else {
        // Position 0 lies below the first strike: a left click from it finds
        // the lowest written strike, a right click stays past the end.
        const int month = month_of_slot(r.month_slot);
        int j = r.strike_position;
        do {
            j += direction;
        } while (j >= 1 && j <= count && !holds_written(r.kind, j, month));
        r.strike_position = static_cast<int16_t>(j >= 1 && j <= count ? j : 0);
    }

    clear_count_and_price(r);
    stop_auto_run(set);
    set_strike_text(r);
    fill_order_price(set, row);
    draw_order_row(set, row);
}

void step_order_month(int set, int row) {
    OrderRow& r = row_at(set, row);
    if (!has_kind(r, order_row_y(row))) return;
    const int direction = shell().step_direction;
    const int current = current_date().month;
    const int start = r.month_slot == 0 ? current - 1 : r.month_slot;

    if (!is_buy(r.kind) || unlimited()) {
        const int next = std::min(start + direction, current + sell_month_reach(fund().market_code));
        r.month_slot = static_cast<int16_t>(next < current ? 0 : next);
    } else {
        // Round the twelve months to the next one with written options of
        // the kind; with none anywhere the row keeps no month.
        int month = start >= 1 ? month_of_slot(start) : 12;
        int found = 0;
        for (int k = 0; k < 12 && found == 0; ++k) {
            month = (month - 1 + direction + 12) % 12 + 1;
            if (month_holds_written(r.kind, month)) found = month;
        }
        r.month_slot = static_cast<int16_t>(found);
        if (!holds_written(r.kind, r.strike_position, found)) r.strike_position = 0;
    }

    clear_count_and_price(r);
    stop_auto_run(set);
    set_strike_text(r);
    fill_order_price(set, row);
    draw_order_row(set, row);
}

void step_order_price(int set, int row, bool fraction_part) {
    OrderRow& r = row_at(set, row);
    const int y = order_row_y(row);
    if (!has_kind(r, y)) return;
    const bool no_strike = r.strike_position == 0, no_month = r.month_slot == 0;
    if (no_strike) draw_mark(strike_x, strike_right, y, strike_missing);
    if (no_month) draw_mark(month_x, month_right, y, month_missing);
    if (no_strike || no_month) return;

    if (fraction_part)
        step_option_fraction(r.price_whole, r.price_fraction);
    else
        step_option_whole(r.price_whole, r.price_fraction);
    set_price_texts(r);

    // The price typed in is the class's market price from now on.
    const GridCell cell = grid_cell(r.kind, r.strike_position, month_of_slot(r.month_slot));
    cell.whole = r.price_whole;
    cell.fraction = r.price_fraction;
    cell.theoretical = 0;
    const double price = option_price_value(r.price_whole, r.price_fraction);
    cell.below_parity = price > 0 && below_parity(r.kind, option_strike(r.strike_position), price);

    if (r.price == 0) {
        r.count = 0;
        r.count_text.clear();
    }
    stop_auto_run(set);
    draw_order_row(set, row);
}

void fill_order_price(int set, int row) {
    OrderRow& r = row_at(set, row);
    r.price_whole = r.price_fraction = 0;
    if (row_has_class(r)) {
        const FundRecord& f = fund();
        const int month = month_of_slot(r.month_slot);
        const GridCell cell = grid_cell(r.kind, r.strike_position, month);
        if (cell.whole + cell.fraction > 0 && cell.theoretical == 0) {
            // An entered market price is the order price.
            r.price_whole = cell.whole;
            r.price_fraction = cell.fraction;
        } else {
            const bool put = is_put(r.kind);
            const double strike = option_strike(r.strike_position);
            const double price = price_option(f.lead_option_price, strike, f.market_rate / 1000.0,
                                              (put ? f.put_opn : f.call_opn) / 100.0,
                                              expiry_calendar().month_time[month], put ? 1 : 0,
                                              f.exercise_style == ExerciseStyle::american ? 1 : 0);
            const SplitPrice split = split_theoretical_price(std::max(price, 0.0));
            r.price_whole = std::min(split.whole, max_order_price);
            r.price_fraction = split.fraction;

            cell.whole = r.price_whole;
            cell.fraction = r.price_fraction;
            cell.theoretical = 1;
            cell.below_parity = below_parity(r.kind, strike, option_price_value(r.price_whole, r.price_fraction));
        }
    }
    set_price_texts(r);
}

void draw_order_row(int set, int row) {
    const OrderRow& r = row_at(set, row);
    const int y = order_row_y(row);
    platform::select_font(shell().font_normal);
    if (trial_orders().market_price_mode == MarketPriceMode::off) draw_count(r, y);
    draw_kind(r, y);
    draw_strike(r, y);
    draw_month(r, y);
    draw_price(r, y);
}

void draw_order_rows(int set) {
    for (int row = 0; row < order_rows; ++row) draw_order_row(set, row);
}

// ---------------------------------------------------------------------------
// The edited trial: count column, completeness, proposal, security trades

namespace {

constexpr std::string_view price_missing = " ? ? ? ? ? ?";
constexpr std::string_view trade_kind_missing = "? ? ";
constexpr std::string_view incomplete_alert =
    "Unvollständige Eingabe! Bitte entweder|Zeile vervollständigen, oder Anzahl auf|Null setzen.";
constexpr std::string_view proposal_refused_alert =
    "Hilfe bei diesem Versuch nicht mehr| möglich, da schon Anzahlen eingegeben !| Erst Anzahl löschen und <Run> drücken";
constexpr std::string_view ok_button = "    OK    ";

// Security trade rows: slots 1..4 on the left, 5..8 on the right, one row of
// 17 pixels per slot from y 367. Quantity and kind texts and the right ends
// of their cells (the dotted lines at x 363 and 522, the name areas at 399
// and 557).
constexpr int trade_quantity_x_left = 322, trade_quantity_right_left = 362;
constexpr int trade_kind_x_left = 366, trade_kind_right_left = 398;
constexpr int trade_quantity_x_right = 481, trade_quantity_right_right = 521;
constexpr int trade_kind_x_right = 525, trade_kind_right_right = 556;
// The holdings of a slot with a trial's trade stay within what their fields
// show, and the quantity within the five digits of its own field.
constexpr int32_t max_slot_holding = 999999;
constexpr int32_t max_trade_quantity = 99999;
constexpr std::array<std::string_view, 3> trade_kind_text{"       ", "Kauf", "Verk"};

constexpr int trade_row_y(int slot) { return 350 + 17 * (slot <= 4 ? slot : slot - 4); }

// A counted row without kind, month or strike, or a trade quantity without
// a kind: what the completeness check refuses. No row change can mend such
// a row without clearing its count, so a trial that the last check found
// incomplete is still incomplete until a count is cleared.
bool lacks_class(const OrderRow& r) {
    return r.count != 0 && (r.kind == OrderKind::none || r.month_slot == 0 || r.strike_position == 0);
}
bool trial_incomplete(int set) {
    for (const OrderRow& r : trial_orders().rows[size_t(set)])
        if (lacks_class(r)) return true;
    for (int slot = 1; slot <= security_slot_count; ++slot) {
        const SecurityTrade& trade = trial_orders().trades[size_t(set)][size_t(slot)];
        if (trade.quantity != 0 && trade.kind == 0) return true;
    }
    return false;
}

int edited_trial() { return run_state().edited_trial; }

void draw_count_field(int set, int row) {
    platform::select_font(shell().font_normal);
    draw_count(row_at(set, row), order_row_y(row));
}

// The missing kind, month or strike of a counted row, marked; true when one was.
bool mark_missing_class(const OrderRow& r, int y) {
    bool missing = false;
    if (r.kind == OrderKind::none) {
        draw_mark(kind_x, kind_right, y, kind_missing);
        missing = true;
    }
    if (r.month_slot == 0) {
        draw_mark(month_x, month_right, y, month_missing);
        missing = true;
    }
    if (r.strike_position == 0) {
        draw_mark(strike_x, strike_right, y, strike_missing);
        missing = true;
    }
    return missing;
}

// The written options a buy row may close: the fund's written count of its
// class, or none when the fund holds that class bought.
int16_t closable_count(const OrderRow& r) {
    const int month = month_of_slot(r.month_slot);
    if (!row_has_class(r)) return 0;
    return std::max<int16_t>(0, held_of(r.kind)[r.strike_position][month]);
}

bool repeats_counted_row(int set, int row) {
    const OrderRow& r = row_at(set, row);
    for (int other = 0; other < order_rows; ++other) {
        const OrderRow& o = row_at(set, other);
        if (other != row && o.count != 0 && o.kind == r.kind && o.strike_position == r.strike_position &&
            o.month_slot == r.month_slot)
            return true;
    }
    return false;
}

struct TradeField {
    int quantity_x, quantity_right, kind_x, kind_right;
};
TradeField trade_field(int slot) {
    if (slot <= 4)
        return {trade_quantity_x_left, trade_quantity_right_left, trade_kind_x_left, trade_kind_right_left};
    return {trade_quantity_x_right, trade_quantity_right_right, trade_kind_x_right, trade_kind_right_right};
}

// The quantity right-aligned in 5 characters, blank for 0.
std::string trade_quantity_text(int32_t quantity) {
    if (quantity == 0) return {};
    return format_number_fitted(quantity, 5, 0);
}

void draw_trade(int set, int slot) {
    const SecurityTrade& trade = trial_orders().trades[set][slot];
    const TradeField f = trade_field(slot);
    const int y = trade_row_y(slot);
    platform::select_font(shell().font_normal);
    draw_field(f.quantity_x, f.quantity_right, y, trade_quantity_text(trade.quantity), colors::black, colors::white);
    draw_field(f.kind_x, f.kind_right, y, trade_kind_text[trade.kind <= 2 ? trade.kind : 0], colors::black,
               colors::white);
}

// The trial's holdings of the slot follow its trade at once.
void apply_trade_to_holdings(int set, int slot) {
    const SecurityTrade& trade = trial_orders().trades[set][slot];
    const int64_t own = fund().slot_quantity[size_t(slot)];
    const int64_t sign = trade.kind == static_cast<uint8_t>(SecurityTradeKind::sell) ? -1 : +1;
    set_result(set).holdings[size_t(slot)] = static_cast<int32_t>(own + (trade.kind == 0 ? 0 : sign * trade.quantity));
}

void draw_auto_button() { show_auto(trial_orders().auto_run != 0); }

// After a count or quantity change in automatic run mode, with the trial
// complete, the Run follows at once without its button animation.
bool automatic_run_due() { return trial_orders().auto_run != 0; }

}  // namespace

bool step_order_count(int row) {
    const int set = edited_trial();
    if (set < 1 || set > trial_count || row < 0 || row >= order_rows) return false;
    OrderRow& r = row_at(set, row);
    const int y = order_row_y(row);

    // After the incomplete alert, a count click clears the count and checks again.
    if (trial_incomplete(set)) {
        r.count = 0;
        r.count_text.clear();
        draw_count_field(set, row);
        check_trial_complete();
        return false;
    }
    platform::select_font(shell().font_normal);
    if (mark_missing_class(r, y)) return false;
    if (r.price < 1) draw_mark(price_x, price_right, y, price_missing);

    // A buy closes at most the written options of its class, unless buying is unlimited.
    const int16_t most = !unlimited() && is_buy(r.kind) ? std::min(max_order_count, closable_count(r)) : max_order_count;
    r.count = step_field(r.count, int16_t{0}, most);

    if (r.count != 0 && repeats_counted_row(set, row)) {
        clear_order_row(r);
        draw_order_row(set, row);
    } else {
        r.count_text = r.count == 0 ? std::string() : format_number(r.count, 5, 0);
        draw_count_field(set, row);
    }
    return check_trial_complete() && automatic_run_due();
}

bool check_trial_complete() {
    const int set = edited_trial();
    if (set < 1 || set > trial_count) return true;
    bool entries = false, incomplete = false;
    platform::select_font(shell().font_normal);

    for (int row = 0; row < order_rows; ++row) {
        const OrderRow& r = row_at(set, row);
        if (r.count == 0) continue;
        entries = true;
        const int y = order_row_y(row);
        if (mark_missing_class(r, y)) incomplete = true;
        if (r.price < 1) {
            draw_mark(price_x, price_right, y, price_missing);
            platform::beep();
        }
    }
    for (int slot = 1; slot <= security_slot_count; ++slot) {
        const SecurityTrade& trade = trial_orders().trades[set][slot];
        if (trade.quantity == 0) continue;
        if (trade.kind == 0) {
            const TradeField f = trade_field(slot);
            draw_mark(f.kind_x, f.kind_right, trade_row_y(slot), trade_kind_missing);
            incomplete = true;
        } else {
            entries = true;
        }
    }

    set_result(set).has_entries = entries ? 1 : 0;
    if (incomplete) {
        trial_orders().auto_run = 0;
        draw_auto_button();
        platform::alert(platform::AlertSymbol::exclamation, incomplete_alert, 1, ok_button);
    }
    platform::wait_ticks(shell().click_delay);
    return !incomplete;
}

void propose_trial() {
    const int set = edited_trial();
    if (set < 1 || set > trial_count) return;
    if (set_result(set).has_entries != 0) {
        platform::alert(platform::AlertSymbol::exclamation, proposal_refused_alert, 1, ok_button);
        return;
    }
    using K = OrderKind;
    constexpr std::array<OrderKind, order_rows> sell_only{K::sell_call, K::sell_call, K::sell_call, K::sell_call,
                                                          K::none,      K::sell_put,  K::sell_put,  K::sell_put};
    constexpr std::array<OrderKind, order_rows> with_holdings{K::sell_put, K::sell_put, K::sell_call, K::sell_call,
                                                              K::buy_put,  K::buy_put,  K::buy_call,  K::buy_call};
    const FundRecord& f = fund();
    const bool holds_options = f.call_class_count > 0 || f.put_class_count > 0;
    const bool spread = !holds_options || unlimited();

    // The sell-only proposal spreads its strikes round today's price: the
    // puts from one strike higher, the calls from two strikes lower, held
    // on the strike list.
    TrialOrders& t = trial_orders();
    const int16_t default_strike = t.default_strike, strike_above = t.strike_above;
    if (spread) {
        t.default_strike = std::clamp<int16_t>(static_cast<int16_t>(default_strike + 1), 1, f.strike_count);
        t.strike_above = std::clamp<int16_t>(static_cast<int16_t>(strike_above - 2), 1, f.strike_count);
    }
    for (OrderRow& r : t.rows[size_t(set)]) clear_order_row(r);
    for (int row = 0; row < order_rows; ++row)
        fill_kind_defaults(set, row, spread ? sell_only[size_t(row)] : with_holdings[size_t(row)]);
    t.default_strike = default_strike;
    t.strike_above = strike_above;
}

bool step_security_trade(int slot, bool kind_column) {
    const int set = edited_trial();
    if (set < 1 || set > trial_count || slot < 1 || slot > security_slot_count) return false;
    if (fund().slot_active[size_t(slot)] == 0) return false;
    SecurityTrade& trade = trial_orders().trades[size_t(set)][size_t(slot)];

    if (kind_column) {
        stop_auto_run(set);
        trade.quantity = 0;
        trade.kind = static_cast<uint8_t>((trade.kind + 1) % 3);
    } else if (trade.kind == 0) {
        trade.quantity = 0;
        draw_trade(set, slot);
        const TradeField f = trade_field(slot);
        draw_mark(f.kind_x, f.kind_right, trade_row_y(slot), trade_kind_missing);
        return false;
    } else {
        const int32_t own = std::max(0, fund().slot_quantity[size_t(slot)]);
        const int32_t most = std::min(max_trade_quantity,
                                      trade.kind == static_cast<uint8_t>(SecurityTradeKind::sell)
                                          ? own
                                          : std::max(0, max_slot_holding - own));
        trade.quantity = stepped(trade.quantity, click_step(), 0, most);
    }
    apply_trade_to_holdings(set, slot);
    draw_trade(set, slot);
    return !kind_column && automatic_run_due();
}

void draw_security_trades(int set) {
    if (set < 0 || set >= set_count) return;
    for (int slot = 1; slot <= security_slot_count; ++slot)
        if (fund().slot_active[size_t(slot)] != 0) draw_trade(set, slot);
}

void toggle_auto_run() {
    TrialOrders& t = trial_orders();
    if (t.auto_run != 0)
        t.auto_run = 0;
    else if (check_trial_complete())
        t.auto_run = 1;
    draw_auto_button();
}

void toggle_unlimited_buying() {
    FundRecord& f = fund();
    f.unlimited_buying = f.unlimited_buying != 0 ? 0 : 1;
    if (g_buttons.show_unlimited != nullptr) g_buttons.show_unlimited(f.unlimited_buying != 0);
}
