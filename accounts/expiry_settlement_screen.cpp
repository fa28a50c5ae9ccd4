// The settlement screen of expired options: the expired classes with what
// each brings at its settlement price, one price stepper per expiry date,
// the narrow step selector, "Zurück" and "OK".
#include "accounts/expiry_settlement_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "accounts/expiry_settlement.h"
#include "accounts/interest.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "fund/fund_date_screen.h"
#include "ui/date_entry_screen.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

using namespace platform;

namespace {

// Texts of the screen.
constexpr std::string_view title_text = "Verfallene Optionen: Barausgleich zum inneren Wert";
constexpr std::string_view how_text = "Bitte je Verfalltermin den Abrechnungskurs der Börse einstellen";
constexpr std::string_view click_text = "(Mausklick links/rechts vor oder hinter dem Punkt des Kurses).";
constexpr std::string_view booking_text = "\"OK\" bucht die Summe auf das Arbeitskonto, \"Zurück\" rechnet nichts ab.";
constexpr std::string_view share_text =
    "Aktienoptionen werden bar abgerechnet: der innere Wert zum Kurs entspricht der Lieferung der Aktien.";
constexpr std::string_view count_head = "Anzahl", kind_head = "Art", expiry_head = "Verfall", strike_head = "Basis",
                           cash_head = "Betrag";
constexpr std::string_view prices_head = "Abrechnungskurse:";
constexpr std::string_view sum_text = "Summe:";
constexpr std::string_view call_text = "Call", put_text = "Put";
constexpr std::string_view ok_label = "OK", back_label = "Zurück";

// The frame, the explanation and the class list.
constexpr Button panel{{5, 5, 632, 448}, ""};
constexpr Rect text_field{15, 15, 622, 86};
constexpr int text_x = 20;
constexpr int title_y = 18, how_y = 34, click_y = 50, booking_y = 66;
// Share funds: the booking line and the note on shares in the small font.
constexpr int share_booking_y = 63, share_y = 74;
constexpr Rect list_field{15, 92, 390, 440};
constexpr int count_x = 22, kind_x = 80, expiry_x = 118, strike_x = 200, cash_x = 262;
constexpr int head_y = 96;
constexpr int sum_line_y = 414, sum_y = 420;

// The rows of the list: up to 18 classes in the normal font, more in the
// small font; row k (0 = first) at first_row_y + step x k.
struct ListTier {
    int most_rows;
    int first_row_y, step;
};
constexpr ListTier normal_rows{18, 114, 16};
constexpr ListTier small_rows{max_expired_classes, 114, 11};

// The settlement prices: one row per expiry date with its price box; a click
// left of the split steps the whole part, right of it the tenths.
constexpr int prices_x = 400, prices_head_y = 96;
constexpr int first_price_y = 118, price_step = 24;
constexpr int box_left = 470, box_split = 540, box_right = 560;
constexpr int price_text_x = 474;
constexpr int selector_x = 565, selector_y = 88;


// Prices show seven characters with one decimal; amounts eleven digits.
constexpr int price_width = 7, amount_width = 11;

int16_t factor() { return std::max<int16_t>(1, fund().amount_factor); }

std::string expiry_text(int month, int year) {
    return fund().month_text[size_t(std::clamp(month, 1, 12))] + " " + std::to_string(year);
}

const ListTier& list_tier(int rows) { return rows <= normal_rows.most_rows ? normal_rows : small_rows; }

Rect price_box(int expiry) {
    const int y = first_price_y + price_step * expiry;
    return Rect{box_left, y - 3, box_right, y + 17};
}

// draw

void draw_list(const ExpiryPlan& plan) {
    const FundRecord& f = fund();
    draw_text_field(list_field.left, list_field.top, list_field.right, list_field.bottom, 1);
    select_font(shell().font_normal);
    draw_text_colored(count_x, head_y, count_head, colors::text, colors::white);
    draw_text_colored(kind_x, head_y, kind_head, colors::text, colors::white);
    draw_text_colored(expiry_x, head_y, expiry_head, colors::text, colors::white);
    draw_text_colored(strike_x, head_y, strike_head, colors::text, colors::white);
    // The amounts' head stands over their last digit.
    const int cash_head_x = cash_x + text_width(format_amount(0, amount_width)) - text_width(cash_head);
    draw_text_colored(cash_head_x, head_y, cash_head, colors::text, colors::white);

    const ListTier& tier = list_tier(plan.class_count);
    select_font(&tier == &normal_rows ? shell().font_normal : shell().font_small);
    for (int i = 0; i < plan.class_count; ++i) {
        const ExpiredClass& c = plan.classes[size_t(i)];
        const ExpiryDate& e = plan.expiries[size_t(c.expiry)];
        const int y = tier.first_row_y + tier.step * i;
        // Bought classes in red, as the class tables show them.
        const Color ink = c.count < 0 ? colors::red : colors::black;
        const int32_t cash = clamped_int32(settlement_cash(c, e.price_tenths));
        draw_text_colored(count_x, y, format_number_fitted(c.count, 5, 0), ink, colors::white);
        draw_text_colored(kind_x, y, c.put ? put_text : call_text, ink, colors::white);
        draw_text_colored(expiry_x, y, expiry_text(e.month, e.year), ink, colors::white);
        draw_text_colored(strike_x, y, f.strike_text[size_t(c.strike)], ink, colors::white);
        draw_text_colored(cash_x, y, format_amount(cash / factor(), amount_width), ink, colors::white);
    }

    select_font(shell().font_normal);
    set_pen(colors::black);
    draw_line(strike_x, sum_line_y, list_field.right - 5, sum_line_y);
    draw_text_colored(strike_x, sum_y, sum_text, colors::text, colors::white);
    draw_text_colored(cash_x, sum_y,
                      format_amount(settlement_total(plan) / factor(), amount_width) + " " + f.account_currency_text,
                      colors::text, colors::white);
}

void show_prices(const ExpiryPlan& plan) {
    for (int i = 0; i < plan.expiry_count; ++i) {
        const Rect box = price_box(i);
        draw_value_box(box.left, box.top, box.right, box.bottom);
        draw_value_text(price_text_x, box.top + 3,
                        format_number_fitted(plan.expiries[size_t(i)].price_tenths / 10.0, price_width, 1));
    }
}

void draw_settlement_screen(const ExpiryPlan& plan) {
    const FundRecord& f = fund();
    draw_screen_background();
    draw(panel);
    draw_text_field(text_field.left, text_field.top, text_field.right, text_field.bottom, 1);
    draw_field_line(text_x, title_y, title_text);
    draw_field_line(text_x, how_y, how_text);
    draw_field_line(text_x, click_y, click_text);
    if (f.lead_is_share) {
        // The booking line shares its place with the note on shares.
        select_font(shell().font_small);
        draw_text_colored(text_x, share_booking_y, booking_text, colors::text, colors::white);
        draw_text_colored(text_x, share_y, share_text, colors::text, colors::white);
        select_font(shell().font_normal);
    } else {
        draw_field_line(text_x, booking_y, booking_text);
    }

    draw_list(plan);
    draw_panel_text(prices_x, prices_head_y, prices_head);
    for (int i = 0; i < plan.expiry_count; ++i) {
        const ExpiryDate& e = plan.expiries[size_t(i)];
        draw_panel_text(prices_x, first_price_y + price_step * i, expiry_text(e.month, e.year));
    }
    show_prices(plan);
    draw_step_selector(StepKind::narrow);
    draw(Button{expiry_back_rect, back_label});
    draw(Button{expiry_ok_rect, ok_label});
}

// Handlers

// A click on a price box steps that expiry's price; false when the click
// hit none.
bool on_price(ExpiryPlan& plan) {
    const ShellState& sh = shell();
    for (int i = 0; i < plan.expiry_count; ++i) {
        const Rect box = price_box(i);
        if (!(box.top < sh.mouse_y && sh.mouse_y < box.bottom)) continue;
        int32_t& price = plan.expiries[size_t(i)].price_tenths;
        if (box.left < sh.mouse_x && sh.mouse_x < box_split)
            price = stepped_settlement_price(price, click_step(), 0);
        else if (box_split < sh.mouse_x && sh.mouse_x < box.right)
            price = stepped_settlement_price(price, 0, sh.step_direction);
        else
            return false;
        return true;
    }
    return false;
}

// The screen; true after "OK", false after "Zurück". The step selector of
// the screen underneath comes back.
bool settlement_screen(ExpiryPlan& plan) {
    const StepSelector underneath = step_selector();
    screen_begin();
    open_step_selector(StepKind::narrow, selector_x, selector_y, 1);
    draw_settlement_screen(plan);
    screen_ready();

    bool settled = false;
    for (;;) {
        screen_wait_click();
        if (clicked(expiry_ok_rect)) {
            press(Button{expiry_ok_rect, ok_label});
            settled = true;
            break;
        }
        if (clicked(expiry_back_rect)) {
            press(Button{expiry_back_rect, back_label});
            break;
        }
        if (step_selector_clicked(StepKind::narrow)) {
            pick_step(StepKind::narrow);
            screen_save();
            continue;
        }
        if (!on_price(plan)) continue;
        show_prices(plan);
        draw_list(plan);
        screen_save();
        wait_ticks(shell().click_delay);
    }

    set_pointer(Pointer::hourglass);
    screen_end();
    step_selector() = underneath;
    return settled;
}

DayMonthYear today() {
    const CurrentDate& d = current_date();
    return DayMonthYear{d.day, d.month, d.year};
}

// Finds what expired between `listed` and today; shows it and books it
// after "OK".
ExpiryOutcome settle_since(const DayMonthYear& listed) {
    ExpiryPlan plan = find_expired_classes(listed, today());
    if (plan.class_count == 0) return ExpiryOutcome::nothing_expired;
    if (!settlement_screen(plan)) return ExpiryOutcome::abandoned;
    settle_expired_classes(plan);
    return ExpiryOutcome::settled;
}

}  // namespace

ExpiryOutcome settle_expiries_after_load() {
    DayMonthYear listed = parse_date_text(fund().last_save_date);
    if (listed.year == 0) listed = today();  // never saved: the list is today's
    const ExpiryOutcome outcome = settle_since(listed);
    if (outcome == ExpiryOutcome::abandoned) shell().start_mode = StartMode::restart;
    return outcome;
}

ExpiryOutcome enter_date_and_settle() {
    const DayMonthYear before = today();
    const DateTime clock_before = now();
    enter_fund_date();
    const ExpiryOutcome outcome = settle_since(before);
    if (outcome != ExpiryOutcome::abandoned) return outcome;
    // Nothing settled: the date goes back to where it was.
    DateTime clock = now();
    clock.day = clock_before.day;
    clock.month = clock_before.month;
    clock.year = clock_before.year;
    set_now(clock);
    current_date() = CurrentDate{int16_t(before.day), int16_t(before.month), int16_t(before.year)};
    compute_expiry_times();
    return outcome;
}
