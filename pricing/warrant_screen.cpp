// Warrant screen: one row of value boxes per warrant slot under its group
// title, the step selector and "OK und weiter".
#include "pricing/warrant_screen.h"

#include <array>
#include <cmath>
#include <string>

#include "fund/fund_record.h"
#include "platform/platform.h"
#include "pricing/daily_prices_screen.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"

namespace {

// Warrant texts, by entry number.
constexpr int warrant_hint_first = 0;   // "Bitte vollständige Optionsschein-Daten ..."
constexpr int warrant_hint_second = 1;  // "einstellen: Mausklick links - Wert steigt, ..."
constexpr int warrant_lead_title = 2;   // "Optionsscheine auf Leitwert: "
constexpr int warrant_ref1_title = 3;   // "Optionsschein auf Ref1  : "
constexpr int warrant_ref2_title = 4;   // "Optionsschein auf Ref2  : "
constexpr int warrant_heading = 5;      // "Ablauf:  Tag  Monat  Jahr  Bezugskurs  Stück je Option  Call/Put"

constexpr std::array<std::string_view, last_warrant_kind + 1> kind_texts{
    "               ", "Put amer ", "Call a/e   ", "Put euro "};

// One row per warrant slot: its boxes span top..bottom, its clicks top..band_bottom
// (slot 6's band reaches down to the Ref2 title).
struct WarrantRow {
    int slot;
    int top, bottom, band_bottom;
};
constexpr std::array<WarrantRow, 5> warrant_rows{{
    {2, 132, 158, 158}, {3, 162, 188, 188}, {4, 192, 218, 218}, {6, 252, 278, 288}, {8, 312, 338, 338},
}};
constexpr int text_offset = 6;  // value texts sit 6 pixels below the box top

// The boxes and where each value is written.
constexpr int date_left = 90, month_left = 124, month_right = 165, date_right = 210;
constexpr int strike_left = 258, strike_right = 320;
constexpr int ratio_left = 350, ratio_right = 430;
constexpr int kind_left = 460, kind_right = 530;
constexpr int label_x = 15, day_x = 97, month_x = 132, year_x = 172, strike_x = 264, ratio_x = 358, kind_x = 464;

// Click columns of a row, left to right; a click exactly on a border does nothing.
struct FieldColumn {
    WarrantField field;
    int left, right;
};
constexpr std::array<FieldColumn, 9> field_columns{{
    {WarrantField::day, 90, 124},
    {WarrantField::month, 124, 165},
    {WarrantField::year, 165, 210},
    {WarrantField::strike, 258, 299},
    {WarrantField::strike_tenth, 299, 320},
    {WarrantField::ratio, 355, 390},
    {WarrantField::ratio_tenth, 390, 400},
    {WarrantField::ratio_hundredth, 400, 430},
    {WarrantField::kind, 460, 530},
}};

// Group titles: a title text, the underlying's slot and where it stands.
struct GroupTitle {
    int title;
    int slot;  // 0: the lead value
    int y;
};
constexpr std::array<GroupTitle, 3> group_titles{{
    {warrant_lead_title, 0, 92}, {warrant_ref1_title, ref1_slot, 232}, {warrant_ref2_title, ref2_slot, 292},
}};
constexpr int title_x = 20, heading_y = 112;
constexpr int panel_text_right = 536;  // last column inside the panel's face

// "OK und weiter", and the raised panel the screen stands on.
Button ok_button() { return {{390, 400, 540, 425}, texts().date[date_ok_button]}; }
constexpr Button panel{{5, 5, 540, 345}, ""};
constexpr int selector_x = 550, selector_y = 100;

// Strike and ratio are kept in hundredths, so that tenth and hundredth steps
// add up without drift (ten clicks of 0.1 make exactly 1).
double to_hundredths(double value) { return std::round(value * 100.0) / 100.0; }

// draw

void draw_white_boxes(const WarrantRow& row) {
    draw_white_box(date_left, row.top, date_right, row.bottom);
    draw_white_box(month_left, row.top, month_right, row.bottom);
    draw_white_box(strike_left, row.top, strike_right, row.bottom);
    draw_white_box(ratio_left, row.top, ratio_right, row.bottom);
    draw_white_box(kind_left, row.top, kind_right, row.bottom);
}

void show_row(const WarrantRow& row) {
    const FundRecord& f = fund();
    const int s = row.slot;
    const int y = row.top + text_offset;
    const int month = f.warrant_expiry_month[s];
    platform::select_font(shell().font_normal);
    draw_text_colored(day_x, y, format_number(f.warrant_expiry_day[s], 2, 0), colors::text, colors::white);
    draw_text_colored(month_x, y, f.month_text[month >= 1 && month <= 12 ? month : 0], colors::text, colors::white);
    draw_text_colored(year_x, y, format_number(f.warrant_expiry_year[s], 4, 0), colors::text, colors::white);
    draw_text_colored(strike_x, y, format_number(f.warrant_strike[s], 6, 1), colors::text, colors::white);
    draw_text_colored(ratio_x, y, format_number(f.warrant_ratio[s], 7, 2), colors::text, colors::white);
    draw_text_colored(kind_x, y, warrant_kind_text(f.warrant_kind[s]), colors::text, colors::white);
}

void draw_warrant_screen() {
    const TextTables& t = texts();
    const FundRecord& f = fund();
    const DayPrices& d = day_prices();
    draw_screen_background();
    draw(panel);
    draw_white_box(15, 15, 530, 52);

    keep_price_texts();  // the lead value's name and the price texts
    platform::select_font(shell().font_normal);
    draw_text_colored(20, 18, t.warrant[warrant_hint_first], colors::text, colors::white);
    draw_text_colored(20, 34, t.warrant[warrant_hint_second], colors::text, colors::white);
    for (const GroupTitle& g : group_titles) {
        const std::string& name = g.slot == 0 ? d.lead_display_name : f.security_name[g.slot];
        // A long name gives way; the title and the price stay whole.
        draw_text_colored(title_x, g.y,
                          text_with_fitted_name(t.warrant[g.title], name, " : " + d.price_text[g.slot],
                                                panel_text_right - title_x + 1),
                          colors::text, colors::face);
    }
    draw_text_colored(title_x, heading_y, t.warrant[warrant_heading], colors::text, colors::face);

    for (const WarrantRow& row : warrant_rows) {
        draw_white_boxes(row);
        draw_text_clipped(label_x, row.top + text_offset, f.security_name[row.slot], date_left - 3, colors::text,
                          colors::face);
        show_row(row);
    }

    draw(ok_button());
    open_step_selector(StepKind::narrow, selector_x, selector_y, 1);
}

// Handlers, one per click region.

void on_row(const WarrantRow& row) {
    for (const FieldColumn& column : field_columns)
        if (column.left < shell().mouse_x && shell().mouse_x < column.right) step_warrant_field(row.slot, column.field);
    show_row(row);
}

void on_ok() {
    press(ok_button());
    mark_complete_warrants();
}

}  // namespace

