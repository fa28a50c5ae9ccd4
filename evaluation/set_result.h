// What one evaluation of a set leaves behind: the positions, payoff, cash,
// classes, margin, result curve, zone, figures and panel texts of sets 0..3.
// The Run writes a set's result; the panels, the graph, the price table, the
// printed report and the dump only read it until that set is evaluated again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fund/order_rows.h"
#include "fund/fund_record.h"

// Lead prices of the result curve run 0..12510 in strike units (index points,
// or tenths of a price unit in tenth-scale share grids): the highest grid top
// is 12500 and the fills read up to ten cells beyond a grid point.
constexpr int curve_cells = 12511;
// The price ladder of a panel has six rows above and six below the zone.
constexpr int ladder_steps = 6;

// One class of a set's class table, as the class pass found it.
struct ClassEntry {
    int16_t count = 0;        // signed: positive written, negative bought
    int16_t month_slot = 0;   // 1..12 this year, 13..21 next year
    int16_t strike = 0;       // strike position 1..strike count
    std::string text;         // the row the table shows: count, month, strike
    uint8_t bought = 0;       // 1 when the count is negative
    int16_t text_strike = 0;  // the strike price the text was written for

    bool operator==(const ClassEntry&) const = default;
};

// The Calls or Puts table of one set.
struct ClassTable {
    int16_t class_count = 0;                        // classes 1..class_count are filled, at most 13
    int16_t front_count = 0;                        // classes of the current month
    int32_t total = 0;                              // sum of the class counts
    std::array<ClassEntry, class_slots> entry{};    // entries 1..class_count

    bool operator==(const ClassTable&) const = default;
};

// The margin of a set and the parts it is combined from (currency units).
struct MarginParts {
    int32_t margin = 0;               // the result
    int32_t put_margin = 0;           // universal formula: put side
    int32_t call_margin = 0;          // universal formula: call side
    int32_t margin_up = 0;            // index formula: options at the interval high price
    int32_t margin_down = 0;          // index formula: options at the interval low price
    int32_t intrinsic_liability = 0;  // intrinsic value of the written in-the-money classes
    int32_t cover_shares = 0;         // share funds: lead-value shares still free after direct cover
    std::array<int32_t, class_slots> class_margin_per_contract{};  // share funds: call class k
    std::array<int32_t, class_slots> class_written_contracts{};    // share funds: call class k

    bool operator==(const MarginParts&) const = default;
};

// The figures that sum up a set's financial state (currency units).
struct FundFigures {
    int32_t total_exposure = 0;   // notional of the written options, all months
    double horizon = 0.0;         // weeks over which the written options run
    int32_t cover = 0;            // money and securities counting against the margin
    int32_t present_value = 0;    // value of the fund today
    int32_t end_value = 0;        // value of the fund at the horizon
    int32_t margin_shown = 0;     // copy of the margin
    int32_t cover_ratio = 0;      // cover in percent of margin, 0..99999
    int16_t securities_share = 0; // securities in percent of the present value
    int32_t target_amount = 0;    // what the options must earn over the horizon; 0 without target control
    // What the target panel shows of this set, kept with it (the interest
    // figures are shared working values overwritten by the next set).
    int32_t annual_target_yield = 0;
    int32_t annual_credit_interest = 0;
    int32_t annual_debit_interest = 0;
    int32_t annual_dividends = 0;
    int32_t weekly_target = 0;
    int32_t securities_value = 0;
    int32_t fund_value = 0;

    bool operator==(const FundFigures&) const = default;
};

// Every value the panel texts of a set are formed from: texts formed from
// the same values are the same, so they are formed again only when one changed.
struct PanelInputs {
    bool formed = false;
    Market market{};
    uint8_t lead_is_share = 0, tenth_scale = 0;
    int32_t curve_divisor = 0, amount_divisor = 0;
    int16_t zone_low = 0, zone_high = 0, grid_top = 0;
    std::array<int32_t, 2 * ladder_steps> ladder_results{};
    int32_t cover = 0, margin = 0, end_value = 0, present_value = 0, account = 0;
    uint64_t result_at_price_bits = 0;  // the bits, so that -0 and 0 stay apart
    int32_t best_result = 0, target_amount = 0, cover_ratio = 0;
    int16_t securities_share = 0;
    SlotTable<int32_t> holdings{};
    bool operator==(const PanelInputs&) const = default;
};

