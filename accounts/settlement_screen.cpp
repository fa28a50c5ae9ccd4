// Settlement dialog over the main screen.

#include "accounts/settlement_screen.h"

#include <algorithm>

#include "accounts/interest.h"
#include "evaluation/set_result.h"
#include "fund/fund_record.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

using namespace platform;

namespace {

// Texts of the main screen table.
constexpr int txt_cancel = 73;        // "Abbruch"
constexpr int txt_confirm = 74;       // "Eingabe"
constexpr int txt_value_1 = 75;       // "Abrechnungswert aller unten"
constexpr int txt_value_2 = 76;       // "eingestellten Transaktionen"
constexpr int txt_value_3 = 77;       // "nach Spesen."

constexpr Rect dialog_area{0, 0, 318, 217};
constexpr Button panel{{100, 14, 300, 173}, ""};
constexpr Rect value_box{150, 100, 250, 120};
constexpr int value_x = 152, value_y = 102;
constexpr int text_x = 110;
constexpr int line_1_y = 20, line_2_y = 36, line_3_y = 52;
constexpr int selector_x = 20, selector_y = 14;
// Clicks beyond this belong to no part of the dialog and sound the tone.
constexpr int dialog_right = 320, dialog_bottom = 225;
// The pointer may move over the dialog and a little beside it.
constexpr Rect pointer_area{0, 0, dialog_right, dialog_bottom};
// The settlement value is shown eleven digits wide.
constexpr int value_width = 11;
// The tone of a click or command that the dialog does not take.
constexpr int refusal_hz = 700, refusal_ms = 100;

Button cancel_button() { return Button{settlement_cancel_rect, texts().main_screen[txt_cancel]}; }
Button confirm_button() { return Button{settlement_confirm_rect, texts().main_screen[txt_confirm]}; }

int16_t factor() { return std::max<int16_t>(1, fund().amount_factor); }

// draw

void show_value(int32_t cash) {
    draw_value_box(value_box.left, value_box.top, value_box.right, value_box.bottom);
    draw_value_text(value_x, value_y, format_amount(cash / factor(), value_width));
}

void draw_dialog(const Picture& backdrop, int32_t cash) {
    const TextTables& t = texts();
    if (!backdrop.empty()) put_picture(backdrop, 0, 0);
    cover_rect(dialog_area.left, dialog_area.top, dialog_area.right, dialog_area.bottom);
    fill_rect(dialog_area.left, dialog_area.top, dialog_area.right, dialog_area.bottom, colors::white);
    open_step_selector(StepKind::narrow, selector_x, selector_y, 1);
    draw_step_selector(StepKind::narrow);
    draw(panel);
    draw(cancel_button());
    draw(confirm_button());
    draw_plus_box(settlement_plus_box.left, settlement_plus_box.top);
    draw_minus_box(settlement_minus_box.left, settlement_minus_box.top);
    draw_panel_text(text_x, line_1_y, t.main_screen[txt_value_1]);
    draw_panel_text(text_x, line_2_y, t.main_screen[txt_value_2]);
    draw_panel_text(text_x, line_3_y, t.main_screen[txt_value_3] + fund().account_currency_text + " :");
    show_value(cash);
}

// The pointer over "Eingabe", and kept near the dialog.
void place_pointer() {
    move_pointer((settlement_confirm_rect.left + settlement_confirm_rect.right) / 2, (settlement_confirm_rect.top + settlement_confirm_rect.bottom) / 2);
    confine_pointer(pointer_area.left, pointer_area.top, pointer_area.right, pointer_area.bottom);
}

void refuse() { tone(refusal_hz, refusal_ms); }

// The settlement value after a click on a sign box: the step counts in shown
// currency units.
int32_t stepped_cash(int32_t cash, int direction) {
    const int64_t step = int64_t{factor()} * step_selector().step_size;
    return stepped(cash, direction * step, INT32_MIN, INT32_MAX);
}

}  // namespace

bool settle_transactions(const Picture& backdrop) {
    int32_t& cash = set_result(run_state().edited_trial).trial_cash;
    const StepSelector main_selector = step_selector();
    screen_begin();
    draw_dialog(backdrop, cash);
    screen_ready();
    place_pointer();

    bool confirmed = false;
    for (;;) {
        const ScreenEvent e = screen_wait_event();
        if (e.kind == ScreenInput::menu) {
            place_pointer();
            refuse();
            continue;
        }
        if (e.kind != ScreenInput::click) continue;
        const ShellState& sh = shell();
        if (sh.mouse_y > dialog_bottom || sh.mouse_x > dialog_right) {
            refuse();
            continue;
        }
        if (clicked(settlement_confirm_rect)) {
            press(confirm_button());
            confirmed = true;
            break;
        }
        if (clicked(settlement_cancel_rect)) {
            press(cancel_button());
            break;
        }
        if (clicked(settlement_plus_box) || clicked(settlement_minus_box)) {
            cash = stepped_cash(cash, clicked(settlement_plus_box) ? +1 : -1);
            show_value(cash);
            screen_save();
            wait_ticks(sh.click_delay);
        } else if (step_selector_clicked(StepKind::narrow)) {
            pick_step(StepKind::narrow);
            screen_save();
            wait_ticks(sh.click_delay);
        }
    }

    screen_end();
    release_pointer();
    // The main screen's selector and step come back; after "Abbruch" the main
    // screen itself too, as nothing is committed to redraw it.
    step_selector() = main_selector;
    if (!confirmed && !backdrop.empty()) put_picture(backdrop, 0, 0);
    return confirmed;
}
