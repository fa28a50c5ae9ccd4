// The fund record: class texts written and read back, refusal of texts that
// do not fit the fund's grid, the full and the partial reset, and the
// rebuilding of the derived tables after a load.
#include <gtest/gtest.h>

#include <string>

#include "evaluation/set_result.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "shell/fund_state.h"

namespace {

// A loaded fund of the given market and kind: the stored fields as a load
// leaves them, then the market tables.
void loaded_fund(Market market, bool share) {
    // The record and the market tables are program-wide state that outlives a test, so both are
    // cleared first. The market, the share flag and the contract size go in before
    // build_market_tables, because the strike grid depends on the market and the kind of fund.
    fund() = FundRecord{};
    reset_market_tables();
    fund().market_code = market;
    fund().lead_is_share = share ? 1 : 0;
    fund().contract_size = 10;
    build_market_tables(false);
}

// ---------------------------------------------------------------------------
// Class texts

TEST(FundClassText, ExactTextLinesUpLikeTheTables) {
    // On this grid a strike is its position times 25: 18 gives 450 and 200 gives 5000.
    loaded_fund(Market::germany, false);
    // 450 is position 18 of the DAX grid; digits are as wide as two blanks.
    EXPECT_EQ(format_class_text(5, 6, 18), "        5 Jun   450");
    // A minus sign counts as one blank, so the count column stays ten blanks wide: 8 blanks and a
    // digit for 5, 7 blanks, the sign and a digit for -5, and 1 blank, the sign and four digits
    // for -1200. The gap before the strike shrinks the same way: 3 blanks and 3 digits, or 1 blank
    // and 4 digits, both make nine.
    EXPECT_EQ(format_class_text(-5, 6, 18), "       -5 Jun   450");
    EXPECT_EQ(format_class_text(-1200, 12, 200), " -1200 Dec 5000");
    // Months run from 1 to 12 and this grid ends at position 200. A class outside either range
    // gives an empty text, not a partly filled one.
    EXPECT_EQ(format_class_text(5, 0, 18), "");
    EXPECT_EQ(format_class_text(5, 13, 18), "");
    EXPECT_EQ(format_class_text(5, 6, 201), "");
}

// Whatever format_class_text writes, parse_class_text must read back to the same three numbers.
// The cases take the extremes of the count (9999 and -9999), the first and last months, both ends
// of the DAX grid, and grids whose strikes need a decimal or a fifth digit.
TEST(FundClassText, RoundTrip) {
    struct RoundTrip { Market market; bool share; int count, month, strike; };
    const RoundTrip cases[] = {
        {Market::germany, false, 5, 6, 18},
        {Market::germany, false, -5, 6, 18},         // bought
        {Market::germany, false, 9999, 1, 1},
        {Market::germany, false, -9999, 12, 200},
        {Market::switzerland, false, 3, 3, 200},      // strike 10000 in 5 characters
        {Market::usa, true, 2, 9, 1},                 // tenths: 2.5
        {Market::usa, true, -7, 10, 95},              // tenths: 450
        {Market::netherlands, true, 1, 4, 39},        // 97.5
        {Market::netherlands, true, 1, 4, 40},        // 100 in 3 characters
        {Market::great_britain, true, 40, 11, 38},    // a listed strike: 390
    };
    for (const RoundTrip& c : cases) {
        // Names the case in every failure reported inside the loop body, since the checks below
        // print only the differing numbers.
        SCOPED_TRACE(testing::Message() << "market " << int(c.market) << " count " << c.count
                                        << " strike " << c.strike);
        // Each case needs its own grid, so the fund is loaded anew. Position 200 is 5000 on the
        // DAX grid but 10000 on the Swiss one.
        loaded_fund(c.market, c.share);
        const std::string text = format_class_text(c.count, c.month, c.strike);
        OptionClass parsed;
        // Stops the test when the text is refused, because parsed would then hold nothing worth
        // comparing.
        ASSERT_TRUE(parse_class_text(text, parsed)) << "'" << text << "'";
        EXPECT_EQ(parsed.count, c.count);
        EXPECT_EQ(parsed.month, c.month);
        EXPECT_EQ(parsed.strike, c.strike);
    }
}

// The reader goes by the order of the parts, not by columns: extra or missing padding is accepted
// as long as count, month and strike follow each other.
TEST(FundClassText, ReadsWhatTheParsingRulesAllow) {
    loaded_fund(Market::germany, false);
    struct Accepted { std::string text; int count, month, strike; };
    // The expected strikes are grid positions, not prices: 450 / 25 = 18 and 25 / 25 = 1.
    // Fractions are cut off, not rounded, so a count of 4.9 becomes 4 and a strike of 450.7 is
    // looked up as 450.
    const Accepted cases[] = {
        {"5 Jun 450", 5, 6, 18},          // single blanks
        {"  -3 Mar      25", -3, 3, 1},   // many blanks before the strike
        {"4.9 Jun 450", 4, 6, 18},        // the count's fraction is dropped
        {"5 Jun 450.7", 5, 6, 18},        // so is the strike's
        {"5 Jun 450  ", 5, 6, 18},        // trailing blanks
    };
    for (const Accepted& c : cases) {
        OptionClass parsed;
        ASSERT_TRUE(parse_class_text(c.text, parsed)) << "'" << c.text << "'";
        EXPECT_EQ(parsed.count, c.count) << c.text;
        EXPECT_EQ(parsed.month, c.month) << c.text;
        EXPECT_EQ(parsed.strike, c.strike) << c.text;
    }
}

TEST(FundClassText, RejectsTextsThatDoNotFitTheFund) {
    struct Rejected { Market market; bool share; std::string text; };
    // The numeric limits are tried from just outside: 5025 would be position 201, one past the
    // top, and 10000 is one more than the largest count. The count of twenty nines does not fit a
    // 64-bit integer either, so the reader has to refuse it and not wrap around to a value that
    // looks valid.
    const Rejected cases[] = {
        {Market::germany, false, "    5 Jux   450"},   // unknown month
        {Market::germany, false, "    5 jun   450"},   // month names are case-sensitive
        {Market::germany, false, "    5 Jun   451"},   // strike between two grid strikes
        {Market::germany, false, "    5 Jun  5025"},   // beyond the grid's top
        {Market::germany, false, "    5 Jun     0"},   // position 0 is not a strike
        {Market::germany, false, "    5 Jun  -450"},
        {Market::germany, false, "10000 Jun   450"},   // count beyond 9999
        {Market::germany, false, "-10000 Jun   450"},
        {Market::germany, false, "99999999999999999999 Jun 450"},
        {Market::germany, false, "    0 Jun   450"},   // a class has a nonzero count
        {Market::germany, false, " 0.5 Jun   450"},    // which a dropped fraction can make 0
        {Market::germany, false, "abc"},
        {Market::germany, false, ""},
        {Market::germany, false, "     "},
        {Market::germany, false, "    5"},              // nothing after the count
        {Market::germany, false, "    5 Jun"},          // no strike
        {Market::germany, false, "    5 Jun   "},
        {Market::germany, false, "    5 Ju"},
        {Market::germany, false, "    5 Jun   450x"},   // the strike must be a plain number
        {Market::germany, false, "    5 Jun   4 50"},
        {Market::germany, false, "    5 Jun   1e3"},
        {Market::germany, false, "    - Jun   450"},
        {Market::usa, true, "    5 Jun   2.6"},        // tenths grid: 26 is not a strike
    };
    for (const Rejected& c : cases) {
        loaded_fund(c.market, c.share);
        // Starts from recognisable values, because a refused text must leave the caller's class
        // untouched. Writing the count before the month or the strike has been checked would show
        // up in the three comparisons below.
        OptionClass parsed{77, 7, 7};
        EXPECT_FALSE(parse_class_text(c.text, parsed)) << "'" << c.text << "'";
        EXPECT_EQ(parsed.count, 77) << c.text;
        EXPECT_EQ(parsed.month, 7) << c.text;
        EXPECT_EQ(parsed.strike, 7) << c.text;
    }
}

// The grid of this fund is held in whole tenths while texts carry the price itself, so the reader
// multiplies by ten before the lookup: 25 becomes 250 and 2.5 becomes 25.
TEST(FundClassText, TenthsGridReadsStrikesInPriceUnits) {
    loaded_fund(Market::usa, true);
    OptionClass parsed;
    // Without the scaling this text would still be accepted, but as position 1, whose held value
    // is 25.
    ASSERT_TRUE(parse_class_text("5 Jun 25", parsed));
    EXPECT_EQ(parsed.strike, 10);  // 25.0 is held as 250 tenths at position 10
    ASSERT_TRUE(parse_class_text("5 Jun 2.5", parsed));
    EXPECT_EQ(parsed.strike, 1);
    // 4500 is also the held value of position 95, whose price is 450. A reader that compared the
    // unscaled number with the grid would wrongly find a match here.
    EXPECT_FALSE(parse_class_text("5 Jun 4500", parsed));  // 45000 tenths: far off the grid
}

// The text is one that a loaded DAX fund accepts. Here no market is set and build_market_tables is
// not called, so there is no grid to find the strike in and the text must be refused.
TEST(FundClassText, NeedsTheMarketTables) {
    fund() = FundRecord{};
    reset_market_tables();
    OptionClass parsed;
    EXPECT_FALSE(parse_class_text("    5 Jun   450", parsed));
}

// ---------------------------------------------------------------------------
// Resets

// A fund in full use: every set holds classes, every field something.
class FundReset : public testing::Test {
protected:
    void SetUp() override {
        loaded_fund(Market::germany, false);
        FundRecord& f = fund();
        f.lead_name = "DAX-Index";
        f.file_name = "DAX_____.004";
        f.start_date = "01.02.1995";
        f.last_save_date = "03.04.1995";
        f.last_save_time = "10:11:12";
        f.security_name[5] = "BASF";
        f.security_name[7] = "BAYR";
        for (int slot = 0; slot < slot_count; ++slot) {
            f.slot_price[slot] = 100 + slot;
            f.expected_dividend[slot] = 10 + slot;
            f.warrant_expiry_day[slot] = 15;
            f.warrant_expiry_month[slot] = 6;
            f.warrant_expiry_year[slot] = 1996;
            f.warrant_strike[slot] = 1500;
            f.warrant_ratio[slot] = 0.1;
            f.warrant_kind[slot] = WarrantKind::call;
            f.slot_quantity[slot] = 1000;
            for (int set = 1; set < set_count; ++set) set_result(set).holdings[slot] = 1000 + set;
        }
        f.call_class_count = 2;
        f.put_class_count = 1;
        f.call_class_text[1] = "        5 Jun   450";
        f.call_class_text[2] = "       -2 Jun   475";
        f.put_class_text[1] = "        3 Sep   400";
        f.call_class_bought[2] = 1;
        f.put_class_bought[1] = 1;
        for (int set = 1; set < set_count; ++set) {
            SetResult& t = set_result(set);
            t.calls.class_count = 2;
            t.puts.class_count = 1;
            t.calls.entry[1].text = "        5 Jun   450";
            t.calls.entry[2].text = "       -2 Jun   475";
            t.puts.entry[1].text = "        3 Sep   400";
            t.calls.entry[2].bought = 1;
            t.puts.entry[1].bought = 1;
        }
        f.call_class_price_whole[1] = 12;
        f.call_class_price_fraction[1] = 5;
        f.put_class_price_whole[1] = 7;
        f.put_class_price_fraction[1] = 2;
        f.fund_calls_held[18][6] = 5;
        f.fund_calls_held[0][6] = 1;
        f.fund_puts_held[16][9] = 3;
        f.call_price_whole[18][6] = 12;
        f.put_price_fraction[16][9] = 2;
        f.call_price_theoretical[18][6] = 1;
        f.put_below_parity[16][9] = 1;
        f.fee_stock_pct = 5;
        f.fee_option_flat = 6;
        f.fee_option_base = 7;
        f.fee_class_base = 8;
        f.fee_order_base = 9;
        f.fee_tier.fill(3);
        f.credit_usable_as_cover = 1;
        f.credit_balance = -500;
        f.cumulated_transactions = 600;
        f.income_total = 700;
        f.open_debit_interest = -8;
        f.open_credit_interest = 9;
        f.call_opn = 21;
        f.put_opn = 22;
        f.market_rate = 65;
        f.zone_shift_total = 40;
        f.fund_payoff_by_position.fill(-77);
        // Fields the reset leaves alone.
        f.working_balance = 10000;
        f.yield_balance = 90000;
        f.working_credit_rate = 25;
        f.margin_normal_pct = 15;
        f.preferences[0] = 300;
        f.start_amount = 100000;
        f.net_deposits = 2000;
        f.zone_base = 95000;
        f.tax_credit = 33;
        f.slot_active.fill(1);
    }
};

// The record's fields set back to those of a fresh record.
template <typename... Field>
void clear_fields(FundRecord& record, Field FundRecord::*... fields) {
    const FundRecord fresh{};
    ((record.*fields = fresh.*fields), ...);
}

// A full reset empties the holdings, the series tables, the fees, the open
// items of the accounts, the day's figures and the warrants and reference
// values, but keeps the fund's money, settings and names; every set's result
// and the market tables are as freshly made.
TEST_F(FundReset, FullResetClearsTheHoldingsAndKeepsTheRest) {
    FundRecord expected = fund();
    clear_fields(expected, &FundRecord::call_class_count, &FundRecord::put_class_count,
                 &FundRecord::call_class_text, &FundRecord::put_class_text, &FundRecord::call_class_bought,
                 &FundRecord::put_class_bought, &FundRecord::slot_quantity, &FundRecord::call_class_price_whole,
                 &FundRecord::call_class_price_fraction, &FundRecord::put_class_price_whole,
                 &FundRecord::put_class_price_fraction, &FundRecord::fund_calls_held, &FundRecord::fund_puts_held,
                 &FundRecord::call_price_whole, &FundRecord::put_price_fraction, &FundRecord::call_price_theoretical,
                 &FundRecord::put_below_parity, &FundRecord::fee_stock_pct,
                 &FundRecord::fee_option_flat, &FundRecord::fee_option_base, &FundRecord::fee_class_base,
                 &FundRecord::fee_order_base, &FundRecord::fee_tier, &FundRecord::credit_usable_as_cover,
                 &FundRecord::credit_balance, &FundRecord::cumulated_transactions, &FundRecord::income_total,
                 &FundRecord::open_debit_interest, &FundRecord::open_credit_interest, &FundRecord::call_opn,
                 &FundRecord::put_opn, &FundRecord::market_rate, &FundRecord::zone_shift_total,
                 &FundRecord::last_save_date, &FundRecord::fund_payoff_by_position);
    // Only the slots of the warrants lose their terms, only the reference
    // values in slots 5 and 7 their names, only slots 1, 5 and 7 their
    // dividend; the lead keeps its level and stays in use.
    for (int slot : {1, 2, 3, 4, 6, 8}) {
        expected.warrant_expiry_day[slot] = expected.warrant_expiry_month[slot] = 0;
        expected.warrant_expiry_year[slot] = 0;
        expected.warrant_strike[slot] = expected.warrant_ratio[slot] = 0.0;
        expected.warrant_kind[slot] = WarrantKind::none;
    }
    expected.security_name[5] = expected.security_name[7] = "";
    for (int slot : {1, 5, 7}) expected.expected_dividend[slot] = 0;
    for (int slot = 1; slot < slot_count; ++slot) expected.slot_price[slot] = 0.0;
    for (int slot = 2; slot < slot_count; ++slot) expected.slot_active[slot] = 0;

    reset_fund_state(true);
    EXPECT_TRUE(fund() == expected);
    for (int set = 0; set < set_count; ++set) EXPECT_TRUE(set_result(set) == SetResult{}) << set;
    EXPECT_TRUE(market() == MarketTables{});
}

// A partial reset empties the trials' class texts and holdings and nothing else.
TEST_F(FundReset, PartialResetClearsOnlyTheTrials) {
    const FundRecord before = fund();
    const MarketTables market_before = market();
    std::array<SetResult, set_count> expected;
    for (int set = 0; set < set_count; ++set) expected[set] = set_result(set);
    for (int set = 1; set < set_count; ++set) {
        for (ClassTable* table : {&expected[set].calls, &expected[set].puts})
            for (ClassEntry& e : table->entry) {
                e.text.clear();
                e.bought = 0;
            }
        expected[set].holdings.fill(0);
    }
    reset_fund_state(false);
    EXPECT_TRUE(fund() == before);
    EXPECT_TRUE(market() == market_before);
    for (int set = 0; set < set_count; ++set) EXPECT_TRUE(set_result(set) == expected[set]) << set;
}

// ---------------------------------------------------------------------------
// Rebuilding after a load

// The stored fields of a small DAX fund as the file loader leaves them.
class FundRebuild : public testing::Test {
protected:
    void SetUp() override {
        fund() = FundRecord{};
        reset_market_tables();
        FundRecord& f = fund();
        f.market_code = Market::germany;
        f.lead_is_share = 0;
        f.contract_size = 10;
        f.slot_price[0] = 2100;
        f.slot_price[1] = 210;
        f.call_class_count = 2;
        f.call_class_text[1] = "        5 Jun   450";
        f.call_class_price_whole[1] = 12;
        f.call_class_price_fraction[1] = 5;
        f.call_class_text[2] = "      -10 Sep  2200";
        f.call_class_price_whole[2] = 80;
        f.call_class_price_fraction[2] = 0;
        f.put_class_count = 1;
        f.put_class_text[1] = "        3 Jun  2000";
        f.put_class_price_whole[1] = 31;
        f.put_class_price_fraction[1] = 9;
        f.preferences = {300, 0, 1, 1, 0, 26, 0, 13, 1, 0, 0};
    }
    // A warrant in every field.
    static void set_warrant(int slot, int year, WarrantKind kind) {
        FundRecord& f = fund();
        f.warrant_expiry_day[slot] = 20;
        f.warrant_expiry_month[slot] = 12;
        f.warrant_expiry_year[slot] = static_cast<int16_t>(year);
        f.warrant_strike[slot] = 1800;
        f.warrant_ratio[slot] = 0.1;
        f.warrant_kind[slot] = kind;
    }
};

TEST_F(FundRebuild, PerSeriesTablesFromClassTexts) {
    ASSERT_TRUE(rebuild_after_load());
    const FundRecord& f = fund();
    // 450 is position 18, 2200 position 88 and 2000 position 80 of the DAX grid.
    EXPECT_EQ(f.fund_calls_held[18][6], 5);
    EXPECT_EQ(f.fund_calls_held[88][9], -10);
    EXPECT_EQ(f.fund_calls_held[0][6], 1);
    EXPECT_EQ(f.fund_calls_held[0][9], 1);
    EXPECT_EQ(f.fund_calls_held[0][3], 0);
    EXPECT_EQ(f.call_price_whole[18][6], 12);
    EXPECT_EQ(f.call_price_fraction[18][6], 5);
    EXPECT_EQ(f.call_price_whole[88][9], 80);
    EXPECT_EQ(f.fund_puts_held[80][6], 3);
    EXPECT_EQ(f.fund_puts_held[0][6], 1);
    EXPECT_EQ(f.fund_puts_held[18][6], 0);  // calls and puts stay apart
    EXPECT_EQ(f.put_price_whole[80][6], 31);
    EXPECT_EQ(f.put_price_fraction[80][6], 9);
    EXPECT_EQ(f.call_class_bought[1], 0);
    EXPECT_EQ(f.call_class_bought[2], 1);
    EXPECT_EQ(f.put_class_bought[1], 0);
    // The market tables came first: grid, names and money.
    EXPECT_EQ(f.strike_value[200], 5000);
    EXPECT_EQ(f.security_name[1], "Cert");
    EXPECT_EQ(f.amount_factor, 1);
    EXPECT_EQ(f.contract_size, 10);
}

TEST_F(FundRebuild, EmptyFundHasEmptySeriesTables) {
    FundRecord& f = fund();
    f.call_class_count = 0;
    f.put_class_count = 0;
    f.fund_calls_held[18][6] = 4;  // left from an earlier fund in memory
    f.call_price_whole[18][6] = 9;
    ASSERT_TRUE(rebuild_after_load());
    for (int s = 0; s < strike_slots; ++s)
        for (int m = 0; m < month_columns; ++m) {
            ASSERT_EQ(f.fund_calls_held[s][m], 0);
            ASSERT_EQ(f.fund_puts_held[s][m], 0);
            ASSERT_EQ(f.call_price_whole[s][m], 0);
        }
}

// A complete warrant is labelled with Ca or Pu and the last two digits of its expiry year: 1995
// gives Ca95 and 2003 gives Pu03. American and European puts share the same Pu.
TEST_F(FundRebuild, WarrantLabelsAndSlots) {
    FundRecord& f = fund();
    set_warrant(2, 1995, WarrantKind::call);
    set_warrant(3, 0, WarrantKind::call);             // expiry year 0: incomplete
    set_warrant(4, 1997, WarrantKind::american_put);
    f.warrant_ratio[4] = 0.0;                          // no ratio: incomplete
    set_warrant(6, 1996, WarrantKind::european_put);   // Ref1 has no price
    set_warrant(8, 2003, WarrantKind::american_put);
    f.slot_price[7] = 55.5;
    f.security_name[3] = "old name";
    ASSERT_TRUE(rebuild_after_load());
    EXPECT_EQ(f.security_name[2], "Ca95");
    EXPECT_EQ(f.slot_active[2], 1);
    // An incomplete warrant gets a label of eight blanks, not an empty string, and it replaces any
    // name the slot had before.
    EXPECT_EQ(f.security_name[3], "        ");
    EXPECT_EQ(f.slot_active[3], 0);
    EXPECT_EQ(f.security_name[4], "        ");
    EXPECT_EQ(f.slot_active[4], 0);
    EXPECT_EQ(f.security_name[6], "        ");
    EXPECT_EQ(f.slot_active[6], 0);
    EXPECT_EQ(f.security_name[8], "Pu03");
    EXPECT_EQ(f.slot_active[8], 1);
    // Reference values are in use when they have a price.
    EXPECT_EQ(f.slot_active[5], 0);
    EXPECT_EQ(f.slot_active[7], 1);
    EXPECT_EQ(f.security_name[5], "Ref1");
    EXPECT_EQ(f.slot_active[1], 1);

    // With a price for Ref1 its warrant counts.
    f.slot_price[5] = 40;
    // A rebuild can be repeated on the same record. Labels and slot flags are worked out afresh
    // from the stored fields, so the blank label from the first run does not stick.
    ASSERT_TRUE(rebuild_after_load());
    EXPECT_EQ(f.security_name[6], "Pu96");
    EXPECT_EQ(f.slot_active[6], 1);
}

TEST_F(FundRebuild, WorkingPreferences) {
    ASSERT_TRUE(rebuild_after_load());
    const FundRecord& f = fund();
    EXPECT_EQ(f.unlimited_buying, 0);
    EXPECT_EQ(f.yield_target_control, 1);
    EXPECT_EQ(f.include_dividends, 1);
    EXPECT_EQ(f.iso_curve_display, 0);
    // 26 and 13 each occur once in the stored preferences, at index 5 and 7, which ties these two
    // working fields to those entries.
    EXPECT_EQ(f.time_target, 26);
    EXPECT_EQ(f.expiry_shortening, 13);
    EXPECT_EQ(f.couple_flag, 1);
}

TEST_F(FundRebuild, RefusesRecordsThatDescribeNoFund) {
    struct Fault { const char* what; void (*apply)(FundRecord&); };
    const Fault faults[] = {
        {"class off the grid", [](FundRecord& f) { f.call_class_text[2] = "      -10 Sep  2210"; }},
        {"unknown month", [](FundRecord& f) { f.put_class_text[1] = "        3 Jux  2000"; }},
        {"garbage", [](FundRecord& f) { f.call_class_text[1] = "#####"; }},
        {"same series twice", [](FundRecord& f) { f.call_class_text[2] = "        7 Jun   450"; }},
        {"too many classes", [](FundRecord& f) { f.put_class_count = 14; }},
        {"negative class count", [](FundRecord& f) { f.call_class_count = -1; }},
        {"unknown market", [](FundRecord& f) { f.market_code = static_cast<Market>(7); }},
        {"no market", [](FundRecord& f) { f.market_code = Market::none; }},
    };
    for (const Fault& fault : faults) {
        SetUp();
        fault.apply(fund());
        EXPECT_FALSE(rebuild_after_load()) << fault.what;
    }
}

TEST_F(FundRebuild, BadClassIsLeftOutOthersKept) {
    fund().call_class_text[1] = "        5 Jun   451";
    EXPECT_FALSE(rebuild_after_load());
    const FundRecord& f = fund();
    EXPECT_EQ(f.fund_calls_held[0][6], 0);
    EXPECT_EQ(f.fund_calls_held[88][9], -10);
    EXPECT_EQ(f.fund_puts_held[80][6], 3);
}

TEST_F(FundRebuild, ShareFundWithTenthsGrid) {
    FundRecord& f = fund();
    f.market_code = Market::usa;
    f.lead_is_share = 1;
    f.lead_name = "IBM     ";
    f.call_class_count = 1;
    f.call_class_text[1] = "        2 Oct  2.5";
    f.put_class_count = 1;
    f.put_class_text[1] = "       -1 Jan    30";
    ASSERT_TRUE(rebuild_after_load());
    EXPECT_EQ(f.strike_count, 95);
    EXPECT_EQ(f.fund_calls_held[1][10], 2);
    EXPECT_EQ(f.fund_puts_held[11][1], -1);
    EXPECT_EQ(f.put_class_bought[1], 1);
    EXPECT_EQ(f.security_name[1], "IBM ");
}

}  // namespace
