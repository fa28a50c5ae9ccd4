#include "fund/market_tables.h"

#include <span>
#include <string_view>
#include <utility>

#include "ui/steppers.h"

namespace {

MarketTables g_market;

// Tick texts are as wide as ten blanks where no tick is shown.
constexpr std::string_view no_tick_text = "          ";

// Every tick text starts with at least one blank: the whole part before it
// ends where the fraction's column begins, so the blank is the gap that keeps
// 2 and 13/16 from reading as 213/16. Drawn from the fraction's column, the
// three two-digit numerators end one blank further right than the others.
constexpr std::array<std::string_view, 16> sixteenth_texts{
    "          ", " 1/16 ", "  1/8  ", " 3/16 ", "  1/4  ", " 5/16 ", "  3/8  ", " 7/16 ",
    "  1/2  ", " 9/16 ", "  5/8  ", " 11/16", "  3/4  ", " 13/16", "  7/8  ", " 15/16"};
constexpr std::array<std::string_view, 4> quarter_texts{"          ", "  1/4  ", "  1/2  ", "  3/4  "};

constexpr std::array<std::string_view, 12> month_names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Month slots 13..22 repeat January to October for the months of next year.
constexpr int last_next_year_slot = 22;

// Money conventions of one market (and kind, for the pence market).
struct MoneyTable {
    std::string_view account_currency;
    std::string_view price_currency;
    int16_t amount_factor;
    int32_t amount_divisor;
    int16_t curve_divisor;
    std::array<int32_t, bracket_count> bracket_limit;
    uint8_t fraction_mode;
};

constexpr std::array<int32_t, bracket_count> usa_brackets{100, 500, 1000, 2000, 5000, 5000};
constexpr std::array<int32_t, bracket_count> common_brackets{100, 500, 1000, 3000, 10000, 10000};
// British shares are quoted in pence, so money is held in pence too.
constexpr std::array<int32_t, bracket_count> pence_brackets{10000, 50000, 100000, 300000, 500000, 500000};

constexpr MoneyTable usa_money{" $ ", " $ ", 1, 1000, 100, usa_brackets, fraction_mode_sixteenths};
constexpr MoneyTable germany_money{"DM", "DM", 1, 1000, 100, common_brackets, fraction_mode_tenths};
constexpr MoneyTable gb_index_money{" £ ", "Pence", 1, 1000, 100, common_brackets, fraction_mode_quarters};
constexpr MoneyTable gb_share_money{" £ ", "Pence", 100, 100000, 10000, pence_brackets, fraction_mode_quarters};
constexpr MoneyTable france_money{"FRF", "FRF", 1, 1000, 100, common_brackets, fraction_mode_tenths};
constexpr MoneyTable swiss_money{"SF", "SF", 1, 1000, 100, common_brackets, fraction_mode_tenths};
constexpr MoneyTable dutch_money{"Fl", "Fl", 1, 1000, 100, common_brackets, fraction_mode_tenths};

const MoneyTable& money_table(Market market, bool share) {
    switch (market) {
        case Market::usa: return usa_money;
        case Market::germany: return germany_money;
        case Market::great_britain: return share ? gb_share_money : gb_index_money;
        case Market::france: return france_money;
        case Market::switzerland: return swiss_money;
        case Market::netherlands:
        default: return dutch_money;
    }
}

// One band of a share grid: the positions after the band before it, up to
// last, have the strike a x k + b.
struct StrikeBand {
    int last;
    int a;
    int b;
};

// A band that lists its strikes: market 3's positions 36..40.
constexpr std::array<int16_t, 5> gb_share_listed{330, 360, 390, 420, 460};
constexpr int gb_listed_first = 36, gb_listed_last = 40;

int banded_strike(std::span<const StrikeBand> bands, int k) {
    for (const StrikeBand& band : bands)
        if (k <= band.last) return band.a * k + band.b;
    return 0;
}

void build_month_names(FundRecord& f) {
    f.month_text[0] = "       ";
    for (int m = 1; m <= 12; ++m) f.month_text[m] = month_names[m - 1];
    for (int m = 13; m <= last_next_year_slot; ++m) f.month_text[m] = month_names[m - 13];
    f.month_text[last_next_year_slot + 1].clear();
}

// Slot 1 is the certificate of an index or the share itself; the others keep
// what they were given, with a default name where they are empty.
void build_slot_names(FundRecord& f) {
    std::string share_name = f.lead_name.substr(0, 4);
    share_name.resize(4, ' ');
    f.security_name[1] = f.lead_is_share ? share_name : "Cert";
    for (int slot = 2; slot <= last_slot; ++slot) {
        std::string& name = f.security_name[slot];
        if (!name.empty()) continue;
        if (slot == ref1_slot) name = "Ref1";
        else if (slot == ref2_slot) name = "Ref2";
        else name = "    ";
    }
}

void build_money_tables(FundRecord& f, MarketTables& t) {
    const MoneyTable& money = money_table(f.market_code, f.lead_is_share != 0);
    f.account_currency_text = money.account_currency;
    f.price_currency_text = money.price_currency;
    f.amount_factor = money.amount_factor;
    t.amount_divisor = money.amount_divisor;
    t.curve_divisor = money.curve_divisor;
    t.bracket_limit = money.bracket_limit;
    t.fraction_mode = money.fraction_mode;

    t.fraction_value.fill(0.0);
    t.fraction_text.fill(std::string(no_tick_text));
    if (t.fraction_mode == fraction_mode_sixteenths) {
        for (int k = 1; k <= fraction_mode_sixteenths; ++k) {
            t.fraction_value[k] = k / 16.0;
            t.fraction_text[k] = sixteenth_texts[k];
        }
    } else if (t.fraction_mode == fraction_mode_quarters) {
        for (int k = 1; k <= fraction_mode_quarters; ++k) {
            t.fraction_value[k] = k / 4.0;
            t.fraction_text[k] = quarter_texts[k];
        }
    }
}

// The strike as its text shows it: whole numbers in 4 characters (5 from
// 10000 on); the small strikes of tenth-scale share grids with one decimal.
std::string make_strike_text(Market market, bool share, int position, int16_t value, bool tenths) {
    const double price = tenths ? value / 10.0 : value;
    if (share && market == Market::usa && position <= 10) return format_number(price, 4, 1);
    if (share && market == Market::netherlands)
        return position <= 39 ? format_number(price, 4, 1) : format_number(price, 3, 0);
    return format_number(price, price >= 10000 ? 5 : 4, 0);
}

void build_strike_grid(FundRecord& f, MarketTables& t) {
    const bool share = f.lead_is_share != 0;
    t.strike_step = share ? 0 : index_strike_step(f.market_code);
    t.tenth_scale = share && (f.market_code == Market::usa || f.market_code == Market::netherlands);

    f.strike_value.fill(0);
    f.strike_text.fill(std::string());
    for (int k = 1; k <= f.strike_count; ++k) {
        const int16_t value = share ? share_strike(f.market_code, k)
                                    : static_cast<int16_t>(k * t.strike_step);
        f.strike_value[k] = value;
        f.strike_text[k] = make_strike_text(f.market_code, share, k, value, t.tenth_scale != 0);
    }
    const int16_t top = f.strike_value[f.strike_count];
    f.strike_grid_top = t.tenth_scale ? static_cast<int16_t>(top / 10) : top;
}

void build_factors(FundRecord& f, MarketTables& t) {
    t.contract_size_factor = f.contract_size / 10.0;
    f.margin_normal_factor = f.margin_normal_pct * f.contract_size / 100.0;
    f.margin_min_factor = f.margin_min_otm_pct * f.contract_size / 100.0;
    f.cover_bonds_factor = f.cover_bonds_pct / 100.0;
    f.cover_stocks_factor = f.cover_stocks_pct / 100.0;
}

// Starting values of every new fund, whatever its market.
void apply_starting_values(FundRecord& f) {
    f.cover_stocks_pct = 50;
    f.cover_bonds_pct = 90;
    f.margin_normal_pct = 15;
    f.margin_min_otm_pct = 15;
    f.margin_smaller_side_pct = 100;
    f.indirect_cover_only = 1;
    f.surplus_yield = 0;
    f.yield_rate = 70;
    f.credit_rate = 120;
    f.working_debit_rate = 120;
    f.working_credit_rate = 25;
    // In pence for British shares: the same 10000 and 90000 pounds.
    const bool pence = f.market_code == Market::great_britain && f.lead_is_share;
    f.working_balance = pence ? 1000000 : 10000;
    f.yield_balance = pence ? 9000000 : 90000;
    constexpr std::array<std::pair<pref::Index, int16_t>, 8> preference_defaults{
        {{pref::print_size, 300}, {pref::locked, 1}, {pref::yield_target, 0}, {pref::dividends, 0},
         {pref::iso_curves, 1}, {pref::time_target, 0}, {pref::shortening, 0}, {pref::couple, 0}}};
    for (const auto& [index, value] : preference_defaults) f.preferences[index] = value;
}

std::string padded(std::string_view text, size_t width, char pad) {
    std::string out(text.substr(0, width));
    out.resize(width, pad);
    return out;
}

}  // namespace

