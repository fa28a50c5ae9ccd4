// Market and lead-value screen, exercise style, contract size, fund number,
// and the share name through the security name entry.
#include "fund/market_selection_screen.h"

#include <string>

#include "fund/fund_record.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/name_entry_screen.h"
#include "ui/screen_background.h"
#include "ui/value_boxes.h"
#include "ui/steppers.h"

namespace {

// Market texts, by entry number.
constexpr int market_heading = 0;         // "Bitte Ländermodus und Leitwert (Index oder Aktie) wählen:"
constexpr int market_first_index = 1;     // 1..6: the index entries, rows top to bottom
constexpr int market_first_share = 7;     // 7..12: the share entries
constexpr int market_restart = 13;        // "Irrtum, Neustart !"
constexpr int style_heading = 14;         // "Bitte Ausübungsmodus der Optionen anklicken:"
constexpr int style_american_line = 15;   // what an American option is
constexpr int style_european_line = 16;   // what a European option is
constexpr int style_usual_before = 17;    // "Die übliche Einstellung für  ", then the market label
constexpr int style_usual_after = 18;     // "  ist hier voreingestellt."
constexpr int style_american = 19;        // "Amerikanischer Typ"
constexpr int style_european = 20;        // "Europäischer Typ"
constexpr int number_line_1 = 21;         // fund number: what it is for, two lines
constexpr int number_line_2 = 22;
constexpr int number_none = 23;           // "Keine Nummer"
constexpr int size_line_1 = 25;           // contract size: what to set, three lines
constexpr int size_line_2 = 26;
constexpr int size_line_3 = 27;

const std::string& market_text(int entry) { return texts().market[entry]; }
const std::string& ok_label() { return texts().date[date_ok_button]; }

// The "OK und weiter" buttons of the exercise style, fund number and
// contract size screens.
Button style_ok() { return {style_ok_rect, ok_label()}; }
Button size_ok() { return {contract_size_ok_rect, ok_label()}; }
Button number_ok() { return {fund_number_ok_rect, ok_label()}; }

// draw helpers shared by the screens of this file

// The contract size and fund number screens: a panel with an inner panel
// that holds the value field and the plus and minus boxes under it.
constexpr int field_left = 260, field_top = 110, field_right = 390, field_bottom = 130;

void draw_value_panel(int text_box_bottom) {
    draw_screen_background();
    draw(Button{{50, 10, 590, 200}, ""});
    draw(Button{{250, 100, 400, 180}, ""});
    draw_text_field(60, 20, 580, text_box_bottom, 2);
    draw_plus_box(value_plus_rect.left, value_plus_rect.top);
    draw_minus_box(value_minus_rect.left, value_minus_rect.top);
}

// The value field, black with the value in yellow at x.
void draw_value_field(int x, std::string_view text) {
    platform::fill_rect(field_left, field_top, field_right, field_bottom, colors::black);
    platform::select_font(shell().font_normal);
    draw_text_colored(x, 112, text, colors::yellow, colors::black);
}

// +1 for a click on the plus box, -1 on the minus box, 0 elsewhere; the
// mouse button does not matter.
int sign_box_clicked() {
    if (clicked(value_plus_rect)) return 1;
    if (clicked(value_minus_rect)) return -1;
    return 0;
}

// ---------------------------------------------------------------------------
// Market screen: index entries in the left column, share entries in the
// right one, six rows, one market per row.


// The entry of a market's row, in the index or the share column.
Button market_entry(int row, bool share) {
    return {market_entry_rect(row, share),
            market_text((share ? market_first_share : market_first_index) + row)};
}
Button restart_button() { return {market_restart_rect, market_text(market_restart)}; }

void draw_market_screen() {
    draw_screen_background();
    draw(Button{{50, 10, 590, 290}, ""});
    draw_text_field(60, 20, 580, 50, 2);
    draw_field_line(70, 28, market_text(market_heading));
    for (int row = 0; row < market_count; ++row) {
        draw(market_entry(row, false));
        draw(market_entry(row, true));
    }
    draw(restart_button());
}

// The row of a click inside one of the entry bands, or -1.
int market_row_clicked() {
    const int y = shell().mouse_y;
    for (int row = 0; row < market_count; ++row)
        if (market_entry_rect(row, false).top < y && y < market_entry_rect(row, false).bottom) return row;
    return -1;
}

// Handlers, one per click region. Each returns true when the screen ends.

bool on_restart() {
    press(restart_button());
    shell().start_mode = StartMode::restart;
    return true;
}

bool on_market_entry(int row) {
    FundRecord& f = fund();
    const bool share = f.lead_is_share != 0;
    const Button entry = market_entry(row, share);
    press(entry);
    f.market_code = market_by_row[row];
    f.market_label = std::string(entry.label);
    return true;
}

bool on_market_click() {
    FundRecord& f = fund();
    const int x = shell().mouse_x;
    // The column decides the kind before the row is looked at.
    const bool in_index_column = market_index_left < x && x < market_index_right;
    const bool in_share_column = market_share_left < x && x < market_share_right;
    if (in_index_column) f.lead_is_share = 0;
    if (in_share_column) f.lead_is_share = 1;
    if (clicked(restart_button())) return on_restart();
    const int row = market_row_clicked();
    if (row < 0 || !(in_index_column || in_share_column)) return false;
    return on_market_entry(row);
}

// The market screen; sets the market code, the kind and the market label,
// or the start mode restart.
void run_market_screen() {
    screen_begin();
    draw_market_screen();
    screen_ready();
    for (;;) {
        screen_wait_click();
        if (on_market_click()) break;
    }
    screen_end();
}

// ---------------------------------------------------------------------------
// Exercise style screen


// One choice box; the chosen one is black inside its frame with a yellow text.
void draw_style_choice(const Rect& box, int text_x, std::string_view text, bool chosen) {
    const auto [left, top, right, bottom] = box;
    draw_text_field(left, top, right, bottom, 1);
    if (chosen) platform::fill_rect(left + 1, top + 1, right - 1, bottom - 1, colors::black);
    platform::select_font(shell().font_normal);
    if (chosen) draw_text_colored(text_x, top + 2, text, colors::yellow, colors::black);
    else draw_text_colored(text_x, top + 2, text, colors::black, colors::white);
}

void draw_style_choices() {
    const bool american = fund().exercise_style == ExerciseStyle::american;
    draw_style_choice(style_american_rect, 260, market_text(style_american), american);
    draw_style_choice(style_european_rect, 265, market_text(style_european), !american);
}

void draw_style_screen() {
    draw_screen_background();
    draw(Button{{50, 10, 590, 250}, ""});
    draw(Button{{210, 150, 440, 220}, ""});
    draw_text_field(60, 20, 580, 100, 2);
    draw_field_line(70, 25, market_text(style_heading));
    draw_field_line(70, 45, market_text(style_american_line));
    draw_field_line(70, 62, market_text(style_european_line));
    draw_field_line(70, 79, market_text(style_usual_before) + fund().market_label + market_text(style_usual_after));
    draw(style_ok());
    draw_style_choices();
}

void on_style_choice(ExerciseStyle style) {
    if (fund().exercise_style == style) return;
    fund().exercise_style = style;
    draw_style_choices();
    screen_save();
}

}  // namespace

