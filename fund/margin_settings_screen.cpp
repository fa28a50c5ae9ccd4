// Margin settings pages.

#include "fund/margin_settings_screen.h"

#include <array>
#include <optional>
#include <span>
#include <string>

#include "ui/colors.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

using namespace platform;

namespace {

// Entries of the margin texts.
constexpr int txt_interval_intro = 0;        // three lines, 0..2
constexpr int txt_formula_intro = 3;         // three lines, 3..5
constexpr int txt_index_formula = 6, txt_universal_formula = 7;
constexpr int txt_universal_intro = 8;       // four lines, 8..11
constexpr int txt_normal_margin = 12, txt_min_margin = 13;
constexpr int txt_smaller_side_intro = 14;   // seven lines, 14..20
constexpr int txt_smaller_side_label = 21;
constexpr int txt_cover_intro = 22;          // two lines, 22..23
constexpr int txt_bonds = 24, txt_stocks = 25;
constexpr int txt_credit_intro = 26;         // four lines, 26..29
constexpr int txt_credit_deducted = 30, txt_credit_usable = 31;
constexpr int txt_end_margin = 32;           // "Ende Margin-Einstellung"
constexpr int txt_direct_cover_intro = 33;   // four lines, 33..36
constexpr int txt_direct_first = 37, txt_indirect_only = 38;

const std::string& margin_text(int entry) { return texts().margin[size_t(entry)]; }
const std::string& ok_label() { return texts().date[date_ok_button]; }
const std::string& back_label() { return texts().fee[fee_back_button]; }

// Explanation lines at x, one per y, from the given first entry on.
void draw_explanation(int x, std::span<const int> ys, int first_entry) {
    for (size_t i = 0; i < ys.size(); ++i) draw_field_line(x, ys[i], margin_text(first_entry + int(i)));
}

// The page has drawn itself: check the memory, keep its picture, arrow.
void page_ready() { screen_ready(0, 0, 637, 454); }

// ---------------------------------------------------------------------------
// Pages with a pair of choice boxes: formula, credit, direct cover. The boxes
// lie at (220, 160)-(430, 180) and (220, 190)-(430, 210); only x 220..410
// of them takes a click.

// The setting a choice page edits; the lower box is its second value.
enum class ChoiceField : uint8_t { formula, credit, direct_cover };

// The lower box stands for the universal formula, a credit usable as cover,
// and indirect cover only.
bool second_chosen(ChoiceField field) {
    const FundRecord& f = fund();
    switch (field) {
        case ChoiceField::formula: return f.margin_formula == MarginFormula::universal;
        case ChoiceField::credit: return f.credit_usable_as_cover != 0;
        case ChoiceField::direct_cover: break;
    }
    return f.indirect_cover_only != 0;
}

void choose(ChoiceField field, bool second) {
    FundRecord& f = fund();
    switch (field) {
        case ChoiceField::formula: f.margin_formula = second ? MarginFormula::universal : MarginFormula::index; break;
        case ChoiceField::credit: f.credit_usable_as_cover = second ? 1 : 0; break;
        case ChoiceField::direct_cover: f.indirect_cover_only = second ? 1 : 0; break;
    }
}

struct ChoicePair {
    ChoiceField field;
    int first_text_x, first_entry;    // upper box
    int second_text_x, second_entry;  // lower box
};

void draw_choice_pair(const ChoicePair& pair) {
    const bool second = second_chosen(pair.field);
    draw_choice_box(220, 160, 430, 180, pair.first_text_x, 162, margin_text(pair.first_entry), !second);
    draw_choice_box(220, 190, 430, 210, pair.second_text_x, 192, margin_text(pair.second_entry), second);
}

// The common frame of the choice pages: background, panel and inner panel.
void draw_choice_frame() {
    draw_screen_background();
    draw(Button{{50, 10, 590, 250}, ""});
    draw(Button{{210, 150, 440, 220}, ""});
}

// A choice page up to its buttons: the frame, the explanation field from y
// 20 to its bottom with its lines at x 70, and the pair of choices.
void draw_choice_page(const ChoicePair& pair, int explanation_bottom, std::span<const int> lines, int first_entry) {
    screen_begin();
    draw_choice_frame();
    draw_text_field(60, 20, 580, explanation_bottom, 2);
    draw_explanation(70, lines, first_entry);
    draw_choice_pair(pair);
}

// Runs a drawn choice page until one of its buttons is clicked; a click on
// a box that is not chosen changes the setting and redraws the pair.
PageOutcome run_choice_page(const ChoicePair& pair, const Button& forward,
                            const std::optional<Button>& back = std::nullopt) {
    for (;;) {
        screen_wait_click();
        if (clicked(forward)) return leave_page(forward, PageOutcome::forward);
        if (back && clicked(*back)) return leave_page(*back, PageOutcome::back);
        const bool second = second_chosen(pair.field);
        bool chosen = second;
        if (clicked(220, 160, 410, 180)) chosen = false;
        if (clicked(220, 190, 410, 210)) chosen = true;
        if (chosen == second) continue;
        choose(pair.field, chosen);
        draw_choice_pair(pair);
        keep_page_change();
    }
}

// ---------------------------------------------------------------------------
// Pages with percentages: each value has a black box and a plus and minus box.

struct ValueRow {
    MarginValue value;
    int width;                               // digits of the number's field
    int box_left, box_top, box_right, box_bottom;
    int text_x, text_y;
    int plus_left, minus_left, sign_top;     // 30 x 30 boxes
};

void draw_value_row(const ValueRow& row) {
    draw_value_box(row.box_left, row.box_top, row.box_right, row.box_bottom);
    draw_value_text(row.text_x, row.text_y, percent_text(margin_value_field(row.value), row.width));
}

void draw_value_rows(std::span<const ValueRow> rows) {
    for (const ValueRow& row : rows) {
        draw_plus_box(row.plus_left, row.sign_top);
        draw_minus_box(row.minus_left, row.sign_top);
        draw_value_row(row);
    }
}

// A click in a row's band of plus and minus boxes: the box under it steps
// the value; any click in the band redraws the value.
void click_value_rows(std::span<const ValueRow> rows) {
    const ShellState& sh = shell();
    for (const ValueRow& row : rows) {
        const int top = row.sign_top, bottom = row.sign_top + sign_box_size;
        if (!(top < sh.mouse_y && sh.mouse_y < bottom)) continue;
        if (clicked(row.plus_left, top, row.plus_left + sign_box_size, bottom)) step_margin_value(row.value, 1);
        if (clicked(row.minus_left, top, row.minus_left + sign_box_size, bottom)) step_margin_value(row.value, -1);
        draw_value_row(row);
        keep_page_change();
    }
}

PageOutcome run_value_page(std::span<const ValueRow> rows, const Button& back, const Button& forward) {
    for (;;) {
        screen_wait_click();
        if (clicked(back)) return leave_page(back, PageOutcome::back);
        if (clicked(forward)) return leave_page(forward, PageOutcome::forward);
        click_value_rows(rows);
    }
}

// The rest of every value page once its frame and explanation are drawn: the
// value rows and both buttons, then the page's loop until a button leaves it.
PageOutcome show_value_page(std::span<const ValueRow> rows, const Button& back, const Button& forward) {
    draw_value_rows(rows);
    draw(back);
    draw(forward);
    page_ready();
    return run_value_page(rows, back, forward);
}

// The universal-margin and cover pages share one layout: a tall panel with
// two sub-panels, each holding a value box over its plus and minus box.
constexpr int two_value_back_top = 150, two_value_back_bottom = 175;
constexpr int two_value_forward_top = 375, two_value_forward_bottom = 400;

void draw_two_value_frame(int explanation_bottom, int upper_label, int lower_label) {
    draw_screen_background();
    draw(Button{{5, 5, 480, 445}, ""});
    draw(Button{{20, 150, 200, 230}, ""});
    draw(Button{{20, 330, 200, 410}, ""});
    draw_text_field(15, 15, 470, explanation_bottom, 2);
    draw_panel_text(20, 130, margin_text(upper_label));
    draw_panel_text(20, 310, margin_text(lower_label));
}

Button two_value_back() { return {{490, two_value_back_top, 630, two_value_back_bottom}, back_label()}; }
Button two_value_forward() { return {{490, two_value_forward_top, 630, two_value_forward_bottom}, ok_label()}; }

}  // namespace

