// Market tables: strike grids and texts of every market and kind, money
// conventions, fraction ticks, month and slot names, new-fund defaults and
// the name, file stem and contract size rules.
#include <gtest/gtest.h>

#include <string>

#include "fund/fund_record.h"
#include "fund/market_tables.h"

namespace {

// A fresh program, then a fund of the given market and kind set up as the
// market screen does it.
void new_fund(Market market, bool share) {
    // The record and the market tables are shared and outlive a test, so both are emptied first;
    // otherwise strikes, names or defaults of the case before could show through. Market and kind
    // must be in the record before the build, which takes them from there. The argument true asks
    // for the new-fund defaults as well as the tables, while the load tests pass false.
    fund() = FundRecord{};
    reset_market_tables();
    fund().market_code = market;
    fund().lead_is_share = share ? 1 : 0;
    build_market_tables(true);
}

// One expected grid. Positions count from 1, so count is also the index of the last strike. With
// the tenth-scale flag the stored strikes are ten times the price: 4500 in the record stands for
// 450, which is why last and grid_top differ in the American and Dutch share rows.
struct GridCase {
    Market market;
    bool share;
    int count;
    int first;       // strike at position 1
    int last;        // strike at the last position
    int step;        // index funds: strike step; share funds 0
    bool tenths;     // tenth-scale flag
    int grid_top;    // highest strike in price units
};

TEST(MarketTables, StrikeGridsOfEveryMarketAndKind) {
    // Index grids are even, so step times count gives the last strike: 200 times 25 is 5000. Share
    // grids hold 95 strikes with widening steps, so they have no single step and report 0.
    const GridCase cases[] = {
        {Market::usa, false, 200, 5, 1000, 5, false, 1000},
        {Market::germany, false, 200, 25, 5000, 25, false, 5000},
        {Market::great_britain, false, 200, 25, 5000, 25, false, 5000},
        {Market::france, false, 200, 25, 5000, 25, false, 5000},
        {Market::switzerland, false, 200, 50, 10000, 50, false, 10000},
        {Market::netherlands, false, 200, 5, 1000, 5, false, 1000},
        {Market::usa, true, 95, 25, 4500, 0, true, 450},
        {Market::germany, true, 95, 5, 5000, 0, false, 5000},
        {Market::great_britain, true, 95, 5, 3200, 0, false, 3200},
        {Market::france, true, 95, 5, 8000, 0, false, 8000},
        {Market::switzerland, true, 95, 5, 12500, 0, false, 12500},
        {Market::netherlands, true, 95, 25, 3750, 0, true, 375},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "market " << int(c.market) << " share " << c.share);
        new_fund(c.market, c.share);
        const FundRecord& f = fund();
        EXPECT_EQ(f.strike_count, c.count);
        // Position 0 is no strike and stays 0, which lets a strike position of 0 be told from a
        // real one.
        EXPECT_EQ(f.strike_value[0], 0);
        EXPECT_EQ(f.strike_value[1], c.first);
        EXPECT_EQ(f.strike_value[c.count], c.last);
        EXPECT_EQ(market().strike_step, c.step);
        EXPECT_EQ(market().tenth_scale, c.tenths ? 1 : 0);
        EXPECT_EQ(f.strike_grid_top, c.grid_top);
        // The strikes must rise strictly, with no value twice, also where a share grid changes its
        // step. The loop stops one short of the count because it reads the next position too.
        // ASSERT ends the test at the first break instead of reporting up to 199 of them.
        for (int k = 1; k < c.count; ++k) ASSERT_LT(f.strike_value[k], f.strike_value[k + 1]) << k;
        // The even formula holds for index funds; a share grid has step 0 and would fail it at
        // position 1.
        if (!c.share) {
            for (int k = 1; k <= c.count; ++k) ASSERT_EQ(f.strike_value[k], k * c.step) << k;
        }
    }
}

