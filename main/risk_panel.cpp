// The risk panel: labels and two value columns, set 0 and the edited trial.

#include "main/risk_panel.h"

#include <cmath>
#include <string_view>

#include "evaluation/set_result.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "main/main_pictures.h"
#include "main/main_state.h"
#include "ui/screen.h"
#include "ui/price_texts.h"
#include "ui/steppers.h"

using namespace platform;

namespace {

// The panel's frame (the grey pen of 8 runs along it, half outside), its
// "OK" and where the texts stand.
constexpr Rect risk_frame{20, 20, 620, 432};
constexpr int label_x = 34;
constexpr int title_y = 32;
constexpr int head_y = 60;
constexpr int first_row_y = 86;
constexpr int row_height = 22;
constexpr int note_y = 362;
// The right edges of the two value columns and the left edge of the first:
// a value never reaches past its column.
constexpr int column_right[2] = {440, 600};
constexpr int column_left[2] = {300, 460};
// Characters of a value text.
constexpr int value_width = 11;

constexpr std::string_view title = "Risiko heute und bei Verfall";
constexpr std::string_view set_head = "Versuch Nr. ";
constexpr std::string_view row_label[risk_panel_rows] = {
    "Delta (je Punkt)",       "Gamma (je Punkt)",        "Theta (je Tag)",
    "Vega (je OPN-Punkt)",    "Wert heute",              "Gewinnschwelle heute unten",
    "Gewinnschwelle heute oben", "Gewinnzone bei Verfall", "Größter Verlust bei Verfall",
    "Gewinnwahrscheinlichkeit", "Erwartetes Ergebnis",    "Horizont (Wochen)",
};
constexpr std::string_view note =
    "Greeks aus d1/d2 des Modells mit seiner Normalverteilung; Beträge in ganzen Einheiten der Währung.";
constexpr std::string_view unbounded = "unbegrenzt";
constexpr std::string_view none = "keine";

// A money amount of the risk figures (money units) in whole currency units.
double in_currency(double amount) {
    const int factor = fund().amount_factor;
    return factor > 1 ? amount / factor : amount;
}

std::string number(double value, int decimals) { return format_number_fitted(value, value_width, decimals); }
std::string bare_number(double value, int decimals) {
    return std::string(without_leading_blanks(number(value, decimals)));
}

// A lead price of the grid (strike units) as the screens show prices: whole
// points, or tenths in tenth-scale grids.
std::string grid_price(int strike_units) {
    return market().tenth_scale ? number(strike_units / 10.0, 1) : number(strike_units, 0);
}

int edited_trial() { return std::clamp(run_state().edited_trial, 1, set_count - 1); }

void draw_value_column(int column, const std::array<std::string, risk_panel_rows>& values) {
    for (int row = 0; row < risk_panel_rows; ++row) {
        const std::string& v = values[size_t(row)];
        const int width = text_width(v);
        const int x = std::max(column_left[column], column_right[column] - width);
        draw_text_clipped(x, first_row_y + row * row_height, v, column_right[column], colors::black, colors::white);
    }
}

void draw_risk_panel(int) {
    const Rect& r = risk_frame;
    draw_popup_panel(r);

    select_font(shell().font_normal);
    draw_text_colored(label_x, title_y, title, colors::text, colors::white);
    const int sets[2] = {0, edited_trial()};
    for (int column = 0; column < 2; ++column) {
        const std::string head = std::string(set_head) + std::to_string(sets[column]);
        draw_text_colored(column_right[column] - text_width(head), head_y, head, colors::text, colors::white);
    }
    for (int row = 0; row < risk_panel_rows; ++row)
        draw_text_clipped(label_x, first_row_y + row * row_height, row_label[row], column_left[0] - 4, colors::text,
                          colors::white);
    for (int column = 0; column < 2; ++column) {
        const int set = sets[column];
        if (set != 0 && !set_result(set).has_entries) continue;
        static RiskFigures risk;  // large: kept off the stack
        compute_risk_figures(set, risk);
        draw_value_column(column, risk_panel_values(risk));
    }
    select_font(shell().font_small);
    draw_text_clipped(label_x, note_y, note, r.right - 8, colors::text, colors::white);
    draw(risk_ok);
    hold_pointer_on(risk_ok);
}

}  // namespace

std::array<std::string, risk_panel_rows> risk_panel_values(const RiskFigures& risk) {
    std::array<std::string, risk_panel_rows> v;
    v[0] = number(in_currency(risk.delta), 1);
    v[1] = number(in_currency(risk.gamma), 3);
    v[2] = number(in_currency(risk.theta), 1);
    v[3] = number(in_currency(risk.vega), 1);
    v[4] = number(in_currency(risk.value_today), 0);
    v[5] = risk.break_even_count > 0 ? number(risk.break_even[0], 1) : std::string(none);
    v[6] = risk.break_even_count > 1 ? number(risk.break_even[size_t(risk.break_even_count - 1)], 1) : std::string(none);
    v[7] = risk.has_zone ? std::string(without_leading_blanks(grid_price(risk.zone_low))) + " - " +
                               std::string(without_leading_blanks(grid_price(risk.zone_high)))
                         : std::string(none);
    v[8] = risk.loss_unbounded ? std::string(unbounded) : number(in_currency(risk.largest_loss), 0);
    v[9] = number(100.0 * risk.probability_of_profit, 1) + " %";
    v[10] = number(in_currency(risk.expected_result), 0);
    v[11] = number(risk.horizon_weeks, 2);
    return v;
}

std::string risk_report_line(int set, int room) {
    static RiskFigures risk;  // large: kept off the stack
    compute_risk_figures(set, risk);
    // Fewer decimals until the line fits its room in the font selected.
    std::string line;
    for (int less = 0; less <= 3; ++less) {
        auto value = [&](double v, int decimals) { return bare_number(v, std::max(decimals - less, 0)); };
        line = "Delta " + value(in_currency(risk.delta), 1) + "  Gamma " + value(in_currency(risk.gamma), 3) +
               "  Theta " + value(in_currency(risk.theta), 1) + "  Vega " + value(in_currency(risk.vega), 1) +
               "  P(Gewinn) " + value(100.0 * risk.probability_of_profit, 1) + " %";
        if (text_width(line) <= room) break;
    }
    return line;
}

void show_risk_panel() {
    grab_main_picture();
    draw_risk_panel(0);
    wait_on_box_button(risk_ok, draw_risk_panel, 0, 0);
    put_main_picture();
    main_screen().main_picture_valid = false;
    release_pointer();
}
