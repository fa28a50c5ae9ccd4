// Printed fund report.

#include "main/fund_report.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "accounts/daily_balance_screen.h"
#include "accounts/settlement.h"
#include "fund/order_rows.h"
#include "main/profit_graph.h"
#include "main/result_panels.h"
#include "main/risk_panel.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "pricing/warrants.h"
#include "ui/colors.h"
#include "main/main_state.h"
#include "ui/price_texts.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "storage/fund_file.h"
#include "ui/steppers.h"

using namespace platform;

namespace {

constexpr std::string_view ok_label = "    OK    ";
constexpr std::string_view print_failed_text =
    "Der Druck ist fehlgeschlagen !|Der heutige Transaktionsbetrag bleibt erhalten.";

// Text numbers.
constexpr int balance_start_date = 0;      // "Startdatum: "
constexpr int balance_start_amount = 1;    // "Startsumme: "
constexpr int balance_net_deposits = 2;    // "Saldo Ein-/Auszahlungen seitdem: "
constexpr int zone_total = 6;              // "Gesamte GZ-Manipulationen seit "
constexpr int zone_since_start = 7;        // "Fondsstart: "
constexpr int account_credit = 0;          // "Kreditkonto"
constexpr int account_working = 2;         // "Arbeitskonto"
constexpr int account_yield = 3;           // "Renditekonto"
constexpr int account_credit_rate = 4;     // "Haben-Zins"
constexpr int account_debit_rate = 5;      // "Soll-Zins"
constexpr int msg_surplus_yield = 25;      // "Zusatz-Rendite:"
constexpr int main_opn = 34;               // "OPN: "
constexpr int main_lifetime = 35;          // "RLZ: "
constexpr int main_yield = 36;             // "Ren: "
constexpr int main_ratio_heads = 40;       // "KURSVERHÄLTNIS:               RENDITE:"

// The line of the printed set's risk figures, in the free room between the
// last warrant row and the ratio heads, and its right end inside the block.
constexpr int risk_line_x = 5, risk_line_y = 420, risk_line_right = 316;

// The main screen's edited trial number field.
constexpr int trial_number_x = 586, trial_number_y = 201;
// The page: the screen shifted down below a header strip of this height.
constexpr int header_height = 19;

// The warrant rows and the reference rows of the information block.
struct SlotRow {
    int slot;
    int y;
};
constexpr std::array<SlotRow, 5> warrant_rows{{{2, 335}, {3, 345}, {4, 355}, {6, 380}, {8, 405}}};
constexpr std::array<SlotRow, 2> reference_rows{{{ref1_slot, 370}, {ref2_slot, 395}}};

void draw_black(int x, int y, std::string_view text) { draw_text_colored(x, y, text, colors::black, colors::white); }

std::string amount_text(int32_t amount) {
    return fund().account_currency_text + format_amount(in_currency_units(amount), 10);
}
std::string rate_text(int16_t tenths) { return format_number(tenths / 10.0, 5, 1) + " %"; }

// What the report changes on the way and gives back afterwards.
struct ReportState {
    int current_set = 0;
    int comparison_set = 0;
    int edited_trial = 0;
    bool graph_on = false;
    std::array<OrderRow, order_rows> fund_rows{};   // set 0's order rows
};

// Set 0 as the main screen would show it: its tables and figures in the right
// panel, the day's committed orders in the order rows as trial "0", and the
// graph of the fund over the left panel.
void draw_fund_screen() {
    MainScreen& m = main_screen();
    RunState& run = run_state();
    run.comparison_set = 0;
    run.current_set = 0;
    run.edited_trial = 0;

    if (!m.layout_top_right.empty()) put_picture(m.layout_top_right, 321, 0);
    draw_panel(Panel::right);

    const DayRecord& day = day_record();
    auto& rows = trial_orders().rows[0];
    for (int r = 0; r < order_rows; ++r) {
        if (r < day.committed_row_count) rows[size_t(r)] = day.committed_rows[size_t(r)];
        else clear_order_row(rows[size_t(r)]);
    }
    if (!m.layout_bottom_right.empty()) put_picture(m.layout_bottom_right, 321, 220);
    draw_order_rows(0);

    select_font(shell().font_normal);
    draw_text_colored(trial_number_x, trial_number_y, "0", colors::yellow, colors::grey);
    draw_graph();
}

// The header strip and the information block over the lower left of the page.
void draw_information_block() {
    const FundRecord& f = fund();
    const TextTables& t = texts();
    const WarrantState& w = warrant_state();
    const DateTime today = now();

    select_font(shell().font_normal);
    draw_black(322, 1, time_text(today));
    draw_black(422, 1, date_text(today));
    draw_black(530, 1, f.file_name);

    set_pen(colors::black, 3);
    draw_line(0, 219, 320, 219);
    set_pen(colors::black);
    fill_rect(2, 222, 317, 451, colors::white);

    select_font(shell().font_small);
    draw_black(5, 222, t.balance[balance_start_date] + "  " + f.start_date);
    draw_black(5, 232, t.balance[balance_start_amount] + "  " + amount_text(f.start_amount));
    draw_black(5, 242, t.balance[balance_net_deposits] + "  " + amount_text(f.net_deposits));
    draw_black(5, 252, t.profit_zone[zone_total] + t.profit_zone[zone_since_start] + "  " +
                           amount_text(f.zone_shift_total));
    draw_line(0, 263, 320, 263);

    draw_black(125, 265, t.account[account_debit_rate] + ":");
    draw_black(225, 265, t.account[account_credit_rate] + ":");
    draw_black(5, 275, t.account[account_credit] + " :");
    draw_black(140, 275, rate_text(f.credit_rate));
    draw_black(5, 285, t.account[account_working] + " :");
    draw_black(140, 285, rate_text(f.working_debit_rate));
    draw_black(240, 285, rate_text(f.working_credit_rate));
    draw_black(5, 295, t.account[account_yield] + " :");
    draw_black(240, 295, rate_text(f.yield_rate));
    draw_black(5, 310, t.message[msg_surplus_yield] + "     " + file_real_text(f.surplus_yield / 10.0) + " %");
    draw_line(0, 321, 320, 321);

    draw_black(100, 323, t.main_screen[main_lifetime]);
    draw_black(180, 323, t.main_screen[main_opn]);
    draw_black(260, 323, t.main_screen[main_yield]);
    for (const SlotRow& row : warrant_rows) {
        const size_t k = size_t(row.slot);
        if (!f.slot_active[k]) continue;
        draw_black(20, row.y, fitting_text(f.security_name[k], 92 - 20 + 1));  // before the lifetime at 95
        draw_black(95, row.y, format_number(w.time_to_expiry[k], 6, 2));
        draw_black(175, row.y, format_number(w.warrant_opn[k], 4, 0));
        draw_black(250, row.y, format_number(w.annual_yield[k] * 100.0, 6, 2) + " %");
    }
    for (const SlotRow& row : reference_rows) {
        const size_t k = size_t(row.slot);
        if (!f.slot_active[k]) continue;
        draw_black(20, row.y, fitting_text(f.security_name[k], 122 - 20 + 1));  // before the ratio at 125
        const double ratio = w.price_factor[k] != 0.0 ? 100.0 / w.price_factor[k] : 0.0;
        draw_black(125, row.y, format_number(ratio, 9, 2) + " %");
        draw_black(220, row.y, format_number(w.annual_yield[k] * 100.0, 6, 2) + " %");
    }
    draw_black(110, 441, t.main_screen[main_ratio_heads]);
    draw_text_clipped(risk_line_x, risk_line_y, risk_report_line(0, risk_line_right - risk_line_x + 1),
                      risk_line_right, colors::black, colors::white);
}

// The page's first picture: the fund's main screen moved below the header
// strip, with the information block over its lower left.
Picture draw_report_page() {
    draw_fund_screen();
    const Picture screen = grab(0, 0, report_main_width, report_main_height);
    fill_rect(0, 0, report_main_width, header_height - 1, colors::white);
    put_picture(screen, 0, header_height);
    set_pen(colors::black);
    draw_line(0, header_height, report_main_width + 1, header_height);
    set_brush_hollow();
    draw_rect(0, header_height, report_main_width, report_main_height);
    draw_information_block();
    return grab(0, 0, report_main_width, report_main_height);
}

// The page's second picture: the print variant of the daily balance.
Picture draw_balance_picture() {
    draw_daily_balance(0, 0);
    const Rect& r = daily_balance_print_area;
    return grab(r.left, r.top, r.right, r.bottom);
}

bool print_pages(const Picture& page_picture, const Picture& balance_picture) {
    const FundRecord& f = fund();
    const PageSize page = begin_document(report_title());
    const ReportPlacement p = place_report(f.preferences[0], page);
    print_picture(page_picture, p.left, 0, p.main_width, p.main_height);
    print_picture(balance_picture, p.left, p.balance_top, p.balance_width, p.balance_height);
    end_page();
    return end_document();
}

// The day's record is closed: the committed orders shown as trial 0 and the
// day's transaction amount are cleared.
void close_day_record(ReportState& saved) {
    for (OrderRow& row : saved.fund_rows) clear_order_row(row);
    clear_day_record();
}

}  // namespace

