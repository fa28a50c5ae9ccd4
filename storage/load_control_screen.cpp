// Load control screen.

#include "storage/load_control_screen.h"

#include <string>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "storage/fund_file.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"

using namespace platform;

namespace {

// Index into the message table, while the load_ and account_ numbers below index two other tables
// of texts().
constexpr int msg_surplus_yield = 25;  // "Zusatz-Rendite:"

// Coordinates and texts.

constexpr int label_x = 15, value_x = 130, date_x = 170, time_x = 270;

// Load-check texts, by entry number.
constexpr int load_heading = 0;       // "Ladekontrolle:"
constexpr int load_file = 1;          // "Geladene Datei:     "
constexpr int load_start_date = 2;    // "Datum Fondsstart:   "
constexpr int load_start_amount = 3;  // "Betrag Fondsstart:   "
constexpr int load_last_save = 4;     // "Letzte Bearbeitung: "
constexpr int load_today = 5;         // "Heutiges Datum:     "
constexpr int load_last_data = 6;     // "Letzte Daten:"
// Account texts used as row labels.
constexpr int account_credit = 0;     // "Kreditkonto"
constexpr int account_working = 2;    // "Arbeitskonto"
constexpr int account_yield = 3;      // "Renditekonto"
constexpr int account_credit_rate = 4;  // "Haben-Zins"
constexpr int account_debit_rate = 5;   // "Soll-Zins"
constexpr int setup_restart = 0;      // "Alles falsch, Neustart !"
constexpr int date_time_word = 11;    // "Uhrzeit"

// "OK und weiter", and "Alles falsch, Neustart !" after a load.
Button ok_button() { return {load_control_ok_rect, texts().date[date_ok_button]}; }
// Built afresh for drawing, hit testing and pressing, so the three cannot disagree on place or
// text.
Button restart_button() { return {load_control_restart_rect, texts().setup_check[setup_restart]}; }

void draw_label(int x, int y, std::string_view text) { draw_text_colored(x, y, text, colors::text, colors::face); }

// A name of the fund file with its row's label, cut to end a few pixels
// before the value column.
constexpr int name_room = value_x - 3 - label_x;
// The label may take 130 - 3 - 15 = 112 pixels, so a long name from the fund file cannot run into
// the price drawn at value_x. The prefix is empty for the lead value, whose row is named by its
// name alone.
void draw_name_label(int y, std::string_view prefix, std::string_view name) {
    draw_label(label_x, y, text_with_fitted_name(prefix, name, " :", name_room));
}

std::string shown_amount(int32_t amount) { return account_amount_text(amount, 10); }
// A reference value has no cap: a wider price gives up its decimal, never a digit.
std::string shown_price(double price) { return format_number_fitted(price, 8, 1); }
// Rates are held in tenths of a percent: 75 is shown as 7.5 %.
std::string shown_rate(int tenths) { return format_number(tenths / 10.0, 5, 1) + " %"; }

// Paints the page from the open fund's record without changing it; waiting for clicks is left to
// show_load_control. The background and the panel go first because the labels are drawn on top of
// them.
void draw_load_control(LoadControlOccasion occasion) {
    const FundRecord& f = fund();
    const TextTables& t = texts();
    // The clock is read once, so the date and the time in the "Heutiges Datum" row belong to the
    // same moment.
    const DateTime today = now();
    const std::string time_word = t.date[date_time_word] + " : ";

    draw_screen_background();
    draw(Button{{5, 5, 405, 349}, ""});
    select_font(shell().font_normal);

    draw_label(label_x, 10, t.load_check[load_heading]);
    set_pen(colors::frame);
    draw_line(label_x, 25, value_x, 25);

    draw_label(label_x, 40, t.load_check[load_file] + f.file_name);
    draw_label(label_x, 60, t.load_check[load_start_date] + f.start_date);
    draw_label(label_x, 76, t.load_check[load_start_amount] + shown_amount(f.start_amount));
    draw_label(label_x, 92, t.load_check[load_last_save]);
    draw_label(date_x, 92, f.last_save_date);
    draw_label(time_x, 92, time_word + f.last_save_time);
    draw_label(label_x, 108, t.load_check[load_today]);
    draw_label(date_x, 108, date_text(today));
    draw_label(time_x, 108, time_word + time_text(today));

    draw_label(label_x, 128, t.load_check[load_last_data]);
    // The lead value has its own name field and its price in slot 0; the reference values take
    // name and price from the same slot number.
    draw_name_label(148, "", f.lead_name);
    draw_label(value_x, 148, shown_price(f.slot_price[0]));
    draw_name_label(164, "Ref1 :", f.security_name[ref1_slot]);
    draw_label(value_x, 164, shown_price(f.slot_price[ref1_slot]));
    draw_name_label(180, "Ref2 :", f.security_name[ref2_slot]);
    draw_label(value_x, 180, shown_price(f.slot_price[ref2_slot]));

    draw_label(label_x, 200, t.message[msg_surplus_yield]);
    draw_label(value_x, 200, shown_rate(f.surplus_yield));
    draw_label(label_x, 220, t.account[account_credit] + " :");
    draw_label(value_x, 220, shown_amount(f.credit_balance));
    // The credit account is charged interest, so its credit_rate stands under "Soll-Zins". The
    // working account further down has a rate for either direction and shows both.
    draw_label(label_x, 236, t.account[account_debit_rate] + " :");
    draw_label(value_x, 236, shown_rate(f.credit_rate));
    draw_label(label_x, 256, t.account[account_working] + " :");
    draw_label(value_x, 256, shown_amount(f.working_balance));
    draw_label(label_x, 272, t.account[account_credit_rate] + " :");
    draw_label(value_x, 272, shown_rate(f.working_credit_rate));
    draw_label(label_x, 288, t.account[account_debit_rate] + " :");
    draw_label(value_x, 288, shown_rate(f.working_debit_rate));
    draw_label(label_x, 308, t.account[account_yield] + " :");
    draw_label(value_x, 308, shown_amount(f.yield_balance));
    draw_label(label_x, 324, t.account[account_credit_rate] + " :");
    draw_label(value_x, 324, shown_rate(f.yield_rate));

    draw(ok_button());
    if (occasion == LoadControlOccasion::after_load)
        draw(restart_button());
}

}  // namespace

// Runs the screen as a closed loop: save the picture, draw, wait for a button, restore. Both ways
// out pass through the same restore at the end.
LoadControlResult show_load_control(LoadControlOccasion occasion) {
    // Must come before any drawing, since the new screen paints over the area that is put back
    // later.
    const Picture underneath = grab(0, 0, area_width - 1, area_height - 1);
    screen_begin();
    draw_load_control(occasion);
    screen_ready(0, 0, 637, 454);

    LoadControlResult result = LoadControlResult::go_on;
    for (;;) {
        // A click that hits neither button falls through both tests and the loop waits again.
        screen_wait_click();
        if (clicked(ok_button())) {
            press(ok_button());
            break;
        }
        // The occasion is tested before the click because "Fonds-Info" does not draw this button;
        // a click on its empty place must do nothing there.
        if (occasion == LoadControlOccasion::after_load &&
            clicked(restart_button())) {
            press(restart_button());
            // Restart is reported twice, in the shared start mode and in the return value, and the
            // two have to stay in step.
            shell().start_mode = StartMode::restart;
            result = LoadControlResult::restart;
            break;
        }
    }
    screen_end();
    put_picture(underneath, 0, 0);
    return result;
}
