// Tax credit conversion screen: the explanation box, the amount with its plus
// and minus boxes, the wide step selector and "OK und weiter".
#include "accounts/tax_credit_screen.h"

#include <algorithm>
#include <string>

#include "accounts/interest.h"
#include "fund/fund_record.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

namespace {

// Texts of the settings table.
constexpr int txt_question = 0;      // "Steuerguthaben in Cash auf Arbeitskonto wandeln ?"
constexpr int txt_at_most = 1;       // "Es kann maximal das zur Zeit vorhandene Steuerguthaben von"
constexpr int txt_converted = 2;     // " umgewandelt werden."
constexpr int txt_set_amount = 3;    // "Bitte stellen Sie den zu wandelnden Betrag hier ein:"

constexpr Button top_panel{{50, 10, 590, 200}, ""};
constexpr Button amount_panel{{250, 100, 400, 180}, ""};
constexpr Rect text_field{60, 20, 580, 92};
constexpr int text_x = 80;
// The four text lines stand 16 pixels apart inside text_field, which ends at 92; amount_panel
// begins at 100, so a fifth line would run into it.
constexpr int question_y = 24, at_most_y = 40, credit_y = 56, set_amount_y = 72;
constexpr Rect amount_box{260, 110, 390, 130};
constexpr int amount_x = 275, amount_y = 112;
// Full-width strip at the height of the plus and minus boxes. A click in it beside both boxes
// leaves the amount as it is.
constexpr Rect sign_band{0, 140, platform::area_width, 170};
constexpr int selector_x = 510, selector_y = 250;

// Amounts are shown in whole currency units, nine digits wide.
constexpr int amount_width = 9;

// Turns a stored amount into shown units by integer division, so the remainder is dropped: with
// factor 100, 12345 shows as 123. A factor below 1 counts as 1, which also rules out a division by
// zero; stepped_conversion uses the same rule, so steps and display agree.
int32_t shown(int32_t stored) {
    const int16_t factor = std::max<int16_t>(1, fund().amount_factor);
    return stored / factor;
}

// draw

void show_amount(int32_t amount) {
    draw_value_box(amount_box.left, amount_box.top, amount_box.right, amount_box.bottom);
    draw_value_text(amount_x, amount_y,
                    format_amount(shown(amount), amount_width) + "  " + fund().account_currency_text);
}

void draw_tax_credit_screen() {
    const FundRecord& f = fund();
    const TextTables& t = texts();
    draw_screen_background();
    draw(top_panel);
    // Lies wholly inside top_panel, hence drawn after it.
    draw(amount_panel);
    draw_text_field(text_field.left, text_field.top, text_field.right, text_field.bottom, 2);
    draw_plus_box(tax_credit_plus_box.left, tax_credit_plus_box.top);
    draw_minus_box(tax_credit_minus_box.left, tax_credit_minus_box.top);
    draw(Button{tax_credit_ok_rect, t.date[date_ok_button]});

    draw_field_line(text_x, question_y, t.settings[txt_question]);
    draw_field_line(text_x, at_most_y, t.settings[txt_at_most]);
    draw_field_line(text_x, credit_y,
                    f.account_currency_text + format_amount(shown(f.tax_credit), amount_width) +
                        t.settings[txt_converted]);
    draw_field_line(text_x, set_amount_y, t.settings[txt_set_amount]);

    open_step_selector(StepKind::wide, selector_x, selector_y, 1);
    draw_step_selector(StepKind::wide);
    show_amount(0);
}

}  // namespace

int32_t stepped_conversion(int32_t amount, int direction, int32_t step_size, int16_t amount_factor,
                           int32_t tax_credit) {
    // Widened to 64 bits before multiplying: a factor of 10000 and a step of 1000000 give
    // 10000000000, too large for 32 bits.
    const int64_t step = int64_t{std::max<int16_t>(1, amount_factor)} * step_size;
    // A negative tax credit makes the range 0 to 0, so nothing can be converted and the upper
    // bound never falls below the lower.
    return stepped(amount, direction > 0 ? step : -step, 0, std::max(0, tax_credit));
}

void tax_credit_screen() {
    FundRecord& f = fund();
    screen_begin();
    draw_tax_credit_screen();
    screen_ready();
    // Kept in stored units, not shown ones. The fund stays untouched until the loop ends, so the
    // credit on screen and the upper limit hold still while the user clicks.
    int32_t conversion_amount = 0;

    for (;;) {
        screen_wait_click();
        if (clicked(tax_credit_ok_rect)) {
            press(Button{tax_credit_ok_rect, texts().date[date_ok_button]});
            break;
        }
        if (step_selector_clicked(StepKind::wide)) {
            pick_step(StepKind::wide);
        } else if (clicked(sign_band)) {
            // The box gives the direction, whichever mouse button was pressed.
            const int32_t step = step_selector().step_size;
            // The two boxes do not overlap, so one click changes the amount at most once.
            if (clicked(tax_credit_plus_box))
                conversion_amount = stepped_conversion(conversion_amount, +1, step, f.amount_factor, f.tax_credit);
            if (clicked(tax_credit_minus_box))
                conversion_amount = stepped_conversion(conversion_amount, -1, step, f.amount_factor, f.tax_credit);
        }
        // Reached after every click except OK, stray ones included.
        show_amount(conversion_amount);
        screen_save();
        platform::wait_ticks(shell().click_delay);
    }

    // The same amount leaves the credit and enters both other totals: converting 2000 of 5000
    // leaves 3000 and adds 2000 to each. The 64-bit sums cannot overflow before clamped_int32
    // narrows them.
    f.tax_credit = clamped_int32(int64_t{f.tax_credit} - conversion_amount);
    f.working_balance = clamped_int32(int64_t{f.working_balance} + conversion_amount);
    f.income_total = clamped_int32(int64_t{f.income_total} + conversion_amount);
    platform::set_pointer(platform::Pointer::hourglass);
    screen_end();
}
