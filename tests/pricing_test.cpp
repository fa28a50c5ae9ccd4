// Tests of the pricing model: the normal table and its lookup, Black/Scholes
// prices against an independent closed form, and the warrant valuation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "pricing/pricing.h"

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
    // Put: d1 and d2 are negated, N read at the negated values.
    const double d1 = (0.0 + (0.02 + 0.05) * 0.5) / (0.2 * std::sqrt(0.5));
    EXPECT_NEAR(b.d1, -d1, 1e-12);
    EXPECT_NEAR(b.d2, -(d1 - 0.2 * std::sqrt(0.5)), 1e-12);
    EXPECT_EQ(b.n1, normal_cdf(b.d1));
    EXPECT_NEAR(b.discounted_strike, 100 * std::exp(-0.025), 1e-12);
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

}  // namespace
