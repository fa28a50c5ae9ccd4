// Margin of a set: the universal and index formulas, relief of the smaller
// side, direct cover of written calls by shares, intrinsic liability.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "evaluation/margin.h"
#include "fund/expiry_calendar.h"
#include "pricing/pricing.h"
#include "test_support.h"

namespace {

constexpr int june = 6;

// US index fund, strike step 5 (position j is strike 5 j), contract size 100,
// lead at 400, normal margin 20 %, minimum 10 %.
class MarginTest : public ::testing::Test {
protected:
    void SetUp() override {
        open_us_index_fund_at_400();
        fund().margin_formula = MarginFormula::universal;
        current_date() = {15, 3, 2026};
        compute_expiry_times();
    }
    static ClassEntry at(int count, int strike_position) {
        ClassEntry e;
        e.count = static_cast<int16_t>(count);
        e.month_slot = static_cast<int16_t>(june);
        e.strike = static_cast<int16_t>(strike_position);
        return e;
    }
};

TEST_F(MarginTest, UniversalFormulaCountsAtTheMoneyCallsAsInTheMoney) {
    struct Case { int strike_position; int count; int32_t premium; int32_t call_margin; };
    // factor normal 20 x 100 / 100 = 20, minimum 10: margin = factor x 400 x n + premium x n
    const Case cases[] = {
        {80, 2, 1200, 20 * 400 * 2 + 1200 * 2},  // K = 400 = S: in the money
        {81, 2, 1200, 10 * 400 * 2 + 1200 * 2},  // K = 405: out of the money
        {60, 1, 9000, 20 * 400 + 9000},          // K = 300
        {80, -3, 1200, 0},                       // bought: no margin
    };
    for (const Case& c : cases) {
        MarginSums m;
        margin_call_class(m, 1, at(c.count, c.strike_position), c.premium);
        EXPECT_EQ(combine_margin(m, 1, 0).call_margin, c.call_margin) << c.strike_position << " " << c.count;
    }
}

TEST_F(MarginTest, OnlyBoughtOptionsNeedNoMargin) {
    MarginSums m;
    margin_call_class(m, 1, at(-5, 70), 3000);
    margin_put_class(m, at(-5, 90), 3000);
    EXPECT_EQ(combine_margin(m, 1, 0).margin, 0);
}

TEST_F(MarginTest, ReliefChargesTheSmallerSideByItsPercent) {
    struct Case { int pct; int64_t put, call; int32_t margin; };
    const Case cases[] = {
        {0, 3000, 2000, 3000},
        {50, 3000, 2000, 1000 + 3000},
        {100, 3000, 2000, 5000},
        {50, 2000, 2000, 1000 + 2000},   // equal sides: the put side is the smaller
        {50, 2000, 3000, 1000 + 3000},
        // 50 x 1.5e9 leaves 32 bits: formed in 64 bits, the sum held at the top
        {50, 2000000000, 1500000000, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        fund().margin_smaller_side_pct = int16_t(c.pct);
        MarginSums m;
        m.put_margin = c.put;
        m.call_margin = c.call;
        EXPECT_EQ(combine_margin(m, 0, 0).margin, c.margin) << c.pct << " " << c.put << " " << c.call;
    }
}

TEST_F(MarginTest, IntrinsicLiabilityOfInTheMoneyClassesBoughtOnesNegative) {
    MarginSums m;
    margin_call_class(m, 1, at(3, 76), 0);    // K 380: 20 x 3 x 100 = 6000
    margin_call_class(m, 2, at(2, 84), 0);    // K 420: out of the money
    margin_put_class(m, at(-1, 84), 0);       // K 420 bought: -(20 x 100)
    margin_put_class(m, at(4, 80), 0);        // K 400 = S: in the money, intrinsic 0
    EXPECT_EQ(combine_margin(m, 2, 0).intrinsic_liability, 6000 - 2000);
}

// Lead prices as the price entry leaves them, stepping by 0.1 in binary
// floating point: 400.2 - 0.1 - 0.1 is held just below 400, 400 - 0.1 - 0.1
// just below 399.8. A class at the money stays in the money, and amounts
// whose exact value is whole stay whole.
TEST_F(MarginTest, LeadPricesSteppedInTenthsCountAtTheirTenths) {
    const auto stepped = [](double from, int steps) {
        double price = from;
        for (int i = 0; i < std::abs(steps); ++i) price += steps > 0 ? 0.1 : -0.1;
        return price;
    };
    struct Case {
        const char* what;
        double s;
        bool call;
        int count, strike_position;
        int64_t call_margin, put_margin, intrinsic;
    };
    const Case cases[] = {
        // 20 % of 400 x 100 a contract, in the money at K = S.
        {"call at the money", stepped(400.2, -2), true, 1, 80, 8000, 0, 0},
        {"put at the money", stepped(399.8, 2), false, 1, 80, 0, 8000, 0},
        // 2 x 20 x 399.8 = 15992; intrinsic (399.8 - 380) x 2 x 100 = 3960.
        {"call in the money", stepped(400.0, -2), true, 2, 76, 15992, 0, 3960},
    };
    for (const Case& c : cases) {
        fund().lead_option_price = c.s;
        MarginSums m;
        if (c.call)
            margin_call_class(m, 1, at(c.count, c.strike_position), 0);
        else
            margin_put_class(m, at(c.count, c.strike_position), 0);
        EXPECT_EQ(m.call_margin, c.call_margin) << c.what;
        EXPECT_EQ(m.put_margin, c.put_margin) << c.what;
        EXPECT_EQ(m.intrinsic_liability, c.intrinsic) << c.what;
    }
    // The interval around a level stepped to 400: 20 % of it is 80 points.
    fund().slot_price[0] = stepped(400.2, -2);
    const MarginInterval interval = margin_interval();
    EXPECT_EQ(interval.low_price, 320);
    EXPECT_EQ(interval.high_price, 480);
}

TEST_F(MarginTest, IndexFormulaValuesOptionsAtTheIntervalEndsAndBoughtOnesReduceIt) {
    FundRecord& f = fund();
    f.margin_formula = MarginFormula::index;
    f.call_opn = 20;
    f.put_opn = 25;
    f.market_rate = 50;
    const MarginInterval interval = margin_interval();
    EXPECT_EQ(interval.low_price, 320);   // 400 - trunc(0.2 x 400)
    EXPECT_EQ(interval.high_price, 480);

    const double t = expiry_calendar().month_time[june];
    auto price = [&](double s, double k, bool put) {
        return std::max(0.0, price_option(s, k, 0.05, put ? 0.25 : 0.20, t, put ? 1 : 0, 0));
    };
    MarginSums written;
    written.interval = interval;
    margin_call_class(written, 1, at(2, 82), 0);   // K 410
    margin_put_class(written, at(1, 76), 0);       // K 380
    const int64_t up = int64_t(2 * price(480, 410, false) * 100) + int64_t(1 * price(480, 380, true) * 100);
    const int64_t down = int64_t(2 * price(320, 410, false) * 100) + int64_t(1 * price(320, 380, true) * 100);
    const MarginParts w = combine_margin(written, 1, 0);
    EXPECT_EQ(w.margin_up, up);
    EXPECT_EQ(w.margin_down, down);
    EXPECT_EQ(w.margin, std::max(up, down));

    MarginSums hedged = written;
    margin_call_class(hedged, 2, at(-1, 90), 0);   // K 450 bought
    const MarginParts h = combine_margin(hedged, 2, 0);
    EXPECT_EQ(h.margin_up, up + int64_t(-1 * price(480, 450, false) * 100));
    EXPECT_LT(h.margin_up, w.margin_up);
    EXPECT_LE(h.margin_down, w.margin_down);
}

// Bought options alone are worth something at both interval ends, so both
// values are below 0; the margin they require is 0, never below it, while
// the two values keep their sign.
TEST_F(MarginTest, IndexFormulaMarginIsNeverBelowZero) {
    FundRecord& f = fund();
    f.margin_formula = MarginFormula::index;
    f.call_opn = 20;
    f.market_rate = 50;
    MarginSums bought;
    bought.interval = margin_interval();
    margin_call_class(bought, 1, at(-3, 82), 0);   // 3 bought calls at 410
    const MarginParts b = combine_margin(bought, 1, 0);
    EXPECT_LT(b.margin_up, b.margin_down);
    EXPECT_LT(b.margin_down, 0);
    EXPECT_EQ(b.margin, 0);

    struct Case { int64_t up, down; int32_t margin; };
    const Case cases[] = {{-7086, -78, 0}, {-7086, 120, 120}, {0, -5, 0}, {-1, -1, 0}, {300, 300, 300}};
    for (const Case& c : cases) {
        MarginSums m;
        m.margin_up = c.up;
        m.margin_down = c.down;
        const MarginParts p = combine_margin(m, 0, 0);
        EXPECT_EQ(p.margin, c.margin) << c.up << " " << c.down;
        EXPECT_EQ(p.margin_up, c.up);
        EXPECT_EQ(p.margin_down, c.down);
    }
}

// Share fund, contract size 100: per-contract margins and written contracts
// of the call classes as the class pass leaves them.
class DirectCoverTest : public MarginTest {
protected:
    void SetUp() override {
        MarginTest::SetUp();
        fund().lead_is_share = 1;
        fund().indirect_cover_only = 0;
    }
    static MarginSums calls(std::initializer_list<std::pair<int64_t, int32_t>> classes) {
        MarginSums m;
        int k = 1;
        for (const auto& [per_contract, written] : classes) {
            m.class_margin_per_contract[size_t(k)] = per_contract;
            m.class_written_contracts[size_t(k)] = written;
            ++k;
        }
        return m;
    }
};

TEST_F(DirectCoverTest, SharesCoverTheMostExpensiveClassesFirst) {
    // 1000 shares; A: 5 written at 900, B: 8 written at 600. A needs 500
    // shares, B 800 of the 500 left: 300 uncovered, 600 x 300 / 100 = 1800.
    const MarginParts p = combine_margin(calls({{900, 5}, {600, 8}}), 2, 1000);
    EXPECT_EQ(p.call_margin, 1800);
    EXPECT_EQ(p.margin, 1800);
    EXPECT_EQ(p.cover_shares, 0);
}

TEST_F(DirectCoverTest, EnoughSharesCoverEveryWrittenCall) {
    const MarginParts p = combine_margin(calls({{900, 5}, {600, 8}}), 2, 1500);
    EXPECT_EQ(p.call_margin, 0);
    EXPECT_EQ(p.cover_shares, 200);
}

TEST_F(DirectCoverTest, BoughtCallsNeitherNeedNorFreeShares) {
    // 10 written and 10 bought: one share does not cover 1000 shares' worth.
    const MarginParts hedged = combine_margin(calls({{900, 10}, {500, 0}}), 2, 1);
    EXPECT_EQ(hedged.call_margin, 8991);   // round(900 x 999 / 100)
    EXPECT_EQ(hedged.cover_shares, 0);
    // Only bought calls: the shares held stay free, no more than held.
    const MarginParts bought = combine_margin(calls({{500, 0}}), 1, 50);
    EXPECT_EQ(bought.call_margin, 0);
    EXPECT_EQ(bought.cover_shares, 50);
}

TEST_F(DirectCoverTest, IndirectCoverOnlyChargesEveryWrittenCall) {
    fund().indirect_cover_only = 1;
    const MarginParts p = combine_margin(calls({{900, 5}, {600, 8}}), 2, 1000);
    EXPECT_EQ(p.call_margin, 900 * 5 + 600 * 8);
    EXPECT_EQ(p.cover_shares, 1000);
}

TEST_F(DirectCoverTest, ShareFundClassMarginPerContract) {
    // In the money (K 380 <= 400): trunc(20 x 400 + 1500); out: trunc(10 x 400 + 700).
    MarginSums m;
    margin_call_class(m, 1, at(4, 76), 1500);
    margin_call_class(m, 2, at(-2, 84), 700);
    EXPECT_EQ(m.class_margin_per_contract[1], 9500);
    EXPECT_EQ(m.class_written_contracts[1], 4);
    EXPECT_EQ(m.class_margin_per_contract[2], 4700);
    EXPECT_EQ(m.class_written_contracts[2], 0);
}

}  // namespace
