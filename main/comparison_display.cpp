// The comparison box in the lower left corner and the price table popup
// between the panels, both drawn from the stored results of the sets.
#include "main/comparison_display.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fund/order_rows.h"
#include "evaluation/result_curve.h"
#include "evaluation/set_result.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "pricing/warrants.h"
#include "ui/colors.h"
#include "main/main_state.h"
#include "ui/screen.h"
#include "ui/price_texts.h"
#include "ui/steppers.h"

namespace {

// The comparison box; its frame of pen 2 takes the two outer pixels, so a
// text ends at the last pixel inside it.
constexpr Rect comparison_box{10, 219, 195, 401};
constexpr int box_text_right = comparison_box.right - 2;
constexpr int graph_rule_y = 241;
constexpr std::string_view box_heading = "Vergleichs-Aufträge:";
constexpr std::string_view cover_label = "Marg: ";
constexpr int heading_x = 15, heading_y = 221;
// The totals a row below the box's top edge, whose pen of 2 takes rows 219
// and 220, so that the calls' text cell leaves the edge whole.
constexpr int totals_x = 130, calls_y = 221, puts_y = 230;
// Order rows at 242 + 9 r, security trades at 308 + 9 k.
constexpr int order_y0 = 242, trade_y0 = 308, line_step = 9;
constexpr int count_x = 15, kind_x = 42, strike_x = 90, month_x = 120, whole_x = 145, fraction_x = 170;
constexpr int trade_kind_x = 15, trade_quantity_x = 40, trade_name_x = 80;
constexpr std::array<std::string_view, 3> trade_kind_text{"", "Kauf", "Verk"};

// The price table: fifteen prices 10 strike units apart, the lowest at the
// bottom, with the result beside each.
constexpr int table_rows = 15;
constexpr int table_step = 10;
constexpr int table_span = table_step * (table_rows - 1);
constexpr int table_bottom_y = 200, table_row_height = 14;
constexpr int price_x = 326, result_x = 365;
// Prices of five digits start one pixel further left, so that they end
// before the result column.
constexpr int wide_price_x = price_x - 1;
// Results of ten million curve units (a hundred thousand in the shown unit)
// and more are shown without their decimal.
constexpr int64_t whole_result_from = 10000000;

int table_start = 0;

void draw_black(int x, int y, std::string_view text) {
    draw_text_colored(x, y, text, colors::black, colors::white);
}

// A text that would run over the right end is moved left until it ends there.
void draw_ending_by(int x, int right, int y, std::string_view text) {
    draw_black(std::min(x, right + 1 - platform::text_width(text)), y, text);
}

void draw_totals(const SetResult& s) {
    platform::set_pen(colors::black);
    platform::draw_line(comparison_box.left, graph_rule_y, comparison_box.right, graph_rule_y);
    platform::select_font(shell().font_normal);
    draw_black(heading_x, heading_y, std::string(cover_label) + s.panel.cover_ratio);
    platform::select_font(shell().font_small);
    draw_ending_by(totals_x, box_text_right, calls_y, format_number_fitted(s.calls.total, 6, 0) + "  Calls");
    draw_ending_by(totals_x, box_text_right, puts_y, format_number_fitted(s.puts.total, 6, 0) + "  Puts");
}

// The texts of one order line. Each column's text ends before the next
// column begins and the last one inside the frame: in the small font a
// five-character count is wider than its column, and so is a sixteenths
// fraction at the right edge; those move left as far as they must.
void draw_order_line(const OrderRow& r, int y) {
    const FundRecord& f = fund();
    const bool ticks = market().fraction_mode != fraction_mode_tenths;
    const int code = std::clamp<int>(r.price_fraction, 0, fraction_ticks - 1);
    const std::string fraction{
        without_trailing_blanks(ticks && code > 0 ? market().fraction_text[size_t(code)] : r.fraction_text)};
    const int slot = r.month_slot >= 0 && r.month_slot < month_slots ? r.month_slot : 0;

    const PricePlaces price = place_price(whole_x, platform::text_width(r.whole_text), fraction_x,
                                          platform::text_width(fraction), box_text_right);
    // The count without its padding, ending a blank's width before the kind,
    // so that the two never run together.
    const std::string count{without_leading_blanks(r.count_text)};
    const int count_at = std::max(count_x, kind_x - platform::text_width(" ") - platform::text_width(count));
    draw_black(count_at, y, count);
    draw_black(kind_x, y, r.kind_text);
    draw_black(strike_x, y, r.strike_text);
    draw_black(month_x, y, f.month_text[size_t(slot)]);
    draw_black(price.whole_x, y, r.whole_text);
    draw_black(price.fraction_x, y, fraction);
}

void draw_order_lines(int set) {
    for (int row = 0; row < order_rows; ++row) {
        const OrderRow& r = trial_orders().rows[size_t(set)][size_t(row)];
        if (r.count != 0) draw_order_line(r, order_y0 + line_step * row);
    }
}

void draw_trade_lines(int set) {
    const FundRecord& f = fund();
    for (int slot = 1; slot <= security_slot_count; ++slot) {
        const SecurityTrade& t = trial_orders().trades[size_t(set)][size_t(slot)];
        if (t.quantity < 1) continue;
        const int y = trade_y0 + line_step * slot;
        draw_black(trade_kind_x, y, trade_kind_text[t.kind <= 2 ? t.kind : 0]);
        draw_black(trade_quantity_x, y, format_number_fitted(t.quantity, 6, 0));
        const int name_room = comparison_box.right - 3 - trade_name_x + 1;  // inside the box's frame
        draw_black(trade_name_x, y, fitting_text(f.security_name[size_t(slot)], name_room));
    }
}

// The set whose curve the table lists: the current set (the edited trial)
// when it has a curve of its own (entries, or the what-if mode in which the Run evaluates
// it even empty), else the fund as held, as the right panel shows it.
const SetResult& table_set() {
    const SetResult& trial = set_result(std::clamp(run_state().current_set, 0, set_count - 1));
    if (trial.has_entries != 0 || (warrant_state().what_if_mode != 0 && trial.evaluated != 0)) return trial;
    return set_result(0);
}

}  // namespace

