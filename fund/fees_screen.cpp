// Fee screens and the either-or rule.

#include "fund/fees_screen.h"

#include <array>

#include "fund/whole_numbers.h"
#include "fund/market_tables.h"
#include "ui/colors.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

using namespace platform;

namespace {

// Entries of the fee texts.
constexpr int txt_share_intro = 0;          // four lines, 0..3
constexpr int txt_either_or = 23;           // the alert of the either-or rule
constexpr int txt_option_intro_1 = 24, txt_option_intro_2 = 25;
constexpr int txt_end_fees = 26;            // "Ende Spesen-Einstellung"
constexpr int txt_scale_intro_1 = 27, txt_scale_intro_2 = 28;
constexpr int txt_values_in = 29, txt_values_in_tail = 30;
constexpr int txt_up_to = 31, txt_above = 32;

constexpr std::string_view either_or_button = "   OK   ";

const std::string& ok_label() { return texts().date[date_ok_button]; }
const std::string& back_label() { return texts().fee[fee_back_button]; }

void either_or_alert() { alert(platform::AlertSymbol::exclamation, texts().fee[txt_either_or], 1, either_or_button); }

// ---------------------------------------------------------------------------
// Share fee screen

Button share_ok() { return {fee_share_ok_rect, ok_label()}; }

void draw_share_fee_value() {
    draw_value_box(260, 110, 390, 130);
    draw_value_text(305, 112, format_number(fund().fee_stock_pct / 10.0, 4, 1) + " %");
}

void draw_share_fee_screen() {
    const TextTables& t = texts();
    draw_screen_background();
    draw(Button{{50, 10, 590, 200}, ""});
    draw(Button{{250, 100, 400, 180}, ""});
    draw_text_field(60, 20, 580, 91, 2);
    for (int i = 0; i < 4; ++i) draw_field_line(80, 24 + 16 * i, t.fee[size_t(txt_share_intro + i)]);
    draw_plus_box(fee_share_plus_rect.left, fee_share_plus_rect.top);
    draw_minus_box(fee_share_minus_rect.left, fee_share_minus_rect.top);
    draw(share_ok());
    draw_share_fee_value();
}

// ---------------------------------------------------------------------------
// Option fee screen: four rows, each a white text box on the left and a
// raised panel on the right with the value box, its plus and its minus box.

struct OptionFeeRow {
    OptionFee fee;
    int top;         // top of the text box; the row's other elements lie at offsets from it
    int title;       // fee text entry of the box's title, followed by its explanation lines
    int lines;       // number of explanation lines
};
constexpr std::array<OptionFeeRow, 4> option_fee_rows{{
    {OptionFee::flat, 50, 5, 4},         // "Pauschalgebühr je Option :"
    {OptionFee::per_option, 150, 10, 3}, // "Grundgebühr je Option :"
    {OptionFee::per_class, 250, 14, 3},  // "Grundgebühr je Optionsklasse :"
    {OptionFee::per_order, 350, 18, 4},  // "Grundgebühr je Gesamtauftrag :"
}};
// Offsets from a row's top: text box bottom +90, panel +10..+89, value box
// +20..+40 with its text at +23, plus and minus boxes +50..+80.
constexpr int option_value_left = 400, option_value_right = 480, option_value_x = 403;
constexpr int option_plus_left = 400, option_minus_left = 450;
constexpr int option_sign_offset = 50;

Button option_back() { return {fee_option_back_rect, back_label()}; }
Button option_ok() { return {fee_option_ok_rect, ok_label()}; }
constexpr int option_step_x = 535, option_step_y = 150;

void draw_option_fee_values() {
    const std::string money = option_fee_money_text();
    for (const OptionFeeRow& row : option_fee_rows) {
        const Rect box{option_value_left, row.top + 20, option_value_right, row.top + 40};
        draw_value_box(box.left, box.top, box.right, box.bottom);
        draw_value_with_unit(box, option_value_x, row.top + 23, format_number(option_fee_field(row.fee), 6, 0), money);
    }
}

void draw_option_fee_screen() {
    const TextTables& t = texts();
    draw_screen_background();
    draw(Button{{5, 5, 510, 448}, ""});
    draw_panel_text(20, 14, t.fee[txt_option_intro_1]);
    draw_panel_text(20, 30, t.fee[txt_option_intro_2]);
    for (const OptionFeeRow& row : option_fee_rows) {
        draw(Button{{380, row.top + 10, 500, row.top + 89}, ""});
        draw_text_field(15, row.top, 375, row.top + 90, 1);
        draw_field_line(20, row.top + 1, t.fee[size_t(row.title)]);
        for (int i = 0; i < row.lines; ++i)
            draw_field_line(20, row.top + 18 + 16 * i, t.fee[size_t(row.title + 1 + i)]);
        draw_plus_box(option_plus_left, row.top + option_sign_offset);
        draw_minus_box(option_minus_left, row.top + option_sign_offset);
    }
    draw(option_back());
    draw(option_ok());
    draw_step_selector(StepKind::narrow);
    draw_option_fee_values();
}

// The plus or minus box of a row under the click: +1, -1, or 0 for neither.
int sign_box_direction(int plus_left, int minus_left, int top) {
    if (clicked(plus_left, top, plus_left + sign_box_size, top + sign_box_size)) return 1;
    if (clicked(minus_left, top, minus_left + sign_box_size, top + sign_box_size)) return -1;
    return 0;
}

// ---------------------------------------------------------------------------
// Percentage fee screen: six brackets, three across and two down.

struct ScaleBracket {
    int panel_left, panel_top;  // raised panel, 160 x 120
    int caption_x, caption_y;   // "bis " or "über " and the limit
    int value_left, value_top;  // value box, 120 x 20
    int value_x, value_y;       // percentage text
    int plus_left, minus_left, sign_top;
};
constexpr std::array<ScaleBracket, fee_tier_count> scale_brackets{{
    {44, 90, 64, 100, 64, 130, 105, 133, 84, 134, 160},
    {238, 90, 258, 100, 258, 130, 299, 133, 278, 328, 160},
    {432, 90, 452, 100, 452, 130, 493, 133, 472, 522, 160},
    {44, 250, 64, 260, 64, 290, 105, 293, 84, 134, 320},
    {238, 250, 258, 260, 258, 290, 299, 293, 278, 328, 320},
    {432, 250, 452, 260, 452, 290, 493, 293, 472, 522, 320},
}};
// The money text follows each caption this far to the right.
constexpr int caption_money_offset = 91;
constexpr int last_bracket = fee_tier_count - 1;

Button scale_back() { return {fee_scale_back_rect, back_label()}; }
Button scale_end() { return {fee_scale_end_rect, texts().fee[txt_end_fees]}; }

void draw_fee_scale_values() {
    for (int k = 0; k < fee_tier_count; ++k) {
        const ScaleBracket& b = scale_brackets[size_t(k)];
        draw_value_box(b.value_left, b.value_top, b.value_left + 120, b.value_top + 20);
        draw_value_text(b.value_x, b.value_y, percent_text(fund().fee_tier[size_t(k)], 3));
    }
}

void draw_fee_scale_screen() {
    const TextTables& t = texts();
    const FundRecord& f = fund();
    // The limits are shown divided by the amount factor, so in the currency
    // of the accounts (pounds, not pence, for British shares).
    const std::string& money = f.account_currency_text;
    draw_screen_background();
    draw(Button{{10, 10, 626, 390}, ""});
    for (const ScaleBracket& b : scale_brackets)
        draw(Button{{b.panel_left, b.panel_top, b.panel_left + 160, b.panel_top + 120}, ""});
    draw_text_field(20, 20, 616, 75, 2);
    draw_field_line(25, 23, t.fee[txt_scale_intro_1]);
    draw_field_line(25, 39, t.fee[txt_scale_intro_2]);
    draw_field_line(25, 55, t.fee[txt_values_in] + money + t.fee[txt_values_in_tail]);

    for (int k = 0; k < fee_tier_count; ++k) {
        const ScaleBracket& b = scale_brackets[size_t(k)];
        // Brackets 1..5 end at L1..L5; the last one is everything above L5.
        const int limit_index = k < last_bracket ? k : last_bracket - 1;
        const std::string& word = t.fee[size_t(k < last_bracket ? txt_up_to : txt_above)];
        const int32_t limit = in_currency_units(market().bracket_limit[size_t(limit_index)]);
        draw_panel_text(b.caption_x, b.caption_y, word + format_number(limit, 6, 0));
        draw_panel_text(b.caption_x + caption_money_offset, b.caption_y, money);
        draw_plus_box(b.plus_left, b.sign_top);
        draw_minus_box(b.minus_left, b.sign_top);
    }
    draw(scale_back());
    draw(scale_end());
    draw_fee_scale_values();
}

}  // namespace