// The same record rebuilt for another market and kind keeps nothing of the
// tables before: no strikes beyond the shorter grid, no ticks beyond quarters.
TEST(MarketTables, RebuildLeavesNothingOfTheLastMarket) {
    // The American index fund comes first because it fills the most: 200 strikes and fifteen
    // fraction ticks. Nothing is reset before the second build, so whatever is empty afterwards
    // was emptied by the build itself.
    new_fund(Market::usa, false);
    FundRecord& f = fund();
    f.market_code = Market::great_britain;
    f.lead_is_share = 1;
    build_market_tables(false);
    EXPECT_EQ(f.strike_count, 95);
    // The index grid had strikes at these positions. A build that just wrote its own 95 would
    // leave them standing, with their texts, beyond the new count.
    for (int k = share_strikes + 1; k <= max_strikes; ++k) {
        ASSERT_EQ(f.strike_value[k], 0) << k;
        ASSERT_EQ(f.strike_text[k], "") << k;
    }
    EXPECT_EQ(market().strike_step, 0);
    EXPECT_EQ(market().fraction_mode, 3);
    // Ticks 4 to 15 held sixteenths under the American market. An unused tick has the value 0 and
    // a text of ten blanks, unlike an unused strike text, which is the empty string.
    for (int k = 4; k < fraction_ticks; ++k) {
        EXPECT_EQ(market().fraction_value[k], 0.0) << k;
        EXPECT_EQ(market().fraction_text[k], std::string(10, ' ')) << k;
    }
}

// A share grid is made of bands with a wider step in each following one. The pairs take the last
// strike of a band and the first one after it, so a band that is one position too long or too
// short is caught.
TEST(MarketTables, ShareGridBandEdges) {
    struct Edge { Market market; int position; int strike; };
    // The German rows show the pattern: position 20 is 100 and 21 is 110, so the step is 10 up to
    // 200 at position 30. It is then 20 up to 500 at 45, 50 up to 1000 at 55, and 100 from there
    // on. American and Dutch strikes are in tenths, so 250 to 300 means 25 to 30.
    const Edge edges[] = {
        {Market::usa, 10, 250}, {Market::usa, 11, 300},
        {Market::germany, 20, 100}, {Market::germany, 21, 110}, {Market::germany, 30, 200},
        {Market::germany, 31, 220}, {Market::germany, 45, 500}, {Market::germany, 46, 550},
        {Market::germany, 55, 1000}, {Market::germany, 56, 1100},
        {Market::great_britain, 35, 300}, {Market::great_britain, 36, 330},
        {Market::great_britain, 39, 420}, {Market::great_britain, 40, 460},
        {Market::great_britain, 41, 500},
        {Market::france, 40, 400}, {Market::france, 41, 440}, {Market::france, 55, 1000},
        {Market::france, 56, 1100}, {Market::france, 65, 2000}, {Market::france, 66, 2200},
        {Market::switzerland, 65, 2000}, {Market::switzerland, 66, 2200},
        {Market::switzerland, 80, 5000}, {Market::switzerland, 81, 5500},
        {Market::netherlands, 40, 1000}, {Market::netherlands, 41, 1050},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(testing::Message() << "market " << int(e.market) << " position " << e.position);
        new_fund(e.market, true);
        EXPECT_EQ(fund().strike_value[e.position], e.strike);
    }
}

// The texts are compared exactly, blanks included. In the plain case a missing digit is made up by
// two blanks, not one: 5000 has none, 330 has two and 30 has four. The same holds before a
// decimal, where 2.5 gets two blanks and 25.0 none.
TEST(MarketTables, StrikeTexts) {
    struct TextCase { Market market; bool share; int position; std::string text; };
    const TextCase cases[] = {
        {Market::usa, true, 1, "  2.5"},          // tenths shown with one decimal
        {Market::usa, true, 10, "25.0"},
        {Market::usa, true, 11, "    30"},        // from position 11 whole numbers
        {Market::usa, true, 95, "  450"},
        {Market::netherlands, true, 39, "97.5"},
        {Market::netherlands, true, 40, "100"},   // whole numbers in 3 characters
        {Market::netherlands, true, 41, "105"},
        {Market::germany, false, 1, "    25"},
        {Market::germany, false, 200, "5000"},
        {Market::switzerland, false, 199, "9950"},
        {Market::switzerland, false, 200, "10000"},  // 5 characters from 10000 on
        {Market::switzerland, true, 95, "12500"},
        {Market::great_britain, true, 36, "  330"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "market " << int(c.market) << " position " << c.position);
        // The fund is built anew for each row, since the text depends on market, kind and position
        // together: position 1 reads 2.5 for an American share and 25 for the German index.
        new_fund(c.market, c.share);
        EXPECT_EQ(fund().strike_text[c.position], c.text);
    }
}

