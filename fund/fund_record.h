// The open fund: one process-wide FundRecord holding what the fund file stores
// and the tables derived from it; its reset, the text form of an option
// class, and the rebuild after a load.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Bounds. All index bounds of the record are inclusive; arrays start at 0.

// Security slots 0..8: 0 lead value level, 1 certificate or share, 2..4
// warrants on the lead value, 5 Ref1, 6 warrant on Ref1, 7 Ref2, 8 warrant on Ref2.
constexpr int slot_count = 9;
constexpr int last_slot = slot_count - 1;
// Sets 0..3: set 0 is the fund's real holdings, 1..3 the trials of the main screen.
constexpr int set_count = 4;
constexpr int trial_count = set_count - 1;
// A set's class table holds at most 13 calls and 13 puts; a fourteenth class
// is refused with the overflow alert of the Run.
constexpr int max_classes = 13;
// Class lists use elements 1..13; the arrays run 0..14 as the fund file's
// class tables were laid out.
constexpr int class_slots = 15;
// The longest strike grid (index funds) has 200 strikes; share funds have 95.
constexpr int max_strikes = 200;
constexpr int share_strikes = 95;
// Strike positions 0..200: position 0 is price 0 in the payoff table and the
// month marker in the per-series tables.
constexpr int strike_slots = max_strikes + 1;
// Per-series tables have months 1..12; column 0 is not used.
constexpr int month_columns = 13;
// Month names by month slot 0..23 (13..22 are next year's January to October).
constexpr int month_slots = 24;
// Stored preference values 0..10.
constexpr int preference_count = 11;
// The places of the stored preferences in `preferences` (and so in the fund
// file); 6, 9 and 10 are stored and compared but mean nothing.
namespace pref {
enum Index : size_t {
    print_size = 0,    // printed report size, 100..1000 (300 cpi = 300)
    locked = 1,        // 0 locked writer-oriented mode ("Ja"), 1 not: the stored unlimited buying
    yield_target = 2,  // 1 yield-target control on
    dividends = 3,     // 1 expected dividends count towards the target
    iso_curves = 4,    // iso-curves 0 net, 1 gross
    time_target = 5,   // external time target, weeks 0..520
    shortening = 7,    // shortening of warrant lifetimes, weeks 0..520
    couple = 8,        // 1 when the shortening follows the time target
};
}  // namespace pref
// Percentage fee scale for options: six transaction value brackets.
constexpr int fee_tier_count = 6;
// A class count's magnitude never exceeds 9999; the order that would break
// this is refused by the Run.
constexpr int max_class_count = 9999;
// Expected dividends are kept within 0..30000 tenths of a price unit.
constexpr int max_expected_dividend = 30000;
// The slots that can hold a warrant, and the reference value each one of
// slots 6 and 8 depends on.
constexpr std::array<int, 5> warrant_slot_numbers{2, 3, 4, 6, 8};
constexpr int ref1_slot = 5;
constexpr int ref2_slot = 7;

// ---------------------------------------------------------------------------
// Codes held in the record.

// Market of the lead value; none until the market screen chooses one.
enum class Market : uint8_t { none = 0, usa = 1, germany = 2, great_britain = 3, france = 4,
                              switzerland = 5, netherlands = 6 };
constexpr int market_count = 6;
// A market code that names one of the six markets.
constexpr bool market_known(Market market) {
    return static_cast<int>(market) >= 1 && static_cast<int>(market) <= market_count;
}

// Exercise style of the fund's options (the American flag of the pricing).
enum class ExerciseStyle : uint8_t { european = 0, american = 1 };

// Which margin formula the Run applies.
enum class MarginFormula : uint8_t { universal = 0, index = 1 };

// Warrant kinds as `warrant_kind` holds them (a byte in the fund file).
enum class WarrantKind : uint8_t { none = 0, american_put = 1, call = 2, european_put = 3 };