// ---------------------------------------------------------------------------
// Stepping

void step_share_fee(int direction) {
    int16_t& fee = fund().fee_stock_pct;
    fee = stepped(fee, direction, min_share_fee, max_share_fee);
}

int16_t& option_fee_field(OptionFee which) {
    FundRecord& f = fund();
    switch (which) {
        case OptionFee::flat: return f.fee_option_flat;
        case OptionFee::per_option: return f.fee_option_base;
        case OptionFee::per_class: return f.fee_class_base;
        case OptionFee::per_order: break;
    }
    return f.fee_order_base;
}

void step_option_fee(OptionFee which, int direction) {
    FundRecord& f = fund();
    int16_t& fee = option_fee_field(which);
    fee = step_field_toward(fee, direction, int16_t{0}, max_option_fee);
    if (which == OptionFee::flat) {
        int others = f.fee_option_base + f.fee_class_base + f.fee_order_base;
        for (int16_t tier : f.fee_tier) others += tier;
        if (f.fee_option_flat > 0 && others >= 1) {
            f.fee_option_flat = 0;
            either_or_alert();
        }
    } else if (f.fee_option_flat > 0 && fee > 0) {
        fee = 0;
        either_or_alert();
    }
}

void step_fee_tier(int bracket, int direction) {
    if (bracket < 0 || bracket >= fee_tier_count) return;
    FundRecord& f = fund();
    if (direction > 0 && f.fee_option_flat > 0) {
        either_or_alert();
        return;
    }
    int16_t& tier = f.fee_tier[size_t(bracket)];
    tier = stepped(tier, direction, 0, max_fee_tier);
}