// ---------------------------------------------------------------------------

int16_t& margin_value_field(MarginValue value) {
    FundRecord& f = fund();
    switch (value) {
        case MarginValue::normal_pct: return f.margin_normal_pct;
        case MarginValue::min_otm_pct: return f.margin_min_otm_pct;
        case MarginValue::smaller_side_pct: return f.margin_smaller_side_pct;
        case MarginValue::cover_bonds_pct: return f.cover_bonds_pct;
        case MarginValue::cover_stocks_pct: break;
    }
    return f.cover_stocks_pct;
}

void step_margin_value(MarginValue value, int direction) {
    int16_t& field = margin_value_field(value);
    field = stepped(field, direction, margin_value_low(value), margin_value_high);
}

// ---------------------------------------------------------------------------
// Formula page (index funds)

PageOutcome margin_formula_page() {
    constexpr ChoicePair pair{ChoiceField::formula, 260, txt_index_formula, 275, txt_universal_formula};
    constexpr std::array<int, 3> lines{25, 41, 57};
    const Button forward{{350, 375, 570, 400}, ok_label()};

    draw_choice_page(pair, 75, lines, txt_formula_intro);
    draw(forward);
    page_ready();

    return run_choice_page(pair, forward);
}

// ---------------------------------------------------------------------------
// Direct-cover page (share funds)

