// The main screen's pictures and the redraws over them.

#include "main/main_pictures.h"

#include <string>

#include "main/profit_graph.h"
#include "evaluation/run.h"
#include "main/run_commands.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "ui/colors.h"
#include "main/main_layout.h"
#include "main/main_state.h"

using namespace platform;

// Keeps a picture of the whole main screen and puts it back when a box over it closes or the
// window needs repainting. grab_main_picture takes the picture and put_main_picture shows it,
// doing nothing while it is empty. The box helpers build on this: wait_on_box_button puts the main
// picture back and then has the caller's function draw its box again on top.
Picture grab_area(const Rect& r) { return grab(r.left, r.top, r.right, r.bottom); }
void put_at(const Picture& picture, const Rect& r) {
    if (!picture.empty()) put_picture(picture, r.left, r.top);
}

void put_main_picture() { put_at(main_screen().main_picture, main_picture_area); }

void grab_main_picture() {
    MainScreen& m = main_screen();
    // The old picture is released before the memory check and the new grab, so two full pictures
    // are not held at once.
    m.main_picture = Picture{};
    check_memory();
    m.main_picture = grab_area(main_picture_area);
    m.main_picture_valid = true;
}

void release_layout_pictures() {
    MainScreen& m = main_screen();
    m.layout_left = Picture{};
    m.layout_top_right = Picture{};
    m.layout_bottom_right = Picture{};
}

void redraw_after_restore() {
    // The Run draws the right panel over the price table's popup: the popup
    // is gone then, and its background no longer what lies under it.
    MainScreen& m = main_screen();
    m.price_table_shown = false;
    m.popup_background = Picture{};
    const int edited = run_state().edited_trial;
    redraw_button_states();
    run_button(RunCall::internal);
    draw_order_rows(edited);
    draw_security_trades(edited);
}

void draw_set_number(int x, int set) {
    select_font(shell().font_normal);
    draw_text_colored(x, set_number_y, std::to_string(set), colors::yellow, colors::grey);
}

void hold_pointer_on(const Button& b) {
    // Aims at the button's middle: the info panels' "OK" at 260..320 by 396..421 gives (290, 408),
    // and the pointer is then held to that one pixel.
    const int x = (b.rect.left + b.rect.right) / 2, y = (b.rect.top + b.rect.bottom) / 2;
    move_pointer(x, y);
    confine_pointer(x, y, x + 1, y + 1);
}

void wait_on_box_button(const Button& ok, void (*redraw_box)(int), int arg, int stray_tone_hz) {
    ShellState& sh = shell();
    set_pointer(Pointer::arrow);
    for (;;) {
        const Event e = wait_event();
        if (e.kind == EventKind::redraw || e.kind == EventKind::close) {
            // If confirm_exit returns, the box is drawn again and the wait goes on.
            if (e.kind == EventKind::close) confirm_exit();
            put_main_picture();
            redraw_box(arg);
            continue;
        }
        if (e.kind != EventKind::mouse_move && e.kind != EventKind::mouse_press && e.kind != EventKind::mouse_release)
            continue;
        sh.mouse_x = e.x;
        sh.mouse_y = e.y;
        // A move with a button held down counts as a click too.
        if (mouse_buttons() == 0) continue;
        wait_ticks(sh.click_delay);
        if (clicked(ok)) break;
        if (stray_tone_hz > 0) tone(stray_tone_hz, tick_ms);
    }
    press(ok);
}

void draw_popup_panel(const Rect& frame) {
    // The rectangle is widened by half the pen, so a frame from x 20 to 350 is drawn from 16 to
    // 354.
    constexpr int frame_pen = 8, half = frame_pen / 2;
    cover_rect(frame.left - half, frame.top - half, frame.right + half, frame.bottom + half);
    set_pen(colors::grey, frame_pen);
    set_brush_solid(colors::white);
    draw_rect(frame.left - half, frame.top - half, frame.right + half, frame.bottom + half);
    set_pen(colors::frame);
    set_brush_hollow();
}
