// The OPN screen (base data screen).
#include "pricing/opn_screen.h"

#include <string>

#include "fund/fund_record.h"
#include "platform/platform.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/option_prices.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "fund/expiry_calendar.h"
#include "ui/date_entry_screen.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"

namespace {

// The three value boxes, each 70 x 30 pixels; the value is written 8 pixels
// down from the box's top.
struct ValueBox {
    int top;
    int label;       // price-table entry of the label at x 70
    int value_x;
};
// The three boxes share these left and right edges; only their top, label and text position
// differ.
constexpr int box_left = 190, box_right = 260;
constexpr ValueBox call_box{142, opn_call_label, 192};
constexpr ValueBox put_box{192, opn_put_label, 192};
// The value starts further right than in the two OPN boxes, at 207 instead of 192.
constexpr ValueBox rate_box{242, opn_rate_label, 207};
constexpr int box_height = 30;

// The button that computes the implied OPN, "OK und weiter" and "Zurück".
Button implied_button() { return {opn_implied_rect, texts().price[opn_implied_button]}; }
Button ok_button() { return {opn_ok_rect, texts().date[date_ok_button]}; }
Button back_button() { return {opn_back_rect, texts().fee[fee_back_button]}; }

// Drawing starts at the left edge of the implied OPN button, so the leading blanks are what move
// the words to the right.
constexpr const char* rate_hint = "                                    Vorher Marktzins einstellen !";

// The boxes span y 142 to 172, 192 to 222 and 242 to 272, so a click falls into one of them at
// most.
bool box_clicked(const ValueBox& box) { return clicked(box_left, box.top, box_right, box.top + box_height); }

// 0 can stand for "not set yet" because clicks on this screen hold the values at 1 or above. A
// value already set is left alone, so running this again on a later visit changes nothing.
void apply_base_defaults() {
    FundRecord& f = fund();
    if (f.call_opn == 0) f.call_opn = default_opn;
    if (f.put_opn == 0) f.put_opn = default_opn;
    if (f.market_rate == 0) f.market_rate = default_market_rate;
}

// draw

void show_base_values() {
    const FundRecord& f = fund();
    platform::select_font(shell().font_normal);
    auto show = [](const ValueBox& box, const std::string& text) {
        // Clears the old text but stays one pixel inside the box, so that the black frame survives
        // each update.
        platform::fill_rect(box_left + 1, box.top + 1, box_right - 1, box.top + box_height - 1, colors::white);
        draw_text_colored(box.value_x, box.top + 8, text, colors::text, colors::white);
    };
    show(call_box, format_number(f.call_opn, 4, 0) + "  %");
    show(put_box, format_number(f.put_opn, 4, 0) + "  %");
    // The rate is kept in tenths of a percent: a stored 70 is shown as 7.0 %.
    show(rate_box, format_number(f.market_rate / 10.0, 4, 1) + " %");
}

void draw_base_screen() {
    const TextTables& t = texts();
    const DayPrices& d = day_prices();
    draw_screen_background();
    draw(Button{{50, 10, 590, 300}, ""});
    draw_white_box(60, 20, 580, 100);
    for (const ValueBox& box : {call_box, put_box, rate_box})
        draw_white_box(box_left, box.top, box_right, box.top + box_height);

    platform::select_font(shell().font_normal);
    draw_text_colored(70, 23, t.price[opn_prompt], colors::text, colors::white);
    draw_text_colored(70, 39, t.price[opn_how_to], colors::text, colors::white);
    draw_text_colored(70, 55, t.price[opn_click_rule], colors::text, colors::white);
    // The lead value's name gives way where the line would leave the white
    // box or the panel; the price after it stays whole.
    draw_text_colored(70, 77,
                      text_with_fitted_name(t.price[opn_meaning], d.lead_display_name, t.price[opn_options_suffix],
                                            577 - 70 + 1),
                      colors::text, colors::white);
    draw_text_colored(70, 110, t.date[date_label] + " : " + today_text(), colors::text, colors::face);
    // The line may use 237 pixels (350 to 586). The name is fitted to that width, while the price
    // text is passed as the suffix.
    draw_text_colored(350, 110, text_with_fitted_name("", d.lead_display_name, " : " + d.price_text[0], 586 - 350 + 1),
                      colors::text, colors::face);
    for (const ValueBox& box : {call_box, put_box, rate_box})
        draw_text_colored(70, box.top + 8, t.price[box.label] + " : ", colors::text, colors::face);

    draw(implied_button());
    platform::select_font(shell().font_small);
    draw_text_colored(implied_button().rect.left, implied_button().rect.bottom + 3, rate_hint, colors::text, colors::face);
    platform::select_font(shell().font_normal);
    draw(ok_button());
    // Offered only while the automatic flag is 0; the click test in base_data_screen uses the same
    // condition, so a button that is not drawn does not react.
    if (d.automatic_prices == 0) draw(back_button());
    show_base_values();
}

// Handler of the value boxes: one unit per click, the step size does not apply.
void on_value(int32_t& value, int32_t low, int32_t high) {
    value = stepped(value, shell().step_direction, low, high);
    show_base_values();
    screen_save();
    platform::wait_ticks(shell().click_delay);
}

}  // namespace

// Runs until one of three buttons sets step_outcome, which opn_of_the_day reads: second_branch
// opens the market price entry and then this screen again, go_on ends the daily sequence, back
// returns to the price screen. Box clicks write straight into the fund record, so changed values
// stay whichever button ends the screen.
void base_data_screen() {
    ShellState& sh = shell();
    FundRecord& f = fund();

    mark_cycle_months();
    apply_base_defaults();
    // Must come before drawing, which reads the lead value's display name and price text that this
    // rebuilds.
    keep_price_texts();
    screen_begin();
    draw_base_screen();
    screen_ready();

    for (;;) {
        screen_wait_click();
        if (clicked(implied_button())) {
            press(implied_button());
            sh.step_outcome = StepOutcome::second_branch;
            break;
        }
        if (clicked(ok_button())) {
            press(ok_button());
            platform::set_pointer(platform::Pointer::hourglass);
            // Only this exit fills the theoretical prices, after the last change to the OPN values
            // and the rate; the other two leave without it.
            fill_theoretical_prices();
            sh.step_outcome = StepOutcome::go_on;
            break;
        }
        if (day_prices().automatic_prices == 0 && clicked(back_button())) {
            press(back_button());
            sh.step_outcome = StepOutcome::back;
            break;
        }
        // Each box passes its own field and range: an OPN stays within 1 and 200 percent, the rate
        // within 1 and 400 tenths, that is 0.1 to 40.0 %.
        if (box_clicked(call_box)) on_value(f.call_opn, min_opn, max_opn);
        else if (box_clicked(put_box)) on_value(f.put_opn, min_opn, max_opn);
        else if (box_clicked(rate_box)) on_value(f.market_rate, min_market_rate, max_market_rate);
    }

    // All three exits break out of the loop instead of returning, so each reaches the screen_end
    // that closes screen_begin.
    platform::set_pointer(platform::Pointer::hourglass);
    screen_end();
}