PageOutcome direct_cover_page() {
    constexpr ChoicePair pair{ChoiceField::direct_cover, 235, txt_direct_first, 235, txt_indirect_only};
    constexpr std::array<int, 4> lines{24, 40, 56, 72};
    const Button forward{{390, 375, 590, 400}, ok_label()};

    draw_choice_page(pair, 90, lines, txt_direct_cover_intro);
    draw(forward);
    page_ready();

    return run_choice_page(pair, forward);
}

// ---------------------------------------------------------------------------
// Interval page (index formula)

PageOutcome margin_interval_page() {
    constexpr std::array<ValueRow, 1> rows{{{MarginValue::normal_pct, 2, 260, 110, 390, 130, 310, 112, 280, 340, 140}}};
    constexpr std::array<int, 3> lines{24, 40, 56};
    const Button back{{50, 350, 250, 375}, back_label()};
    const Button forward{{390, 350, 590, 375}, ok_label()};

    screen_begin();
    draw_screen_background();
    draw(Button{{50, 10, 590, 200}, ""});
    draw(Button{{250, 100, 400, 180}, ""});
    draw_text_field(60, 20, 580, 75, 2);
    draw_explanation(80, lines, txt_interval_intro);
    return show_value_page(rows, back, forward);
}

// ---------------------------------------------------------------------------
// Universal-margin page

PageOutcome universal_margin_page() {
    FundRecord& f = fund();
    constexpr std::array<ValueRow, 2> rows{{
        {MarginValue::normal_pct, 2, 60, 160, 160, 180, 95, 162, 70, 120, 190},
        {MarginValue::min_otm_pct, 2, 60, 340, 160, 360, 95, 342, 70, 120, 370},
    }};
    constexpr std::array<int, 4> lines{24, 40, 56, 72};
    const Button back = two_value_back();
    const Button forward = two_value_forward();

    screen_begin();
    draw_two_value_frame(90, txt_normal_margin, txt_min_margin);
    draw_explanation(20, lines, txt_universal_intro);
    const PageOutcome outcome = show_value_page(rows, back, forward);
    if (outcome == PageOutcome::forward) {
        f.margin_normal_factor = f.margin_normal_pct * f.contract_size / 100.0;
        f.margin_min_factor = f.margin_min_otm_pct * f.contract_size / 100.0;
    }
    return outcome;
}