// The texts a panel draws for a set, built once after its evaluation.
struct PanelTexts {
    PanelInputs inputs;                                  // what the texts were formed from
    std::array<std::string, ladder_steps> upper_price;   // farthest first
    std::array<std::string, ladder_steps> upper_result;
    std::string zone_high, zone_low;
    std::array<std::string, ladder_steps> lower_price;   // nearest first
    std::array<std::string, ladder_steps> lower_result;
    std::string result_at_price, best_result, target_amount;
    std::string margin, cover, present_value, end_value, account;
    std::string cover_ratio, securities_share;
    SlotTable<std::string> holding;                      // slots 1..8
    int32_t account_after_trial = 0;                     // working balance + trial cash, for its colour

    bool operator==(const PanelTexts&) const = default;
};

// What the Run is handed besides the fund record and the trials' order rows.
struct RunInputs {
    // "Iso.": the trials start from an empty fund, and with the gross
    // iso-curve display every curve leaves out its result base.
    bool iso = false;
};

// A refusal of one pass over a set, kept in the order it arose, for the
// caller to show: an overflow alert (its entry of the main screen texts),
// or the warning that a sale nets nothing after fees (the row as it was
// priced, and its net amount).
enum class RefusalKind : uint8_t { overflow, negative_income };
struct Refusal {
    RefusalKind kind = RefusalKind::overflow;
    int16_t text = 0;     // overflow: entry of the main screen texts
    OrderRow row;         // negative income: the row
    int32_t amount = 0;   // negative income: the row's net amount, money units

    bool operator==(const Refusal&) const = default;
};
// A pass refuses at most one sale per order row and, before it stops, the
// three payoff tests of one order or one class alert.
constexpr int max_refusals = order_rows + 4;
struct Refusals {
    std::array<Refusal, max_refusals> entry{};
    int count = 0;
    void add(const Refusal& r) {
        if (count < max_refusals) entry[size_t(count++)] = r;
    }
    // True when an overflow stopped the pass (the trial was then emptied).
    bool overflow() const {
        for (int i = 0; i < count; ++i)
            if (entry[size_t(i)].kind == RefusalKind::overflow) return true;
        return false;
    }

    bool operator==(const Refusals&) const = default;
};

struct SetResult {
    uint8_t has_entries = 0;      // the trial has a counted row or a security trade (set 0: unused)
    uint8_t evaluated = 0;        // 1 once the set was evaluated since the fund was opened

    // A trial's units held per security slot (set 0: the fund's are in the
    // fund record; holdings_of reads either).
    SlotTable<int32_t> holdings{};

    // Positions of the set on the strike x month grid: signed counts.
    SeriesTable<int16_t> call_count{};
    SeriesTable<int16_t> put_count{};

    std::array<int32_t, month_columns> exposure_by_month{};  // months 1..12, tens of currency units
    int32_t trial_cash = 0;              // cash of the set's orders after fees, currency units
    int32_t open_option_balance = 0;     // sum of count x class premium
    int16_t latest_expiry_slot = 0;      // month slot of the last class found

    ClassTable calls, puts;
    MarginParts margin;

    // Result at expiry over the lead-price grid, tens of currency units.
    int16_t grid_top = 0;
    std::array<int32_t, curve_cells> curve{};
    int32_t best_result = 0;             // currency units
    double result_at_price = 0.0;        // currency units
    int16_t zone_low = 0, zone_high = 0; // lead prices in strike units

    FundFigures figures;
    PanelTexts panel;

    // The set's payoff at expiry at each strike position 0..strike count,
    // tens of currency units: what a commit moves into the fund.
    std::array<int32_t, strike_slots> payoff_by_position{};
    // What the last evaluation refused, in order; shown by its caller.
    Refusals refusals;

    bool operator==(const SetResult&) const = default;
};

// The four sets and which of them the main screen shows.
struct RunState {
    std::array<SetResult, set_count> sets;
    int current_set = 0;      // the set the graph and the comparison box hold against the comparison set
    int edited_trial = 0;     // 1..3 once the main screen is up: the right panel
    int comparison_set = 0;   // 0..3: the left panel; never the edited trial
};
RunState& run_state();
inline SetResult& set_result(int set) { return run_state().sets[size_t(set)]; }

// The units a set holds per security slot: the fund's for set 0, a trial's
// own for sets 1..3.
inline const SlotTable<int32_t>& holdings_of(int set) {
    return set <= 0 || set >= set_count ? fund().slot_quantity : set_result(set).holdings;
}

// The trials' class texts, bought flags and holdings emptied, as when the
// trials start afresh; their other results stay until they are evaluated.
void clear_trial_positions();

// Back to a freshly opened fund: every set empty and not evaluated, the
// edited trial and the comparison set 0.
void reset_run_state();
