// Yearly interest, dividends and the weekly yield target of a set; the
// weekly accrual of interest and of the yield target.
#include "accounts/interest.h"

#include <cmath>

#include "fund/expiry_calendar.h"
#include "ui/dates.h"

namespace {

// Stored preference elements that the weekly update writes back.
constexpr int pref_time_target = 5, pref_shortening = 7, pref_couple = 8;

// Rates are tenths of a percent per year: a yearly amount is balance x rate / 1000.
constexpr int64_t rate_divisor = 1000;
// Expected dividends are held in tenths of the price unit.
constexpr int64_t dividend_divisor = 10;

// The slots whose holdings earn dividends: the lead value's share or
// certificate and the two reference values.
constexpr std::array<int, 3> dividend_slots{1, ref1_slot, ref2_slot};

constexpr int64_t yearly_amount(int64_t balance, int rate) { return balance * rate / rate_divisor; }

// A week of the year with its year as one running count: the last week of a
// year (52) and the first of the next (0) are the same week.
constexpr int64_t full_week(int year, int week) { return int64_t{year} * interest_weeks + week; }

// The year of the last processed week, or 0 when nothing tells it.
int processed_year() {
    const FundRecord& f = fund();
    if (f.last_week_year != 0) return f.last_week_year;
    const DayMonthYear saved = parse_date_text(f.last_save_date);
    if (saved.year == 0) return 0;
    return f.last_week_processed <= calendar_week(saved.day, saved.month) ? saved.year : saved.year - 1;
}

}  // namespace

InterestFigures& interest() {
    static InterestFigures figures;
    return figures;
}

void reset_interest_figures() { interest() = InterestFigures{}; }

void compute_interest_and_target(int t, const SlotTable<int32_t>& holdings, int32_t open_option_balance,
                                 int32_t trial_cash) {
    const FundRecord& f = fund();
    InterestFigures& in = interest();
    const size_t set = static_cast<size_t>(std::clamp(t, 0, set_count - 1));

    in.target_rate = static_cast<int16_t>(f.surplus_yield + f.yield_rate);

    // Prices on the tenths are summed in whole tenths (a price stepped to 45.3
    // is held just below it); a price off the tenths counts as it stands.
    PriceSum securities;
    for (int slot = 1; slot <= last_slot; ++slot)
        securities.add(holdings[size_t(slot)], f.slot_price[size_t(slot)]);
    in.securities_value[set] = whole_int32(securities.value());

    in.fund_value[set] = clamped_int32(int64_t{f.working_balance} + f.yield_balance + f.credit_balance +
                                       in.securities_value[set] - open_option_balance + trial_cash);
    in.annual_target_yield = clamped_int32(yearly_amount(in.fund_value[set], in.target_rate));

    // The working account earns or costs interest on its balance after the trial's cash.
    const int64_t working = int64_t{f.working_balance} + trial_cash;

    int64_t debit = yearly_amount(f.credit_balance, f.credit_rate);
    if (working < 0) debit += yearly_amount(working, f.working_debit_rate);
    in.annual_debit_interest = clamped_int32(debit);

    int64_t credit = yearly_amount(f.yield_balance, f.yield_rate);
    if (working >= 1) credit += yearly_amount(working, f.working_credit_rate);
    in.annual_credit_interest = clamped_int32(credit);

    int64_t dividends = 0;
    for (int slot : dividend_slots)
        dividends += int64_t{holdings[size_t(slot)]} * f.expected_dividend[size_t(slot)];
    in.annual_dividends = clamped_int32(dividends / dividend_divisor);

    const int64_t rest = yearly_rest_to_earn(in.annual_target_yield, in.annual_debit_interest,
                                             in.annual_credit_interest, in.annual_dividends, f.include_dividends);
    in.weekly_target = clamped_int32(rest / interest_weeks);
}

int weeks_since_processed() {
    const int last = std::min<int>(fund().last_week_processed, interest_weeks);
    const int current = std::min<int>(expiry_calendar().current_week, interest_weeks);
    const int last_year = processed_year();
    const int year = current_date().year;
    if (last_year == 0 || year == 0)
        return current >= last ? current - last : interest_weeks - last + current;  // one turn of the year
    const int64_t weeks = full_week(year, current) - full_week(last_year, last);
    return static_cast<int>(std::clamp<int64_t>(weeks, 0, std::numeric_limits<int16_t>::max()));
}

bool weekly_update_due() {
    const FundRecord& f = fund();
    const int year = current_date().year;
    if (processed_year() == 0 || year == 0) return expiry_calendar().current_week != f.last_week_processed;
    return expiry_calendar().current_week != f.last_week_processed || processed_year() != year;
}

void weekly_update() {
    FundRecord& f = fund();
    InterestFigures& in = interest();

    const int current = std::min<int>(expiry_calendar().current_week, interest_weeks);
    in.weeks_elapsed = static_cast<int16_t>(weeks_since_processed());
    const int weeks = in.weeks_elapsed;

    if (f.yield_target_control)
        f.zone_base = clamped_int32(int64_t{f.zone_base} - int64_t{weeks} * in.weekly_target);

    // The weeks' share of the yearly amount, cut once; formed in whole
    // numbers, so that a whole share stays whole (30 over 26 weeks is 15).
    f.open_credit_interest = clamped_int32(int64_t{f.open_credit_interest} +
                                           int64_t{in.annual_credit_interest} * weeks / interest_weeks);
    f.open_debit_interest = clamped_int32(int64_t{f.open_debit_interest} +
                                          int64_t{in.annual_debit_interest} * weeks / interest_weeks);

    f.time_target = static_cast<int16_t>(std::max(0, f.time_target - weeks));
    f.preferences[pref_time_target] = f.time_target;
    if (f.preferences[pref_couple] == 1) {
        f.preferences[pref_shortening] = f.time_target;
        f.expiry_shortening = f.time_target;
    }

    f.last_week_processed = static_cast<int16_t>(current);
    f.last_week_year = current_date().year;
    in.weeks_elapsed = 0;
}