TEST(MarketTables, MoneyConventionsByMarket) {
    // The limits are named from 1 and the table counts from 0, so l1, l4, l5 and l6 are compared
    // with bracket_limit 0, 3, 4 and 5. The fraction mode is the number of ticks between two whole
    // prices: 15 sixteenths, 3 quarters or none.
    struct MoneyCase {
        Market market;
        bool share;
        std::string account, price;
        int factor, amount_divisor, curve_divisor, l1, l4, l5, l6, fraction_mode;
    };
    // The British share fund is the one row with a factor other than 1. Its divisors and first
    // limits are the index fund's times 100, as 1000 becomes 100000 and 3000 becomes 300000. The
    // last two limits are 500000, so they cannot be worked out from the index fund's 10000 and the
    // factor.
    const MoneyCase cases[] = {
        {Market::usa, false, " $ ", " $ ", 1, 1000, 100, 100, 2000, 5000, 5000, 15},
        {Market::usa, true, " $ ", " $ ", 1, 1000, 100, 100, 2000, 5000, 5000, 15},
        {Market::germany, false, "DM", "DM", 1, 1000, 100, 100, 3000, 10000, 10000, 0},
        {Market::great_britain, false, " £ ", "Pence", 1, 1000, 100, 100, 3000, 10000, 10000, 3},
        {Market::great_britain, true, " £ ", "Pence", 100, 100000, 10000, 10000, 300000, 500000, 500000, 3},
        {Market::france, true, "FRF", "FRF", 1, 1000, 100, 100, 3000, 10000, 10000, 0},
        {Market::switzerland, false, "SF", "SF", 1, 1000, 100, 100, 3000, 10000, 10000, 0},
        {Market::netherlands, true, "Fl", "Fl", 1, 1000, 100, 100, 3000, 10000, 10000, 0},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "market " << int(c.market) << " share " << c.share);
        new_fund(c.market, c.share);
        const FundRecord& f = fund();
        const MarketTables& t = market();
        EXPECT_EQ(f.account_currency_text, c.account);
        EXPECT_EQ(f.price_currency_text, c.price);
        EXPECT_EQ(f.amount_factor, c.factor);
        EXPECT_EQ(t.amount_divisor, c.amount_divisor);
        EXPECT_EQ(t.curve_divisor, c.curve_divisor);
        EXPECT_EQ(t.bracket_limit[0], c.l1);
        EXPECT_EQ(t.bracket_limit[3], c.l4);
        EXPECT_EQ(t.bracket_limit[4], c.l5);
        EXPECT_EQ(t.bracket_limit[5], c.l6);
        EXPECT_EQ(t.fraction_mode, c.fraction_mode);
    }
}

TEST(MarketTables, BritishSharesKeepMoneyInPence) {
    // Amounts of this fund are kept a hundred times larger than in the index fund of the same
    // market: a working balance of 10000 pounds is stored as 1000000, and 90000 as 9000000. Code
    // that shows or compares amounts has to take the factor into account.
    new_fund(Market::great_britain, true);
    const FundRecord& f = fund();
    EXPECT_EQ(f.amount_factor, 100);
    EXPECT_EQ(f.working_balance, 1000000);
    EXPECT_EQ(f.yield_balance, 9000000);
    // The whole table is compared here, so the second and third limits, which the table of money
    // cases leaves out, are checked as well.
    EXPECT_EQ(market().bracket_limit,
              (std::array<int32_t, bracket_count>{10000, 50000, 100000, 300000, 500000, 500000}));
    // The same market's index fund counts in pounds.
    new_fund(Market::great_britain, false);
    // The second build has to bring the factor back to 1 in effect; starting amounts still
    // multiplied by 100 would show here.
    EXPECT_EQ(fund().working_balance, 10000);
    EXPECT_EQ(fund().yield_balance, 90000);
}