// Index funds step the grid's top with the index level; share funds with the
// share price, in the market's strike units.
constexpr GridTops unit_index_tops{{{100, 200}, {240, 400}, {420, 600}, {620, 800}, {no_bound, 1000}}};
constexpr GridTops euro_index_tops{{{500, 1000}, {1200, 2000}, {2100, 3000}, {3100, 4000}, {no_bound, 5000}}};
const std::array<std::array<GridTops, 2>, market_count> result_grid_tops{{
    // USA
    {unit_index_tops, {{{40, 1000}, {80, 2000}, {130, 3000}, {no_bound, 4500}}}},
    // Germany
    {euro_index_tops, {{{100, 200}, {200, 500}, {500, 1000}, {1000, 2000}, {1500, 3000}, {no_bound, 5000}}}},
    // Great Britain
    {euro_index_tops, {{{100, 200}, {200, 500}, {500, 1000}, {1000, 2000}, {no_bound, 3200}}}},
    // France
    {euro_index_tops, {{{100, 200}, {200, 500}, {500, 1000}, {1000, 2000}, {2000, 4000}, {no_bound, 8000}}}},
    // Switzerland
    {GridTops{{{1000, 2000}, {2400, 4000}, {4200, 6000}, {6200, 8000}, {no_bound, 10000}}},
     GridTops{{{100, 200}, {200, 500}, {500, 1000}, {1000, 2000}, {1500, 3000}, {2500, 5000}, {5000, 9500},
               {no_bound, 12500}}}},
    // the Netherlands
    {unit_index_tops, {{{50, 1000}, {120, 2500}, {no_bound, 3750}}}},
}};

