// The "R u n" button and "Eingabe fixieren": the Run of the edited trial with
// the right panel drawn anew, the commit of a trial into the fund with its
// bookings and the save, and the showing of a Run's refusals.
#include "main/run_commands.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fund/whole_numbers.h"
#include "accounts/settlement.h"
#include "accounts/settlement_screen.h"
#include "evaluation/position_tables.h"
#include "main/profit_graph.h"
#include "main/result_panels.h"
#include "evaluation/run.h"
#include "evaluation/trial_orders.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "main/main_layout.h"
#include "main/main_pictures.h"
#include "main/main_state.h"
#include "ui/offscreen.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "storage/fund_file.h"
#include "ui/steppers.h"

namespace {

constexpr int txt_iso_first = 57;         // "Bitte erst <ISO> ausschalten !"
constexpr int txt_commit_question = 70;   // "Sollen die hier unten rechts gemachten Eingaben|..."
constexpr int txt_nothing_entered = 71;   // "Keine Eingabe erfolgt. ..."
constexpr int txt_cancel_or_save = 72;    // " Abbruch | Speichern "
constexpr int txt_overflow_options = 14;  // "Zahlenüberlauf:|Zu viele Optionen und/oder zu hohe|..."
constexpr int commit_yes = 1;
constexpr int nothing_entered_save = 2;

// Where the right panel is drawn: over the top right part of the layout.
constexpr Rect right_panel = layout_top_right_area;

int strike_count() { return std::clamp<int>(fund().strike_count, 0, max_strikes); }

// A trial's rows and trades emptied completely (kind, strike, month, price too).
void wipe_trial(int s) {
    TrialOrders& t = trial_orders();
    for (OrderRow& row : t.rows[size_t(s)]) clear_order_row(row);
    t.trades[size_t(s)].fill(SecurityTrade{});
    set_result(s).has_entries = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The refusals

namespace {

// Entries of the main-screen texts that the warning box shows.
constexpr int txt_note = 19, txt_the = 20, txt_at = 21, txt_after_fees = 22, txt_negative_income = 23;

constexpr int warn_left = 70, warn_top = 105, warn_right = 290, warn_bottom = 300;
constexpr Button warn_ok{warning_box_ok_rect, alert_ok};

void draw_warning_line(int y, std::string_view text) {
    draw_text_colored(80, y, text, colors::navy, colors::white);
}

void draw_warning_box(const OrderRow& row, int32_t amount) {
    const TextTables& t = texts();
    const FundRecord& f = fund();
    platform::set_pen(colors::navy, 2);
    platform::set_brush_solid(colors::white);
    platform::draw_rect(warn_left, warn_top, warn_right, warn_bottom);
    platform::set_brush_hollow();
    platform::set_pen(colors::black);

    const std::string month =
        row.month_slot >= 0 && row.month_slot < month_slots ? f.month_text[size_t(row.month_slot)] : "";
    platform::select_font(shell().font_normal);
    draw_warning_line(120, t.main_screen[txt_note] + ":");
    draw_warning_line(140, t.main_screen[txt_the] + row.count_text + ":");
    draw_warning_line(156, row.kind_text + month + " " + row.strike_text);
    draw_warning_line(172, t.main_screen[txt_at] + row.whole_text + row.fraction_text);
    draw_warning_line(188, t.main_screen[txt_after_fees]);
    draw_warning_line(204, t.main_screen[txt_negative_income]);
    draw_warning_line(220, format_amount(in_currency_units(amount), 8) + f.account_currency_text);
    draw(warn_ok);
}

}  // namespace

RunInputs run_inputs() { return RunInputs{main_screen().iso_mode}; }

void show_negative_income_warning(const OrderRow& row, int32_t amount) {
    using namespace platform;
    ShellState& sh = shell();
    const Picture under = grab(warn_left, warn_top, warn_right, warn_bottom);
    draw_warning_box(row, amount);
    set_pointer(Pointer::arrow);
    for (;;) {
        const Event e = wait_event();
        if (e.kind == EventKind::close) {
            confirm_exit();
            draw_warning_box(row, amount);
            continue;
        }
        if (e.kind == EventKind::redraw) {
            draw_warning_box(row, amount);
            continue;
        }
        if (e.kind == EventKind::mouse_move || e.kind == EventKind::mouse_press || e.kind == EventKind::mouse_release) {
            sh.mouse_x = e.x;
            sh.mouse_y = e.y;
        }
        if (mouse_buttons() == 0) continue;
        wait_ticks(sh.click_delay);
        if (!clicked(warn_ok)) continue;
        press(warn_ok);
        put_picture(under, warn_left, warn_top);
        return;
    }
}

void show_refusals(const SetResult& set, bool with_income_rows) {
    const Refusals& r = set.refusals;
    for (int i = 0; i < r.count; ++i) {
        const Refusal& refusal = r.entry[size_t(i)];
        if (refusal.kind == RefusalKind::overflow)
            alert(platform::AlertSymbol::exclamation, texts().main_screen[size_t(refusal.text)], 1, alert_ok);
        else if (with_income_rows)
            show_negative_income_warning(refusal.row, refusal.amount);
    }
}

// ---------------------------------------------------------------------------
// The button

namespace {

// The right panel from its empty layout, drawn off-screen unless "Fast" is
// on, so that it appears in one step; with the edited trial's number.
void redraw_right_panel(int trial) {
    MainScreen& ms = main_screen();
    const bool offscreen = !ms.fast_mode;
    if (offscreen) begin_offscreen();
    if (!ms.layout_top_right.empty()) platform::put_picture(ms.layout_top_right, right_panel.left, right_panel.top);
    draw_panel(Panel::right);
    draw_set_number(right_set_number_x, trial);
    if (offscreen) platform::show_offscreen_rect(right_panel.left, right_panel.top, right_panel.right, right_panel.bottom);
}

// A trial's refusals, and its rows drawn again when an overflow emptied them.
void show_trial_refusals(int trial, bool with_income_rows = true) {
    const SetResult& r = set_result(trial);
    show_refusals(r, with_income_rows);
    if (r.refusals.overflow() && trial == run_state().edited_trial) {
        draw_order_rows(trial);
        draw_security_trades(trial);
    }
}

}  // namespace

void show_entry_refusals() {
    show_refusals(set_result(0), false);
    for (int t = 1; t <= trial_count; ++t) show_trial_refusals(t, false);
}

void run_button(RunCall call) {
    RunState& rs = run_state();
    const int trial = rs.edited_trial;
    if (trial < 1 || trial > trial_count) return;
    const bool auto_run = trial_orders().auto_run != 0;
    if (call == RunCall::button && !auto_run) {
        press(run_key);
        if (!check_trial_complete()) {
            draw(run_key);
            return;
        }
    }
    rs.current_set = trial;
    evaluate_trial(trial, run_inputs());
    show_trial_refusals(trial);
    if (call != RunCall::silent) {
        redraw_right_panel(trial);
        if (main_screen().graph_on) draw_graph();
    }
    if (call != RunCall::silent && !auto_run) draw(run_key);
}

// ---------------------------------------------------------------------------
// The commit

namespace {

// Saves the fund; a save that went through leaves nothing unsaved.
void save_and_note() {
    if (save_fund()) main_screen().unsaved_changes = false;
}

// The trial's positions, holdings and payoff become the fund's.
void move_positions_into_fund(int s) {
    FundRecord& f = fund();
    const SetResult& r = set_result(s);
    for (int k = 1; k <= last_slot; ++k) f.slot_quantity[size_t(k)] = r.holdings[size_t(k)];
    store_fund_payoff(s);
    for (int m = 1; m <= 12; ++m) {
        bool calls = false, puts = false;
        for (int j = 1; j <= max_strikes; ++j) {
            const bool on_grid = j <= strike_count();
            f.fund_calls_held[size_t(j)][size_t(m)] = on_grid ? r.call_count[size_t(j)][size_t(m)] : 0;
            f.fund_puts_held[size_t(j)][size_t(m)] = on_grid ? r.put_count[size_t(j)][size_t(m)] : 0;
            calls = calls || f.fund_calls_held[size_t(j)][size_t(m)] != 0;
            puts = puts || f.fund_puts_held[size_t(j)][size_t(m)] != 0;
        }
        f.fund_calls_held[0][size_t(m)] = calls ? 1 : 0;
        f.fund_puts_held[0][size_t(m)] = puts ? 1 : 0;
    }
}

// Trial 0 shows the committed orders: the counted rows and the trades of
// at least one unit, each in its place; everything else of trial 0 is empty.
void show_committed_orders(int s) {
    TrialOrders& t = trial_orders();
    for (int row = 0; row < order_rows; ++row) {
        const OrderRow& from = t.rows[size_t(s)][size_t(row)];
        OrderRow& to = t.rows[0][size_t(row)];
        if (from.count > 0)
            to = from;
        else
            clear_order_row(to);
    }
    for (int k = 0; k < slot_count; ++k) {
        const SecurityTrade& from = t.trades[size_t(s)][size_t(k)];
        t.trades[0][size_t(k)] = from.quantity >= 1 ? from : SecurityTrade{};
    }
}

// Whether the settled cash can be booked: the profit-zone base, the working
// balance and the cumulated transactions with it, formed in 64 bits, all
// stay within their 32-bit fields (the lowest value left out, as the Run's
// checks do, so that each can change its sign). The settlement may have
// moved the cash away from what the Run checked.
bool cash_fits_accounts(int32_t cash) {
    const FundRecord& f = fund();
    for (const int32_t account : {f.zone_base, f.working_balance, f.cumulated_transactions}) {
        const int64_t sum = int64_t{account} + cash;
        if (sum < -int64_t{INT32_MAX} || sum > INT32_MAX) return false;
    }
    return true;
}

// The settled trial's cash into the accounts and the profit-zone base, its
// positions, holdings and payoff into the fund, its orders into trial 0 and
// the day's record; the sums were checked by cash_fits_accounts.
void book_into_fund(int s) {
    FundRecord& f = fund();
    const int32_t cash = set_result(s).trial_cash;
    f.zone_base = clamped_int32(int64_t{f.zone_base} + cash);
    f.working_balance = clamped_int32(int64_t{f.working_balance} + cash);
    f.cumulated_transactions = clamped_int32(int64_t{f.cumulated_transactions} + cash);
    move_positions_into_fund(s);
    show_committed_orders(s);
    record_committed_trial(trial_orders().rows[size_t(s)], trial_orders().trades[size_t(s)], cash);
    last_transaction_amount() = cash;
}

// The trials start afresh from the new fund: emptied and evaluated as such,
// after set 0; the comparison set is the fund.
void start_trials_afresh() {
    RunState& rs = run_state();
    clear_trial_positions();
    for (int trial = 1; trial <= trial_count; ++trial) wipe_trial(trial);
    rs.comparison_set = 0;
    rs.current_set = 0;
    const RunInputs in = run_inputs();
    evaluate_fund_set(in);
    show_refusals(set_result(0));
    for (int trial = 1; trial <= trial_count; ++trial) evaluate_trial(trial, in);
}

}  // namespace

void commit_trial() {
    RunState& rs = run_state();
    const int s = rs.edited_trial;
    if (s < 1 || s > trial_count) return;
    const TextTables& t = texts();
    // In iso mode the trial does not hold the fund's positions: committing it
    // would drop them.
    if (main_screen().iso_mode) {
        alert(platform::AlertSymbol::exclamation, t.main_screen[txt_iso_first], 1, alert_ok);
        return;
    }
    if (alert(platform::AlertSymbol::question, t.main_screen[txt_commit_question], 2, t.message[msg_yes_no]) !=
        commit_yes)
        return;

    rs.current_set = s;
    evaluate_trial(s, run_inputs());
    show_trial_refusals(s);
    SetResult& r = set_result(s);
    if (!r.has_entries) {
        if (alert(platform::AlertSymbol::question, t.main_screen[txt_nothing_entered], 1,
                  t.main_screen[txt_cancel_or_save]) == nothing_entered_save) {
            update_fund_class_prices();
            save_and_note();
        }
        return;
    }
    if (!settle_transactions(main_screen().main_picture)) return;
    // A sum beyond 32 bits is refused like the Run's overflows, before
    // anything is booked.
    if (!cash_fits_accounts(r.trial_cash)) {
        alert(platform::AlertSymbol::exclamation, t.main_screen[txt_overflow_options], 1, alert_ok);
        if (!main_screen().main_picture.empty()) platform::put_picture(main_screen().main_picture, 0, 0);
        return;
    }

    book_into_fund(s);
    start_trials_afresh();
    main_screen().unsaved_changes = true;
    save_and_note();
    shell().screen_state = ScreenState::changed;
}
