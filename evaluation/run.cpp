// The Run: positions copied from the fund, the trial's orders applied with
// their fees and overflow checks, then classes with margin, interest and
// target, curve, figures and panel texts per set, each into its own result.
#include "evaluation/run.h"

#include <algorithm>
#include <cmath>

#include "accounts/interest.h"
#include "evaluation/fund_figures.h"
#include "evaluation/order_fees.h"
#include "evaluation/position_tables.h"
#include "evaluation/result_curve.h"
#include "evaluation/panel_texts.h"
#include "evaluation/trial_orders.h"
#include "fund/expiry_calendar.h"
#include "fund/market_tables.h"
#include "pricing/option_prices.h"
#include "pricing/warrants.h"

namespace {

// Overflow refusals of the Run (entries of the main screen texts).
constexpr int txt_overflow_options = 14;  // "Zahlenüberlauf:|Zu viele Optionen und/oder zu hohe|..."
constexpr int txt_overflow_puts = 15;     // "Zahlenüberlauf:|Zu viele Puts und/oder zu|..."
constexpr int txt_overflow_calls = 16;    // "Zahlenüberlauf:|Zu viele Calls und/oder zu|..."
constexpr int txt_class_calls = 17;       // "Zahlenüberlauf:|Max 9999 Calls je Callklasse, ..."
constexpr int txt_class_puts = 18;        // "Zahlenüberlauf:|Max 9999 Puts je Putklasse, ..."

// A class holds at most 9999 contracts; 10000 is refused.
constexpr int class_count_limit = max_class_count + 1;
// The 32-bit range the payoff tables hold (the lowest value is left out, as
// the checks have always done, so that every value can change its sign).
constexpr int64_t payoff_low = -2147483647;
constexpr int64_t payoff_high = 2147483647;
constexpr bool out_of_range(int64_t v) { return v < payoff_low || v > payoff_high; }

// A floating-point term cut toward zero into 64 bits (the Run's terms stay
// below 2e12; anything beyond 9e18 is held there).
int64_t trunc64(double value) {
    constexpr double limit = 9.0e18;
    if (!(value == value)) return 0;
    return static_cast<int64_t>(std::clamp(value, -limit, limit));
}

double contract_size_factor() { return market().contract_size_factor; }
bool tenth_scale() { return market().tenth_scale != 0; }

// Strike position j as a lead price in strike units: the cell of the payoff tables.
size_t price_cell(const FundRecord& f, int j) {
    return size_t(std::clamp<int>(f.strike_value[size_t(std::clamp(j, 0, max_strikes))], 0, curve_cells - 1));
}
size_t price_cell(int j) { return price_cell(fund(), j); }
// Strike position j in price units.
double strike_price(int j) {
    const double k = fund().strike_value[size_t(std::clamp(j, 0, max_strikes))];
    return tenth_scale() ? k / 10.0 : k;
}
int strike_count() { return std::clamp<int>(fund().strike_count, 0, max_strikes); }
double lead_price() { return fund().lead_option_price; }

// An overflow refusal of the set's pass: noted in its result, and the pass stops.
void refuse_overflow(SetResult& r, int text) {
    r.refusals.add(Refusal{RefusalKind::overflow, int16_t(text), OrderRow{}, 0});
    run_scratch().overflow = true;
}

// The exposure of `contracts` written options of a month, tens of currency
// units: contracts x price x contract size / 10, formed from the price in
// tenths (the strike, or the lead price when it lies on the tenths, which a
// price stepped in tenths is held just beside).
int64_t exposure_term(int64_t contracts, bool put, int strike) {
    int64_t tenths = 0;
    if (put) {
        const int64_t k = fund().strike_value[size_t(std::clamp(strike, 0, max_strikes))];
        tenths = tenth_scale() ? k : k * 10;
    } else if (!price_in_tenths(lead_price(), tenths)) {
        return trunc64(double(contracts) * lead_price() * contract_size_factor());
    }
    return contracts * tenths * fund().contract_size / 100;
}

// Adds an exposure change to a month of a set; a month beyond the
// 32-bit range is refused like any other overflow of the options.
void add_exposure(SetResult& r, int month, int64_t change) {
    int32_t& e = r.exposure_by_month[size_t(month)];
    const int64_t next = int64_t{e} + change;
    if (out_of_range(next)) refuse_overflow(r, txt_overflow_options);
    e = clamped_int32(next);
}

// One order into the set's grid and exposure and the working payoff.
void apply_order(SetResult& r, bool put, int month, int strike, int delta) {
    if (month < 1 || month > 12 || strike < 1 || strike > strike_count() || delta == 0) return;
    RunScratch& w = run_scratch();
    int16_t& count = (put ? r.put_count : r.call_count)[size_t(strike)][size_t(month)];
    const int old = count;
    const int next = old + delta;
    count = static_cast<int16_t>(std::clamp(next, -class_count_limit, class_count_limit));

    if (std::abs(next) >= class_count_limit) {
        refuse_overflow(r, put ? txt_class_puts : txt_class_calls);
        return;
    }
    // Only written contracts are exposure: max(next, 0) - max(old, 0).
    const int d = std::max(next, 0) - std::max(old, 0);
    add_exposure(r, month, exposure_term(d, put, strike));
    if (w.overflow) return;

    // The payoff at expiry changes by (p - K) (calls, above K) or (K - p)
    // (puts, below K) times the slope at every strike price.
    double slope = -double(delta) * contract_size_factor();
    if (tenth_scale()) slope /= 10.0;
    const int k = fund().strike_value[size_t(strike)];
    PayoffByPrice& payoff = w.set_payoff_by_price;
    const int first = put ? 0 : strike;
    const int last = put ? strike : strike_count();
    bool wrapped = false;
    const FundRecord& f = fund();
    // A whole slope (every contract size but the odd ones) is multiplied in
    // whole numbers: the products stay far below 2^53, where the
    // floating-point product is exact, so both give the same.
    const bool whole_slope = slope == std::trunc(slope) && std::fabs(slope) < 1.0e9;
    const int64_t whole = whole_slope ? int64_t(slope) : 0;
    for (int i = first; i <= last; ++i) {
        const size_t p = price_cell(f, i);
        const int distance = put ? k - int(p) : int(p) - k;
        const int64_t term = whole_slope ? distance * whole : trunc64(distance * slope);
        const int64_t value = int64_t{payoff[p]} + term;
        if (out_of_range(value)) wrapped = true;
        payoff[p] = clamped_int32(value);
    }
    if (wrapped) refuse_overflow(r, put ? txt_overflow_puts : txt_overflow_calls);
}

// Whether a row names a class: a month 1..12 (next year's slots count as
// their month) and a strike position on the grid.
struct RowClass {
    int month = 0;
    int strike = 0;
    int put_delta = 0;
    int call_delta = 0;
};
RowClass row_class(const OrderRow& row) {
    RowClass c;
    c.month = month_of_slot(row.month_slot);
    c.strike = row.strike_position;
    if (c.month < 1 || c.month > 12 || c.strike < 1 || c.strike > strike_count()) return RowClass{};
    switch (row.kind) {
        case OrderKind::sell_put: c.put_delta = row.count; break;
        case OrderKind::sell_call: c.call_delta = row.count; break;
        case OrderKind::buy_put: c.put_delta = -row.count; break;
        case OrderKind::buy_call: c.call_delta = -row.count; break;
        case OrderKind::none: break;
    }
    return c;
}

// Steps 1 to 4 of a trial: entries, cash of the option rows after fees, the
// base fee per order, and the security trades with the share fee. A cash
// beyond 32 bits is refused as an overflow.
void book_trial_cash(int s) {
    FundRecord& f = fund();
    SetResult& r = set_result(s);
    const auto& rows = trial_orders().rows[size_t(s)];
    int64_t cash = 0;
    for (const OrderRow& row : rows) {
        if (row.count == 0) continue;
        r.has_entries = 1;
        if (row.price < 1 || row.kind == OrderKind::none) continue;
        const int64_t net = option_fee(row, option_value(row.price_whole, row.price_fraction, f.contract_size));
        if (negative_income(row.kind, clamped_int32(net)))
            r.refusals.add(Refusal{RefusalKind::negative_income, 0, row, clamped_int32(net)});
        cash += net;
    }
    if (cash != 0) cash -= f.fee_order_base;

    for (int k = 1; k <= security_slot_count; ++k) {
        int32_t& held = r.holdings[size_t(k)];
        const int32_t fund_held = f.slot_quantity[size_t(k)];
        held = fund_held;
        const SecurityTrade& t = trial_orders().trades[size_t(s)][size_t(k)];
        if (t.quantity == 0 || t.kind == uint8_t(SecurityTradeKind::none)) continue;
        r.has_entries = 1;
        const bool buy = t.kind == uint8_t(SecurityTradeKind::buy);
        held = clamped_int32(int64_t{fund_held} + (buy ? int64_t{t.quantity} : -int64_t{t.quantity}));
        cash += security_trade_cash(t.quantity, f.slot_price[size_t(k)], buy);
    }
    // The cash, and the result base it forms with the zone base, are 32-bit
    // amounts: a trial worth more is refused like any other overflow.
    if (out_of_range(cash) || out_of_range(cash + f.zone_base)) refuse_overflow(r, txt_overflow_options);
    r.trial_cash = clamped_int32(cash);
}

// The set's payoff at the strike prices, kept with its result.
void keep_payoff(SetResult& r) {
    const PayoffByPrice& payoff = run_scratch().set_payoff_by_price;
    const FundRecord& f = fund();
    const int n = strike_count();
    for (int j = 0; j <= n; ++j) r.payoff_by_position[size_t(j)] = payoff[price_cell(f, j)];
}

// The set's positions, exposure and working payoff start from the fund's
// (for a trial in iso mode from nothing).
void start_from_fund(int s, const RunInputs& in) {
    const FundRecord& f = fund();
    SetResult& r = set_result(s);
    RunScratch& w = run_scratch();
    // Iso mode shows the trials as if the fund held nothing; the fund itself stays.
    const bool empty = s != 0 && in.iso;
    const int n = strike_count();
    for (int j = 0; j <= n; ++j) {
        const size_t p = price_cell(f, j);
        w.set_payoff_by_price[p] = empty ? 0 : w.fund_payoff_by_price[p];
    }
    // Every month, traded or not, so that a commit never loses or invents a position.
    if (empty) {
        r.exposure_by_month.fill(0);
        for (auto& column : r.call_count) column.fill(0);
        for (auto& column : r.put_count) column.fill(0);
        return;
    }
    if (s != 0) r.exposure_by_month = set_result(0).exposure_by_month;
    r.call_count = f.fund_calls_held;
    r.put_count = f.fund_puts_held;
}

// One pass over a trial; false when an overflow stopped it.
bool apply_trial(int s, const RunInputs& in) {
    SetResult& r = set_result(s);
    RunScratch& w = run_scratch();
    w.overflow = false;
    r.trial_cash = 0;
    r.has_entries = 0;

    // The overflow checks start from the set's own payoff at both ends.
    w.value_at_zero = w.set_payoff_by_price[price_cell(0)];
    w.value_at_top = w.set_payoff_by_price[price_cell(strike_count())];
    w.call_total = in.iso ? 0 : set_result(0).calls.total;

    book_trial_cash(s);
    if (w.overflow) return false;

    const double z = contract_size_factor();
    const int top = fund().strike_value[size_t(strike_count())];
    for (const OrderRow& row : trial_orders().rows[size_t(s)]) {
        if (row.count == 0) continue;
        const RowClass c = row_class(row);
        if (c.put_delta != 0) {
            w.value_at_zero -= trunc64(double(c.put_delta) * strike_price(c.strike) * z);
            check_order_overflow(r);
            if (w.overflow) return false;
            apply_put_order(r, c.month, c.strike, c.put_delta);
            if (w.overflow) return false;
        }
        if (c.call_delta != 0) {
            double span = top - fund().strike_value[size_t(c.strike)];
            if (tenth_scale()) span /= 10.0;
            w.value_at_top -= trunc64(double(c.call_delta) * z * span);
            w.call_total += c.call_delta;
            check_order_overflow(r);
            if (w.overflow) return false;
            apply_call_order(r, c.month, c.strike, c.call_delta);
            if (w.overflow) return false;
        }
    }

    keep_payoff(r);
    build_result_curve(s, in);
    if (!build_class_tables(s)) return false;

    compute_interest_and_target(s, holdings_of(s), r.open_option_balance, r.trial_cash);
    compute_fund_figures(s);
    build_panel_texts(s);
    r.evaluated = 1;
    return true;
}

// Each set's holdings of every slot back to the fund's.
void holdings_from_fund(int s) {
    FundRecord& f = fund();
    for (int k = 1; k <= last_slot; ++k) set_result(s).holdings[size_t(k)] = f.slot_quantity[size_t(k)];
}


}  // namespace