namespace {

// A text without the blanks and fill characters around it.
std::string trimmed(std::string_view text, std::string_view fill) {
    const size_t first = text.find_first_not_of(fill);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(fill) - first + 1));
}

}  // namespace

std::string proposed_report_pdf() {
    const FundRecord& f = fund();
    const std::string& loaded = fund_file_state().loaded_file;
    const std::string folder = loaded.empty() ? fund_folder() : folder_of(loaded);
    std::string stem = trimmed(std::string_view(f.file_name).substr(0, f.file_name.find('.')), "_ ");
    if (stem.empty()) stem = "Tessaro";
    std::string date = date_text(now());
    std::replace(date.begin(), date.end(), '.', '-');
    return path_in_folder(folder, stem + "_" + date + ".pdf");
}

std::string report_title() {
    return "Tessaro – " + trimmed(fund().lead_name, "_ ") + " – " + date_text(now());
}

bool print_fund_report() {
    FundRecord& f = fund();
    MainScreen& m = main_screen();
    RunState& run = run_state();
    if (!print_dialog(proposed_report_pdf())) return false;

    set_pointer(Pointer::hourglass);
    if (f.preferences[0] <= 0) f.preferences[0] = fallback_print_size;
    ReportState saved{run.current_set, run.comparison_set, run.edited_trial, m.graph_on, trial_orders().rows[0]};

    const Picture page_picture = draw_report_page();
    const Picture balance_picture = draw_balance_picture();
    const bool printed = print_pages(page_picture, balance_picture);

    if (printed) close_day_record(saved);
    trial_orders().rows[0] = saved.fund_rows;
    run.current_set = saved.current_set;
    run.comparison_set = saved.comparison_set;
    run.edited_trial = saved.edited_trial;
    m.graph_on = saved.graph_on;
    if (!m.main_picture.empty()) put_picture(m.main_picture, 0, 0);
    set_pointer(Pointer::arrow);
    if (!printed) alert(AlertSymbol::exclamation, print_failed_text, 1, ok_label);
    return printed;
}
