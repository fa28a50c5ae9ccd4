// The prices of the day, the choice of option prices and the manual option
// price screen.
#include "pricing/daily_prices_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "fund/expiry_calendar.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "pricing/implied_volatility.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/name_entry_screen.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

void draw_white_box(int left, int top, int right, int bottom) { draw_text_field(left, top, right, bottom, 1); }

std::string today_text() {
    const CurrentDate& d = current_date();
    if (d.day == 0) return platform::date_text(platform::now());  // before any date entry
    platform::DateTime when;
    when.day = d.day;
    when.month = d.month;
    when.year = d.year;
    return platform::date_text(when);
}

// ---------------------------------------------------------------------------
// Prices of the slots

double lead_price_cap() {
    const FundRecord& f = fund();
    const int top = f.strike_value[f.strike_count];
    return market().tenth_scale ? top / 10 : top;
}

void hold_day_prices(int changed) {
    FundRecord& f = fund();
    SlotTable<double>& price = f.slot_price;
    const double cap = lead_price_cap();
    if (f.lead_is_share == 0) {
        if (price[0] > cap) price[0] = cap;
        if (price[0] < min_index_level) price[0] = min_index_level;
        // The certificate is a tenth of the index; it may stray from that by
        // about a tenth either way.
        if (price[1] == 0) price[1] = std::floor(price[0] / 10);
        if (price[1] > price[0] / 9) price[1] = std::floor(price[0] / 9);
        if (price[1] < price[0] / 11) price[1] = std::floor(price[0] / 11);
        if (price[1] < 1) price[1] = 1;
    } else if (price[1] > cap) {
        price[1] = cap;
    }
    if (price[changed] <= 0) price[changed] = min_slot_price;
}

namespace {

// The bounds of one slot's own price: the index level from 10, every other
// price from 0.1; the lead value (the index, or the share) up to the cap.
double slot_price_floor(int slot) {
    return slot == 0 && fund().lead_is_share == 0 ? min_index_level : min_slot_price;
}
double slot_price_ceiling(int slot) {
    return slot == (fund().lead_is_share == 0 ? 0 : 1) ? lead_price_cap() : std::numeric_limits<double>::infinity();
}

}  // namespace

void step_slot_price(int slot, bool whole_part) {
    FundRecord& f = fund();
    double& price = f.slot_price[slot];
    const double before = price;
    const double delta = whole_part ? static_cast<double>(click_step()) : shell().step_direction * 0.1;
    price = stepped(price, delta, slot_price_floor(slot), slot_price_ceiling(slot));
    if (price == before) return;  // a click that leaves the price changes nothing else either
    if (whole_part && slot == 0) f.slot_price[1] = std::floor(price / 10);
    hold_day_prices(slot);
    // The certificate's band round the index may pull it back; a click still
    // never moves it against the click.
    price = kept_in_click_direction(before, price, delta);
}

void keep_price_texts() {
    FundRecord& f = fund();
    DayPrices& d = day_prices();
    for (int slot = 0; slot < slot_count; ++slot) {
        const double price = f.slot_price[slot];
        // A price too wide for its field gives up its decimal, never a digit.
        d.price_text[slot] = format_number_fitted(price, price < 10000 ? 6 : 7, 1);
    }
    const size_t end = f.lead_name.find_last_not_of(' ');
    d.lead_display_name = end == std::string::npos ? std::string() : f.lead_name.substr(0, end + 1);
}

void confirm_day_prices() {
    FundRecord& f = fund();
    if (f.lead_is_share == 0) {
        f.lead_option_price = f.slot_price[0];
    } else {
        f.lead_option_price = f.slot_price[1];
        f.slot_price[0] = f.slot_price[1];
    }
    f.slot_active[ref1_slot] = f.slot_price[ref1_slot] > 0 ? 1 : 0;
    f.slot_active[ref2_slot] = f.slot_price[ref2_slot] > 0 ? 1 : 0;
    keep_price_texts();
}

// ---------------------------------------------------------------------------
// Option prices

bool fund_holds_options() {
    const FundRecord& f = fund();
    return f.call_class_count > 0 || f.put_class_count > 0;
}

// ---------------------------------------------------------------------------
// Price screen