// ---------------------------------------------------------------------------
// The steps of one set

void load_fund_payoff() {
    const FundRecord& f = fund();
    SetResult& fund_set = set_result(0);
    const int n = strike_count();
    // Strike by strike, in the order the grid is stored, every month at once.
    std::array<int64_t, month_columns> exposure{};
    for (int j = 1; j <= n; ++j) {
        if (row_empty(f.fund_puts_held[size_t(j)]) && row_empty(f.fund_calls_held[size_t(j)])) continue;
        for (int m = 1; m <= 12; ++m) {
            const int puts = f.fund_puts_held[size_t(j)][size_t(m)];
            const int calls = f.fund_calls_held[size_t(j)][size_t(m)];
            if (puts > 0) exposure[size_t(m)] += exposure_term(puts, true, j);
            if (calls > 0) exposure[size_t(m)] += exposure_term(calls, false, j);
        }
    }
    for (int m = 1; m <= 12; ++m) fund_set.exposure_by_month[size_t(m)] = clamped_int32(exposure[size_t(m)]);
    PayoffByPrice& payoff = run_scratch().fund_payoff_by_price;
    for (int j = 0; j <= n; ++j) payoff[price_cell(f, j)] = f.fund_payoff_by_position[size_t(j)];
}

void store_fund_payoff(int set) {
    FundRecord& f = fund();
    const SetResult& r = set_result(std::clamp(set, 0, set_count - 1));
    for (int j = 0; j <= strike_count(); ++j) f.fund_payoff_by_position[size_t(j)] = r.payoff_by_position[size_t(j)];
}