const std::array<std::array<NewFundDefaults, 2>, market_count> new_fund_defaults{{
    {{{100, "SP-500-Index", "SP500___.000", 400, ExerciseStyle::european, 3},
      {100, "", "", 50, ExerciseStyle::american, 1}}},
    {{{10, "DAX-Index", "DAX_____.000", 1600, ExerciseStyle::european, 3},
      {50, "", "", 300, ExerciseStyle::american, 3}}},
    {{{10, "FT-SE-100", "FTSE_100.000", 2000, ExerciseStyle::american, 3},
      {1000, "", "", 300, ExerciseStyle::american, 1}}},
    {{{200, "CAC40-Index", "CAC40___.000", 2000, ExerciseStyle::american, 3},
      {100, "", "", 500, ExerciseStyle::american, 3}}},
    {{{5, "SMI-Index", "SMI_____.000", 2000, ExerciseStyle::european, 1},
      {5, "", "", 1000, ExerciseStyle::american, 1}}},
    {{{100, "EOE-Index", "EOE_____.000", 500, ExerciseStyle::european, 1},
      {100, "", "", 50, ExerciseStyle::american, 3}}},
}};

MarketTables& market() { return g_market; }

void reset_market_tables() { g_market = MarketTables{}; }

uint8_t index_strike_step(Market market) {
    switch (market) {
        case Market::usa:
        case Market::netherlands: return 5;
        case Market::switzerland: return 50;
        default: return 25;
    }
}