void draw_comparison_display() {
    const int c = run_state().comparison_set;
    platform::set_pen(colors::black, 2);
    platform::set_brush_solid(colors::white);
    platform::draw_rect(comparison_box.left, comparison_box.top, comparison_box.right, comparison_box.bottom);
    platform::select_font(shell().font_normal);
    if (main_screen().graph_on)
        draw_totals(set_result(c));
    else
        draw_black(heading_x, heading_y, box_heading);

    if (c != 0) {
        platform::select_font(shell().font_small);
        draw_order_lines(c);
        draw_trade_lines(c);
    }
    platform::set_pen(colors::black);
    platform::set_brush_hollow();
}

int stepped_price_table_start(int start, int direction, int grid_top) {
    if (start == 0) {
        const FundRecord& f = fund();
        const int above = std::clamp<int>(trial_orders().strike_above, 0, f.strike_count);
        start = f.strike_value[size_t(above)];
        if (start % table_step != 0) start += 5;
    }
    start = std::max(start + table_step * direction, table_step);
    start = std::min(start, grid_top - table_span);
    return std::max(start, 0);
}

void draw_price_table() {
    const SetResult& s = table_set();
    table_start = stepped_price_table_start(table_start, shell().step_direction, s.grid_top);

    const platform::Color ink = warrant_state().what_if_mode != 0 ? colors::red : colors::black;
    const bool tenth_scale = market().tenth_scale != 0;
    const double divisor = std::max<int>(market().curve_divisor, 1);
    platform::select_font(shell().font_normal);
    for (int i = 0; i < table_rows; ++i) {
        const int y = table_bottom_y - table_row_height * i;
        const int price = table_start + table_step * i;
        const int shown_price = tenth_scale ? price / 10 : price;
        const bool wide = shown_price >= 10000;
        const std::string price_text = format_number_fitted(shown_price, wide ? 5 : 4, 0);
        const int32_t value = curve_value(s, price);
        const int decimals = std::llabs(int64_t{value}) >= whole_result_from ? 0 : 1;
        const std::string result_text = format_number_fitted(value / divisor, 7, decimals);
        draw_text_colored(wide ? wide_price_x : price_x, y, price_text, ink, colors::white);
        draw_text_colored(result_x, y, result_text, ink, colors::white);
    }
}

int price_table_start() { return table_start; }

void reset_price_table() { table_start = 0; }
