// What the market and the kind of lead value decide: strike grid, month and
// slot names, currency texts, fraction ticks, money divisors, fee brackets;
// the defaults of a new fund; the names and file stems of share and index funds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fund/fund_record.h"
#include "ui/steppers.h"

// Price fractions in fraction mode are ticks 0..n of a table with room for
// sixteenths: ticks 0..16.
constexpr int fraction_ticks = 17;
// Fraction modes: tenths, sixteenths (US market), quarters (British market).
constexpr uint8_t fraction_mode_tenths = 0;
constexpr uint8_t fraction_mode_sixteenths = 15;
constexpr uint8_t fraction_mode_quarters = 3;
// Fee brackets 1..6 are bounded by L1..L5; L6 repeats L5.
constexpr int bracket_count = 6;
// The loops over security slots visit slots 1..8.
constexpr uint8_t security_slot_count = 8;

// The market tables that do not live in the fund record. They are derived
// from the market code and the kind of lead value, never stored, and rebuilt
// after every load.
struct MarketTables {
    uint8_t strike_step = 0;        // index funds: distance between strikes, also the price grid step
    uint8_t tenth_scale = 0;        // 1 when strikes are held in tenths (USA and Netherlands shares)
    uint8_t fraction_mode = 0;      // 0 price fractions are tenths; n > 0 ticks 0..n of the table
    std::array<double, fraction_ticks> fraction_value{};  // value of tick k
    std::array<std::string, fraction_ticks> fraction_text; // text of tick k
    int32_t amount_divisor = 0;     // shows amounts in thousands of the currency unit
    int16_t curve_divisor = 0;      // shows result-curve values (tens of money units) in thousands
    std::array<int32_t, bracket_count> bracket_limit{};  // transaction value limits L1..L6, money units
    double contract_size_factor = 0.0;  // contract_size / 10
    uint8_t slot_count = 0;         // security slots the slot loops visit: 8

    bool operator==(const MarketTables&) const = default;
};

// The one set of market tables.
MarketTables& market();

// Back to the state of a freshly started program (all 0 or empty); the full
// reset of the fund calls it.
void reset_market_tables();

// Builds the market tables from market_code, lead_is_share and
// contract_size: the normal table first, the strike count and month names,
// then, when a market is chosen, slot names, (for a new fund) the new-fund
// defaults, currency texts, money divisors, bracket limits, fraction ticks,
// strike grid, texts and top, and the margin and cover factors.
void build_market_tables(bool new_fund);

// The defaults of a new fund for its market and kind, and the starting
// values every new fund gets.
void apply_new_fund_defaults();

// ---------------------------------------------------------------------------
// Tables behind build_market_tables, readable for the setup screens and tests.

// The market screen's rows, top to bottom: GB, USA, D, CH, F, NL.
constexpr std::array<Market, market_count> market_by_row{Market::great_britain, Market::usa,
    Market::germany, Market::switzerland, Market::france, Market::netherlands};

// What a new fund of one market and kind starts with.
struct NewFundDefaults {
    int16_t contract_size;
    std::string_view lead_name;  // index funds; share funds enter their own
    std::string_view file_name;  // index funds; share funds derive it from the name
    double lead_price;           // written to the lead price for options and the lead value's slot
    ExerciseStyle exercise_style;
    uint8_t expiry_cycle;
};
// Indexed by market code - 1 and lead_is_share.
extern const std::array<std::array<NewFundDefaults, 2>, market_count> new_fund_defaults;

// Strike k of a share grid (positions 1..95), as held: tenths in tenth-scale grids.
int16_t share_strike(Market market, int position);
// Strike step of an index grid: 5, 25 or 50.
uint8_t index_strike_step(Market market);

// ---------------------------------------------------------------------------
// Names, file stems and the contract size

// Share funds: lead_name = the name padded with blanks to 8 characters,
// security_name[1] = its first 4 characters padded to 4, file_name = the
// name padded with "_" to 8 and ".000". A longer name is cut to 8.
void apply_share_name(std::string_view name);

// Fund number of an index fund: 0..9, or 10 for none.
constexpr int no_fund_number = 10;
// Puts the digit as the 8th character of the file stem ("FTSE_100.000" with
// 3 gives "FTSE_103.000"), with save number 000; 10 leaves the name alone.
void apply_fund_number(int number);

// Contract size bounds and step: market 5 steps by 1 from 1, the other
// markets by 10 from 10; never above 10000.
constexpr int16_t max_contract_size = 10000;
constexpr int16_t contract_size_step(Market market) { return market == Market::switzerland ? 1 : 10; }
constexpr int16_t min_contract_size(Market market) { return market == Market::switzerland ? 1 : 10; }
// One click on the plus (direction +1) or minus (-1) box of the contract size.
constexpr int16_t stepped_contract_size(int16_t size, int direction, Market market) {
    return stepped(size, direction * contract_size_step(market), min_contract_size(market), max_contract_size);
}

// A money amount of the record as the screens show it: in whole currency
// units (pence divided by 100, the remainder dropped).
int32_t in_currency_units(int32_t amount);
// The same as format_amount's text in the given width, a blank and the
// account currency text.
std::string account_amount_text(int32_t amount, int width);
