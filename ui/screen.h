// What every screen shares: the shell state (mouse, step direction, saved
// picture, fonts), raised and pressed buttons, the window and memory checks,
// the exit confirmation, and the common screen loop that each screen runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

// Chosen on the start screen; restart is set by any setup or load step that
// the user abandons.
enum class StartMode : uint8_t { existing_fund = 0, new_fund = 1, restart = 2 };

// Result of one step of a multi-screen sequence.
enum class StepOutcome : uint8_t { go_on = 0, second_branch = 1, back = 2 };

// Result of one page of a page sequence (fees, margin settings, stock split):
// left by its forward button or by "Zurück".
enum class PageOutcome : uint8_t { back = 0, forward = 1 };

// State of the main screen between two of its clicks: unchanged, changed
// (draw it anew), entered first since the start screen, or to be left for the
// start screen.
enum class ScreenState : uint8_t { unchanged = 0, changed = 1, first_entry = 2, leave = 9 };

struct ShellState {
    StartMode start_mode = StartMode::existing_fund;
    ScreenState screen_state = ScreenState::first_entry;
    StepOutcome step_outcome = StepOutcome::go_on;
    int click_delay = 3;                 // ticks of 55 ms waited after a button is seen down
    const char* version_text = TESSARO_VERSION_TEXT;  // the program's version, from the build
    platform::FontId font_big = platform::FontId::big;
    platform::FontId font_normal = platform::FontId::normal;
    platform::FontId font_small = platform::FontId::small;
    platform::FontId font_smallest = platform::FontId::smallest;
    int screen_width = 0, screen_height = 0;    // whole screen, noted before the window opens
    int area_width = platform::area_width;      // drawing area
    int area_height = platform::area_height;
    int mouse_x = 0, mouse_y = 0;               // position of the last mouse event
    int mouse_buttons = 0;                      // bit 0 left, bit 1 right, bit 2 middle
    int step_direction = 1;                     // +1, or -1 for the right button alone
    bool window_moved = false;                  // set by keep_window_on_screen
    platform::Picture saved_screen;             // the current screen's own picture
    int info_top_line = 0;                      // info viewer's first line, kept for the whole run
};
ShellState& shell();

// A pixel rectangle; both edges belong to it, as in every drawing call.
struct Rect {
    int left, top, right, bottom;
};

// A button: its rectangle and its label (empty for a plain raised panel).
struct Button {
    Rect rect;
    std::string_view label;
};

// Strictly inside: left < x < right and top < y < bottom.
constexpr bool inside(int x, int y, const Rect& r) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}
constexpr bool inside(int x, int y, int left, int top, int right, int bottom) {
    return inside(x, y, Rect{left, top, right, bottom});
}

// The same test at the last noted mouse position.
bool clicked(const Rect& r);
bool clicked(const Button& b);
bool clicked(int left, int top, int right, int bottom);

// A raised button, and the same button pressed down.
void draw(const Button& b);
void press(const Button& b);

// Text in the given colours at (x, y) in the current font.
void draw_text_colored(int x, int y, std::string_view text, platform::Color text_color,
                       platform::Color background);

// Names and texts read from a fund file may be far longer than the field
// that shows them (up to 256 characters). They are cut between characters
// at the field's right edge; the fund keeps the whole text.
//
// The longest start of `text` no wider than `width` pixels in the current font.
std::string_view fitting_text(std::string_view text, int width);
// prefix + name + suffix, the name cut so that the whole is no wider than
// `width`; prefix and suffix stay whole.
std::string text_with_fitted_name(std::string_view prefix, std::string_view name, std::string_view suffix, int width);
// Text as draw_text_colored, cut so that it covers no column right of `right`.
void draw_text_clipped(int x, int y, std::string_view text, int right, platform::Color text_color,
                       platform::Color background);

void keep_window_on_screen();
void check_memory();
void confirm_exit();
[[noreturn]] void shut_down_and_end();
void shut_down();
platform::FontId make_font(int size_number);

// ---------------------------------------------------------------------------
// Common screen loop. A screen reads:
//     screen_begin();  draw...;  screen_ready();
//     for (;;) { screen_wait_click(); if (clicked(...)) {...} ... }
//     screen_end();

// keep_window_on_screen and the hourglass pointer, before drawing.
void screen_begin();
// After drawing: check_memory, save the screen (or the part it covers) as the
// saved picture, arrow pointer.
void screen_ready(int left = 0, int top = 0, int right = platform::area_width - 1,
                  int bottom = platform::area_height - 1);
// Saves the given part again after the screen changed it, so that a redraw
// shows the current state.
void screen_save(int left = 0, int top = 0, int right = platform::area_width - 1,
                 int bottom = platform::area_height - 1);
// Puts the saved picture back where it was taken.
void screen_restore();

enum class ScreenInput : uint8_t { click, menu, key };
struct ScreenEvent {
    ScreenInput kind = ScreenInput::click;
    int id = 0;  // menu identifier or key
};
// Waits for a click (a button down, after the click delay; the position, the
// buttons and the step direction are noted in the shell state), a menu
// command or a key. A close request asks confirm_exit and puts the saved
// picture back; a redraw request puts the saved picture back. A screen whose
// picture holds something that changes by itself (a running clock) passes
// `after_restore`, which draws it anew over the restored picture.
ScreenEvent screen_wait_event(void (*after_restore)() = nullptr);
// As screen_wait_event, but only clicks end the wait.
void screen_wait_click(void (*after_restore)() = nullptr);
// Releases the saved picture.
void screen_end();
