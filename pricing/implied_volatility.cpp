// OPN search, theoretical option prices and the base data screen.
#include "pricing/implied_volatility.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fund/expiry_cycle.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "pricing/daily_prices.h"
#include "shell/colors.h"
#include "shell/screen.h"
#include "shell/text_tables.h"
#include "ui/date_entry.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"

double option_strike(int position) {
    if (position < 0 || position >= strike_slots) return 0.0;
    const FundRecord& f = fund();
    if (f.lead_is_share == 0) return double(position) * market().strike_step;
    const int16_t value = f.strike_value[position];
    return market().tenth_scale ? value / 10.0 : value;
}

// ---------------------------------------------------------------------------
// OPN search

namespace {
// The search raises sigma in steps of one volatility percent up to 200 %.
constexpr double sigma_step = 0.01;
constexpr double max_sigma = 2.0;

// The pricing inputs every option of the fund shares: the lead price for
// options, the market rate and the exercise style.
PricingBlock fund_pricing_block() {
    const FundRecord& f = fund();
    PricingBlock block;
    block.s = f.lead_option_price;
    block.r = f.market_rate / 1000.0;
    block.american_flag = f.exercise_style == ExerciseStyle::american ? 1 : 0;
    return block;
}

double month_time(int month) {
    return month >= 1 && month <= 12 ? expiry_calendar().month_time[month] : 0.0;
}
}  // namespace

double implied_sigma(PricingBlock& block, double market_price) {
    // The running sum, not k x 0.01: the OPN that follows is truncated, and
    // the sum's rounding decides it at some steps (the 12-fold sum is below 0.12).
    double sigma = 0.0;
    double price = 0.0;
    do {
        sigma += sigma_step;
        block.sigma = sigma;
        price = price_option(block);
    } while (!(sigma > max_sigma) && price < market_price);
    return sigma;
}

int32_t opn_from_sigmas(double sigma_sum, int count) {
    return static_cast<int32_t>(((sigma_sum + sigma_step) / count) * 100);
}

void implied_opn(std::array<OrderRow, order_rows>& rows) {
    FundRecord& f = fund();
    PricingBlock block = fund_pricing_block();
    constexpr int first_put_row = order_rows / 2;
    double call_sum = 0.0, put_sum = 0.0;
    int call_count = 0, put_count = 0;

    for (int i = 0; i < order_rows; ++i) {
        OrderRow& row = rows[i];
        const int m = month_of_slot(row.month_slot);
        const bool put = i >= first_put_row;
        block.k = option_strike(row.strike_position);
        block.t = month_time(m);
        block.put_flag = put ? 1 : 0;
        const double market_price = option_price_value(row.price_whole, row.price_fraction);
        row.month_slot = 0;
        row.price_whole = row.price_fraction = 0;
        row.price = 0;

        if (m <= 0 || block.k <= 0 || market_price <= 0) continue;  // nothing entered in this row
        const double sigma = implied_sigma(block, market_price);
        if (put) {
            put_sum += sigma;
            ++put_count;
        } else {
            call_sum += sigma;
            ++call_count;
        }
    }
    // A single option dearer than every price up to 200 % would give 201.
    if (call_count > 0) f.call_opn = std::clamp(opn_from_sigmas(call_sum, call_count), min_opn, max_opn);
    if (put_count > 0) f.put_opn = std::clamp(opn_from_sigmas(put_sum, put_count), min_opn, max_opn);
}

// ---------------------------------------------------------------------------
// Theoretical prices

SplitPrice split_theoretical_price(double price) {
    const MarketTables& m = market();
    const double whole = std::floor(price);
    SplitPrice split{static_cast<int16_t>(whole), 0};
    if (m.fraction_mode == 0) {
        // The first decimal digit as the price's decimal text shows it.
        split.fraction = static_cast<int16_t>(static_cast<int64_t>(price * 10) - static_cast<int64_t>(whole) * 10);
        return split;
    }
    const double rest = price - whole;
    for (int k = 0; k <= m.fraction_mode; ++k) {
        if (m.fraction_value[k] >= rest) {
            split.fraction = static_cast<int16_t>(k);
            return split;
        }
    }
    ++split.whole;  // above the last tick: the next whole price
    return split;
}