// A per-series table: one value per strike position 0..200 and month 0..12.
template <typename T>
using SeriesTable = std::array<std::array<T, month_columns>, strike_slots>;
// Whether one strike's row of counts holds nothing in any column: most rows
// of a grid are empty, and a walk over the grid passes them in one test.
inline bool row_empty(const std::array<int16_t, month_columns>& row) {
    static_assert(sizeof(row) == 26);
    uint64_t a = 0, b = 0, c = 0;
    uint16_t d = 0;
    std::memcpy(&a, row.data(), 8);
    std::memcpy(&b, row.data() + 4, 8);
    std::memcpy(&c, row.data() + 8, 8);
    std::memcpy(&d, row.data() + 12, 2);
    return (a | b | c | d) == 0;
}
// A per-slot table.
template <typename T>
using SlotTable = std::array<T, slot_count>;
// A class list, elements 0..14.
template <typename T>
using ClassList = std::array<T, class_slots>;

// ---------------------------------------------------------------------------

struct FundRecord {
    // --- Persistent fields: exactly what the fund file stores -------------

    // Identity and market
    int16_t reserved_word = 0;            // stored and read back unchanged, not used otherwise
    std::string lead_name;                // lead value's label: index name, or the share name padded to 8
    std::string file_name;                // 8-character stem, ".", 3-digit save number ("SP500___.000")
    std::string market_label;             // working text: the chosen market entry during setup, later scratch
    Market market_code = Market::none;    // market of the lead value
    uint8_t lead_is_share = 0;            // 0 the lead value is an index, 1 a share
    int16_t contract_size = 0;            // units of the lead value per option contract, 1..10000; fixed after setup
    ExerciseStyle exercise_style = ExerciseStyle::european;  // American or European options
    uint8_t expiry_cycle = 0;             // 1 Jan-Apr-Jul-Oct, 2 Feb-May-Aug-Nov, 3 Mar-Jun-Sep-Dec, 0 not chosen
    int16_t strike_grid_top = 0;          // highest strike in price units; recomputed before every use
    SlotTable<std::string> security_name; // name per slot; 5 and 7 (Ref1, Ref2) are stored, the rest derived

    // Dates and week
    std::string start_date;                 // "Datum Fondsstart", DD.MM.YYYY
    std::string last_save_date;             // system date of the last save ("Letzte Bearbeitung")
    std::string last_save_time;             // system time of the last save, HH:MM:SS
    std::string last_credit_interest_date;  // last booking of credit interest
    std::string last_debit_interest_date;   // last booking of debit interest
    int16_t last_week_processed = 0;        // calendar week 1..52 up to which the weekly update has run

    // Prices, dividends, holdings per slot
    SlotTable<double> slot_price{};          // last price per slot
    SlotTable<int16_t> expected_dividend{};  // slots 1, 5, 7: expected dividend, tenths of the price unit, 0..30000
    SlotTable<int32_t> slot_quantity{};      // the fund's units held per slot; stored: slots 1..8

    // Warrants (slots 2, 3, 4, 6, 8; slot 1 travels in the file but never holds one)
    SlotTable<int16_t> warrant_expiry_day{};    // expiry day
    SlotTable<int16_t> warrant_expiry_month{};  // expiry month
    SlotTable<int16_t> warrant_expiry_year{};   // expiry year
    SlotTable<double> warrant_strike{};         // strike ("Bezugskurs")
    SlotTable<double> warrant_ratio{};          // underlying units per warrant ("Stück je Option")
    SlotTable<WarrantKind> warrant_kind{};

    // Option holdings of the fund (a trial's classes are in its Run result)
    int16_t call_class_count = 0;                            // call classes, 0..13
    ClassList<std::string> call_class_text;                  // class texts 1..count: count, month, strike
    std::array<int16_t, class_slots> call_class_price_whole{};     // holdings: whole part of class i's price
    std::array<uint8_t, class_slots> call_class_price_fraction{};  // holdings: fraction code of that price
    int16_t put_class_count = 0;                             // the same for puts
    ClassList<std::string> put_class_text;
    std::array<int16_t, class_slots> put_class_price_whole{};
    std::array<uint8_t, class_slots> put_class_price_fraction{};

