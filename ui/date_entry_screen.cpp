// Date and time entry screen: five plus/minus fields, "Nächster Monat" and
// "OK und weiter", on the program's own clock.
#include "ui/date_entry_screen.h"

#include <array>
#include <charconv>
#include <string>
#include <tuple>

#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"
#include "ui/value_boxes.h"

namespace {

// The five fields: a box per value, its left half raises it, its right half
// lowers it.
enum class ClockPart : uint8_t { day, month, year, hours, minutes };

struct FieldBox {
    ClockPart part;
    int left;      // the box spans left..left + 90, the halves meet at left + 45
    int label;     // date text of the field's label
    int label_x;
};
constexpr std::array<FieldBox, 5> field_boxes{{
    {ClockPart::day, 35, date_day, 68},
    {ClockPart::month, 125, date_month, 155},
    {ClockPart::year, 215, date_year, 242},
    {ClockPart::hours, 386, date_hours, 404},
    {ClockPart::minutes, 476, date_minutes, 492},
}};
constexpr int field_top = 178, field_bottom = 235;
constexpr int field_line_y = 199;  // under the labels; the click band is 198 < y < 236

// "OK und weiter", and the button that moves to the first of the next month.
Button ok_button() { return {date_entry_ok_rect, texts().date[date_ok_button]}; }
Button next_month_button() { return {date_entry_next_month_rect, texts().date[date_next_month]}; }

constexpr int date_x = 185, time_x = 485, clock_y = 139;

// The working values of one click, taken from the clock.
struct ClockFields {
    int day, month, year, hours, minutes;
};

ClockFields fields_of(const platform::DateTime& t) { return {t.day, t.month, t.year, t.hour, t.minute}; }

int& value_of(ClockFields& f, ClockPart part) {
    switch (part) {
    case ClockPart::day: return f.day;
    case ClockPart::month: return f.month;
    case ClockPart::year: return f.year;
    case ClockPart::hours: return f.hours;
    case ClockPart::minutes: return f.minutes;
    }
    return f.day;
}

// draw

void show_clock() {
    const platform::DateTime t = platform::now();
    platform::select_font(shell().font_normal);
    draw_text_colored(date_x, clock_y, platform::date_text(t), colors::text, colors::white);
    draw_text_colored(time_x, clock_y, platform::time_text(t), colors::text, colors::white);
}

void draw_date_screen() {
    const TextTable<14>& t = texts().date;
    draw_screen_background();
    draw(Button{{21, 5, 619, 243}, ""});
    draw_text_field(30, 10, 610, 109, 2);

    draw_text_field(70, 130, 280, 160, 1);
    draw_text_field(370, 130, 580, 160, 1);
    for (const FieldBox& box : field_boxes) draw_text_field(box.left, field_top, box.left + 90, field_bottom, 1);

    platform::set_pen(colors::black, 3);
    for (const FieldBox& box : field_boxes) {
        const int x0 = box.left;
        platform::draw_line(x0 + 17, 217, x0 + 29, 217);  // plus
        platform::draw_line(x0 + 23, 210, x0 + 23, 224);
        platform::draw_line(x0 + 62, 217, x0 + 74, 217);  // minus
    }
    platform::set_pen(colors::black, 1);
    platform::draw_line(35, field_line_y, 305, field_line_y);
    platform::draw_line(386, field_line_y, 566, field_line_y);
    for (int x : {80, 170, 260, 431, 521}) platform::draw_line(x, field_line_y, x, field_bottom);

    platform::select_font(shell().font_normal);
    constexpr std::array<int, 5> prompt_y{15, 40, 56, 72, 88};  // the prompt and the four lines after it
    for (int i = date_prompt; i <= date_why_last; ++i)
        draw_text_colored(75, prompt_y[i - date_prompt], t[i], colors::text, colors::white);
    draw_text_colored(85, clock_y, t[date_label] + " :", colors::text, colors::white);
    draw_text_colored(385, clock_y, t[date_time_label] + " :", colors::text, colors::white);
    for (const FieldBox& box : field_boxes) draw_text_colored(box.label_x, 181, t[box.label], colors::text, colors::white);
    show_clock();

    draw(ok_button());
    draw(next_month_button());
}

// The fund's last save, field by field, handed in on entry; a new fund has
// none (0, 0, 0).
DayMonthYear g_last_save;
DayMonthYear last_save() { return g_last_save; }

// On entry the clock is never left before the last save: an earlier date is
// replaced as a whole by the saved one. Returns the date it replaced, empty
// when the clock was kept.
std::string raise_clock_to_last_save() {
    const DayMonthYear saved = last_save();
    platform::DateTime t = platform::now();
    if (std::tie(t.year, t.month, t.day) >= std::tie(saved.year, saved.month, saved.day)) return {};
    if (!valid_clock_date(saved.day, saved.month, saved.year)) return {};
    const std::string replaced = platform::date_text(t);
    t.day = saved.day;
    t.month = saved.month;
    t.year = saved.year;
    platform::set_now(t);
    return replaced;
}

// The replaced date is said once, with the date that stands for it, so that
// nobody works a day believing it is another.
void tell_date_replaced(std::string_view replaced) {
    const std::string saved = platform::date_text(platform::now());
    const std::string text = "Das Datum " + std::string(replaced) + " liegt vor der letzten Speicherung des Fonds.|" +
                             "Es wurde durch deren Datum " + saved + " ersetzt: bitte prüfen !";
    platform::alert(platform::AlertSymbol::exclamation, text, 1, alert_ok);
}

// After a click the fields are raised one by one: the year to the saved
// year, then within that year the month, then within that month the day.
void raise_fields_to_last_save(ClockFields& f) {
    const DayMonthYear saved = last_save();
    if (saved.year > f.year) f.year = saved.year;
    if (f.year == saved.year && saved.month > f.month) f.month = saved.month;
    if (f.year == saved.year && f.month == saved.month && saved.day > f.day) f.day = saved.day;
}

// Sets the clock from the fields. A date that is no calendar day is refused
// and the clock keeps its date; hours and minutes wrap on their own, without
// a carry into the next larger unit; the seconds stay the clock's.
void set_clock(const ClockFields& f) {
    platform::DateTime t = platform::now();
    if (valid_clock_date(f.day, f.month, f.year)) {
        t.day = f.day;
        t.month = f.month;
        t.year = f.year;
    }
    t.hour = f.hours < 0 ? 23 : f.hours > 23 ? 0 : f.hours;
    t.minute = f.minutes < 0 ? 59 : f.minutes > 59 ? 0 : f.minutes;
    platform::set_now(t);
}

// Handlers, one per click region.

void on_field(ClockFields& f) {
    if (!(198 < shell().mouse_y && shell().mouse_y < 236)) return;
    const int x = shell().mouse_x;
    for (const FieldBox& box : field_boxes) {
        const int middle = box.left + 45;
        if (box.left < x && x < middle) ++value_of(f, box.part);
        if (middle < x && x < box.left + 90) --value_of(f, box.part);
    }
}

void on_next_month(ClockFields& f) {
    press(next_month_button());
    f.day = 1;
    if (++f.month > 12) {
        f.month = 1;
        ++f.year;
    }
    platform::wait_ticks(shell().click_delay);
    draw(next_month_button());
}

DayMonthYear on_ok(const platform::DateTime& clock) {
    press(ok_button());
    return DayMonthYear{clock.day, clock.month, clock.year};
}

}  // namespace

DayMonthYear enter_date_time(std::string_view last_save_date) {
    g_last_save = parse_date_text(last_save_date);
    const std::string replaced = raise_clock_to_last_save();
    screen_begin();
    draw_date_screen();
    screen_ready();
    if (!replaced.empty()) tell_date_replaced(replaced);

    DayMonthYear confirmed;
    for (;;) {
        screen_wait_click(show_clock);  // the clock runs on while the screen waits
        const platform::DateTime clock = platform::now();
        if (clicked(ok_button())) {
            confirmed = on_ok(clock);
            break;
        }
        // Every other click sets the clock, even one that hits no field.
        ClockFields f = fields_of(clock);
        if (clicked(next_month_button()))
            on_next_month(f);
        else
            on_field(f);
        raise_fields_to_last_save(f);
        set_clock(f);
        show_clock();
        screen_save();  // a redraw request shows the clock as set now
    }

    platform::set_pointer(platform::Pointer::arrow);
    screen_end();
    return confirmed;
}