// ---------------------------------------------------------------------------
// Smaller-side page (universal formula)

PageOutcome smaller_side_page() {
    constexpr std::array<ValueRow, 1> rows{
        {{MarginValue::smaller_side_pct, 3, 260, 190, 390, 210, 310, 192, 280, 340, 220}}};
    constexpr std::array<int, 7> lines{24, 40, 56, 72, 90, 106, 122};
    const Button back{{50, 350, 250, 375}, back_label()};
    const Button forward{{390, 350, 590, 375}, ok_label()};

    screen_begin();
    draw_screen_background();
    draw(Button{{50, 10, 590, 280}, ""});
    draw(Button{{250, 180, 400, 260}, ""});
    draw_text_field(60, 20, 580, 140, 2);
    draw_explanation(80, lines, txt_smaller_side_intro);
    draw_panel_text(250, 160, margin_text(txt_smaller_side_label));
    return show_value_page(rows, back, forward);
}

// ---------------------------------------------------------------------------
// Cover page

PageOutcome cover_page() {
    FundRecord& f = fund();
    constexpr std::array<ValueRow, 2> rows{{
        {MarginValue::cover_bonds_pct, 3, 60, 160, 160, 180, 92, 162, 70, 120, 190},
        {MarginValue::cover_stocks_pct, 3, 60, 340, 160, 360, 92, 342, 70, 120, 370},
    }};
    constexpr std::array<int, 2> lines{20, 36};
    const Button back = two_value_back();
    const Button forward = two_value_forward();

    screen_begin();
    draw_two_value_frame(57, txt_bonds, txt_stocks);
    draw_explanation(20, lines, txt_cover_intro);
    const PageOutcome outcome = show_value_page(rows, back, forward);
    if (outcome == PageOutcome::forward) {
        f.cover_bonds_factor = f.cover_bonds_pct / 100.0;
        f.cover_stocks_factor = f.cover_stocks_pct / 100.0;
    }
    return outcome;
}

// ---------------------------------------------------------------------------
// Credit page

PageOutcome credit_page() {
    constexpr ChoicePair pair{ChoiceField::credit, 226, txt_credit_deducted, 240, txt_credit_usable};
    constexpr std::array<int, 4> lines{25, 41, 57, 73};
    const Button back{{50, 375, 250, 400}, back_label()};
    const Button forward{{390, 375, 590, 400}, margin_text(txt_end_margin)};

    draw_choice_page(pair, 92, lines, txt_credit_intro);
    draw(back);
    draw(forward);
    page_ready();

    return run_choice_page(pair, forward, back);
}

// ---------------------------------------------------------------------------

void margin_setup() {
    FundRecord& f = fund();
    const bool share = f.lead_is_share != 0;
    MarginPage page = first_margin_page(share);
    while (page != MarginPage::done) {
        PageOutcome outcome = PageOutcome::forward;
        switch (page) {
            case MarginPage::formula: outcome = margin_formula_page(); break;
            case MarginPage::direct_cover:
                outcome = direct_cover_page();
                // Only an index can use the exchange's index formula.
                f.margin_formula = MarginFormula::universal;
                break;
            case MarginPage::interval: outcome = margin_interval_page(); break;
            case MarginPage::universal: outcome = universal_margin_page(); break;
            case MarginPage::smaller_side: outcome = smaller_side_page(); break;
            case MarginPage::cover: outcome = cover_page(); break;
            case MarginPage::credit: outcome = credit_page(); break;
            case MarginPage::done: break;
        }
        page = next_margin_page(page, outcome, share, f.margin_formula);
    }
}
