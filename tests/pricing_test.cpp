// Tests of the pricing model: the normal table and its lookup, Black/Scholes
// prices against an independent closed form, and the warrant valuation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "pricing/pricing.h"
#include "pricing/warrants.h"
#include "shell/fund_state.h"

namespace {

// Independent standard normal distribution function.
double phi(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// Independent Black/Scholes price with the exact distribution function.
double closed_form(double s, double k, double r, double sigma, double t, bool put) {
    const double v = sigma * std::sqrt(t);
    const double d1 = (std::log(s / k) + (r + sigma * sigma / 2) * t) / v;
    const double d2 = d1 - v;
    const double dk = k * std::exp(-r * t);
    return put ? dk * phi(-d2) - s * phi(-d1) : s * phi(d1) - dk * phi(d2);
}

class NormalTableTest : public ::testing::Test {
protected:
    void SetUp() override { build_normal_table(); }
};

// ---------------------------------------------------------------------------
// Normal table

TEST_F(NormalTableTest, LookupGivesTheListedValues) {
    struct Case { double d; double n; };
    const Case cases[] = {
        {0.0, 0.50019901},       // d = 0 takes the mirrored side
        {0.000001, 0.49980099},  // smallest positive d: half a step below 0.5
        {0.005, 0.50179564},     // an entry between two rows
        {0.0015, 0.50059885},    // 1.5 rounds to index 2
        {1.0, 0.84122429},
        {-1.0, 0.15877571},
        {4.7594, 0.99999998},
        {4.7596, 1.0},
        {-4.7596, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(normal_cdf(c.d), c.n, 1e-15) << "d = " << c.d;
}

TEST_F(NormalTableTest, IndexRoundsHalvesToTheEvenNeighbour) {
    const NormalTable& e = normal_table();
    struct Case { double d; int index; };
    // Each d x 1000 is exactly a half; rounding half up would pick index + 1
    // for 0.0025, 0.0045 and 4.7585.
    const Case cases[] = {{0.0015, 2}, {0.0025, 2}, {0.0035, 4}, {0.0045, 4}, {4.7585, 4758}};
    for (const Case& c : cases) {
        EXPECT_EQ(normal_cdf(c.d), e[c.index] / 1e8) << "d = " << c.d;
        EXPECT_EQ(normal_cdf(-c.d), 1.0 - e[c.index] / 1e8) << "d = " << -c.d;
    }
    // 4759.5 rounds up to the even 4760, which is past the table.
    EXPECT_EQ(normal_cdf(4.7595), 1.0);
    EXPECT_EQ(normal_cdf(-4.7595), 0.0);
}

TEST(NormalRounding, RoundsToNearestAndHalvesToEven) {
    struct Case { double x; double rounded; };
    const Case cases[] = {{0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {3.5, 4.0}, {-0.5, 0.0}, {-1.5, -2.0},
                          {-2.5, -2.0}, {2.4999, 2.0}, {2.5001, 3.0}, {-2.6, -3.0}, {7.0, 7.0},
                          {1e300, 1e300}};
    for (const Case& c : cases) EXPECT_EQ(round_half_even(c.x), c.rounded) << "x = " << c.x;
}

TEST_F(NormalTableTest, StoredRowsFollowTheLiftedDistribution) {
    const NormalRows& rows = stored_normal_rows();
    // Rows given outright; all others lie on N(i/100 - 0.0005) x 10^8 plus a
    // lift interpolated between those of the neighbouring given rows.
    const std::vector<std::pair<int, int32_t>> given = {
        {0, 49980099}, {1, 50379036}, {2, 50777934}, {100, 84122429}, {200, 97722346},
        {300, 99864852}, {400, 99996895}, {475, 99999998}, {476, 100000000},
        {477, 100000000}, {478, 100000000}, {479, 100000000}};
    auto exact = [](int i) { return phi(i / 100.0 - 0.0005) * 1e8; };
    for (size_t g = 0; g < given.size(); ++g) {
        const auto [row, value] = given[g];
        EXPECT_EQ(rows[row], value) << "row " << row;
        if (g + 1 == given.size()) break;
        const auto [next, next_value] = given[g + 1];
        const double lift = value - exact(row);
        const double next_lift = next_value - exact(next);
        for (int i = row + 1; i < next; ++i) {
            const double o = lift + (next_lift - lift) * (i - row) / (next - row);
            EXPECT_NEAR(rows[i], exact(i) + o, 0.5 + 1e-6) << "row " << i;
        }
    }
    for (int i = 0; i < normal_row_count; ++i) {
        if (i > 0) {
            EXPECT_LE(rows[i - 1], rows[i]) << "row " << i;
        }
        if (i <= 475) {
            EXPECT_GE(rows[i] - exact(i), 44.0) << "row " << i;
            EXPECT_LE(rows[i] - exact(i), 100.0) << "row " << i;
        }
    }
}

TEST_F(NormalTableTest, WideningFillsStraightLinesWithTruncatedSteps) {
    const NormalTable& e = normal_table();
    const NormalRows& rows = stored_normal_rows();
    for (int i = 0; i < normal_row_count; ++i) EXPECT_EQ(e[10 * i], rows[i]);
    // Rows 0 and 1 differ by 398937: step 39893, the last point 3 short.
    EXPECT_EQ(e[1], 49980099 + 39893);
    EXPECT_EQ(e[9], 49980099 + 9 * 39893);
    EXPECT_EQ(e[10] - e[9], 39893 + 7);
    // Between rows 475 and 476 the step truncates to 0.
    for (int k = 4751; k <= 4759; ++k) EXPECT_EQ(e[k], 99999998) << k;
    for (int k = 4761; k <= 4769; ++k) EXPECT_EQ(e[k], 100000000) << k;
    for (int j = 0; j < normal_table_limit; ++j) {
        EXPECT_LE(e[j], e[j + 1]) << j;
        EXPECT_LE(e[j + 1] - e[j], e[10 * (j / 10) + 10] - e[10 * (j / 10)]) << j;
    }
    // Building again gives the same table.
    const NormalTable before = e;
    build_normal_table();
    EXPECT_EQ(before, normal_table());
}

TEST_F(NormalTableTest, OutOfRangeArgumentsGiveZeroOrOne) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(normal_cdf(1e300), 1.0);
    EXPECT_EQ(normal_cdf(-1e300), 0.0);
    EXPECT_EQ(normal_cdf(inf), 1.0);
    EXPECT_EQ(normal_cdf(-inf), 0.0);
    EXPECT_EQ(normal_cdf(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

// ---------------------------------------------------------------------------
// Option prices

using PricingTest = NormalTableTest;

TEST_F(PricingTest, ReproducesTheWorkedPrices) {
    struct Case { double s, k, r, sigma, t; uint8_t put, american; double price; double tolerance; };
    const Case cases[] = {
        {100, 100, 0.05, 0.2, 0.5, 0, 0, 6.87238, 5e-6},
        {100, 100, 0.05, 0.2, 0.5, 0, 1, 6.87238, 5e-6},  // calls get no American floor
        {100, 100, 0.05, 0.2, 0.5, 1, 0, 4.40337, 5e-6},
        {100, 100, 0.05, 0.2, 0.5, 1, 1, 4.40337, 5e-6},  // S + price above K: no floor
        {90, 100, 0.05, 0.2, 0.25, 1, 1, 11.0, 1e-12},     // intrinsic value plus one unit
        {100, 100, 0.05, 0.2, 0.5, 2, 1, 6.87238, 5e-6},   // put flag other than 1: a call
    };
    for (const Case& c : cases)
        EXPECT_NEAR(price_option(c.s, c.k, c.r, c.sigma, c.t, c.put, c.american), c.price, c.tolerance)
            << c.s << " " << c.k << " put " << int(c.put) << " american " << int(c.american);
    // The European value of the floored put stays below the intrinsic value.
    const double european = price_option(90, 100, 0.05, 0.2, 0.25, 1, 0);
    EXPECT_LT(90 + european, 100);
    EXPECT_NEAR(european, closed_form(90, 100, 0.05, 0.2, 0.25, true), 0.05);
}

TEST_F(PricingTest, BlockKeepsInputsAndIntermediates) {
    PricingBlock& b = pricing_block();
    b = PricingBlock{.s = 100, .k = 100, .r = 0.05, .sigma = 0.2, .t = 0.5, .put_flag = 1};
    const double put = price_option(b);
    EXPECT_EQ(b.price, put);
    EXPECT_EQ(b.s, 100);
    EXPECT_EQ(b.sigma, 0.2);
    EXPECT_EQ(b.put_flag, 1);
    // Put: d1 and d2 are negated, N read at the negated values; the two
    // halves of the pricing show them.
    const PricingBase base = pricing_base(b);
    const PricingSteps steps = price_at_sigma(b, base, b.sigma);
    const double d1 = (0.0 + (0.02 + 0.05) * 0.5) / (0.2 * std::sqrt(0.5));
    EXPECT_EQ(base.log_moneyness, 0.0);
    EXPECT_NEAR(steps.sigma_root_t, 0.2 * std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(steps.d1, -d1, 1e-12);
    EXPECT_NEAR(steps.d2, -(d1 - 0.2 * std::sqrt(0.5)), 1e-12);
    EXPECT_EQ(steps.n1, normal_cdf(steps.d1));
    EXPECT_EQ(steps.n2, normal_cdf(steps.d2));
    EXPECT_EQ(steps.price, put);
    EXPECT_NEAR(base.discounted_strike, 100 * std::exp(-0.025), 1e-12);
    // Change one input and price again.
    b.sigma = 0.3;
    EXPECT_GT(price_option(b), put);
    EXPECT_EQ(b.price, price_option(100, 100, 0.05, 0.3, 0.5, 1, 0));
}

TEST_F(PricingTest, AgreesWithTheClosedFormAndParityAcrossInputs) {
    const double spots[] = {20, 85, 100, 118, 2400};
    const double moneyness[] = {0.7, 0.95, 1.0, 1.1, 1.6};
    const double rates[] = {0.0, 0.035, 0.12};
    const double sigmas[] = {0.05, 0.2, 0.6, 1.5};
    const double times[] = {0.003, 0.1, 0.75, 3.0};
    for (double s : spots)
        for (double m : moneyness)
            for (double r : rates)
                for (double sigma : sigmas)
                    for (double t : times) {
                        const double k = s * m;
                        const double call = price_option(s, k, r, sigma, t, 0, 0);
                        const double put = price_option(s, k, r, sigma, t, 1, 0);
                        // Each N is off by at most half a table step plus the
                        // half-step lift: well under 5e-4.
                        const double tolerance = 5e-4 * (s + k);
                        EXPECT_NEAR(call, closed_form(s, k, r, sigma, t, false), tolerance)
                            << s << " " << k << " " << r << " " << sigma << " " << t;
                        EXPECT_NEAR(put, closed_form(s, k, r, sigma, t, true), tolerance)
                            << s << " " << k << " " << r << " " << sigma << " " << t;
                        // N(d) + N(-d) = 1 in the table except at d = 0, so
                        // parity holds to rounding.
                        EXPECT_NEAR(call - put, s - k * std::exp(-r * t), 1e-9 * (s + k))
                            << s << " " << k << " " << r << " " << sigma << " " << t;
                        // The American put never goes below its European value.
                        EXPECT_GE(price_option(s, k, r, sigma, t, 1, 1), put);
                    }
}

TEST_F(PricingTest, DegenerateInputsStayFinite) {
    struct Case { double s, k, sigma, t; uint8_t put, american; double price; };
    const double dk = 100 * std::exp(-0.05 * 0.5);
    const Case cases[] = {
        {110, 100, 0.2, 0.0, 0, 0, 10.0},       // no time: intrinsic value
        {90, 100, 0.2, 0.0, 0, 0, 0.0},
        {90, 100, 0.2, 0.0, 1, 0, 10.0},
        {90, 100, 0.2, 0.0, 1, 1, 11.0},        // American floor applies
        {110, 100, 0.0, 0.5, 0, 0, 110 - dk},   // no volatility: discounted intrinsic value
        {90, 100, 0.0, 0.5, 1, 0, dk - 90},
        {110, 100, 0.0, 0.5, 1, 0, 0.0},
        {100, 100, 0.2, -1.0, 0, 0, 0.0},       // negative time
        {0, 100, 0.2, 0.5, 0, 0, 0.0},          // no underlying price
        {0, 100, 0.2, 0.5, 1, 0, dk},
        {100, 0, 0.2, 0.5, 0, 0, 100.0},        // no strike
    };
    for (const Case& c : cases) {
        const double p = price_option(c.s, c.k, 0.05, c.sigma, c.t, c.put, c.american);
        EXPECT_TRUE(std::isfinite(p)) << c.s << " " << c.k << " " << c.sigma << " " << c.t;
        EXPECT_NEAR(p, c.price, 1e-9) << c.s << " " << c.k << " " << c.sigma << " " << c.t;
    }
    // A spread so small that d is huge still reads the ends of the table.
    EXPECT_TRUE(std::isfinite(price_option(100, 100, 0.05, 1e-300, 1e-300, 0, 0)));
    EXPECT_NEAR(price_option(120, 100, 0.05, 1e-9, 0.5, 0, 0), 120 - dk, 1e-9);
}

// ---------------------------------------------------------------------------
// Warrants

TEST(WarrantDays, CountMonthsOf30_43DaysAndYearsOf365) {
    EXPECT_NEAR(warrant_day_number(20, 6), 172.15, 1e-9);
    EXPECT_NEAR(warrant_day_number(15, 3), 75.86, 1e-9);
    struct Case { int day, month, year; double days; };
    const double today = warrant_day_number(15, 3);
    const Case cases[] = {
        {20, 6, 1995, 96.29},   // later this year
        {20, 6, 1996, 461.29},  // next year
        {20, 6, 1997, 826.29},  // a further year of 365 days
        {15, 3, 1995, 0.0},     // today
        {1, 2, 1995, 0.0},      // earlier this year
        {20, 6, 1994, 0.0},     // an earlier year
    };
    for (const Case& c : cases)
        EXPECT_NEAR(warrant_days_to_expiry(c.day, c.month, c.year, today, 1995), c.days, 1e-9)
            << c.day << "." << c.month << "." << c.year;
}

// A warrant on the lead value at 100, valued on 15 March 1995.
class WarrantTest : public NormalTableTest {
protected:
    std::vector<int16_t> strikes{0, 80, 90, 100, 110, 125};

    static WarrantInputs lead_warrant(WarrantKind kind) {
        WarrantInputs in;
        in.underlying_price = 100.0;
        in.strike = 100.0;
        in.ratio = 0.1;
        in.market_price = 0.5;
        in.kind = kind;
        in.expiry_day = 20;
        in.expiry_month = 6;
        in.expiry_year = 1995;
        in.market_rate = 50;
        in.today_day_number = warrant_day_number(15, 3);
        in.current_year = 1995;
        return in;
    }
    static uint8_t put_flag(WarrantKind kind) { return kind == WarrantKind::call ? 0 : 1; }
    static uint8_t american_flag(WarrantKind kind) { return kind == WarrantKind::american_put ? 1 : 0; }
    // The model price per unit of the underlying of `in` at volatility sigma.
    static double model_price(const WarrantInputs& in, double sigma, double t) {
        return price_option(in.underlying_price, in.strike, in.market_rate / 1000.0, sigma, t,
                            put_flag(in.kind), american_flag(in.kind));
    }
    WarrantValuation value(const WarrantInputs& in) const { return warrant_valuation(in, strikes); }
};

TEST_F(WarrantTest, OpnSearchStopsAtTheFirstStepReachingTheMarketPrice) {
    // At the forward strike the price grows in proportion to sigma, so market
    // prices taken halfway between two steps of 0.01 are told apart: a search
    // that stops at step k gives k - 1 percent.
    const double forward = 100 * std::exp(0.05 * 0.25);
    struct Case { double market_sigma; int32_t opn; };
    const Case cases[] = {{0.005, 0}, {0.125, 12}, {0.255, 25}, {0.495, 49}, {1.005, 100}, {1.985, 198}};
    for (const Case& c : cases) {
        PricingBlock b{.s = 100, .k = forward, .r = 0.05, .t = 0.25};
        const double market = price_option(100, forward, 0.05, c.market_sigma, 0.25, 0, 0);
        const WarrantOpn found = warrant_opn_search(b, market);
        EXPECT_EQ(found.opn, c.opn) << c.market_sigma;
        EXPECT_NEAR(found.sigma, (c.opn + 1) * 0.01 - 0.005, 1e-12) << c.market_sigma;
        EXPECT_EQ(b.s, 100);
        EXPECT_EQ(b.t, 0.25);
    }
    // Never reached: 200 steps, OPN 199.
    PricingBlock b{.s = 100, .k = 100, .r = 0.05, .t = 0.25};
    const WarrantOpn found = warrant_opn_search(b, 90.0);
    EXPECT_EQ(found.opn, 199);
    EXPECT_NEAR(b.sigma, 2.0, 1e-12);
}

TEST_F(WarrantTest, CalibratesToTheMarketPriceForEveryKind) {
    const double t = 96.29 / 365;
    for (WarrantKind kind : {WarrantKind::call, WarrantKind::european_put, WarrantKind::american_put}) {
        WarrantInputs in = lead_warrant(kind);
        in.market_price = model_price(in, 0.255, t) * in.ratio;
        const WarrantValuation out = value(in);
        EXPECT_FALSE(out.expired);
        EXPECT_NEAR(out.time_to_expiry, 0.2638, 5e-5);
        EXPECT_EQ(out.opn, 25) << int(kind);
        EXPECT_NEAR(out.calibration, 1.0, 0.01) << int(kind);
        // Without a shortening the target date is today: the market price.
        EXPECT_NEAR(out.target_value, in.market_price, 1e-9) << int(kind);
        // Grid: the calibrated model price per warrant at each strike, rounded.
        for (size_t j = 1; j < strikes.size(); ++j) {
            in.underlying_price = strikes[j];
            const double expected = model_price(in, 0.255, t) / out.calibration * in.ratio;
            EXPECT_EQ(out.grid[j], static_cast<int32_t>(round_half_even(expected))) << j;
        }
        EXPECT_EQ(out.grid[0], out.grid[1]);
    }
}

TEST_F(WarrantTest, GridAgreesWithTheClosedForm) {
    // Ten units per warrant, so the grid shows the value in whole units.
    const double t = 96.29 / 365;
    for (WarrantKind kind : {WarrantKind::call, WarrantKind::european_put}) {
        WarrantInputs in = lead_warrant(kind);
        in.ratio = 10.0;
        in.market_price = model_price(in, 0.305, t) * in.ratio;
        const WarrantValuation out = value(in);
        EXPECT_EQ(out.opn, 30);
        const bool put = kind != WarrantKind::call;
        for (size_t j = 1; j < strikes.size(); ++j) {
            const double exact = closed_form(strikes[j], 100, 0.05, 0.305, t, put) * 10 / out.calibration;
            EXPECT_NEAR(out.grid[j], exact, 2.0) << int(kind) << " " << j;
            if (j > 1) {
                EXPECT_EQ(put ? out.grid[j - 1] >= out.grid[j] : out.grid[j - 1] <= out.grid[j], true) << j;
            }
        }
    }
}

TEST_F(WarrantTest, MarketPriceAboveEveryModelPriceGivesOpn199) {
    WarrantInputs in = lead_warrant(WarrantKind::call);
    in.market_price = 9.0;  // 90 per unit: more than the call is worth at sigma 2
    const WarrantValuation out = value(in);
    EXPECT_EQ(out.opn, 199);
    EXPECT_LT(out.calibration, 1.0);
    EXPECT_GT(out.calibration, 0.0);
    EXPECT_LE(out.target_value, in.market_price);
}

TEST_F(WarrantTest, AnnualYieldIsPremiumPerYearPlusInterestSaving) {
    const double t = 96.29 / 365;
    struct Case { WarrantKind kind; double strike, price; double yield; };
    const Case cases[] = {
        // Call in the money: premium 100 - 12 - 90 = -2, saving 88 x 5 %.
        {WarrantKind::call, 90, 12, (-2 / t + 4.4) / 100},
        // Call out of the money: premium -1, saving 99 x 5 %.
        {WarrantKind::call, 120, 1, (-1 / t + 4.95) / 100},
        // Put in the money: premium 10 - 12, no saving.
        {WarrantKind::american_put, 110, 12, (-2 / t) / 100},
        {WarrantKind::european_put, 90, 3, (-3 / t) / 100},
    };
    for (const Case& c : cases) {
        WarrantInputs in = lead_warrant(c.kind);
        in.strike = c.strike;
        in.ratio = 1.0;
        in.market_price = c.price;
        EXPECT_NEAR(value(in).annual_yield, c.yield, 1e-9) << int(c.kind) << " " << c.strike;
    }
    // A dividend lowers the rate but not the interest saving of the yield.
    WarrantInputs in = lead_warrant(WarrantKind::call);
    in.strike = 90;
    in.ratio = 1.0;
    in.market_price = 12;
    const WarrantValuation plain = value(in);
    in.dividend = 30;  // 3.0 per year: 3 % of the price
    const WarrantValuation with_dividend = value(in);
    EXPECT_EQ(with_dividend.annual_yield, plain.annual_yield);
    EXPECT_GT(with_dividend.opn, plain.opn);
}

TEST_F(WarrantTest, ExpiredWarrantIsWorthItsIntrinsicValue) {
    struct Case { WarrantKind kind; int day, month; double today; std::vector<int32_t> grid; double target; };
    const double march_15 = warrant_day_number(15, 3);
    const Case cases[] = {
        {WarrantKind::call, 15, 3, march_15, {0, 0, 0, 0, 1, 2}, 0.4},
        {WarrantKind::american_put, 15, 3, march_15, {10, 2, 1, 0, 0, 0}, 0.0},
        {WarrantKind::european_put, 1, 3, march_15, {10, 2, 1, 0, 0, 0}, 0.0},
        // 1 April seen from 31 March is 0.43 days away: below half a day.
        {WarrantKind::call, 1, 4, warrant_day_number(31, 3), {0, 0, 0, 0, 1, 2}, 0.4},
    };
    for (const Case& c : cases) {
        WarrantInputs in = lead_warrant(c.kind);
        in.underlying_price = 104;
        in.expiry_day = c.day;
        in.expiry_month = c.month;
        in.today_day_number = c.today;
        in.stored_opn = 33;
        in.stored_time = 0.7;
        const WarrantValuation out = value(in);
        EXPECT_TRUE(out.expired);
        EXPECT_EQ(out.opn, 0);
        EXPECT_EQ(out.time_to_expiry, 0.7);  // kept from the last valuation
        EXPECT_NEAR(out.target_value, c.target, 1e-12);
        for (size_t j = 0; j < strikes.size(); ++j) EXPECT_EQ(out.grid[j], c.grid[j]) << j;
    }
    // One day left is priced with the shortest lifetime, 0.003 years.
    WarrantInputs in = lead_warrant(WarrantKind::call);
    in.expiry_day = 16;
    in.expiry_month = 3;
    const WarrantValuation out = value(in);
    EXPECT_FALSE(out.expired);
    EXPECT_EQ(out.time_to_expiry, 0.003);
}

TEST_F(WarrantTest, TargetDateLosesTimeValueOrPassesTheExpiry) {
    WarrantInputs in = lead_warrant(WarrantKind::call);
    in.market_price = model_price(in, 0.305, 96.29 / 365) * in.ratio;
    const WarrantValuation today = value(in);
    in.expiry_shortening_weeks = 8;
    const WarrantValuation later = value(in);
    EXPECT_EQ(later.opn, today.opn);
    const double expected = model_price(in, 0.305, 96.29 / 365 - 8 / 52.0) * in.ratio / later.calibration;
    EXPECT_NEAR(later.target_value, expected, 1e-9);
    EXPECT_LT(later.target_value, today.target_value);
    // A target date past the expiry: intrinsic values and OPN 0.
    in.expiry_shortening_weeks = 14;
    in.underlying_price = 104;
    const WarrantValuation past = value(in);
    EXPECT_TRUE(past.expired);
    EXPECT_EQ(past.opn, 0);
    EXPECT_NEAR(past.target_value, 0.4, 1e-12);
    EXPECT_NEAR(past.time_to_expiry, 96.29 / 365, 1e-12);
}

TEST_F(WarrantTest, WhatIfModeUsesTheStoredTimeAndOpn) {
    WarrantInputs in = lead_warrant(WarrantKind::european_put);
    in.what_if = true;
    in.expiry_year = 1990;      // the date is not looked at
    in.stored_time = 0.5;
    in.stored_opn = 30;
    in.stored_yield = -0.07;
    in.market_price = 2.0;      // caps the target value
    in.expiry_shortening_weeks = 13;
    const WarrantValuation out = value(in);
    EXPECT_FALSE(out.expired);
    EXPECT_EQ(out.opn, 30);
    EXPECT_EQ(out.calibration, 1.0);
    EXPECT_EQ(out.time_to_expiry, 0.5);
    EXPECT_EQ(out.annual_yield, -0.07);
    EXPECT_NEAR(out.target_value, model_price(in, 0.30, 0.25) * in.ratio, 1e-9);
    // An OPN of 0 is priced at 0.001 (almost the discounted intrinsic value).
    in.stored_opn = 0;
    EXPECT_NEAR(value(in).target_value, model_price(in, 0.001, 0.25) * in.ratio, 1e-9);
    // The target value never exceeds the warrant's market price.
    in.stored_opn = 30;
    in.market_price = 0.1;
    EXPECT_EQ(value(in).target_value, 0.1);
    // Shortened past the stored time: expired.
    in.expiry_shortening_weeks = 26;
    EXPECT_TRUE(value(in).expired);
}

TEST_F(WarrantTest, ZeroCalibrationGivesZeroValues) {
    // Far out of the money with a day left: the model price is 0 for every
    // volatility the search tries.
    WarrantInputs in = lead_warrant(WarrantKind::call);
    in.underlying_price = 10;
    in.strike = 9999;
    in.ratio = 1;
    in.market_price = 0.1;
    in.expiry_day = 16;
    in.expiry_month = 3;
    strikes = {0, 10, 5000, 20000, 32000};
    const WarrantValuation out = value(in);
    EXPECT_EQ(out.calibration, 0.0);
    EXPECT_EQ(out.opn, 199);
    EXPECT_EQ(out.target_value, 0.0);
    for (int32_t g : out.grid) EXPECT_EQ(g, 0);
}

TEST_F(WarrantTest, TenthScaleGivesTheSameValuesInPriceUnits) {
    WarrantInputs in = lead_warrant(WarrantKind::call);
    in.ratio = 10.0;
    in.dividend = 20;
    in.market_price = model_price(in, 0.305, 96.29 / 365) * in.ratio;
    const WarrantValuation plain = value(in);
    const std::vector<int16_t> plain_strikes = strikes;
    in.tenth_scale = true;
    for (int16_t& s : strikes) s = static_cast<int16_t>(s * 10);
    const WarrantValuation tenths = value(in);
    EXPECT_EQ(tenths.opn, plain.opn);
    EXPECT_NEAR(tenths.annual_yield, plain.annual_yield, 1e-12);
    EXPECT_NEAR(tenths.target_value, plain.target_value, 1e-9);
    EXPECT_EQ(tenths.grid, plain.grid);
    // Expired: intrinsic values in price units too.
    in.expiry_day = 15;
    in.expiry_month = 3;
    in.underlying_price = 112;
    EXPECT_NEAR(value(in).target_value, 120.0, 1e-9);
    EXPECT_EQ(value(in).grid[4], 100);
}

// The fund record side: which slots are valued, with which underlying.
class WarrantRecordTest : public WarrantTest {
protected:
    void SetUp() override {
        WarrantTest::SetUp();
        // A record as at program start: the full reset keeps fields such as
        // the expiry shortening and the slots in use that earlier tests set.
        fund() = FundRecord{};
        reset_fund_state(true);
        reset_warrant_state();
        FundRecord& f = fund();
        f.strike_count = static_cast<int16_t>(strikes.size() - 1);
        for (size_t j = 0; j < strikes.size(); ++j) f.strike_value[j] = strikes[j];
        f.market_rate = 50;
        f.slot_price[0] = 100;
        f.slot_price[1] = 10;
        f.expected_dividend[1] = 5;
        expiry_calendar().day_number = warrant_day_number(15, 3);
        current_date() = CurrentDate{.day = 15, .month = 3, .year = 1995};
        WarrantState& v = warrant_state();
        for (int slot = 0; slot < slot_count; ++slot) v.warrant_opn[slot] = -1;  // not valued
    }
    static void put_warrant(int slot, WarrantKind kind, double price) {
        FundRecord& f = fund();
        f.slot_active[slot] = 1;
        f.slot_price[slot] = price;
        f.warrant_kind[slot] = kind;
        f.warrant_strike[slot] = 100;
        f.warrant_ratio[slot] = 0.1;
        f.warrant_expiry_day[slot] = 20;
        f.warrant_expiry_month[slot] = 6;
        f.warrant_expiry_year[slot] = 1995;
        warrant_state().revalue[slot] = 1;
    }
    // The same warrant described for warrant_valuation.
    static WarrantInputs inputs_of(int slot, double s, int32_t dividend, double factor) {
        const FundRecord& f = fund();
        WarrantInputs in = lead_warrant(f.warrant_kind[slot] == WarrantKind::call ? WarrantKind::call
                                                                                 : WarrantKind::european_put);
        in.underlying_price = s;
        in.dividend = dividend;
        in.market_price = f.slot_price[slot];
        in.price_factor = factor;
        return in;
    }
};

TEST_F(WarrantRecordTest, ValuesFlaggedActiveWarrantsAndClearsTheFlags) {
    put_warrant(2, WarrantKind::call, 0.6);
    put_warrant(3, WarrantKind::european_put, 0.02);  // raised to 0.1
    put_warrant(4, WarrantKind::call, 0.6);
    warrant_state().revalue[4] = 0;                   // not flagged: left alone
    fund().slot_active[8] = 0;
    warrant_state().revalue[8] = 1;                   // flagged but not in use
    value_warrants();

    const FundRecord& f = fund();
    const WarrantState& v = warrant_state();
    EXPECT_EQ(f.slot_price[3], 0.1);
    EXPECT_NEAR(v.annual_yield[1], 0.05, 1e-12);      // dividend 0.5 on a price of 10
    EXPECT_EQ(v.price_factor[2], 1.0);
    for (int slot : {2, 3}) {
        const WarrantValuation expected = value(inputs_of(slot, 100, 5, 1.0));
        EXPECT_EQ(v.warrant_opn[slot], expected.opn) << slot;
        EXPECT_EQ(v.target_value[slot], expected.target_value) << slot;
        EXPECT_EQ(v.time_to_expiry[slot], expected.time_to_expiry) << slot;
        EXPECT_EQ(v.annual_yield[slot], expected.annual_yield) << slot;
        for (size_t j = 0; j < strikes.size(); ++j) EXPECT_EQ(v.grid_value[slot][j], expected.grid[j]) << j;
    }
    EXPECT_EQ(v.warrant_opn[4], -1);
    EXPECT_EQ(v.warrant_opn[8], -1);
    for (int slot = 2; slot < slot_count; ++slot) EXPECT_EQ(v.revalue[slot], 0) << slot;
}

TEST_F(WarrantRecordTest, ReferenceValueSetsFactorGridAndItsWarrant) {
    FundRecord& f = fund();
    WarrantState& v = warrant_state();
    f.slot_price[ref1_slot] = 40;
    f.expected_dividend[ref1_slot] = 8;
    v.revalue[ref1_slot] = 1;
    put_warrant(6, WarrantKind::call, 0.3);
    f.warrant_strike[6] = 40;
    // Ref2 without a price: its warrant is skipped.
    v.revalue[ref2_slot] = 1;
    put_warrant(8, WarrantKind::call, 0.3);
    value_warrants();

    EXPECT_EQ(v.price_factor[ref1_slot], 2.5);
    EXPECT_EQ(v.price_factor[6], 2.5);
    EXPECT_NEAR(v.annual_yield[ref1_slot], 0.02, 1e-12);
    const std::vector<int32_t> ref_grid = {0, 32, 36, 40, 44, 50};  // strikes / 2.5
    for (size_t j = 1; j < strikes.size(); ++j) EXPECT_EQ(v.grid_value[ref1_slot][j], ref_grid[j]) << j;
    WarrantInputs in = inputs_of(6, 40, 8, 2.5);
    in.strike = 40;
    const WarrantValuation expected = value(in);
    EXPECT_EQ(v.warrant_opn[6], expected.opn);
    EXPECT_EQ(v.target_value[6], expected.target_value);
    for (size_t j = 0; j < strikes.size(); ++j) EXPECT_EQ(v.grid_value[6][j], expected.grid[j]) << j;
    EXPECT_EQ(v.warrant_opn[8], -1);
    EXPECT_EQ(v.revalue[8], 0);

    // In what-if mode the price factor set on the what-if panel stays.
    v.what_if_mode = 1;
    v.price_factor[ref1_slot] = 4.0;
    v.revalue[ref1_slot] = 1;
    value_warrants();
    EXPECT_EQ(v.price_factor[ref1_slot], 4.0);
    EXPECT_EQ(v.grid_value[ref1_slot][5], 31);  // 125 / 4, truncated
}

}  // namespace
