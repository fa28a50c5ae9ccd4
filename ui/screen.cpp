// Common screen operations and the common screen loop.

#include "ui/screen.h"

#include "ui/colors.h"
#include "ui/text_tables.h"

using namespace platform;

// Draws the text and buttons of the screens and runs the event loop they wait in, around one
// ShellState that lives as long as the program. A screen calls screen_begin, draws itself, then
// calls screen_ready, which keeps a picture of the result; redraw requests are answered from that
// picture, so a screen that changes its drawing saves again. The wait stores the mouse position in
// the shared state, where clicked reads it. screen_end drops the picture.
ShellState& shell() {
    static ShellState state;
    return state;
}

bool clicked(const Rect& r) {
    const ShellState& sh = shell();
    return inside(sh.mouse_x, sh.mouse_y, r);
}

bool clicked(const Button& b) { return clicked(b.rect); }

bool clicked(int left, int top, int right, int bottom) { return clicked(Rect{left, top, right, bottom}); }

void draw_text_colored(int x, int y, std::string_view text, Color text_color, Color background) {
    set_text_color(text_color);
    set_background_color(background);
    draw_text(x, y, text);
}

std::string_view fitting_text(std::string_view text, int width) {
    int used = 0;
    size_t end = 0;
    while (end < text.size()) {
        size_t next = end + 1;
        // the continuation bytes of one UTF-8 character
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        used += text_width(text.substr(end, next - end));
        // Stops before end moves on, so the character that crosses the limit is left out whole; a
        // negative width gives an empty text.
        if (used > width) break;
        end = next;
    }
    return text.substr(0, end);
}

std::string text_with_fitted_name(std::string_view prefix, std::string_view name, std::string_view suffix, int width) {
    // Only the name gives way: if prefix and suffix alone exceed the width, the name vanishes and
    // the result is still too wide.
    const int room = width - text_width(prefix) - text_width(suffix);
    std::string out(prefix);
    out += fitting_text(name, room);
    out += suffix;
    return out;
}

void draw_text_clipped(int x, int y, std::string_view text, int right, Color text_color, Color background) {
    // The last usable pixel counts too: x 10 and right 19 leave 10 pixels.
    draw_text_colored(x, y, fitting_text(text, right - x + 1), text_color, background);
}

namespace {
// Where a button's label goes: centred across, 7 pixels above the middle.
void draw_button_label(const Button& b, Color text_color, Color background) {
    const auto [left, top, right, bottom] = b.rect;
    const std::string_view label = b.label;
    if (label.empty()) return;
    select_font(shell().font_normal);
    const int x = left + ((right - left) - text_width(label)) / 2;
    // The offset is cut to a whole pixel: top 360 and bottom 385 give 12.5 - 7 = 5.5, so the text
    // starts at 365.
    const int y = top + int((bottom - top) * 0.5 - 7);
    draw_text_colored(x, y, label, text_color, background);
}
}  // namespace

void draw(const Button& b) {
    const auto [left, top, right, bottom] = b.rect;
    set_pen(colors::frame);
    set_brush_hollow();
    draw_rect(left, top, right, bottom);
    // This second frame line lies outside the rectangle, so a button needs one free pixel on each
    // side.
    draw_line(left, top - 1, right + 1, top - 1);
    draw_line(left, bottom + 1, right + 1, bottom + 1);
    draw_line(left - 1, top, left - 1, bottom + 1);
    draw_line(right + 1, top, right + 1, bottom + 1);

    fill_rect(left + 3, top + 3, right - 3, bottom - 3, colors::face);

    set_pen(colors::white);
    draw_line(left + 2, bottom - 3, left + 2, top + 2);
    draw_line(left + 1, bottom - 2, left + 1, top + 1);
    draw_line(left + 2, top + 2, right - 1, top + 2);
    draw_line(left + 2, top + 1, right, top + 1);

    set_pen(colors::shadow);
    draw_line(left + 2, bottom - 2, right - 2, bottom - 2);
    draw_line(left + 1, bottom - 1, right - 1, bottom - 1);
    draw_line(right - 2, bottom - 2, right - 2, top + 2);
    draw_line(right - 1, bottom - 1, right - 1, top + 1);

    draw_button_label(b, colors::text, colors::face);
}

// Leaves the button pressed: a screen that stays open must draw it again.
void press(const Button& b) {
    const auto [left, top, right, bottom] = b.rect;
    // The pressed face lies over the raised one and over the outer line of a
    // button stacked against this one.
    cover_rect(left + 1, top + 1, right - 1, bottom - 1);
    fill_rect(left + 1, top + 1, right - 1, bottom - 1, colors::pressed);
    set_pen(colors::frame);
    draw_line(left + 1, bottom - 1, left + 1, top + 1);
    draw_line(left + 1, top + 1, right, top + 1);
    draw_button_label(b, colors::white, colors::pressed);
}