namespace {

// The rows of the price screen, top to bottom; the price box spans
// y - 5..y + 20 and takes the clicks of its row.
struct SlotRow {
    int slot;
    int y;
};
constexpr std::array<SlotRow, slot_count> slot_rows{{
    {0, 90}, {1, 130}, {2, 170}, {3, 210}, {4, 250}, {ref1_slot, 290}, {6, 330}, {ref2_slot, 370}, {8, 410},
}};
constexpr int name_x = 80, currency_x = 300, price_x = 375;
constexpr int box_left = 350, box_split = 417, box_right = 450;  // whole part left of the split, tenths right

// The framed names of the reference values, which open the name entry.
struct NameFrame {
    int slot;
    int left, top, right, bottom;
};
constexpr std::array<NameFrame, 2> name_frames{{
    {ref1_slot, 78, 288, 180, 307},
    {ref2_slot, 78, 368, 180, 387},
}};
constexpr uint8_t ref_name_length = 4;

// A name ends inside its frame, or a blank before the currency.
int name_right(int slot) {
    for (const NameFrame& frame : name_frames)
        if (frame.slot == slot) return frame.right - 2;
    return currency_x - 5;
}

// "OK und weiter" of the day's prices.
Button ok_button() { return {prices_ok_rect, texts().date[date_ok_button]}; }
constexpr int selector_x = 535, selector_y = 150;

bool is_warrant_slot(int slot) { return slot != 0 && slot != 1 && slot != ref1_slot && slot != ref2_slot; }

bool row_shown(int slot) {
    const FundRecord& f = fund();
    if (slot == 0) return f.lead_is_share == 0;
    if (is_warrant_slot(slot)) return f.slot_active[slot] != 0;
    return true;
}

std::string slot_name(int slot) {
    return slot == 0 ? day_prices().lead_display_name : fund().security_name[slot];
}

// draw

// The line under a row, in the small font: what the certificate or share
// pays, a warrant's expiry and terms, a reference value's dividend.
void draw_row_details(int slot, int y) {
    const FundRecord& f = fund();
    const TextTables& t = texts();
    const int line_y = y + 18;
    auto dividend = [&](int s) { return format_number(f.expected_dividend[s] / 10.0, 6, 1); };
    platform::select_font(shell().font_small);
    if (slot == 1 && f.lead_is_share == 0) {
        draw_text_colored(80, line_y, t.price[price_index_certificates], colors::text, colors::face);
        draw_text_colored(200, line_y, t.message[msg_dividend_label], colors::text, colors::face);
        draw_text_colored(250, line_y, dividend(1), colors::text, colors::face);
    } else if (slot == 1 || slot == ref1_slot || slot == ref2_slot) {
        draw_text_colored(80, line_y, t.message[msg_dividend_label], colors::text, colors::face);
        draw_text_colored(130, line_y, dividend(slot), colors::text, colors::face);
    } else if (slot != 0) {
        const int month = f.warrant_expiry_month[slot];
        const std::string month_name = month >= 1 && month <= 12 ? f.month_text[month] : std::string();
        const std::string expiry = t.message[msg_expiry_label] + " " + std::to_string(f.warrant_expiry_day[slot]) +
                                   " - " + month_name + " - " + std::to_string(f.warrant_expiry_year[slot]);
        const std::string terms = t.message[msg_ratio_label] + format_number(f.warrant_strike[slot], 6, 1) + "  -" +
                                  format_number(f.warrant_ratio[slot], 7, 2);
        draw_text_colored(80, line_y, expiry, colors::text, colors::face);
        draw_text_colored(200, line_y, terms, colors::text, colors::face);
    }
    platform::select_font(shell().font_normal);
}

// The price boxes and texts; also keeps the price texts for later screens.
void show_prices() {
    keep_price_texts();
    platform::select_font(shell().font_normal);
    for (const SlotRow& row : slot_rows) {
        if (!row_shown(row.slot)) continue;
        draw_white_box(box_left, row.y - 5, box_right, row.y + 20);
        draw_text_colored(price_x, row.y, format_number_fitted(fund().slot_price[row.slot], 7, 1), colors::text,
                          colors::white);
    }
}

void draw_price_screen() {
    const TextTables& t = texts();
    draw_screen_background();
    draw(Button{{5, 5, 510, 448}, ""});
    draw_white_box(15, 15, 500, 78);
    platform::set_pen(colors::frame, 1);
    for (int y : {120, 280, 360}) platform::draw_line(15, y, 500, y);

    platform::select_font(shell().font_normal);
    draw_text_colored(20, 17, t.price[price_prompt] + today_text(), colors::text, colors::white);
    draw_text_colored(20, 33, t.price[price_how_to], colors::text, colors::white);
    draw_text_colored(20, 49, t.price[price_click_rule], colors::text, colors::white);
    platform::select_font(shell().font_small);
    draw_text_colored(20, 65, t.price[price_name_hint], colors::text, colors::white);
    platform::select_font(shell().font_normal);

    keep_price_texts();  // the lead value's display name
    for (const SlotRow& row : slot_rows) {
        if (!row_shown(row.slot)) continue;
        draw_text_clipped(name_x, row.y, slot_name(row.slot), name_right(row.slot), colors::text, colors::face);
        draw_text_colored(currency_x, row.y, fund().price_currency_text, colors::text, colors::face);
        draw_row_details(row.slot, row.y);
    }
    platform::set_pen(colors::dark_red, 1);
    platform::set_brush_hollow();
    for (const NameFrame& frame : name_frames) platform::draw_rect(frame.left, frame.top, frame.right, frame.bottom);

    show_prices();
    draw(ok_button());
}

// Handlers, one per click region.

void on_rename(const NameFrame& frame) {
    NameEntry& entry = name_entry();
    entry.entered_name.clear();
    entry.max_length = ref_name_length;
    enter_name();
    fund().security_name[frame.slot] = entry.entered_name;
    entry.entered_name.clear();

    screen_begin();
    draw_price_screen();
    draw_step_selector(StepKind::narrow);
    screen_ready();
}

void on_price() {
    const ShellState& sh = shell();
    int selected = -1;
    for (const SlotRow& row : slot_rows)
        if (row_shown(row.slot) && row.y - 5 < sh.mouse_y && sh.mouse_y < row.y + 20) selected = row.slot;
    if (selected < 0) return;

    if (box_left < sh.mouse_x && sh.mouse_x < box_split) step_slot_price(selected, true);
    else if (box_split < sh.mouse_x && sh.mouse_x < box_right) step_slot_price(selected, false);
    else return;
    show_prices();
    screen_save();
    platform::wait_ticks(sh.click_delay);
}

}  // namespace