void choose_exercise_style() {
    screen_begin();
    draw_style_screen();
    screen_ready();
    for (;;) {
        screen_wait_click();
        if (clicked(style_american_rect)) {
            on_style_choice(ExerciseStyle::american);
        } else if (clicked(style_european_rect)) {
            on_style_choice(ExerciseStyle::european);
        } else if (clicked(style_ok())) {
            press(style_ok());
            break;
        }
    }
    screen_end();
}

// ---------------------------------------------------------------------------
// Contract size screen

namespace {

void show_contract_size() {
    draw_value_field(300, format_number(fund().contract_size, 6, 0));
}

void draw_contract_size_screen() {
    draw_value_panel(77);
    draw(size_ok());
    draw_field_line(80, 24, market_text(size_line_1));
    draw_field_line(80, 40, market_text(size_line_2));
    draw_field_line(80, 56, market_text(size_line_3));
    show_contract_size();
}

void on_contract_size_step(int direction) {
    FundRecord& f = fund();
    f.contract_size = stepped_contract_size(f.contract_size, direction, f.market_code);
    show_contract_size();
    screen_save();
    platform::wait_ticks(shell().click_delay);
}

}  // namespace

void set_contract_size() {
    screen_begin();
    draw_contract_size_screen();
    screen_ready();
    for (;;) {
        screen_wait_click();
        if (const int direction = sign_box_clicked()) {
            on_contract_size_step(direction);
        } else if (clicked(size_ok())) {
            press(size_ok());
            market().contract_size_factor = fund().contract_size / 10.0;
            break;
        }
    }
    screen_end();
}

// ---------------------------------------------------------------------------
// Fund number screen

namespace {

void show_fund_number(int number) {
    if (number == no_fund_number) {
        draw_value_field(275, market_text(number_none));
        return;
    }
    const char digit[2] = {static_cast<char>('0' + number), '\0'};
    draw_value_field(318, digit);
}

void draw_fund_number_screen(int number) {
    draw_value_panel(70);
    draw_field_line(80, 30, market_text(number_line_1));
    draw_field_line(80, 46, market_text(number_line_2));
    draw(number_ok());
    show_fund_number(number);
}

void on_fund_number_step(int& number, int direction) {
    number = stepped_fund_number(number, direction);
    show_fund_number(number);
    screen_save();
    platform::wait_ticks(shell().click_delay);
}

}  // namespace

void choose_fund_number() {
    int number = no_fund_number;
    screen_begin();
    draw_fund_number_screen(number);
    screen_ready();
    for (;;) {
        screen_wait_click();
        if (const int direction = sign_box_clicked()) {
            on_fund_number_step(number, direction);
        } else if (clicked(number_ok())) {
            press(number_ok());
            apply_fund_number(number);
            break;
        }
    }
    screen_end();
}

// ---------------------------------------------------------------------------

namespace {

// Share funds are named by the user, with at most 8 characters.
void enter_share_name() {
    name_entry() = NameEntry{"", 8};
    enter_name();
    apply_share_name(name_entry().entered_name);
    name_entry().entered_name.clear();
}

}  // namespace

void select_market() {
    run_market_screen();
    if (shell().start_mode == StartMode::restart) return;

    build_market_tables(shell().start_mode == StartMode::new_fund);
    choose_exercise_style();
    set_contract_size();
    if (fund().lead_is_share) enter_share_name();
    else choose_fund_number();
    platform::set_pointer(platform::Pointer::arrow);
}