int16_t share_strike(Market market, int k) {
    // Bands of positions, each with strike = a x k + b up to its last position.
    static constexpr std::array<StrikeBand, 2> usa{{{10, 25, 0}, {95, 50, -250}}};
    static constexpr std::array<StrikeBand, 5> germany{
        {{20, 5, 0}, {30, 10, -100}, {45, 20, -400}, {55, 50, -1750}, {95, 100, -4500}}};
    static constexpr std::array<StrikeBand, 3> gb_low{{{20, 5, 0}, {30, 10, -100}, {35, 20, -400}}};
    static constexpr std::array<StrikeBand, 1> gb_high{{{95, 50, -1550}}};
    static constexpr std::array<StrikeBand, 6> france{{{20, 5, 0}, {30, 10, -100}, {40, 20, -400},
                                                       {55, 40, -1200}, {65, 100, -4500}, {95, 200, -11000}}};
    static constexpr std::array<StrikeBand, 7> swiss{{{20, 5, 0}, {30, 10, -100}, {45, 20, -400},
                                                      {55, 50, -1750}, {65, 100, -4500}, {80, 200, -11000},
                                                      {95, 500, -35000}}};
    static constexpr std::array<StrikeBand, 2> dutch{{{40, 25, 0}, {95, 50, -1000}}};
    if (k < 1 || k > share_strikes) return 0;
    int value = 0;
    switch (market) {
        case Market::usa: value = banded_strike(usa, k); break;
        case Market::germany: value = banded_strike(germany, k); break;
        case Market::great_britain:
            if (k < gb_listed_first) value = banded_strike(gb_low, k);
            else if (k <= gb_listed_last) value = gb_share_listed[k - gb_listed_first];
            else value = banded_strike(gb_high, k);
            break;
        case Market::france: value = banded_strike(france, k); break;
        case Market::switzerland: value = banded_strike(swiss, k); break;
        case Market::netherlands: value = banded_strike(dutch, k); break;
        default: break;
    }
    return static_cast<int16_t>(value);
}

void build_market_tables(bool new_fund) {
    FundRecord& f = fund();
    MarketTables& t = market();
    f.strike_count = f.lead_is_share ? share_strikes : max_strikes;
    build_month_names(f);
    if (!market_known(f.market_code)) return;

    f.strike_value[0] = 0;
    build_slot_names(f);
    t.slot_count = security_slot_count;
    if (new_fund) apply_new_fund_defaults();

    build_money_tables(f, t);
    f.slot_active[1] = 1;
    build_strike_grid(f, t);
    build_factors(f, t);
}

void apply_new_fund_defaults() {
    FundRecord& f = fund();
    if (!market_known(f.market_code)) return;
    const bool share = f.lead_is_share != 0;
    const NewFundDefaults& d = new_fund_defaults[static_cast<int>(f.market_code) - 1][share ? 1 : 0];
    f.contract_size = d.contract_size;
    if (!share) {
        f.lead_name = d.lead_name;
        f.file_name = d.file_name;
    }
    f.lead_option_price = d.lead_price;
    f.slot_price[share ? 1 : 0] = d.lead_price;
    f.exercise_style = d.exercise_style;
    f.expiry_cycle = d.expiry_cycle;
    // The index formula is the DAX's own; every other new fund starts on the
    // universal formula, whatever a fund set up before it in this run chose.
    f.margin_formula = f.market_code == Market::germany && !share ? MarginFormula::index : MarginFormula::universal;
    apply_starting_values(f);
}

void apply_share_name(std::string_view name) {
    FundRecord& f = fund();
    f.lead_name = padded(name, 8, ' ');
    f.security_name[1] = padded(name, 4, ' ');
    f.file_name = padded(name, 8, '_') + ".000";
}

void apply_fund_number(int number) {
    if (number < 0 || number > 9) return;
    FundRecord& f = fund();
    f.file_name = padded(f.file_name, 7, '_') + static_cast<char>('0' + number) + ".000";
}

int32_t in_currency_units(int32_t amount) {
    const FundRecord& f = fund();
    return f.amount_factor > 1 ? amount / f.amount_factor : amount;
}

std::string account_amount_text(int32_t amount, int width) {
    return format_amount(in_currency_units(amount), width) + " " + fund().account_currency_text;
}
