// Stock split screens: the ratio page and the preview.

#include "tools/stock_split_screen.h"

#include <string>
#include <string_view>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/price_texts.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

using namespace platform;

namespace {

// Balance texts of the split, by entry number.
constexpr int txt_split_question = 15;   // " splitten ?"
constexpr int txt_split_prompt = 16;     // "Bitte das Splitverhältnis einstellen und/oder bestätigen:"
constexpr int txt_old_shares = 17;       // " Stück alte Aktien : "
constexpr int txt_new_shares = 18;       // " Stück neue Aktien : "
constexpr int txt_split_title = 19;      // "Aktiensplit : "
constexpr int txt_old_calls = 20;        // "alte Calls:"
constexpr int txt_new_calls = 21;        // "neue Calls:"
constexpr int txt_old_puts = 22;         // "alte Puts:"
constexpr int txt_new_puts = 23;         // "neue Puts:"
constexpr int txt_columns = 24;          // "Anzahl    Monat    Basis    Preis"
constexpr int txt_do_not_split = 25;     // "Nicht splitten !"
constexpr int txt_do_split = 26;         // "OK splitten !"
constexpr int txt_not_possible = 27;     // "Der Split ist zur Zeit nicht möglich."
constexpr int txt_see_manual = 28;       // "Bitte sehen Sie im Handbuch nach."
constexpr int txt_bad_strike = 29;       // "? Basiskurs ?"
constexpr int txt_bad_count = 30;        // "? Anzahl ?"

std::string_view balance_text(int entry) { return texts().balance[size_t(entry)]; }

// A refused class's price gets its own mark beside the two of the tables.
constexpr std::string_view bad_price_mark = "? Preis ?";

// What the failure box says about the first refusal it found.
std::string_view refusal_reason(SplitRefusal why) {
    switch (why) {
        case SplitRefusal::none: break;
        case SplitRefusal::strike_off_grid: return "Basiskurs nicht im Raster";
        case SplitRefusal::count_too_large: return "Anzahl über 9999";
        case SplitRefusal::count_zero: return "neue Anzahl 0";
        case SplitRefusal::strike_taken: return "Basiskurs doppelt belegt";
        case SplitRefusal::price_too_high: return "Preis über 9999";
        case SplitRefusal::lead_price_too_high: return "Kurs über höchstem Basiskurs";
        case SplitRefusal::quantity_too_large: return "Stückzahl zu groß";
        case SplitRefusal::dividend_too_high: return "Dividende zu groß";
        case SplitRefusal::payoff_overflow: return "Zahlenüberlauf der Optionen";
    }
    return "";
}

std::string_view refusal_mark(SplitRefusal why) {
    switch (why) {
        case SplitRefusal::strike_off_grid:
        case SplitRefusal::strike_taken: return balance_text(txt_bad_strike);
        case SplitRefusal::count_too_large:
        case SplitRefusal::count_zero: return balance_text(txt_bad_count);
        case SplitRefusal::price_too_high: return bad_price_mark;
        default: break;
    }
    return "";
}

std::string whole_text(int64_t value) { return std::to_string(value); }

// ---------------------------------------------------------------------------
// Ratio page

SplitRatio g_ratio;

Button back_button() { return {{490, 150, 630, 175}, texts().fee[fee_back_button]}; }
Button forward_button() { return {{490, 375, 630, 400}, texts().date[date_ok_button]}; }

// One of the two values: its black box, its sign boxes and their band.
struct RatioRow {
    Rect box;
    int text_x, text_y;
    int plus_left, minus_left, sign_top;
    int16_t high;
    int16_t SplitRatio::*field;
};
constexpr RatioRow old_row{{60, 160, 160, 180}, 102, 162, 70, 120, 190, max_split_old, &SplitRatio::split_old};
constexpr RatioRow new_row{{60, 340, 160, 360}, 102, 342, 70, 120, 370, max_split_new, &SplitRatio::split_new};

void draw_ratio_value(const RatioRow& row) {
    draw_value_box(row.box.left, row.box.top, row.box.right, row.box.bottom);
    draw_value_text(row.text_x, row.text_y, whole_text(g_ratio.*row.field));
}

void draw_ratio_page() {
    const TextTables& t = texts();
    draw_screen_background();
    draw(Button{{5, 5, 480, 445}, ""});
    draw(Button{{20, 150, 200, 230}, ""});
    draw(Button{{20, 330, 200, 410}, ""});
    draw_text_field(15, 15, 470, 57, 2);
    // A long name of the lead value gives way inside the field; the question stays whole.
    select_font(shell().font_normal);
    draw_field_line(20, 20, text_with_fitted_name("", fund().lead_name, t.balance[txt_split_question], 466 - 20 + 1));
    draw_field_line(20, 36, t.balance[txt_split_prompt]);
    draw_panel_text(20, 130, t.balance[txt_old_shares]);
    draw_panel_text(20, 310, t.balance[txt_new_shares]);
    for (const RatioRow* row : {&old_row, &new_row}) {
        draw_plus_box(row->plus_left, row->sign_top);
        draw_minus_box(row->minus_left, row->sign_top);
        draw_ratio_value(*row);
    }
    draw(back_button());
    draw(forward_button());
}

// A click in a row's band of sign boxes: plus adds 1, minus takes 1 away.
bool step_ratio_row(const RatioRow& row) {
    const int top = row.sign_top, bottom = row.sign_top + sign_box_size;
    int direction = 0;
    if (clicked(row.plus_left, top, row.plus_left + sign_box_size, bottom)) direction = 1;
    if (clicked(row.minus_left, top, row.minus_left + sign_box_size, bottom)) direction = -1;
    if (direction == 0) return false;
    int16_t& value = g_ratio.*row.field;
    value = stepped(value, direction, 1, row.high);
    draw_ratio_value(row);
    return true;
}

// ---------------------------------------------------------------------------
// Preview

// Where one kind's columns lie on the preview.
// A tick text that would run past the rule (or the frame) ending its
// column moves left to end before it, its whole part with it.
struct PreviewColumns {
    int old_text, mark, new_count, month, strike;
    int old_price, old_tick, old_tenth, old_right;
    int new_price, new_tick, new_tenth, new_right;
};
constexpr PreviewColumns call_columns{12, 200, 165, 201, 230, 119, 143, 144, 163, 271, 295, 296, 317};
// The old put class starts right of the 2-pixel rule at x 318 and 319.
constexpr PreviewColumns put_columns{320, 508, 473, 509, 538, 427, 451, 454, 471, 579, 604, 604, 625};

constexpr int preview_row_y(int i) { return 37 + 16 * i; }

void draw_black(int x, int y, std::string_view text) { draw_text_colored(x, y, text, colors::black, colors::white); }

// A price as the preview shows it: the whole part in 3 characters when it is
// above `whole_from - 1`, the fraction as a tick text in the small font or as
// "." and the tenth, each only when it is above 0. A tick text ends by
// `right`; the whole part, drawn without its padding, ends where it begins.
void draw_price(const SeriesPrice& price, int whole_x, int tick_x, int tenth_x, int right, int y, int whole_from) {
    select_font(shell().font_normal);
    const std::string padded = price.whole >= whole_from ? format_number(price.whole, 3, 0) : std::string();
    const std::string_view whole = without_leading_blanks(padded);
    const int whole_width = platform::text_width(whole);
    const int whole_at = whole_x + platform::text_width(padded) - whole_width;
    if (price.fraction <= 0 || market().fraction_mode == fraction_mode_tenths) {
        draw_black(whole_at, y, whole);
        if (price.fraction > 0) draw_black(tenth_x, y, "." + std::to_string(price.fraction % 10));
        return;
    }
    select_font(shell().font_small);
    const std::string_view tick =
        without_trailing_blanks(market().fraction_text[size_t(std::min<int>(price.fraction, fraction_ticks - 1))]);
    const PricePlaces at = place_price(whole_at, whole_width, tick_x, platform::text_width(tick), right);
    draw_black(at.fraction_x, y + 2, tick);
    select_font(shell().font_normal);
    draw_black(at.whole_x, y, whole);
}

void draw_class_row(const SplitClass& row, const std::string& old_text, int i, const PreviewColumns& c) {
    const FundRecord& f = fund();
    const int y = preview_row_y(i);
    select_font(shell().font_normal);
    draw_black(c.old_text, y, old_text);
    if (row.old_class.count == 0) {  // the class text did not read: nothing more to show
        draw_black(c.mark, y, refusal_mark(row.refusal));
        return;
    }
    draw_price(row.old_price, c.old_price, c.old_tick, c.old_tenth, c.old_right, y, 1);
    if (row.refusal != SplitRefusal::none) {
        draw_black(c.mark, y, refusal_mark(row.refusal));
        return;
    }
    draw_black(c.new_count, y, format_number(double(row.new_count), 4, 0));
    draw_black(c.month, y, f.month_text[size_t(row.old_class.month)]);
    draw_black(c.strike, y, f.strike_text[size_t(row.new_position)]);
    draw_price(row.new_price, c.new_price, c.new_tick, c.new_tenth, c.new_right, y, 1);
}

void draw_preview(const SplitPlan& plan) {
    const FundRecord& f = fund();
    const TextTables& t = texts();
    draw_screen_background();
    draw(Button{{3, 3, 634, 350}, ""});
    draw_text_field(10, 11, 627, 282, 2);
    draw_text_field(164, 282, 318, 330, 2);
    draw_text_field(318, 282, 472, 330, 2);
    set_pen(colors::black, 2);
    draw_line(10, 32, 627, 32);
    draw_line(318, 32, 318, 282);
    set_pen(colors::black, 1);
    draw_line(10, 52, 627, 52);
    draw_line(164, 32, 164, 282);
    draw_line(472, 32, 472, 282);

    select_font(shell().font_normal);
    // The title line inside the field's frame: a long name gives way, the ratio stays whole.
    const std::string ratio = "  " + whole_text(plan.ratio.split_old) + t.balance[txt_old_shares] +
                              t.balance[txt_new_shares] + whole_text(plan.ratio.split_new);
    draw_black(14, 13, text_with_fitted_name(t.balance[txt_split_title], f.lead_name, ratio, 624 - 14 + 1));
    draw_black(40, 34, t.balance[txt_old_calls]);
    draw_black(200, 34, t.balance[txt_new_calls]);
    draw_black(360, 34, t.balance[txt_old_puts]);
    draw_black(520, 34, t.balance[txt_new_puts]);
    draw_black(170, 284, t.balance[txt_old_shares]);
    draw_black(324, 284, t.balance[txt_new_shares]);
    select_font(shell().font_small);
    // The column heads under the four lists, each a blank or two inside its
    // column: in this font the text is 149 pixels wide, the columns 152.
    for (int x : {13, 167, 321, 475}) draw_black(x, 270, t.balance[txt_columns]);

    for (int i = 1; i <= plan.call_rows; ++i)
        draw_class_row(plan.calls[size_t(i)], f.call_class_text[size_t(i)], i, call_columns);
    for (int i = 1; i <= plan.put_rows; ++i)
        draw_class_row(plan.puts[size_t(i)], f.put_class_text[size_t(i)], i, put_columns);
}

// The line of the failure box that names what refused the split: the first
// refused class with its kind, or else the refusal of the fund as a whole.
std::string refusal_line(const SplitPlan& plan) {
    const FundRecord& f = fund();
    for (int i = 1; i <= plan.call_rows; ++i)
        if (plan.calls[size_t(i)].refusal != SplitRefusal::none)
            return "Call " + std::string(without_leading_blanks(f.call_class_text[size_t(i)])) + " : " +
                   std::string(refusal_reason(plan.calls[size_t(i)].refusal));
    for (int i = 1; i <= plan.put_rows; ++i)
        if (plan.puts[size_t(i)].refusal != SplitRefusal::none)
            return "Put " + std::string(without_leading_blanks(f.put_class_text[size_t(i)])) + " : " +
                   std::string(refusal_reason(plan.puts[size_t(i)].refusal));
    return std::string(refusal_reason(plan.fund_refusal));
}

// The refused split: a box with the reason and its "OK"; nothing changes.
ScreenState refuse_split(const SplitPlan& plan) {
    const TextTables& t = texts();
    const Button ok{{237, 400, 400, 425}, "OK"};
    cover_rect(137, 320, 500, 440);
    set_pen(colors::grey, 8);
    set_brush_solid(colors::white);
    draw_rect(137, 320, 500, 440);
    set_brush_hollow();
    set_pen(colors::black);
    select_font(shell().font_normal);
    draw_black(150, 340, t.balance[txt_not_possible]);
    draw_black(150, 356, t.balance[txt_see_manual]);
    draw_black(150, 372, refusal_line(plan));
    draw(ok);
    screen_ready(0, 0, 637, 454);
    for (;;) {
        screen_wait_click();
        if (clicked(ok)) break;
    }
    press(ok);
    screen_end();
    return ScreenState::changed;
}

}  // namespace

