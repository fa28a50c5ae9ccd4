// The drawing of the result panels from their stored texts: the Calls and
// Puts tables, the price ladder, the zone, the black box and the figures.

#include "main/result_panels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include "fund/whole_numbers.h"
#include "evaluation/result_curve.h"
#include "fund/market_tables.h"
#include "pricing/option_prices.h"
#include "platform/platform.h"
#include "pricing/warrants.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/price_texts.h"
#include "ui/steppers.h"
#include "evaluation/panel_texts.h"

namespace {

// The x of a text in the left and in the right panel.
struct Column {
    int left, right;
};
int at(Column c, Panel panel) { return panel == Panel::left ? c.left : c.right; }

// The price ladder (normal font).
constexpr Column ladder_price_x{219, 326};
constexpr Column ladder_result_x{260, 365};
constexpr std::array<int, ladder_steps> upper_row_y{1, 16, 31, 46, 61, 76};
constexpr std::array<int, ladder_steps> lower_row_y{127, 142, 157, 172, 187, 202};
constexpr Column zone_x{219, 326};
constexpr int zone_high_y = 91, zone_low_y = 112;
constexpr Column best_x{263, 368};
constexpr int best_y = 96;

// The black box over an end of the ladder when today's price lies outside
// the zone at a loss: today's price and the result there.
constexpr Rect upper_box_left{217, 1, 319, 31}, upper_box_right{322, 1, 424, 31};
constexpr Rect lower_box_left{217, 187, 319, 217}, lower_box_right{322, 187, 424, 217};
constexpr Column box_price_x{219, 326};
constexpr Column box_result_x{252, 357};
constexpr int upper_box_text_y = 9, lower_box_text_y = 195;

// The figures block.
constexpr Column cover_ratio_x{34, 460};   // normal font
constexpr int cover_ratio_y = 124;
constexpr Column margin_x{133, 559};       // smallest font, label "SOLL:"
constexpr int margin_y = 124;
constexpr Column cover_x{133, 559};        // label "IST :"
constexpr int cover_y = 132;
constexpr Column present_value_x{30, 455}; // label "DAY:"
constexpr int present_value_y = 190;
constexpr Column end_value_x{30, 455};     // label "END:"
constexpr int end_value_y = 182;
constexpr Column securities_share_x{145, 571};  // between "SWA:" and "%"
constexpr int securities_share_y = 182;
constexpr Column account_x{133, 559};      // label "KTO:"
constexpr int account_y = 190;
constexpr Column target_x{280, 385};       // small font
constexpr int target_y = 112;
constexpr Column holding_x_first{41, 467};  // slots 1..4
constexpr Column holding_x_second{146, 572}; // slots 5..8
constexpr std::array<int, 4> holding_y{143, 152, 161, 170};

// The left panel's lower corner under the ladder, filled white before its tables.
constexpr Rect left_corner{219, 201, 318, 217};

// A cover below 1.2 times the margin, and an account below this, show in red.
constexpr int32_t low_cover_ratio = 120;
constexpr int32_t low_account = -100;

// Today's lead price in strike units: tenths of a price unit in tenth-scale
// funds (from the price rounded to tenths), else the rounded price.
int lead_price_strike_units() {
    const double S = fund().lead_option_price;
    const double units = market().tenth_scale ? std::nearbyint(S * 10.0) : std::nearbyint(S);
    return int(std::clamp(units, 0.0, double(curve_cells - 1)));
}

void text_at(int x, int y, const std::string& text, platform::Color ink, platform::Color paper = colors::white) {
    draw_text_colored(x, y, text, ink, paper);
}

// Today's price and the result there, side by side in the black box. The
// result keeps its right end. When it would come closer than a blank to the
// end of the price text, the price first gives up its leading blanks, then
// the result its decimals, then the result shows stars, so the two numbers
// never run together.
void draw_box_texts(const SetResult& s, const PanelTexts& t, Panel panel, int y) {
    const auto trimmed = [](const std::string& text) { return std::string(without_leading_blanks(text)); };
    const int price_x = at(box_price_x, panel);
    const int right = at(box_result_x, panel) + platform::text_width(t.result_at_price);
    const int blank = platform::text_width(" ");
    const auto fits = [&](const std::string& price, const std::string& result) {
        return right - platform::text_width(result) >= price_x + platform::text_width(price) + blank;
    };
    std::string price = day_prices().price_text[0];
    std::string result = trimmed(t.result_at_price);
    if (!fits(price, result)) price = trimmed(price);
    const double value = s.result_at_price / std::max(market().amount_divisor, 1);
    for (int width = 7; width > 0 && !fits(price, result); --width)
        result = trimmed(format_number_fitted(value, width, 1));
    text_at(right - platform::text_width(result), y, result, colors::yellow, colors::black);
    text_at(price_x, y, price, colors::yellow, colors::black);
}

}  // namespace

