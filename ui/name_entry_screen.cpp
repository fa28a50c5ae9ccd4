// Security name entry screen: letter bar, name field, "Namen löschen" and "OK".
#include "ui/name_entry_screen.h"

#include <cstdio>

#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"

NameEntry& name_entry() {
    static NameEntry entry;
    return entry;
}

namespace {

// The letter bar: cells 21 pixels wide from x 47; letters in the upper row,
// digits and "_" in the lower row.
constexpr int bar_left = 47;
constexpr int cell_width = 21;
constexpr int letter_top = 200, letter_bottom = 222, letter_right = 594;
constexpr int digit_top = 222, digit_bottom = 244, digit_right = 278;
constexpr int underscore_left = 257;  // "_" for clicks right of this

// The button row: "Namen löschen" and "OK"; a click a pixel around either
// still counts (name_entry_clear_rect, name_entry_ok_rect).
Button clear_button() { return {{20, 360, 150, 385}, texts().name_entry[name_clear_button]}; }
Button ok_button() { return {{490, 360, 620, 385}, texts().name_entry[name_ok_button]}; }

constexpr const char* too_short_button = "  OK  ";

// The column of a click on the bar, by the cell's right limit 67 + 21k: 0 for
// x up to 67, k for 67 + 21(k - 1) < x <= 67 + 21k.
int bar_column(int x) { return x <= 67 ? 0 : (x - 68) / cell_width + 1; }

}  // namespace

char name_char_at(int x, int y, bool name_empty) {
    if (letter_top < y && y < letter_bottom && bar_left < x && x < letter_right) {
        const int k = bar_column(x);
        return k <= 25 ? static_cast<char>('A' + k) : '\0';
    }
    if (digit_top < y && y < digit_bottom && bar_left < x && x < 275) {
        if (name_empty) return '\0';
        if (x > underscore_left) return '_';
        const int k = bar_column(x);
        return k <= 9 ? static_cast<char>('0' + k) : '\0';
    }
    return '\0';
}

namespace {

// draw

void draw_name_field() {
    platform::fill_rect(240, 148, 400, 169, colors::black);
    platform::select_font(shell().font_normal);
    draw_text_colored(270, 151, name_entry().entered_name, colors::yellow, colors::black);
}

void draw_letter_bar() {
    platform::set_pen(colors::black, 1);
    platform::set_brush_solid(colors::white);
    platform::draw_rect(bar_left, letter_top, letter_right, letter_bottom);
    platform::draw_rect(bar_left, digit_top, digit_right, digit_bottom);

    char text[2] = {0, 0};
    for (int i = 0; i < 26; ++i) {
        text[0] = static_cast<char>('A' + i);
        draw_text_colored(54 + cell_width * i, 204, text, colors::black, colors::white);
    }
    for (int i = 0; i < 10; ++i) {
        text[0] = static_cast<char>('0' + i);
        draw_text_colored(54 + cell_width * i, 226, text, colors::black, colors::white);
    }
    draw_text_colored(263, 226, "_", colors::black, colors::white);

    platform::set_pen(colors::black, 1);
    for (int i = 0; i <= 25; ++i) {
        const int x = bar_left + cell_width * i;
        platform::draw_line(x, letter_top, x, i <= 10 ? digit_bottom : letter_bottom);
    }
}

void draw_name_screen() {
    const TextTable<9>& t = texts().name_entry;
    draw_screen_background();
    draw(Button{{10, 10, 630, 255}, ""});

    platform::set_pen(colors::black, 3);
    platform::set_brush_solid(colors::white);
    platform::draw_rect(20, 20, 620, 112);
    platform::set_pen(colors::black, 1);
    platform::draw_rect(150, 140, 490, 178);
    platform::draw_rect(153, 143, 487, 175);

    platform::select_font(shell().font_normal);
    draw_letter_bar();

    char length[8];
    std::snprintf(length, sizeof length, "%2d", name_entry().max_length);
    draw_text_colored(40, 26, t[name_heading], colors::text, colors::white);
    draw_text_colored(40, 47, t[name_how_to], colors::text, colors::white);
    draw_text_colored(40, 63, t[name_length_before] + length + t[name_length_after], colors::text, colors::white);
    draw_text_colored(40, 79, t[name_abbreviate], colors::text, colors::white);
    draw_text_colored(40, 95, t[name_first_letter], colors::text, colors::white);

    draw(clear_button());
    draw(ok_button());
    draw_name_field();
}

// Handlers, one per click region.

void on_clear() {
    press(clear_button());
    name_entry().entered_name.clear();
    draw_name_field();
    draw(clear_button());
}

// True when the name is long enough and the screen ends.
bool on_ok() {
    press(ok_button());
    if (name_entry().entered_name.size() >= min_name_length) return true;
    platform::alert(platform::AlertSymbol::exclamation, texts().name_entry[name_too_short], 1, too_short_button);
    draw(ok_button());
    return false;
}

void on_character(char c) {
    NameEntry& entry = name_entry();
    if (entry.entered_name.size() < entry.max_length) entry.entered_name += c;
    draw_name_field();
}

}  // namespace

void enter_name() {
    screen_begin();
    draw_name_screen();
    screen_ready();

    for (;;) {
        screen_wait_click();
        platform::wait_ticks(shell().click_delay);  // this screen waits the click delay twice

        const ShellState& sh = shell();
        if (clicked(name_entry_clear_rect)) {
            on_clear();
        } else if (clicked(name_entry_ok_rect)) {
            if (on_ok()) break;
        } else if (const char c = name_char_at(sh.mouse_x, sh.mouse_y, name_entry().entered_name.empty())) {
            on_character(c);
        } else {
            continue;
        }
        screen_save();  // a redraw request shows the name as it is now
    }

    platform::set_pointer(platform::Pointer::arrow);
    screen_end();
}