    // Fees
    int16_t fee_stock_pct = 0;     // fee on shares and warrants, tenths of a percent
    int16_t fee_option_flat = 0;   // flat fee per option, money units
    int16_t fee_option_base = 0;   // base fee per option contract, money units
    int16_t fee_class_base = 0;    // base fee per option class, money units
    int16_t fee_order_base = 0;    // base fee per whole order, money units
    std::array<int16_t, fee_tier_count> fee_tier{};  // option fee scale by transaction value bracket, whole percent

    // Margin and cover
    MarginFormula margin_formula = MarginFormula::universal;  // index formula or universal formula
    int16_t margin_normal_pct = 0;        // margin interval (index formula) or normal margin, 1..100
    int16_t margin_min_otm_pct = 0;       // minimum margin for options out of the money, 1..100
    int16_t margin_smaller_side_pct = 0;  // margin load on the smaller side of short combinations, 0..100
    int16_t cover_bonds_pct = 0;          // fixed-income holdings counted as cover, 0..100
    int16_t cover_stocks_pct = 0;         // shares, warrants and the like counted as cover, 0..100
    uint8_t credit_usable_as_cover = 0;   // 0 the credit debt is subtracted from the cover, 1 it is not
    uint8_t indirect_cover_only = 0;      // share funds: 1 held shares cover calls only through their value

    // Accounts and interest (money in units of the price currency, rates in tenths of a percent)
    int32_t working_balance = 0;          // "Arbeitskonto"
    int32_t yield_balance = 0;            // "Renditekonto"
    int32_t credit_balance = 0;           // "Kreditkonto", 0 or negative
    int16_t credit_rate = 0;              // debit interest rate of the credit account
    int16_t working_credit_rate = 0;      // credit interest rate of the working account
    int16_t working_debit_rate = 0;       // debit interest rate of the working account
    int16_t yield_rate = 0;               // interest rate of the yield account
    int16_t surplus_yield = 0;            // additional yield, -999..999; 0 while the yield target is off
    int32_t start_amount = 0;             // amount at the fund start
    int32_t net_deposits = 0;             // deposits less withdrawals since the start
    int32_t tax_credit = 0;               // accumulated tax credit
    int32_t income_total = 0;             // income and costs booked by hand outside option trading
    int32_t open_debit_interest = 0;      // debit interest accrued, not yet booked; 0 or negative
    int32_t open_credit_interest = 0;     // credit interest accrued, not yet booked; 0 or positive
    int32_t zone_base = 0;                // reference amount of the profit zone
    int32_t cumulated_transactions = 0;   // sum of the cash effects of all settled trials
    int32_t zone_shift_total = 0;         // sum of all profit-zone manipulations since the start

    // Volatility and market rate
    int32_t call_opn = 0;                 // implied volatility of the calls, whole percent
    int32_t put_opn = 0;                  // implied volatility of the puts, whole percent
    int32_t market_rate = 0;              // market interest rate, tenths of a percent

    // Preferences
    std::array<int16_t, preference_count> preferences{};  // by pref::Index; all stored

    // Option payoff
    std::array<int32_t, strike_slots> fund_payoff_by_position{};  // fund's option value at expiry at strike j

    // --- Derived tables: rebuilt after a load and by the market setup ------

    int16_t strike_count = 0;                           // 200 for an index, 95 for a share
    std::array<int16_t, strike_slots> strike_value{};   // strike grid, ascending; tenths in tenth-scale grids
    std::array<std::string, strike_slots> strike_text;  // strike texts as class texts and tables show them
    std::array<std::string, month_slots> month_text;    // month names by month slot; 1..12 "Jan".."Dec"
    SeriesTable<int16_t> fund_calls_held{};     // calls held per (strike, month); (0, m) = 1 when month m holds any
    SeriesTable<int16_t> fund_puts_held{};      // the same for puts
    SeriesTable<int16_t> call_price_whole{};    // call price per series: whole part
    SeriesTable<int16_t> call_price_fraction{}; // and fraction (tenths, or a tick of the fraction table)
    SeriesTable<int16_t> put_price_whole{};     // put price per series: whole part
    SeriesTable<int16_t> put_price_fraction{};  // and fraction
    SeriesTable<uint8_t> call_price_theoretical{};  // 1 when the call price was computed, not entered
    SeriesTable<uint8_t> put_price_theoretical{};   // the same for puts
    SeriesTable<uint8_t> call_below_parity{};       // 1 when the call price is at or below its intrinsic value
    SeriesTable<uint8_t> put_below_parity{};        // the same for puts
    SlotTable<uint8_t> slot_active{};           // 1 when the slot is in use
    int16_t last_week_year = 0;                 // year of last_week_processed once the weekly update has run;
                                                // 0 until then (the year follows from the last save)