void apply_call_order(SetResult& r, int month, int strike, int delta) { apply_order(r, false, month, strike, delta); }
void apply_put_order(SetResult& r, int month, int strike, int delta) { apply_order(r, true, month, strike, delta); }

void check_order_overflow(SetResult& r) {
    const RunScratch& w = run_scratch();
    const int64_t at_lead = w.value_at_zero - trunc64(double(w.call_total) * contract_size_factor() * lead_price());
    if (out_of_range(at_lead)) refuse_overflow(r, txt_overflow_options);
    if (out_of_range(w.value_at_zero)) refuse_overflow(r, txt_overflow_puts);
    if (out_of_range(w.value_at_top)) refuse_overflow(r, txt_overflow_calls);
}

void clear_trial(int set) {
    if (set < 1 || set > trial_count) return;
    TrialOrders& t = trial_orders();
    for (OrderRow& row : t.rows[size_t(set)]) {
        row.count = 0;
        row.count_text.clear();
    }
    t.trades[size_t(set)].fill(SecurityTrade{});
    set_result(set).has_entries = 0;
}

void evaluate_trial(int s, const RunInputs& in) {
    if (s < 1 || s > trial_count) return;
    SetResult& r = set_result(s);
    r.refusals = Refusals{};
    // Always from the fund's positions: a trial's orders are never applied twice.
    start_from_fund(s, in);
    if (apply_trial(s, in)) return;
    // Recovery: the trial's entries are discarded and the trial evaluated empty.
    clear_trial(s);
    start_from_fund(s, in);
    r.trial_cash = 0;
    holdings_from_fund(s);
    apply_trial(s, in);
    run_scratch().overflow = false;
}