void draw_panel_figures(Panel panel) {
    const RunState& r = run_state();
    const int set = std::clamp(panel == Panel::left ? r.comparison_set : r.edited_trial, 0, set_count - 1);
    const SetResult& s = set_result(set);
    const PanelTexts& t = s.panel;
    const ShellState& sh = shell();
    const int P0 = lead_price_strike_units();

    // The ladder, its zone and the best result; in the right panel the
    // what-if scenario shows in red what is not highlighted.
    const platform::Color ink =
        panel == Panel::right && warrant_state().what_if_mode ? colors::red : colors::black;
    const auto plain_or_highlight = [&](int x, int y, const std::string& text, bool highlighted) {
        if (highlighted)
            text_at(x, y, text, colors::white, colors::red);
        else
            text_at(x, y, text, ink);
    };
    platform::select_font(sh.font_normal);
    for (int row = 0; row < ladder_steps; ++row) {
        text_at(at(ladder_price_x, panel), upper_row_y[size_t(row)], t.upper_price[size_t(row)], ink);
        text_at(at(ladder_result_x, panel), upper_row_y[size_t(row)], t.upper_result[size_t(row)], ink);
        text_at(at(ladder_price_x, panel), lower_row_y[size_t(row)], t.lower_price[size_t(row)], ink);
        text_at(at(ladder_result_x, panel), lower_row_y[size_t(row)], t.lower_result[size_t(row)], ink);
    }
    plain_or_highlight(at(zone_x, panel), zone_high_y, t.zone_high, s.zone_high < P0);
    plain_or_highlight(at(zone_x, panel), zone_low_y, t.zone_low, s.zone_low > P0);
    plain_or_highlight(at(best_x, panel), best_y, t.best_result, s.figures.target_amount > s.best_result);

    // Today's price outside the zone at a loss: the black box over the end of
    // the ladder on the far side of the zone.
    const bool above_zone = P0 > s.zone_high, below_zone = P0 < s.zone_low;
    if (s.result_at_price < 0.0 && (above_zone || below_zone)) {
        const Rect box = above_zone ? (panel == Panel::left ? lower_box_left : lower_box_right)
                                    : (panel == Panel::left ? upper_box_left : upper_box_right);
        const int y = above_zone ? lower_box_text_y : upper_box_text_y;
        platform::fill_rect(box.left, box.top, box.right, box.bottom, colors::black);
        draw_box_texts(s, t, panel, y);
    }

    text_at(at(cover_ratio_x, panel), cover_ratio_y, t.cover_ratio,
            s.figures.cover_ratio < low_cover_ratio ? colors::red : colors::black);

    platform::select_font(sh.font_smallest);
    text_at(at(margin_x, panel), margin_y, t.margin, colors::black);
    text_at(at(cover_x, panel), cover_y, t.cover, colors::black);
    text_at(at(present_value_x, panel), present_value_y, t.present_value, colors::black);
    text_at(at(end_value_x, panel), end_value_y, t.end_value, colors::black);
    text_at(at(securities_share_x, panel), securities_share_y, t.securities_share, colors::black);
    text_at(at(account_x, panel), account_y, t.account,
            t.account_after_trial < low_account ? colors::red : colors::black);

    platform::select_font(sh.font_small);
    if (fund().yield_target_control) text_at(at(target_x, panel), target_y, t.target_amount, colors::black);
    for (int k = 1; k <= 4; ++k) {
        text_at(at(holding_x_first, panel), holding_y[size_t(k - 1)], t.holding[size_t(k)], colors::black);
        text_at(at(holding_x_second, panel), holding_y[size_t(k - 1)], t.holding[size_t(k + 4)], colors::black);
    }
    platform::select_font(sh.font_normal);
}

