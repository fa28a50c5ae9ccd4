// Start screen and info text viewer.

#include "shell/start_screen.h"

#include <algorithm>
#include <string>

#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"

using namespace platform;

namespace {

// The notice lines of the text box, under the version line.
constexpr const char* notice_lines[3] = {
    "Führung eines Optionsfonds: Leitwert, Calls, Puts, Optionsscheine, Konten.",
    "Bewertung des Fonds und bis zu drei Versuchen mit neuen Aufträgen.",
    "Bedienung mit der Maus: links = mehr bzw. weiter, rechts = weniger bzw. zurück.",
};

// The raised panel of the text box (start_info_rect is where it takes clicks).
constexpr Button text_panel{{20, 10, 619, 230}, ""};
// The white text box in it, with its 3-pixel frame; the info viewer writes
// only inside the frame, so that the frame stays whole while the text shows.
constexpr Rect text_box{28, 18, 611, 222};
constexpr int text_box_frame = 3;
constexpr Rect text_box_inside{text_box.left + text_box_frame, text_box.top + text_box_frame,
                               text_box.right - text_box_frame, text_box.bottom - text_box_frame};

Button new_fund_button() { return {start_new_fund_rect, texts().start[start_new_fund]}; }
Button existing_fund_button() { return {start_existing_fund_rect, texts().start[start_existing_fund]}; }
Button end_button() { return {start_end_rect, texts().start[start_end]}; }

void draw_start_screen() {
    const TextTables& t = texts();
    const ShellState& sh = shell();

    draw_screen_background();

    draw(text_panel);
    set_pen(colors::frame, text_box_frame);
    set_brush_solid(colors::white);
    draw_rect(text_box.left, text_box.top, text_box.right, text_box.bottom);
    set_pen(colors::frame);

    draw(new_fund_button());
    draw(existing_fund_button());
    draw(end_button());

    select_font(sh.font_big);
    draw_text_colored(100, 30, t.start[start_product_name], colors::text, colors::white);
    select_font(sh.font_normal);
    draw_text_colored(100, 50, t.start[start_version] + sh.version_text, colors::text, colors::white);
    for (int i = 0; i < 3; ++i) draw_text_colored(100, 80 + 20 * i, notice_lines[i], colors::text, colors::white);
    draw_text_colored(100, 190, t.start[start_info_hint], colors::text, colors::white);
}

}  // namespace

void start_screen() {
    ShellState& sh = shell();
    screen_begin();
    draw_start_screen();
    screen_ready(0, 0, 637, 454);

    for (;;) {
        screen_wait_click();
        if (clicked(start_info_rect)) {
            set_pointer(Pointer::hourglass);
            show_info_text();
            screen_restore();
        } else if (clicked(end_button())) {
            press(end_button());
            confirm_exit();
            draw(end_button());
        } else if (clicked(new_fund_button())) {
            press(new_fund_button());
            sh.start_mode = StartMode::new_fund;
            screen_end();
            return;
        } else if (clicked(existing_fund_button())) {
            press(existing_fund_button());
            sh.start_mode = StartMode::existing_fund;
            screen_end();
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Info text viewer

namespace {

void draw_info_lines() {
    const TextTables& t = texts();
    const ShellState& sh = shell();
    static const std::string wipe(155, ' ');
    // Held in range here too: the top line lives for the whole run.
    const int top = std::clamp(sh.info_top_line, 0, info_last_top_line);
    select_font(sh.font_normal);
    for (int i = 0; i < info_lines_shown; ++i) {
        const int y = 25 + 16 * i;
        draw_text_colored(40, y, wipe, colors::text, colors::white);
        draw_text_colored(40, y, t.info[size_t(top + i)], colors::text, colors::white);
    }
}

// Waits for a button down in the viewer. Returns false when the viewer is to
// close (a close request whose confirmation was declined, or a redraw).
bool wait_viewer_click() {
    ShellState& sh = shell();
    for (;;) {
        const Event e = wait_event();
        if (e.kind == EventKind::close) {
            confirm_exit();
            return false;
        }
        if (e.kind == EventKind::redraw) return false;
        if (e.kind == EventKind::mouse_move || e.kind == EventKind::mouse_press || e.kind == EventKind::mouse_release) {
            sh.mouse_x = e.x;
            sh.mouse_y = e.y;
        }
        sh.mouse_buttons = mouse_buttons();
        if (sh.mouse_buttons != 0) return true;
    }
}

}  // namespace

void show_info_text() {
    ShellState& sh = shell();
    const auto [left, top, right, bottom] = text_box_inside;
    set_clip(left, top, right, bottom);
    fill_rect(left, top, right, bottom, colors::white);
    select_font(sh.font_small);
    draw_text_colored(160, 208, texts().start[start_scroll_hint], colors::text, colors::white);
    select_font(sh.font_normal);

    for (;;) {
        draw_info_lines();
        set_pointer(Pointer::arrow);
        if (!wait_viewer_click()) break;
        wait_ticks(sh.click_delay);
        sh.step_direction = sh.mouse_buttons == mouse_right ? -1 : 1;
        if (sh.mouse_y > 230 || sh.mouse_y < 10 || sh.mouse_x < 20 || sh.mouse_x > 620) break;
        sh.info_top_line = std::clamp(sh.info_top_line + sh.step_direction, 0, info_last_top_line);
    }
    clear_clip();
}