TEST(MarketTables, FractionTicks) {
    const std::string ten_blanks(10, ' ');
    new_fund(Market::usa, false);
    // The reference is taken once and used again after the second new_fund below. That works
    // because a rebuild refills the same object in place; tables held in a new object would leave
    // this reference on the old ones.
    const MarketTables& t = market();
    // Tick k is k sixteenths, so the tick number serves as the numerator. The texts are reduced to
    // lowest terms: tick 2 reads 1/8 and tick 8 reads 1/2, while 11 and 13 stay sixteenths.
    for (int k = 1; k <= 15; ++k) EXPECT_DOUBLE_EQ(t.fraction_value[k], k / 16.0) << k;
    EXPECT_EQ(t.fraction_text[1], " 1/16 ");
    EXPECT_EQ(t.fraction_text[2], "  1/8  ");
    EXPECT_EQ(t.fraction_text[8], "  1/2  ");
    EXPECT_EQ(t.fraction_text[11], " 11/16");
    EXPECT_EQ(t.fraction_text[13], " 13/16");
    EXPECT_EQ(t.fraction_text[15], " 15/16");
    // Positions 0 and 16 frame the fifteen ticks. Both stand for no fraction at all and give
    // blanks, so a whole price can be printed through the same table without a special case.
    for (int k : {0, 16}) {
        EXPECT_EQ(t.fraction_value[k], 0.0);
        EXPECT_EQ(t.fraction_text[k], ten_blanks);
    }

    // With quarters tick 1 is 0.25, where it was 0.0625 under the American market: a tick number
    // has a meaning only together with the fraction mode. Tick 4 must be blank again although it
    // held a sixteenth text a moment ago.
    new_fund(Market::great_britain, true);
    EXPECT_EQ(t.fraction_value[1], 0.25);
    EXPECT_EQ(t.fraction_value[2], 0.5);
    EXPECT_EQ(t.fraction_value[3], 0.75);
    EXPECT_EQ(t.fraction_text[1], "  1/4  ");
    EXPECT_EQ(t.fraction_text[2], "  1/2  ");
    EXPECT_EQ(t.fraction_text[3], "  3/4  ");
    EXPECT_EQ(t.fraction_value[0], 0.0);
    EXPECT_EQ(t.fraction_text[0], ten_blanks);
    EXPECT_EQ(t.fraction_text[4], ten_blanks);
}

// The names run on past December, so a month number plus an offset can be looked up without
// wrapping: December plus 1 is position 13, Jan, and December plus 10 is 22, Oct. Position 22 is
// the last one filled. Position 0 gives seven blanks, whereas 23 is an empty string.
TEST(MarketTables, MonthNames) {
    new_fund(Market::germany, false);
    const FundRecord& f = fund();
    EXPECT_EQ(f.month_text[0], "       ");
    EXPECT_EQ(f.month_text[1], "Jan");
    EXPECT_EQ(f.month_text[6], "Jun");
    EXPECT_EQ(f.month_text[12], "Dec");
    EXPECT_EQ(f.month_text[13], "Jan");
    EXPECT_EQ(f.month_text[22], "Oct");
    EXPECT_EQ(f.month_text[23], "");
}