void fill_theoretical_prices() {
    if (day_prices().automatic_prices != 1) return;
    FundRecord& f = fund();
    PricingBlock block = fund_pricing_block();
    const double lead = f.slot_price[0];

    for (const bool put : {false, true}) {
        const SeriesTable<int16_t>& held = put ? f.fund_puts_held : f.fund_calls_held;
        SeriesTable<int16_t>& whole = put ? f.put_price_whole : f.call_price_whole;
        SeriesTable<int16_t>& fraction = put ? f.put_price_fraction : f.call_price_fraction;
        SeriesTable<uint8_t>& theoretical = put ? f.put_price_theoretical : f.call_price_theoretical;
        SeriesTable<uint8_t>& below_parity = put ? f.put_below_parity : f.call_below_parity;
        block.put_flag = put ? 1 : 0;
        block.sigma = (put ? f.put_opn : f.call_opn) / 100.0;

        for (int m = 1; m <= 12; ++m) {
            if (held[0][m] == 0) continue;  // no option of this kind held in month m
            block.t = month_time(m);
            for (int s = 1; s <= f.strike_count; ++s) {
                if (held[s][m] == 0 || option_price_value(whole[s][m], fraction[s][m]) != 0) continue;
                block.k = option_strike(s);
                const double price = std::max(price_option(block), 0.0);
                const SplitPrice split = split_theoretical_price(price);
                whole[s][m] = split.whole;
                fraction[s][m] = split.fraction;
                theoretical[s][m] = 1;
                const bool below = put ? block.k - price > lead : block.k + price < lead;
                if (price > 0 && below) below_parity[s][m] = 1;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Base data screen

namespace {

// The three value boxes, each 70 x 30 pixels; the value is written 8 pixels
// down from the box's top.
struct ValueBox {
    int top;
    int label;       // price-table entry of the label at x 70
    int value_x;
};
constexpr int box_left = 190, box_right = 260;
constexpr ValueBox call_box{142, opn_call_label, 192};
constexpr ValueBox put_box{192, opn_put_label, 192};
constexpr ValueBox rate_box{242, opn_rate_label, 207};
constexpr int box_height = 30;

constexpr int implied_left = 300, implied_right = 570, implied_top = 190, implied_bottom = 215;
constexpr int ok_left = 440, ok_right = 590, back_left = 50, back_right = 200;
constexpr int buttons_top = 390, buttons_bottom = 415;

constexpr const char* rate_hint = "                                    Vorher Marktzins einstellen !";

bool box_clicked(const ValueBox& box) { return clicked(box_left, box.top, box_right, box.top + box_height); }

void apply_base_defaults() {
    FundRecord& f = fund();
    if (f.call_opn == 0) f.call_opn = default_opn;
    if (f.put_opn == 0) f.put_opn = default_opn;
    if (f.market_rate == 0) f.market_rate = default_market_rate;
}

// draw

void show_base_values() {
    const FundRecord& f = fund();
    platform::select_font(shell().font_normal);
    auto show = [](const ValueBox& box, const std::string& text) {
        platform::fill_rect(box_left + 1, box.top + 1, box_right - 1, box.top + box_height - 1, colors::white);
        draw_text_colored(box.value_x, box.top + 8, text, colors::text, colors::white);
    };
    show(call_box, format_number(f.call_opn, 4, 0) + "  %");
    show(put_box, format_number(f.put_opn, 4, 0) + "  %");
    show(rate_box, format_number(f.market_rate / 10.0, 4, 1) + " %");
}

void draw_base_screen() {
    const TextTables& t = texts();
    const DayPrices& d = day_prices();
    draw_screen_background();
    draw_button(50, 590, 10, 300, "");
    draw_white_box(60, 20, 580, 100);
    for (const ValueBox& box : {call_box, put_box, rate_box})
        draw_white_box(box_left, box.top, box_right, box.top + box_height);

    platform::select_font(shell().font_normal);
    draw_text_colored(70, 23, t.price[opn_prompt], colors::text, colors::white);
    draw_text_colored(70, 39, t.price[opn_how_to], colors::text, colors::white);
    draw_text_colored(70, 55, t.price[opn_click_rule], colors::text, colors::white);
    draw_text_colored(70, 77, t.price[opn_meaning] + d.lead_display_name + t.price[opn_options_suffix], colors::text,
                      colors::white);
    draw_text_colored(70, 110, t.date[date_label] + " : " + today_text(), colors::text, colors::face);
    draw_text_colored(350, 110, d.lead_display_name + " : " + d.price_text[0], colors::text, colors::face);
    for (const ValueBox& box : {call_box, put_box, rate_box})
        draw_text_colored(70, box.top + 8, t.price[box.label] + " : ", colors::text, colors::face);

    draw_button(implied_left, implied_right, implied_top, implied_bottom, t.price[opn_implied_button]);
    platform::select_font(shell().font_small);
    draw_text_colored(implied_left, implied_bottom + 3, rate_hint, colors::text, colors::face);
    platform::select_font(shell().font_normal);
    draw_button(ok_left, ok_right, buttons_top, buttons_bottom, t.date[date_ok_button]);
    if (d.automatic_prices == 0) draw_button(back_left, back_right, buttons_top, buttons_bottom, t.fee[fee_back_button]);
    show_base_values();
}

// Handler of the value boxes: one unit per click, the step size does not apply.
void on_value(int32_t& value, int32_t low, int32_t high) {
    value = stepped(value, shell().step_direction, low, high);
    show_base_values();
    screen_save();
    platform::wait_ticks(shell().click_delay);
}

}  // namespace

void base_data_screen() {
    const TextTables& t = texts();
    ShellState& sh = shell();
    FundRecord& f = fund();

    mark_cycle_months();
    apply_base_defaults();
    keep_price_texts();
    screen_begin();
    draw_base_screen();
    screen_ready();

    for (;;) {
        screen_wait_click();
        if (clicked(implied_left, implied_top, implied_right, implied_bottom)) {
            draw_button_pressed(implied_left, implied_right, implied_top, implied_bottom, t.price[opn_implied_button]);
            sh.step_outcome = StepOutcome::second_branch;
            break;
        }
        if (clicked(ok_left, buttons_top, ok_right, buttons_bottom)) {
            draw_button_pressed(ok_left, ok_right, buttons_top, buttons_bottom, t.date[date_ok_button]);
            platform::set_pointer(platform::Pointer::hourglass);
            fill_theoretical_prices();
            sh.step_outcome = StepOutcome::go_on;
            break;
        }
        if (day_prices().automatic_prices == 0 && clicked(back_left, buttons_top, back_right, buttons_bottom)) {
            draw_button_pressed(back_left, back_right, buttons_top, buttons_bottom, t.fee[fee_back_button]);
            sh.step_outcome = StepOutcome::back;
            break;
        }
        if (box_clicked(call_box)) on_value(f.call_opn, min_opn, max_opn);
        else if (box_clicked(put_box)) on_value(f.put_opn, min_opn, max_opn);
        else if (box_clicked(rate_box)) on_value(f.market_rate, min_market_rate, max_market_rate);
    }

    platform::set_pointer(platform::Pointer::hourglass);
    screen_end();
}