SplitRatio& split_ratio() { return g_ratio; }

PageOutcome split_screen() {
    g_ratio = SplitRatio{};
    screen_begin();
    draw_ratio_page();
    screen_ready(0, 0, 637, 454);

    PageOutcome outcome = PageOutcome::back;
    for (;;) {
        screen_wait_click();
        if (clicked(forward_button())) {
            outcome = leave_page(forward_button(), PageOutcome::forward);
            break;
        }
        if (clicked(back_button())) {
            outcome = leave_page(back_button(), PageOutcome::back);
            break;
        }
        if (step_ratio_row(old_row) || step_ratio_row(new_row)) keep_page_change();
    }
    shell().step_outcome = static_cast<StepOutcome>(outcome);
    return outcome;
}

ScreenState split_preview() {
    const TextTables& t = texts();
    screen_begin();
    check_memory();
    const SplitPlan plan = plan_split(g_ratio);
    draw_preview(plan);
    if (plan.failed) return refuse_split(plan);

    select_font(shell().font_normal);
    draw_black(220, 305, whole_text(plan.old_shares));
    draw_black(374, 305, whole_text(plan.new_shares));
    const Button keep{{37, 400, 137, 425}, t.balance[txt_do_not_split]};
    const Button split{{500, 400, 600, 425}, t.balance[txt_do_split]};
    draw(keep);
    draw(split);
    screen_ready(0, 0, 637, 454);
    for (;;) {
        screen_wait_click();
        if (clicked(keep)) {
            press(keep);
            screen_end();
            return ScreenState::changed;
        }
        if (clicked(split)) {
            press(split);
            set_pointer(Pointer::hourglass);
            perform_split(plan);
            screen_end();
            return ScreenState::first_entry;
        }
    }
}