void evaluate_fund_set(const RunInputs& in) {
    SetResult& r = set_result(0);
    r.refusals = Refusals{};
    r.trial_cash = 0;
    r.has_entries = 0;
    load_fund_payoff();
    start_from_fund(0, in);
    keep_payoff(r);
    run_scratch().overflow = false;
    build_class_tables(0);
    compute_interest_and_target(0, holdings_of(0), r.open_option_balance, 0);
    build_result_curve(0, in);
    compute_fund_figures(0);
    build_panel_texts(0);
    run_scratch().overflow = false;
    r.evaluated = 1;
}

void reevaluate_fund_curve(const RunInputs& in) {
    load_fund_payoff();
    start_from_fund(0, in);
    build_result_curve(0, in);
    compute_fund_figures(0);
    build_panel_texts(0);
}

void prepare_run() {
    compute_default_strikes();
    mark_cycle_months();

    // Trades in slots that are not in use are dropped; warrants are valued
    // again when a slot asks for it.
    FundRecord& f = fund();
    TrialOrders& orders = trial_orders();
    for (int slot = 2; slot <= last_slot; ++slot)
        if (!f.slot_active[size_t(slot)])
            for (int t = 1; t <= trial_count; ++t) orders.trades[size_t(t)][size_t(slot)] = SecurityTrade{};
    const auto& revalue = warrant_state().revalue;
    if (std::any_of(revalue.begin() + 1, revalue.end(), [](uint8_t flag) { return flag != 0; })) value_warrants();

    run_scratch().interval = margin_interval();
}

void book_weekly_update(const RunInputs& in) {
    if (!weekly_update_due()) return;
    // The update accrues a year's interest and target of the fund as it
    // stands, which set 0's evaluation computes.
    evaluate_fund_set(in);
    weekly_update();
}

void evaluate_sets(const RunInputs& in) {
    evaluate_fund_set(in);
    for (int t = 1; t <= trial_count; ++t) {
        if (set_result(t).has_entries)
            evaluate_trial(t, in);
        else
            set_result(t).refusals = Refusals{};  // nothing of an earlier pass is shown again
    }
}

void evaluate_all(const RunInputs& in) {
    prepare_run();
    evaluate_sets(in);
}