TEST(MarketTables, SlotNames) {
    // This test sets the record up by hand because new_fund would leave no stored names in it. The
    // lead name and the name in slot 5 must be there before the build, which takes one and keeps
    // the other.
    fund() = FundRecord{};
    FundRecord& f = fund();
    f.market_code = Market::germany;
    f.lead_is_share = 1;
    f.lead_name = "SIEMENS ";
    f.security_name[5] = "BASF";
    build_market_tables(false);
    // Slot 1 gets the first four characters of the lead name. In the two reference slots a stored
    // name stays and an empty one is filled, so 5 keeps BASF and 7 becomes Ref2. The remaining
    // slots get four blanks, not an empty string.
    EXPECT_EQ(f.security_name[1], "SIEM");
    EXPECT_EQ(f.security_name[5], "BASF");
    EXPECT_EQ(f.security_name[7], "Ref2");
    for (int slot : {2, 3, 4, 6, 8}) EXPECT_EQ(f.security_name[slot], "    ") << slot;
    EXPECT_EQ(f.slot_active[1], 1);
    EXPECT_EQ(market().slot_count, 8);

    // An index fund has no share name to shorten, so slot 1 gets a fixed text. Slot 5 is empty
    // this time and shows its own fallback.
    new_fund(Market::germany, false);
    EXPECT_EQ(fund().security_name[1], "Cert");
    EXPECT_EQ(fund().security_name[5], "Ref1");
}

TEST(MarketTables, NewFundDefaultsByMarketAndKind) {
    struct DefaultsCase {
        Market market;
        bool share;
        int contract_size;
        std::string lead_name, file_name;
        double lead_price;
        ExerciseStyle style;
        int cycle;
    };
    // Share funds start without a lead name and file name, as these come later from
    // apply_share_name. The index funds' file names have a stem of eight characters filled up with
    // underscores, then the ending .000.
    const DefaultsCase cases[] = {
        {Market::usa, false, 100, "SP-500-Index", "SP500___.000", 400, ExerciseStyle::european, 3},
        {Market::usa, true, 100, "", "", 50, ExerciseStyle::american, 1},
        {Market::germany, false, 10, "DAX-Index", "DAX_____.000", 1600, ExerciseStyle::european, 3},
        {Market::germany, true, 50, "", "", 300, ExerciseStyle::american, 3},
        {Market::great_britain, false, 10, "FT-SE-100", "FTSE_100.000", 2000, ExerciseStyle::american, 3},
        {Market::great_britain, true, 1000, "", "", 300, ExerciseStyle::american, 1},
        {Market::france, false, 200, "CAC40-Index", "CAC40___.000", 2000, ExerciseStyle::american, 3},
        {Market::france, true, 100, "", "", 500, ExerciseStyle::american, 3},
        {Market::switzerland, false, 5, "SMI-Index", "SMI_____.000", 2000, ExerciseStyle::european, 1},
        {Market::switzerland, true, 5, "", "", 1000, ExerciseStyle::american, 1},
        {Market::netherlands, false, 100, "EOE-Index", "EOE_____.000", 500, ExerciseStyle::european, 1},
        {Market::netherlands, true, 100, "", "", 50, ExerciseStyle::american, 3},
    };
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "market " << int(c.market) << " share " << c.share);
        new_fund(c.market, c.share);
        const FundRecord& f = fund();
        EXPECT_EQ(f.contract_size, c.contract_size);
        EXPECT_EQ(f.lead_name, c.lead_name);
        EXPECT_EQ(f.file_name, c.file_name);
        EXPECT_EQ(f.lead_option_price, c.lead_price);
        // The starting price goes to slot 0 for an index fund and to slot 1 for a share fund, and
        // the other of the two must stay 0. A price in the wrong slot would still satisfy the
        // check on the lead price above.
        EXPECT_EQ(f.slot_price[c.share ? 1 : 0], c.lead_price);
        EXPECT_EQ(f.slot_price[c.share ? 0 : 1], 0.0);
        EXPECT_EQ(f.exercise_style, c.style);
        EXPECT_EQ(f.expiry_cycle, c.cycle);
        // The factor is a tenth of the contract size and is not rounded: the Swiss size of 5 gives
        // 0.5.
        EXPECT_DOUBLE_EQ(market().contract_size_factor, c.contract_size / 10.0);
        // Of the twelve combinations just the German index fund takes the index margin formula.
        // Both market and kind have to match, as the German share fund is universal too.
        EXPECT_EQ(f.margin_formula, c.market == Market::germany && !c.share ? MarginFormula::index
                                                                            : MarginFormula::universal);
    }
}