    // Working copies of the preferences, set from `preferences` by apply_preferences
    uint8_t unlimited_buying = 0;         // locked: buy orders may exceed the closing of written positions
    uint8_t yield_target_control = 0;     // yield_target: yield-target control on
    uint8_t include_dividends = 0;        // dividends: expected dividends count towards the target
    uint8_t iso_curve_display = 0;        // iso_curves: iso-curves 0 net, 1 gross
    int16_t time_target = 0;              // time_target: external time target, weeks
    int16_t expiry_shortening = 0;        // shortening: shortening of warrant lifetimes, weeks
    uint8_t couple_flag = 0;              // couple: 1 when the shortening follows the time target

    // Market money conventions (build_market_tables)
    int16_t amount_factor = 0;            // money units per shown currency unit: 1, or 100 for pence
    std::string account_currency_text;    // appended to account amounts
    std::string price_currency_text;      // appended to prices and fees

    // Margin and cover percentages as factors (build_market_tables and the margin pages)
    double margin_normal_factor = 0.0;    // margin_normal_pct x contract_size / 100
    double margin_min_factor = 0.0;       // margin_min_otm_pct x contract_size / 100
    double cover_bonds_factor = 0.0;      // cover_bonds_pct / 100
    double cover_stocks_factor = 0.0;     // cover_stocks_pct / 100

    // The lead value's price used as S in all option pricing; written when the
    // prices of the day are confirmed, and by the new-fund defaults.
    double lead_option_price = 0.0;

    // Derived from the class texts: 1 when class i has a negative count
    ClassList<uint8_t> call_class_bought{};
    ClassList<uint8_t> put_class_bought{};

    bool operator==(const FundRecord&) const = default;
};

// The one record of the open fund.
FundRecord& fund();

// Clears the fund's class lists, bought flags and slot quantities, all
// per-series tables, and the fund fields that a new fund or a load must not
// inherit (fees, warrants, prices of slots 1..8, the credit account,
// interest, OPN values, payoff, ...). The rest of a fund's state is reset
// with it by reset_fund_state (shell/fund_state.h).
void reset_fund();

// One option class: a nonzero signed count (positive written, negative
// bought) at a month 1..12 and a strike position 1..strike_count.
struct OptionClass {
    int16_t count = 0;
    int month = 0;
    int strike = 0;
};

// The class text: the count right-aligned in 5 characters (as format_number
// writes it), a blank, the month name, a blank, the strike text. Needs the
// month names and strike texts of build_market_tables; gives an empty text
// for a month outside 1..12 or a strike position outside 1..200.
std::string format_class_text(int count, int month, int strike);

// Reads a class text back. Returns false, leaving `out` unchanged, when the
// text has no leading number, a count of 0 or beyond 9999, no month and
// strike after it, a month name not among the twelve, a strike that is not a
// plain number, or a strike that is not on the fund's grid.
bool parse_class_text(std::string_view text, OptionClass& out);

// Sets the working copies of the preferences from the stored values.
void apply_preferences();

// After the fund file was read: the market tables, the per-series tables and
// the bought flags of the holdings from their class texts, the warrant labels
// and slot flags, and the working preferences. Returns false when the record
// cannot describe a fund: an unknown market code, a class count above 13, a
// class text that does not parse, or two class texts naming the same series.
// Classes that fail are left out of the per-series tables.
bool rebuild_after_load();

// The warrant labels and slot flags of slots 2, 3, 4, 6, 8: a slot whose
// expiry, strike, ratio and kind are all set (6 and 8 only while their
// reference value has a price) is active and labelled "Ca95" or "Pu95";
// any other is inactive with a label of 8 blanks. Part of the rebuild after
// a load; the warrant screen runs it when it is left.
void mark_complete_warrants();