void price_screen() {
    shell().step_outcome = StepOutcome::go_on;
    // A new index fund starts with the index level alone; its certificate
    // shows a tenth of it from the first view on, not 0, even when the user
    // confirms the prices without a click.
    FundRecord& f = fund();
    if (f.lead_is_share == 0 && f.slot_price[1] == 0) f.slot_price[1] = std::floor(f.slot_price[0] / 10);

    screen_begin();
    draw_price_screen();
    open_step_selector(StepKind::narrow, selector_x, selector_y, 1);
    screen_ready();

    for (;;) {
        screen_wait_click();
        if (clicked(ok_button())) {
            press(ok_button());
            confirm_day_prices();
            break;
        }
        if (step_selector_clicked(StepKind::narrow)) {
            pick_step(StepKind::narrow);
            screen_save();
            continue;
        }
        bool renamed = false;
        for (const NameFrame& frame : name_frames) {
            if (!clicked(frame.left, frame.top, frame.right, frame.bottom)) continue;
            on_rename(frame);
            renamed = true;
        }
        if (!renamed) on_price();
    }

    platform::set_pointer(platform::Pointer::hourglass);
    screen_end();
}

// ---------------------------------------------------------------------------
// Choice of option prices

namespace {

// The two ways to option prices, and "Zurück".
Button manual_button() { return {source_manual_rect, texts().price[source_manual_button]}; }
Button automatic_button() { return {source_automatic_rect, texts().price[source_automatic_button]}; }
Button source_back_button() { return {source_back_rect, texts().fee[fee_back_button]}; }

void draw_source_screen() {
    const TextTables& t = texts();
    draw_screen_background();
    draw(Button{{50, 10, 590, 100}, ""});
    draw_white_box(60, 20, 580, 91);
    platform::select_font(shell().font_normal);
    for (int i = source_first_line; i <= source_last_line; ++i)
        draw_text_colored(80, 24 + 16 * (i - source_first_line), t.price[i], colors::text, colors::white);
    draw(manual_button());
    draw(automatic_button());
    draw(source_back_button());
}

}  // namespace

void choose_price_source() {
    ShellState& sh = shell();
    DayPrices& d = day_prices();

    screen_begin();
    draw_source_screen();
    screen_ready();

    for (;;) {
        screen_wait_click();
        if (clicked(manual_button())) {
            press(manual_button());
            sh.step_outcome = StepOutcome::second_branch;
            d.automatic_prices = 0;
            break;
        }
        if (clicked(automatic_button())) {
            press(automatic_button());
            sh.step_outcome = StepOutcome::go_on;
            d.automatic_prices = 1;
            clear_option_prices();
            break;
        }
        if (clicked(source_back_button())) {
            press(source_back_button());
            sh.step_outcome = StepOutcome::back;
            break;
        }
    }

    platform::set_pointer(platform::Pointer::hourglass);
    screen_end();
}

// ---------------------------------------------------------------------------
// Manual option prices