std::string option_fee_money_text() {
    const FundRecord& f = fund();
    if (f.market_code == Market::great_britain && !f.lead_is_share) return " £ ";
    return f.price_currency_text;
}

// ---------------------------------------------------------------------------
// Screens

PageOutcome share_fee_screen() {
    screen_begin();
    draw_share_fee_screen();
    screen_ready(0, 0, 637, 454);
    for (;;) {
        screen_wait_click();
        if (clicked(share_ok())) return leave_page(share_ok(), PageOutcome::forward);
        const int direction =
            sign_box_direction(fee_share_plus_rect.left, fee_share_minus_rect.left, fee_share_plus_rect.top);
        if (direction == 0) continue;
        step_share_fee(direction);
        draw_share_fee_value();
        keep_page_change();
    }
}

PageOutcome option_fee_screen() {
    open_step_selector(StepKind::narrow, option_step_x, option_step_y, 1);
    screen_begin();
    draw_option_fee_screen();
    screen_ready(0, 0, 637, 454);
    for (;;) {
        screen_wait_click();
        if (clicked(option_back())) return leave_page(option_back(), PageOutcome::back);
        if (clicked(option_ok())) return leave_page(option_ok(), PageOutcome::forward);
        if (step_selector_clicked(StepKind::narrow)) {
            pick_step(StepKind::narrow);
            screen_save(0, 0, 637, 454);
            continue;
        }
        for (const OptionFeeRow& row : option_fee_rows) {
            const int direction =
                sign_box_direction(option_plus_left, option_minus_left, row.top + option_sign_offset);
            if (direction == 0) continue;
            step_option_fee(row.fee, direction);
            draw_option_fee_values();
            keep_page_change();
        }
    }
}

PageOutcome fee_scale_screen() {
    screen_begin();
    draw_fee_scale_screen();
    screen_ready(0, 0, 637, 454);
    for (;;) {
        screen_wait_click();
        if (clicked(scale_back())) return leave_page(scale_back(), PageOutcome::back);
        if (clicked(scale_end())) return leave_page(scale_end(), PageOutcome::forward);
        for (int k = 0; k < fee_tier_count; ++k) {
            const ScaleBracket& b = scale_brackets[size_t(k)];
            const int direction = sign_box_direction(b.plus_left, b.minus_left, b.sign_top);
            if (direction == 0) continue;
            step_fee_tier(k, direction);
            draw_fee_scale_values();
            keep_page_change();
        }
    }
}

void fee_setup() {
    FeePage page = FeePage::share_fee;
    while (page != FeePage::done) {
        PageOutcome outcome = PageOutcome::forward;
        switch (page) {
            case FeePage::share_fee: outcome = share_fee_screen(); break;
            case FeePage::option_fees: outcome = option_fee_screen(); break;
            case FeePage::fee_scale: outcome = fee_scale_screen(); break;
            case FeePage::done: break;
        }
        page = next_fee_page(page, outcome);
    }
}