void keep_window_on_screen() {
    ShellState& sh = shell();
    WindowRect w = window_rect();
    const ScreenSize screen = screen_size();
    sh.window_moved = false;
    // w follows each move because the later checks build on it; otherwise correcting the top would
    // bring back the old left edge.
    auto move_to = [&](int left, int top) {
        move_window(left, top);
        w.left = left;
        w.top = top;
        sh.window_moved = true;
    };
    if (w.left < 0) move_to(0, w.top);
    if (w.top < 0) move_to(w.left, 0);
    // Checked after the left edge, so a window wider than the screen ends up flush right with a
    // negative left.
    if (screen.width - w.width < w.left) move_to(screen.width - w.width, w.top);
    if (screen.height - w.height < w.top) move_to(w.left, screen.height - w.height);
}

void check_memory() {
    const ShellState& sh = shell();
    if (free_memory_bytes() >= picture_bytes(sh.area_width, sh.area_height) + 14) return;
    alert(AlertSymbol::exclamation, texts().message[msg_low_memory], 1, alert_ok);
    shut_down_and_end();
}

void shut_down() {
    // The state is static, so the picture would otherwise outlive the window closed below.
    shell().saved_screen = Picture{};
    release_pointer();
    close_window();
}

void shut_down_and_end() {
    shut_down();
    end_program(0);
}

void confirm_exit() {
    const int answer = alert(AlertSymbol::question, texts().message[msg_exit_question], 2, texts().message[msg_yes_no]);
    // Any answer but 1 returns to the wait loop, which then puts the screen back.
    if (answer != 1) return;
    screen_restore();
    shut_down_and_end();
}

// Sizes above 12 lose 3 and are as wide as high, so 14 gives 11 by 11; smaller ones get half the
// width, cut to a whole number, so 9 gives 9 by 4.
FontId make_font(int size_number) {
    if (size_number > 12) return create_font("system", size_number - 3, size_number - 3, 400);
    return create_font("small fonts", size_number, int(size_number * 0.5), 400);
}

// ---------------------------------------------------------------------------
// Common screen loop

namespace {
// Where the saved picture was taken from.
int saved_left = 0, saved_top = 0;
}  // namespace

void screen_begin() {
    keep_window_on_screen();
    set_pointer(Pointer::hourglass);
}

void screen_save(int left, int top, int right, int bottom) {
    shell().saved_screen = grab(left, top, right, bottom);
    saved_left = left;
    saved_top = top;
}

void screen_ready(int left, int top, int right, int bottom) {
    // Checked before the grab, which needs the memory for the picture.
    check_memory();
    screen_save(left, top, right, bottom);
    set_pointer(Pointer::arrow);
}

void screen_restore() {
    const Picture& saved = shell().saved_screen;
    // Before the first save and after screen_end there is no picture, and the window stays as it
    // is.
    if (!saved.empty()) put_picture(saved, saved_left, saved_top);
}

void screen_end() { shell().saved_screen = Picture{}; }

// Returns on a menu choice, a key or a pressed mouse button; close and redraw requests are handled
// here. after_restore may be null; it repaints what has changed since the picture was saved, such
// as the running clock of the date screen.
ScreenEvent screen_wait_event(void (*after_restore)()) {
    ShellState& sh = shell();
    auto restore = [after_restore] {
        screen_restore();
        if (after_restore) after_restore();
    };
    for (;;) {
        const Event e = wait_event();
        switch (e.kind) {
        case EventKind::close:
            confirm_exit();
            restore();
            continue;
        case EventKind::redraw:
            set_window_enabled(false);
            restore();
            set_window_enabled(true);
            break;
        case EventKind::menu: return ScreenEvent{ScreenInput::menu, e.id};
        case EventKind::key: return ScreenEvent{ScreenInput::key, e.id};
        case EventKind::mouse_move:
        case EventKind::mouse_press:
        case EventKind::mouse_release:
            sh.mouse_x = e.x;
            sh.mouse_y = e.y;
            break;
        case EventKind::none: break;
        }
        // Reached after redraw and empty events too, so a button still held down counts as another
        // click at the last stored position.
        sh.mouse_buttons = mouse_buttons();
        if (sh.mouse_buttons == 0) continue;
        wait_ticks(sh.click_delay);
        // Only the right button alone steps backwards; every other combination steps forwards.
        sh.step_direction = sh.mouse_buttons == mouse_right ? -1 : 1;
        return ScreenEvent{ScreenInput::click, 0};
    }
}

void screen_wait_click(void (*after_restore)()) {
    // Menu and key events are dropped here; a screen that needs them must call screen_wait_event
    // itself.
    while (screen_wait_event(after_restore).kind != ScreenInput::click) {
    }
}