std::string_view warrant_kind_text(WarrantKind kind) {
    const auto code = static_cast<uint8_t>(kind);
    return code <= last_warrant_kind ? kind_texts[code] : kind_texts[0];
}

void step_warrant_field(int slot, WarrantField field) {
    FundRecord& f = fund();
    const int direction = shell().step_direction;
    switch (field) {
    case WarrantField::day:
        f.warrant_expiry_day[slot] = stepped_round(f.warrant_expiry_day[slot], direction, 1, 31);
        break;
    case WarrantField::month:
        f.warrant_expiry_month[slot] = stepped_round(f.warrant_expiry_month[slot], direction, 1, 12);
        break;
    case WarrantField::year:
        f.warrant_expiry_year[slot] =
            stepped(f.warrant_expiry_year[slot], direction, first_warrant_year, last_warrant_year);
        break;
    case WarrantField::strike:
        f.warrant_strike[slot] = to_hundredths(step_field(f.warrant_strike[slot], 0.0, max_warrant_strike));
        break;
    case WarrantField::strike_tenth:
        f.warrant_strike[slot] = to_hundredths(step_decimal(f.warrant_strike[slot], 0.1, 0.0, max_warrant_strike));
        break;
    case WarrantField::ratio:
        f.warrant_ratio[slot] = to_hundredths(step_field(f.warrant_ratio[slot], 0.0, max_warrant_ratio));
        break;
    case WarrantField::ratio_tenth:
        f.warrant_ratio[slot] = to_hundredths(step_decimal(f.warrant_ratio[slot], 0.1, 0.0, max_warrant_ratio));
        break;
    case WarrantField::ratio_hundredth:
        f.warrant_ratio[slot] = to_hundredths(step_decimal(f.warrant_ratio[slot], 0.01, 0.0, max_warrant_ratio));
        break;
    case WarrantField::kind:
        f.warrant_kind[slot] = static_cast<WarrantKind>(
            stepped_round(static_cast<int>(f.warrant_kind[slot]), direction, 0, last_warrant_kind));
        break;
    }
}

void warrant_screen() {
    screen_begin();
    draw_warrant_screen();
    screen_ready();

    for (;;) {
        screen_wait_click();
        if (clicked(ok_button())) {
            on_ok();
            break;
        }
        if (step_selector_clicked(StepKind::narrow)) {
            pick_step(StepKind::narrow);
            screen_save();
            continue;
        }
        for (const WarrantRow& row : warrant_rows)
            if (row.top < shell().mouse_y && shell().mouse_y < row.band_bottom) on_row(row);
        screen_save();  // a redraw request shows the values as they are now
        platform::wait_ticks(2 * shell().click_delay);
    }

    platform::set_pointer(platform::Pointer::hourglass);
    screen_end();
}