void draw_panel(Panel panel) {
    if (panel == Panel::left)
        platform::fill_rect(left_corner.left, left_corner.top, left_corner.right, left_corner.bottom, colors::white);
    draw_position_tables(panel);
    draw_panel_figures(panel);
}

// ---------------------------------------------------------------------------
// The Calls and Puts tables

namespace {

// Header and table positions of one panel.
struct TablePlace {
    int calls_header_x, puts_header_x;
};
constexpr TablePlace left_place{1, 115};
constexpr TablePlace right_place{425, 531};
constexpr int header_y = 1;  // the bar under the screen's outline, rows 1 to 15

// The font tier of a table by its number of classes: row y = y0 + step x k.
struct RowTier {
    int most_classes;
    int y0, step;
    int calls_left_x, calls_right_x;
    int puts_left_x, puts_right_x;
};
constexpr RowTier normal_tier{6, 1, 16, 1, 425, 110, 531};
constexpr RowTier small_tier{9, 6, 11, 16, 443, 130, 555};
constexpr RowTier smallest_tier{13, 9, 8, 14, 440, 125, 550};

const RowTier& tier_of(int classes) {
    if (classes <= normal_tier.most_classes) return normal_tier;
    if (classes <= small_tier.most_classes) return small_tier;
    return smallest_tier;
}

platform::FontId tier_font(const RowTier& tier) {
    if (&tier == &normal_tier) return shell().font_normal;
    if (&tier == &small_tier) return shell().font_small;
    return shell().font_smallest;
}

void draw_table(int set, bool call, Panel panel) {
    const SetResult& r = set_result(set);
    const ClassTable& table = call ? r.calls : r.puts;
    const bool left = panel == Panel::left;
    const TablePlace& place = left ? left_place : right_place;

    platform::select_font(shell().font_normal);
    const std::string header = class_table_header(table.total, call);
    draw_text_colored(call ? place.calls_header_x : place.puts_header_x, header_y, header,
                      table.total < 0 ? colors::red : colors::black, colors::face);

    const int n = std::clamp<int>(table.class_count, 0, max_classes);
    if (n == 0) return;
    const RowTier& tier = tier_of(n);
    platform::select_font(tier_font(tier));
    const int x = call ? (left ? tier.calls_left_x : tier.calls_right_x) : (left ? tier.puts_left_x : tier.puts_right_x);
    // Rows of the smallest font are 8 pixels apart in cells 10 high: drawn
    // from the last row up, each row's descenders lie over the blank top of
    // the row below instead of being covered by it.
    for (int k = n; k >= 1; --k) {
        const bool front = k <= table.front_count;
        const ClassEntry& entry = table.entry[size_t(k)];
        const bool bought = entry.bought != 0;
        const platform::Color background = front ? colors::black : colors::white;
        const platform::Color ink = bought ? colors::red : front ? colors::white : colors::black;
        draw_text_colored(x, tier.y0 + tier.step * k, entry.text, ink, background);
    }
}

}  // namespace


void draw_position_tables(Panel panel) {
    const RunState& rs = run_state();
    const int set = std::clamp(panel == Panel::left ? rs.comparison_set : rs.edited_trial, 0, set_count - 1);
    draw_table(set, true, panel);
    draw_table(set, false, panel);
    platform::select_font(shell().font_normal);
}
