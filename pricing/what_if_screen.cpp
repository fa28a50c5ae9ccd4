// The what-if panel and the two information panels: the actual values and
// the yield target figures of the shown trial.
#include "pricing/what_if_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "accounts/interest.h"
#include "fund/whole_numbers.h"
#include "evaluation/set_result.h"
#include "fund/fund_record.h"
#include "platform/platform.h"
#include "pricing/warrants.h"
#include "pricing/what_if_scenario.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "fund/expiry_calendar.h"
#include "ui/date_entry_screen.h"
#include "ui/price_texts.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

using namespace platform;

namespace {

// Texts of the main screen table.
constexpr int txt_call_opn = 31;        // "Traded-Call-OPN:"
constexpr int txt_put_opn = 32;         // "Traded-Put-OPN:"
constexpr int txt_shortening = 33;      // "OS-Restlaufzeitverkürzung Wochen:"
constexpr int txt_opn = 34;             // "OPN: "
constexpr int txt_life = 35;            // "RLZ: "
constexpr int txt_yield = 36;           // "Ren: "
constexpr int txt_years = 39;           // " Jahre"
constexpr int txt_ratio_yield = 40;     // "KURSVERHÄLTNIS:               RENDITE:"
constexpr int txt_real_values = 41;     // "Hier werden immer die wirklichen, gemessenen Werte angezeigt und keine"
constexpr int txt_title = 42;           // "< WAS-WÄRE-WENN EINSTELLUNGEN >"
constexpr int txt_target_first = 43;    // "Ziel-Laufzeit Wochen:" .. "Marktzins in Prozent:" (55)
constexpr int txt_apply = 60;           // "OK, Rechnen"
constexpr int txt_restore = 61;         // "Orginalwerte restaurieren"
constexpr int txt_opn_label = 62;       // "           OPN"
constexpr int txt_ratio_label = 63;     // "KURSVERHÄLTNIS"
constexpr int txt_shortening_1 = 64;    // "RESTLAUFZEITVERKÜRZUNG ALLER"
constexpr int txt_shortening_2 = 65;    // "OPTIONSSCHEINE UM WOCHEN:"
constexpr int txt_rate_label = 66;      // "      GEÄNDERTER  MARKTZINS:"
constexpr int txt_iso_label = 67;       // "            ISO-KURVEN  ANZEIGE:"
constexpr int txt_target_label = 68;    // "            SOLLPROFIT-ZEITZIEL:"
constexpr int txt_weeks_years = 69;     // "         WOCHEN        =        JAHRE"
// Texts of the message table.
constexpr int txt_expiry = 2;           // "Ablauf:"
// Texts of the settings table.
constexpr int txt_net = 22;             // " Netto "
constexpr int txt_gross = 23;           // "Brutto"

// ---------------------------------------------------------------------------
// What-if panel layout

constexpr Rect panel_box{20, 20, 617, 420};
// The white behind the actual values starts where their texts do, at (25, 26),
// less a blank pixel; the title starts on the grey area, not a pixel before.
constexpr Rect actual_area{24, 24, 340, 412};
constexpr Rect settings_area{348, 28, 609, 412};
constexpr int title_x = 348, title_y = 43;

// A field's text stands 3 pixels below its top.
constexpr int text_drop = 3;

// The left column: one OPN field per warrant slot, one ratio field per reference value.
struct LeftField {
    int slot;     // the warrant (OPN) or the reference value (ratio)
    bool ratio;
    int top;
};
constexpr int left_x0 = 350, left_split = 387, left_x1 = 425;
constexpr std::array<LeftField, 7> left_fields{{{2, false, 103},
                                                {3, false, 153},
                                                {4, false, 203},
                                                {ref1_slot, true, 245},
                                                {6, false, 280},
                                                {ref2_slot, true, 320},
                                                {8, false, 360}}};
constexpr int field_height = 20;
constexpr int opn_x = 363, ratio_x = 352;
constexpr std::array<int, 5> opn_label_y{91, 141, 191, 268, 348};
constexpr std::array<int, 2> ratio_label_y{233, 308};

// The right column: its fields (what_if_screen.h) step coarsely left of the split.
constexpr int right_split = 520;
constexpr int value_x = 484;
constexpr int gross_text_x = 458, net_text_x = 538;
constexpr int target_weeks_x = 447, target_years_x = 527;
constexpr int label_x = 440;
constexpr int shortening_1_y = 80, shortening_2_y = 91, rate_label_y = 141, iso_label_y = 191;
constexpr int target_label_y = 233, weeks_years_y = 266;


// Steps per click.
constexpr int32_t rate_coarse = 10, rate_fine = 1;
constexpr double ratio_coarse = 1.0, ratio_fine = 0.01;
constexpr double weeks_per_year = 52.0;

Button apply_button() { return Button{what_if_apply_rect, texts().main_screen[txt_apply]}; }
Button restore_button() { return Button{what_if_restore_rect, texts().main_screen[txt_restore]}; }

Rect field_rect(const LeftField& field) {
    return Rect{left_x0, field.top, left_x1, field.top + field_height};
}

bool slot_in_use(int slot) { return fund().slot_active[slot] > 0; }

// A price ratio held to the two decimals the panel shows.
double rounded_ratio(double ratio) { return std::round(ratio * 100.0) / 100.0; }

void field_text(int x, int y, std::string_view text) {
    select_font(shell().font_normal);
    draw_text_colored(x, y, text, colors::text, colors::white);
}

void draw_white(const Rect& r) { draw_text_field(r.left, r.top, r.right, r.bottom, 1); }

// draw

void show_left_field(const LeftField& field) {
    const Rect r = field_rect(field);
    draw_white(r);
    if (!slot_in_use(field.slot)) return;
    const WarrantState& w = warrant_state();
    if (field.ratio)
        field_text(ratio_x, r.top + text_drop,
                   format_number_fitted(price_ratio_of(w.price_factor[field.slot]), 7, 2) + " %");
    else
        field_text(opn_x, r.top + text_drop, format_number_fitted(w.warrant_opn[field.slot], 4, 0));
}

// One of the two iso-curve choices: the chosen one white on black.
void draw_iso_box(const Rect& box, int text_x, std::string_view text, bool chosen) {
    const Color paper = chosen ? colors::black : colors::white;
    const Color ink = chosen ? colors::white : colors::black;
    set_pen(colors::black);
    set_brush_solid(paper);
    draw_rect(box.left, box.top, box.right, box.bottom);
    set_brush_hollow();
    draw_text_colored(text_x, box.top + text_drop, text, ink, paper);
}

void show_iso_choice() {
    const TextTables& t = texts();
    const bool gross = fund().iso_curve_display != 0;
    select_font(shell().font_normal);
    draw_iso_box(what_if_gross_box, gross_text_x, t.settings[txt_gross], gross);
    draw_iso_box(what_if_net_box, net_text_x, t.settings[txt_net], !gross);
}

void show_what_if_values() {
    const FundRecord& f = fund();
    for (const LeftField& field : left_fields) show_left_field(field);
    draw_white(what_if_shortening_field);
    field_text(value_x, what_if_shortening_field.top + text_drop, format_number_fitted(f.expiry_shortening, 4, 0));
    draw_white(what_if_rate_field);
    field_text(value_x, what_if_rate_field.top + text_drop, format_number_fitted(f.market_rate / 10.0, 5, 1));
    show_iso_choice();
    draw_white(what_if_target_field);
    field_text(target_weeks_x, what_if_target_field.top + text_drop, format_number_fitted(f.time_target, 4, 0));
    field_text(target_years_x, what_if_target_field.top + text_drop,
               format_number_fitted(f.time_target / weeks_per_year, 5, 2));
}

void draw_what_if_panel() {
    const TextTables& t = texts();
    cover_rect(panel_box.left, panel_box.top, panel_box.right, panel_box.bottom);
    set_pen(colors::black);
    set_brush_solid(colors::navy);
    draw_rect(panel_box.left, panel_box.top, panel_box.right, panel_box.bottom);
    set_brush_hollow();
    fill_rect(actual_area.left, actual_area.top, actual_area.right, actual_area.bottom, colors::white);
    actual_values_panel();
    fill_rect(settings_area.left, settings_area.top, settings_area.right, settings_area.bottom, colors::face);

    select_font(shell().font_normal);
    draw_text_colored(title_x, title_y, t.main_screen[txt_title], colors::red, colors::face);
    select_font(shell().font_small);
    for (int y : opn_label_y) draw_text_colored(left_x0, y, t.main_screen[txt_opn_label], colors::black, colors::face);
    for (int y : ratio_label_y)
        draw_text_colored(left_x0, y, t.main_screen[txt_ratio_label], colors::black, colors::face);
    const std::array<std::pair<int, int>, 6> right_labels{{{txt_shortening_1, shortening_1_y},
                                                           {txt_shortening_2, shortening_2_y},
                                                           {txt_rate_label, rate_label_y},
                                                           {txt_iso_label, iso_label_y},
                                                           {txt_target_label, target_label_y},
                                                           {txt_weeks_years, weeks_years_y}}};
    for (const auto& [entry, y] : right_labels)
        draw_text_colored(label_x, y, t.main_screen[entry], colors::black, colors::face);
    draw(apply_button());
    draw(restore_button());
    show_what_if_values();
}

// Handlers, one per click region. Each returns true when it changed a value.

bool on_left_field(const LeftField& field) {
    if (!clicked(field_rect(field)) || !slot_in_use(field.slot)) return false;
    const int direction = shell().step_direction;
    WarrantState& w = warrant_state();
    if (!field.ratio) {
        w.warrant_opn[field.slot] = stepped(w.warrant_opn[field.slot], direction, 0, what_if_max_opn);
        return true;
    }
    const double step = shell().mouse_x < left_split ? ratio_coarse : ratio_fine;
    const double ratio = rounded_ratio(stepped(rounded_ratio(price_ratio_of(w.price_factor[field.slot])), direction * step,
                                               what_if_min_ratio, what_if_max_ratio));
    if (ratio > 0.0) w.price_factor[field.slot] = 100.0 / ratio;
    return true;
}

bool on_right_field() {
    FundRecord& f = fund();
    const ShellState& sh = shell();
    const int direction = sh.step_direction;
    if (clicked(what_if_shortening_field)) {
        f.expiry_shortening = stepped(f.expiry_shortening, direction, 0, what_if_max_weeks);
    } else if (clicked(what_if_rate_field)) {
        const int32_t step = sh.mouse_x < right_split ? rate_coarse : rate_fine;
        f.market_rate = stepped(f.market_rate, direction * step, what_if_min_rate, what_if_max_rate);
    } else if (clicked(what_if_gross_box)) {
        f.iso_curve_display = 1;
    } else if (clicked(what_if_net_box)) {
        f.iso_curve_display = 0;
    } else if (clicked(what_if_target_field)) {
        f.time_target = stepped(f.time_target, direction, 0, what_if_max_weeks);
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Actual values panel

constexpr int actual_x = 25, actual_second_x = 200;
constexpr int date_y = 26, opn_y = 43, shortening_y = 60, first_block_y = 77;
constexpr int actual_line = 15;
constexpr int footer_1_y = 382, footer_2_y = 393;
// The right edge of what the panel may write on: inside the frame of "Info 1".
constexpr int actual_right = 340;
// Columns inside a block.
constexpr int block_second_x = 190;

void actual_text(int x, int y, std::string_view text) {
    draw_text_colored(x, y, text, colors::text, colors::white);
}

std::string percent_2(double fraction) { return format_number_fitted(fraction * 100.0, 7, 2); }

std::string date_of(int day, int month, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day % 100, month % 100, year % 10000);
    return text;
}

// A slot's name and price, the name cut so that the line ends by column
// `right`; the price stays whole.
std::string name_and_price(int slot, int right) {
    const FundRecord& f = fund();
    return text_with_fitted_name("", f.security_name[slot], format_number_fitted(f.slot_price[slot], 8, 1),
                                 right - actual_x + 1);
}

// A warrant in three lines: name and price, OPN; life and yield; expiry,
// strike and ratio.
int draw_warrant_lines(int slot, int y) {
    const FundRecord& f = fund();
    const WarrantState& w = warrant_state();
    const TextTables& t = texts();
    actual_text(actual_x, y, name_and_price(slot, block_second_x - 1));
    actual_text(block_second_x, y, t.main_screen[txt_opn] + format_number_fitted(w.warrant_opn[slot], 4, 0));
    y += actual_line;
    actual_text(actual_x, y,
                t.main_screen[txt_life] + format_number_fitted(w.time_to_expiry[slot], 5, 2) +
                    t.main_screen[txt_years]);
    actual_text(block_second_x, y, t.main_screen[txt_yield] + percent_2(w.annual_yield[slot]));
    y += actual_line;
    // Expiry, strike and ratio in one line (a label for strike and ratio
    // would run a four-digit strike past the panel).
    const std::string expiry =
        t.message[txt_expiry] + " " +
        date_of(f.warrant_expiry_day[slot], f.warrant_expiry_month[slot], f.warrant_expiry_year[slot]) + "  ";
    const std::string terms = std::string(without_leading_blanks(format_number_fitted(f.warrant_strike[slot], 6, 1))) +
                              " / " + std::string(without_leading_blanks(format_number_fitted(f.warrant_ratio[slot], 7, 2)));
    actual_text(actual_x, y, expiry + terms);
    return y + actual_line;
}

// A reference value in two lines: name and price; its ratio and dividend yield.
int draw_reference_lines(int slot, int y) {
    const WarrantState& w = warrant_state();
    const std::string& label = texts().main_screen[txt_ratio_yield];
    actual_text(actual_x, y, name_and_price(slot, actual_area.right));
    y += actual_line;
    actual_text(actual_x, y, label);
    // The ratio stands in the blanks after "KURSVERHÄLTNIS:", the yield after "RENDITE:".
    const size_t gap = label.find(':') + 1;
    const int ratio_x = actual_x + text_width(label.substr(0, gap));
    actual_text(ratio_x, y, format_number_fitted(price_ratio_of(w.price_factor[slot]), 7, 2));
    actual_text(actual_x + text_width(label), y, percent_2(w.annual_yield[slot]));
    return y + actual_line;
}

void draw_actual_values() {
    const FundRecord& f = fund();
    const WarrantState& w = warrant_state();
    const TextTables& t = texts();
    select_font(shell().font_normal);
    const CurrentDate& d = current_date();
    actual_text(actual_x, date_y, date_of(d.day, d.month, d.year));
    actual_text(actual_second_x, date_y, t.main_screen[txt_yield] + percent_2(w.annual_yield[1]));
    actual_text(actual_x, opn_y, t.main_screen[txt_call_opn] + format_number_fitted(f.call_opn, 4, 0));
    actual_text(actual_second_x, opn_y, t.main_screen[txt_put_opn] + format_number_fitted(f.put_opn, 4, 0));
    actual_text(actual_x, shortening_y,
                t.main_screen[txt_shortening] + format_number_fitted(f.expiry_shortening, 4, 0));
    int y = first_block_y;
    for (int slot = 2; slot <= last_slot; ++slot) {
        if (!slot_in_use(slot)) continue;
        y = slot == ref1_slot || slot == ref2_slot ? draw_reference_lines(slot, y) : draw_warrant_lines(slot, y);
    }
    // The note's first line is wider than the panel in the small font; it
    // takes the smallest font then, so that none of it runs off the panel.
    select_font(shell().font_small);
    if (actual_x + text_width(t.main_screen[txt_real_values]) > actual_right) select_font(shell().font_smallest);
    draw_text_colored(actual_x, footer_1_y, t.main_screen[txt_real_values], colors::red, colors::white);
    select_font(shell().font_small);
    draw_text_colored(actual_x, footer_2_y, t.main_screen[txt_title], colors::red, colors::white);
}

// ---------------------------------------------------------------------------
// Target panel

constexpr int target_x = 25, target_value_right = 255, target_first_y = 208, target_line = 15;
constexpr int target_lines = target_panel_lines;
constexpr int money_width = 10;

std::string money(int64_t stored) {
    return format_amount(clamped_int32(stored / std::max<int16_t>(1, fund().amount_factor)), money_width);
}

}  // namespace

std::array<std::string, target_panel_lines> target_panel_values(int set) {
    const FundRecord& f = fund();
    const SetResult& s = set_result(std::clamp(set, 0, set_count - 1));
    const FundFigures& g = s.figures;
    const int target_rate = f.surplus_yield + f.yield_rate;
    const int64_t additional = yearly_rest_to_earn(g.annual_target_yield, g.annual_debit_interest,
                                                   g.annual_credit_interest, g.annual_dividends,
                                                   f.include_dividends != 0);
    return {format_number_fitted(g.horizon, money_width, 1),
            money(g.total_exposure),
            money(g.securities_value),
            money(s.trial_cash),
            money(g.annual_debit_interest),
            money(g.annual_credit_interest),
            money(g.annual_dividends),
            money(g.present_value),
            format_number_fitted(target_rate / 10.0, money_width, 1),
            money(g.annual_target_yield),
            money(additional),
            money(g.weekly_target),
            format_number_fitted(f.market_rate / 10.0, money_width, 1)};
}

void what_if_panel() {
    set_pointer(Pointer::hourglass);
    const Picture under = grab(0, 0, area_width - 1, area_height - 1);
    open_what_if_scenario();
    draw_what_if_panel();
    screen_ready();

    for (;;) {
        screen_wait_click();
        if (clicked(what_if_apply_rect)) {
            press(apply_button());
            break;
        }
        if (clicked(what_if_restore_rect)) {
            press(restore_button());
            restore_what_if_base();
            draw(restore_button());
            show_what_if_values();
            screen_save();
            continue;
        }
        bool changed = false;
        for (const LeftField& field : left_fields) changed = on_left_field(field) || changed;
        changed = on_right_field() || changed;
        if (!changed) continue;
        show_what_if_values();
        screen_save();
        wait_ticks(shell().click_delay);
    }

    set_pointer(Pointer::hourglass);
    apply_what_if();
    put_picture(under, 0, 0);
    release_pointer();
    screen_end();
    set_pointer(Pointer::arrow);
}

void actual_values_panel() {
    const RealWhatIfInputs real;
    draw_actual_values();
}

void target_panel() {
    const TextTables& t = texts();
    const std::array<std::string, target_lines> values = target_panel_values(run_state().edited_trial);
    select_font(shell().font_normal);
    for (int i = 0; i < target_lines; ++i) {
        const int y = target_first_y + target_line * i;
        draw_text_colored(target_x, y, t.main_screen[size_t(txt_target_first + i)], colors::text, colors::white);
        // Amounts and the figures with a decimal end on one right edge.
        const std::string& value = values[size_t(i)];
        draw_text_colored(target_value_right - text_width(value), y, value, colors::black, colors::white);
    }
}