namespace {

// One listed option: its series in the per-series tables.
struct ListedSeries {
    int strike = 0;  // strike position
    int month = 0;   // 1..12
};
// The holdings have at most 13 classes of each kind, so a list never has more rows.
struct SeriesList {
    std::array<ListedSeries, max_classes> rows{};
    int count = 0;
};

// The calls list on the left, the puts list on the right; the put columns lie
// 260 pixels right of the call columns.
struct ListColumns {
    int left, right;     // white list box, from y 116 to 399
    int kind_x, month_x, strike_x;
    int field_left, field_right;  // price field; the whole part is written at field_left
    int fraction_x;      // also the last x of the whole part's click area
};
constexpr ListColumns call_columns{10, 260, 16, 65, 112, 166, 258, 216};
constexpr ListColumns put_columns{270, 520, 280, 325, 372, 426, 518, 476};
constexpr int list_top = 116, list_bottom = 399;
constexpr int first_row_y = 129, row_height = 17;
constexpr int row_click_origin = 125;  // the row of a click is (y - 125) / 17

// "OK und weiter" and "Zurück" under the list.
Button manual_ok_button() { return {manual_prices_ok_rect, texts().date[date_ok_button]}; }
Button manual_back_button() { return {manual_prices_back_rect, texts().fee[fee_back_button]}; }
constexpr int selector_x_m = 555, selector_y_m = 150;

const ListColumns& columns(bool put) { return put ? put_columns : call_columns; }

// Screen globals of the manual price screen: the listed rows of each kind.
SeriesList listed_calls, listed_puts;
SeriesList& listed(bool put) { return put ? listed_puts : listed_calls; }

// Options of the current month first, then the later months of the year,
// then the months before the current one; each month by ascending strike.
void list_held_options(bool put) {
    FundRecord& f = fund();
    const SeriesTable<int16_t>& held = put ? f.fund_puts_held : f.fund_calls_held;
    SeriesTable<uint8_t>& theoretical = put ? f.put_price_theoretical : f.call_price_theoretical;
    SeriesList& list = listed(put);
    list.count = 0;
    int first_month = current_date().month;
    if (first_month < 1 || first_month > 12) first_month = platform::now().month;
    for (int i = 0; i < 12; ++i) {
        const int m = (first_month - 1 + i) % 12 + 1;
        for (int s = 1; s <= f.strike_count; ++s) {
            if (held[s][m] == 0 || list.count == max_classes) continue;
            list.rows[list.count++] = ListedSeries{s, m};
            theoretical[s][m] = 0;  // listed here, it counts as entered by hand
        }
    }
}

// Series that are not held carry no price and no mark.
void clear_unheld_prices() {
    FundRecord& f = fund();
    for (int s = 1; s < strike_slots; ++s) {
        for (int m = 1; m <= 12; ++m) {
            if (f.fund_calls_held[s][m] == 0) {
                f.call_price_whole[s][m] = f.call_price_fraction[s][m] = 0;
                f.call_below_parity[s][m] = 0;
            }
            if (f.fund_puts_held[s][m] == 0) {
                f.put_price_whole[s][m] = f.put_price_fraction[s][m] = 0;
                f.put_below_parity[s][m] = 0;
            }
        }
    }
}

// The strike of a strike position in price units, for the parity test.
double listed_strike(int position) {
    const int16_t value = fund().strike_value[position];
    return market().tenth_scale ? value / 10.0 : value;
}

// draw

// One price field: black on white, or white on black with the below-parity
// mark set when the price is at or below the option's intrinsic value.
void draw_price_field(bool put, int row) {
    FundRecord& f = fund();
    const ListedSeries& series = listed(put).rows[row];
    const ListColumns& c = columns(put);
    const int s = series.strike, m = series.month;
    const int16_t whole = put ? f.put_price_whole[s][m] : f.call_price_whole[s][m];
    const int16_t fraction = put ? f.put_price_fraction[s][m] : f.call_price_fraction[s][m];
    const bool below = at_or_below_parity(put, listed_strike(s), option_price_value(whole, fraction),
                                          f.lead_option_price);
    (put ? f.put_below_parity : f.call_below_parity)[s][m] = below ? 1 : 0;

    const platform::Color ink = below ? colors::white : colors::black;
    const platform::Color paper = below ? colors::black : colors::white;
    const int y = first_row_y + row_height * row;
    platform::fill_rect(c.field_left, y, c.field_right, y + 15, paper);
    platform::select_font(shell().font_normal);
    draw_text_colored(c.field_left, y, format_number(whole, 5, 0), ink, paper);
    if (market().fraction_mode == 0) {
        draw_text_colored(c.fraction_x, y, std::to_string(fraction), ink, paper);
    } else {
        platform::select_font(shell().font_small);
        const int tick = std::clamp<int>(fraction, 0, largest_fraction());
        draw_text_colored(c.fraction_x, y + 2, market().fraction_text[tick], ink, paper);
        platform::select_font(shell().font_normal);
    }
}

// The heading's four words, each over its column (the first at x 20 or 280),
// so that the heading stays inside the list whatever the width of the small
// font's blanks.
void draw_list_heading(const ListColumns& c) {
    const std::string& heading = texts().price[manual_list_heading];
    const std::array<int, 4> word_x{c.left + 10, c.month_x, c.strike_x, c.field_left};
    platform::select_font(shell().font_small);
    size_t at = 0;
    for (int x : word_x) {
        const size_t first = heading.find_first_not_of(' ', at);
        if (first == std::string::npos) break;
        at = heading.find(' ', first);
        draw_text_colored(x, list_top + 1, heading.substr(first, at - first), colors::text, colors::white);
    }
}

void draw_list(bool put) {
    const FundRecord& f = fund();
    const ListColumns& c = columns(put);
    draw_white_box(c.left, list_top, c.right, list_bottom);
    draw_list_heading(c);
    platform::set_pen(colors::frame, 1);
    for (int y = first_row_y - 1; y < list_bottom; y += row_height) platform::draw_line(c.left, y, c.right, y);

    platform::select_font(shell().font_normal);
    const SeriesList& list = listed(put);
    for (int row = 0; row < list.count; ++row) {
        const ListedSeries& series = list.rows[row];
        const int y = first_row_y + row_height * row;
        draw_text_colored(c.kind_x, y, put ? "Put" : "Call", colors::black, colors::white);
        draw_text_colored(c.month_x, y, f.month_text[series.month], colors::black, colors::white);
        draw_text_colored(c.strike_x, y, f.strike_text[series.strike], colors::black, colors::white);
        draw_price_field(put, row);
    }
}

void draw_manual_screen() {
    const TextTables& t = texts();
    draw_screen_background();
    draw(Button{{3, 3, 527, 407}, ""});
    draw_white_box(10, 10, 520, 81);
    platform::select_font(shell().font_normal);
    constexpr std::array<int, 4> line_x{20, 20, 20, 40};
    constexpr std::array<int, 4> line_y{14, 30, 46, 62};
    for (int i = manual_first_line; i <= manual_last_line; ++i) {
        const int k = i - manual_first_line;
        draw_text_colored(line_x[k], line_y[k], t.price[i], colors::text, colors::white);
    }
    draw_list(false);
    draw_list(true);
    draw(manual_ok_button());
    draw(manual_back_button());
}

// Handlers

void on_price_field(bool put) {
    const ShellState& sh = shell();
    const ListColumns& c = columns(put);
    const int row = (sh.mouse_y - row_click_origin) / row_height;
    if (row >= listed(put).count) return;

    FundRecord& f = fund();
    const ListedSeries& series = listed(put).rows[row];
    int16_t& whole = (put ? f.put_price_whole : f.call_price_whole)[series.strike][series.month];
    int16_t& fraction = (put ? f.put_price_fraction : f.call_price_fraction)[series.strike][series.month];
    if (sh.mouse_x <= c.fraction_x) step_option_whole(whole, fraction);
    else step_option_fraction(whole, fraction);

    draw_price_field(put, row);
    screen_save();
    platform::wait_ticks(2 * sh.click_delay);
}

}  // namespace

void manual_option_prices() {
    ShellState& sh = shell();

    clear_unheld_prices();
    list_held_options(false);
    list_held_options(true);
    screen_begin();
    draw_manual_screen();
    open_step_selector(StepKind::narrow, selector_x_m, selector_y_m, 1);
    screen_ready();

    for (;;) {
        screen_wait_click();
        if (clicked(manual_ok_button())) {
            press(manual_ok_button());
            sh.step_outcome = StepOutcome::go_on;
            break;
        }
        if (clicked(manual_back_button())) {
            press(manual_back_button());
            sh.step_outcome = StepOutcome::back;
            break;
        }
        if (step_selector_clicked(StepKind::narrow)) {
            pick_step(StepKind::narrow);
            screen_save();
        } else if (clicked(164, list_top, 261, list_bottom)) {
            on_price_field(false);
        } else if (clicked(424, list_top, 521, list_bottom)) {
            on_price_field(true);
        }
    }

    platform::set_pointer(platform::Pointer::hourglass);
    screen_end();
}