TEST(MarketTables, StartingValuesOfEveryNewFund) {
    new_fund(Market::france, true);
    const FundRecord& f = fund();
    EXPECT_EQ(f.cover_stocks_pct, 50);
    EXPECT_EQ(f.cover_bonds_pct, 90);
    EXPECT_EQ(f.margin_normal_pct, 15);
    EXPECT_EQ(f.margin_min_otm_pct, 15);
    EXPECT_EQ(f.margin_smaller_side_pct, 100);
    EXPECT_EQ(f.indirect_cover_only, 1);
    EXPECT_EQ(f.surplus_yield, 0);
    EXPECT_EQ(f.yield_rate, 70);
    EXPECT_EQ(f.credit_rate, 120);
    EXPECT_EQ(f.working_debit_rate, 120);
    EXPECT_EQ(f.working_credit_rate, 25);
    // The array is compared as a whole, so a further preference or a moved position fails here and
    // reminds one to set its default.
    EXPECT_EQ(f.preferences, (std::array<int16_t, preference_count>{300, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    // The factors follow from the defaults just set: 15 % of 100 units.
    EXPECT_DOUBLE_EQ(f.margin_normal_factor, 15.0);
    // The margin factors are percent times contract size over 100, which gives 15 here because a
    // French share contract has 100 units. The cover factors below are plain percentages over 100
    // and do not depend on the contract size.
    EXPECT_DOUBLE_EQ(f.margin_min_factor, 15.0);
    EXPECT_DOUBLE_EQ(f.cover_bonds_factor, 0.9);
    EXPECT_DOUBLE_EQ(f.cover_stocks_factor, 0.5);
}

// A load rebuilds the tables from the stored fields and applies no defaults.
TEST(MarketTables, LoadKeepsStoredSettings) {
    fund() = FundRecord{};
    reset_market_tables();
    FundRecord& f = fund();
    f.market_code = Market::germany;
    f.lead_is_share = 0;
    // The stored values differ on purpose from the German index defaults, which are size 10,
    // European style, cycle 3 and a yield rate of 70. Equal values could not show whether a
    // default had been written over them.
    f.contract_size = 20;
    f.exercise_style = ExerciseStyle::american;
    f.expiry_cycle = 2;
    f.lead_name = "DAX-Index";
    f.file_name = "DAX____4.017";
    f.working_balance = 123;
    f.yield_rate = 33;
    f.margin_normal_pct = 12;
    f.margin_min_otm_pct = 8;
    f.cover_bonds_pct = 80;
    f.cover_stocks_pct = 40;
    f.slot_price[0] = 2222;
    f.preferences[0] = 500;
    build_market_tables(false);
    EXPECT_EQ(f.contract_size, 20);
    EXPECT_EQ(f.exercise_style, ExerciseStyle::american);
    EXPECT_EQ(f.expiry_cycle, 2);
    EXPECT_EQ(f.file_name, "DAX____4.017");
    EXPECT_EQ(f.working_balance, 123);
    EXPECT_EQ(f.yield_rate, 33);
    EXPECT_EQ(f.slot_price[0], 2222);
    EXPECT_EQ(f.preferences[0], 500);
    // A new German index fund gets the index formula, but this one keeps the value of the empty
    // record. The formula is therefore part of the defaults, and a load takes it as stored.
    EXPECT_EQ(f.margin_formula, MarginFormula::universal);
    EXPECT_DOUBLE_EQ(market().contract_size_factor, 2.0);
    // Derived values are worked out on a load too, from the stored percentages and size: 12 times
    // 20 over 100 is 2.4, and 8 times 20 over 100 is 1.6.
    EXPECT_DOUBLE_EQ(f.margin_normal_factor, 12 * 20 / 100.0);
    EXPECT_DOUBLE_EQ(f.margin_min_factor, 8 * 20 / 100.0);
    EXPECT_DOUBLE_EQ(f.cover_bonds_factor, 0.8);
    EXPECT_DOUBLE_EQ(f.cover_stocks_factor, 0.4);
    EXPECT_EQ(f.strike_value[200], 5000);
}

// Before a market is chosen only the strike count and the month names exist.
TEST(MarketTables, NoMarketBuildsOnlyCountAndMonths) {
    // The market code is left as the empty record has it. Defaults are asked for, yet none may be
    // applied, since they depend on the market; the count of 95 comes from the share flag alone.
    fund() = FundRecord{};
    reset_market_tables();
    fund().lead_is_share = 1;
    build_market_tables(true);
    EXPECT_EQ(fund().strike_count, 95);
    EXPECT_EQ(fund().month_text[1], "Jan");
    EXPECT_EQ(fund().amount_factor, 0);
    EXPECT_EQ(fund().contract_size, 0);
    EXPECT_EQ(fund().strike_value[1], 0);
    EXPECT_EQ(market().slot_count, 0);
}

// One name feeds three fields with different padding: the lead name is filled to eight characters
// with blanks, the slot name is four characters long, and the file stem is filled to eight with
// underscores.
TEST(MarketTables, ShareNamePadding) {
    new_fund(Market::germany, true);
    apply_share_name("AB");
    EXPECT_EQ(fund().lead_name, "AB      ");
    EXPECT_EQ(fund().security_name[1], "AB  ");
    EXPECT_EQ(fund().file_name, "AB______.000");

    // A name of eight characters needs no padding and must replace the shorter one completely, in
    // the file name as well.
    apply_share_name("DAIMLERB");
    EXPECT_EQ(fund().lead_name, "DAIMLERB");
    EXPECT_EQ(fund().security_name[1], "DAIM");
    EXPECT_EQ(fund().file_name, "DAIMLERB.000");
}

TEST(MarketTables, FundNumberOnFileStem) {
    struct NumberCase { Market market; int number; std::string file_name; };
    // The number takes the place of the stem's last character, so the stem stays at eight:
    // FTSE_100 with 3 becomes FTSE_103, and SP500___ becomes SP500__3. Zero is a real number and
    // is written; no_fund_number leaves the name alone.
    const NumberCase cases[] = {
        {Market::great_britain, 3, "FTSE_103.000"},
        {Market::usa, 3, "SP500__3.000"},
        {Market::germany, 0, "DAX____0.000"},
        {Market::switzerland, 9, "SMI____9.000"},
        {Market::great_britain, no_fund_number, "FTSE_100.000"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.file_name);
        new_fund(c.market, false);
        apply_fund_number(c.number);
        EXPECT_EQ(fund().file_name, c.file_name);
    }
}

TEST(MarketTables, ContractSizeSteps) {
    struct StepCase { Market market; int16_t size; int direction; int16_t expected; };
    // Swiss sizes move by 1, the German and American ones here by 10. The smallest size equals the
    // step, so 10 less 10 stays 10, and the largest is 10000, so 9995 plus 10 is cut to it. Sizes
    // are not rounded to the step: 5 goes to 15.
    const StepCase cases[] = {
        {Market::switzerland, 5, +1, 6},      {Market::switzerland, 2, -1, 1},
        {Market::switzerland, 1, -1, 1},      {Market::switzerland, 10000, +1, 10000},
        {Market::germany, 50, +1, 60},        {Market::germany, 20, -1, 10},
        {Market::germany, 10, -1, 10},        {Market::germany, 9995, +1, 10000},
        {Market::usa, 10000, +1, 10000},      {Market::usa, 5, +1, 15},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(stepped_contract_size(c.size, c.direction, c.market), c.expected)
            << int(c.market) << " " << c.size << " " << c.direction;
}

}  // namespace
