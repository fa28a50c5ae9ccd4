// Risk figures: the Greeks of single options against the closed-form
// Black/Scholes Greeks, the probability against a direct integration, and a
// set's figures against the sum of its classes, its curve today against its
// curve at expiry as time runs out, and a set without options.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "evaluation/risk_figures.h"
#include "evaluation/run.h"
#include "main/risk_panel.h"
#include "fund/expiry_calendar.h"
#include "pricing/normal_table.h"
#include "pricing/option_prices.h"
#include "pricing/pricing.h"
#include "test_support.h"

namespace {

// The exact normal distribution, for the closed forms.
double exact_cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double exact_density(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * M_PI); }

struct ClosedForm {
    double delta, gamma, theta, vega;
};

// Black and Scholes (1973), European, with the Greeks of Hull's text: theta
// per calendar day, vega per 0.01 of sigma.
ClosedForm closed_form(bool put, double s, double k, double r, double sigma, double t) {
    const double d1 = (std::log(s / k) + (r + sigma * sigma / 2) * t) / (sigma * std::sqrt(t));
    const double d2 = d1 - sigma * std::sqrt(t);
    const double dk = k * std::exp(-r * t);
    const double decay = -s * exact_density(d1) * sigma / (2 * std::sqrt(t));
    ClosedForm c;
    c.delta = put ? exact_cdf(d1) - 1 : exact_cdf(d1);
    c.gamma = exact_density(d1) / (s * sigma * std::sqrt(t));
    c.vega = s * exact_density(d1) * std::sqrt(t) / 100;
    c.theta = (put ? decay + r * dk * exact_cdf(-d2) : decay - r * dk * exact_cdf(d2)) / 365;
    return c;
}

PricingBlock block_of(bool put, double s, double k, double r, double sigma, double t, bool american = false) {
    PricingBlock b;
    b.s = s, b.k = k, b.r = r, b.sigma = sigma, b.t = t;
    b.put_flag = put ? 1 : 0;
    b.american_flag = american ? 1 : 0;
    return b;
}

TEST(RiskGreeks, SingleEuropeanOptionsMatchTheClosedForm) {
    build_normal_table();
    // The table's N(d) differs from the exact one by less than 5e-4; the
    // density is exact, so gamma and vega agree to rounding.
    for (const bool put : {false, true})
        for (const double k : {70.0, 90.0, 100.0, 115.0, 140.0})
            for (const double t : {0.02, 0.25, 1.0, 2.0})
                for (const double sigma : {0.1, 0.3, 0.6}) {
                    const OptionGreeks g = option_greeks(block_of(put, 100, k, 0.05, sigma, t));
                    const ClosedForm c = closed_form(put, 100, k, 0.05, sigma, t);
                    SCOPED_TRACE(testing::Message() << (put ? "put" : "call") << " K " << k << " t " << t << " sigma " << sigma);
                    EXPECT_NEAR(g.delta, c.delta, 5e-4);
                    EXPECT_NEAR(g.gamma, c.gamma, 1e-12 + 1e-9 * c.gamma);
                    EXPECT_NEAR(g.vega, c.vega, 1e-12 + 1e-9 * c.vega);
                    EXPECT_NEAR(g.theta, c.theta, 5e-4 * k * 0.05 / 365);
                    // put-call parity of delta: a call less a put is the forward, delta 1
                    if (!put) {
                        const OptionGreeks p = option_greeks(block_of(true, 100, k, 0.05, sigma, t));
                        EXPECT_NEAR(g.delta - p.delta, 1.0, 5e-4);
                        EXPECT_DOUBLE_EQ(g.gamma, p.gamma);
                    }
                }
}

TEST(RiskGreeks, TheAmericanFloorAndNoTimeLeft) {
    build_normal_table();
    // A deep put in the money at the floor: worth k - s + 1, one for one.
    const OptionGreeks floor = option_greeks(block_of(true, 60, 100, 0.05, 0.2, 0.5, true));
    EXPECT_DOUBLE_EQ(floor.price, 41.0);
    EXPECT_EQ(floor.delta, -1.0);
    EXPECT_EQ(floor.gamma, 0.0);
    EXPECT_EQ(floor.theta, 0.0);
    EXPECT_EQ(floor.vega, 0.0);
    // The same put European keeps its model delta.
    EXPECT_GT(option_greeks(block_of(true, 60, 100, 0.05, 0.2, 0.5)).delta, -1.0);
    // No time left: intrinsic value, delta 1 in the money and 0 out of it.
    EXPECT_EQ(option_greeks(block_of(false, 110, 100, 0.05, 0.2, 0.0)).delta, 1.0);
    EXPECT_EQ(option_greeks(block_of(false, 90, 100, 0.05, 0.2, 0.0)).delta, 0.0);
    EXPECT_EQ(option_greeks(block_of(false, 110, 100, 0.05, 0.0, 1.0)).gamma, 0.0);
}

TEST(RiskProbability, MatchesADirectIntegrationOfTheLognormalDensity) {
    build_normal_table();
    struct Case {
        double s, r, sigma, t, low, high;
    };
    const Case cases[] = {{100, 0.05, 0.2, 0.5, 90, 110}, {1600, 0.05, 0.2, 0.25, 1500, 1700},
                          {100, 0.0, 0.4, 1.0, 50, 100}, {100, 0.05, 0.3, 0.1, 105, 200}};
    for (const Case& c : cases) {
        // Simpson's rule over ln(x) between the bounds.
        const double m = std::log(c.s) + (c.r - c.sigma * c.sigma / 2) * c.t, v = c.sigma * std::sqrt(c.t);
        const int n = 2000;
        const double a = std::log(c.low), b = std::log(c.high), h = (b - a) / n;
        double sum = 0;
        for (int i = 0; i <= n; ++i) {
            const double w = i == 0 || i == n ? 1 : i % 2 ? 4 : 2;
            sum += w * exact_density((a + i * h - m) / v) / v;
        }
        EXPECT_NEAR(probability_between(c.s, c.r, c.sigma, c.t, c.low, c.high), sum * h / 3, 1e-3) << c.low;  // the table's N at both ends
    }
    EXPECT_EQ(probability_between(100, 0.05, 0.2, 0.5, 110, 90), 0.0);
    EXPECT_NEAR(probability_between(100, 0.05, 0.2, 0.5, 0, HUGE_VAL), 1.0, 1e-12);
}

// A German index fund at 1600 holding a written straddle at 1600 in June.
class RiskSet : public testing::Test {
protected:
    void SetUp() override {
        build_normal_table();
        open_dax_fund_at_1600();
        start_runs_on_15_march();
        FundRecord& f = fund();
        f.lead_option_price = 1600.0;
        at_1600 = 1600 / market().strike_step;
    }
    // The classes and, as a commit leaves it, the fund's payoff at expiry:
    // count x contract size x distance from the strike, lost on both sides.
    void hold_straddle(int16_t count) {
        fund().zone_base = 6000;  // about the premiums the straddle brought in
        hold_fund_class(false, count, june, at_1600);
        hold_fund_class(true, count, june, at_1600);
        FundRecord& f = fund();
        const int k = f.strike_value[size_t(at_1600)];
        for (int j = 0; j <= f.strike_count; ++j)
            f.fund_payoff_by_position[size_t(j)] =
                int32_t(-count * market().contract_size_factor * std::abs(f.strike_value[size_t(j)] - k));
    }
    int at_1600 = 0;
    static constexpr int june = 6;
    RiskFigures risk;
};

TEST_F(RiskSet, TheSetsGreeksAreTheSumOfItsClasses) {
    hold_straddle(3);
    evaluate_fund_set(RunInputs{});
    compute_risk_figures(0, risk);
    ASSERT_EQ(risk.has_options, 1);

    const double money = market().contract_size_factor * 10;  // per price unit of one contract
    PricingBlock b = fund_pricing_block();
    b.k = option_strike(at_1600);
    b.t = time_to_expiry(june);
    double delta = 0, gamma = 0, theta = 0, vega = 0;
    for (const bool put : {false, true}) {
        b.put_flag = put;
        b.sigma = (put ? fund().put_opn : fund().call_opn) / 100.0;
        const OptionGreeks g = option_greeks(b);
        delta -= 3 * money * g.delta, gamma -= 3 * money * g.gamma;
        theta -= 3 * money * g.theta, vega -= 3 * money * g.vega;
    }
    EXPECT_NEAR(risk.delta, delta, 1e-9);
    EXPECT_NEAR(risk.gamma, gamma, 1e-12);
    EXPECT_NEAR(risk.theta, theta, 1e-9);
    EXPECT_NEAR(risk.vega, vega, 1e-9);
    // A written straddle: short gamma and vega, earns time value.
    EXPECT_LT(risk.gamma, 0);
    EXPECT_LT(risk.vega, 0);
    EXPECT_GT(risk.theta, 0);
    // At the strike the curve today lies below the curve at expiry by the
    // time value still owed, and the profit zone around 1600 has a
    // probability strictly inside 0..1.
    const RiskPoint* at_strike = nullptr;
    for (int i = 0; i < risk.point_count; ++i)
        if (risk.curve[size_t(i)].price == 1600) at_strike = &risk.curve[size_t(i)];
    ASSERT_NE(at_strike, nullptr);
    EXPECT_LT(at_strike->today, at_strike->at_expiry);
    EXPECT_GT(risk.probability_of_profit, 0.0);
    EXPECT_LT(risk.probability_of_profit, 1.0);
    EXPECT_EQ(risk.loss_unbounded, 1);  // written calls lose on to the grid's top
    EXPECT_LT(risk.largest_loss, 0.0);
}

TEST_F(RiskSet, TheCurveTodayMeetsTheExpiryCurveAsTimeRunsOut) {
    hold_straddle(3);
    evaluate_fund_set(RunInputs{});
    double previous_gap = HUGE_VAL;
    for (const double t : {0.5, 0.1, 0.01, 0.0001}) {
        expiry_calendar().month_time[june] = t;
        compute_risk_figures(0, risk);
        double gap = 0;
        for (int i = 0; i < risk.point_count; ++i)
            gap = std::max(gap, std::abs(risk.curve[size_t(i)].today - risk.curve[size_t(i)].at_expiry));
        EXPECT_LT(gap, previous_gap) << t;
        previous_gap = gap;
    }
    EXPECT_LT(previous_gap, 0.01 * 3 * market().contract_size_factor * 10 * 1600 * 0.2);
}

TEST_F(RiskSet, ASetWithoutOptionsHasNoGreeksAndAFlatProbability) {
    fund().zone_base = 5000;
    evaluate_fund_set(RunInputs{});
    compute_risk_figures(0, risk);
    EXPECT_EQ(risk.has_options, 0);
    EXPECT_EQ(risk.delta, 0.0);
    EXPECT_EQ(risk.gamma, 0.0);
    EXPECT_EQ(risk.theta, 0.0);
    EXPECT_EQ(risk.vega, 0.0);
    EXPECT_EQ(risk.probability_of_profit, 1.0);  // 5000 ahead at every price
    EXPECT_NEAR(risk.expected_result, 5000.0, 1e-6);
    EXPECT_EQ(risk.break_even_count, 0);

    fund().zone_base = -5000;
    evaluate_fund_set(RunInputs{});
    compute_risk_figures(0, risk);
    EXPECT_EQ(risk.probability_of_profit, 0.0);
    EXPECT_NEAR(risk.expected_result, -5000.0, 1e-6);
}


// No time left in the class's month: the class is worth its intrinsic value,
// the curve today is the expiry curve at every grid price and only delta is
// left (0 at the strike, where neither side is in the money).
TEST_F(RiskSet, AClassWithoutTimeLeftIsWorthItsIntrinsicValue) {
    hold_straddle(3);
    evaluate_fund_set(RunInputs{});
    expiry_calendar().month_time[june] = 0.0;
    compute_risk_figures(0, risk);
    ASSERT_GT(risk.point_count, 2);
    for (int i = 0; i < risk.point_count; ++i)
        EXPECT_EQ(risk.curve[size_t(i)].today, risk.curve[size_t(i)].at_expiry) << risk.curve[size_t(i)].price;
    EXPECT_EQ(risk.delta, 0.0);
    EXPECT_EQ(risk.gamma, 0.0);
    EXPECT_EQ(risk.theta, 0.0);
    EXPECT_EQ(risk.vega, 0.0);
    EXPECT_EQ(risk.value_today, 0.0);
    // Off the strike the side in the money moves one for one: 3 written calls
    // of 10 units lose 30 per point.
    fund().lead_option_price = 1700.0;
    compute_risk_figures(0, risk);
    EXPECT_DOUBLE_EQ(risk.delta, -3 * market().contract_size_factor * 10);
    EXPECT_DOUBLE_EQ(risk.value_today, -3 * market().contract_size_factor * 10 * 100.0);
}

// OPN at the bounds the OPN screen allows (1 and 200): every figure finite,
// the written straddle short vega and gamma, its delta within what three
// contracts of each kind can move, the probability inside 0..1; at OPN 1 the
// curve today lies near the expiry curve.
TEST_F(RiskSet, OpnAtItsBoundsKeepsTheFiguresInRange) {
    hold_straddle(3);
    const double money = 3 * market().contract_size_factor * 10;
    for (const int opn : {1, 200}) {
        fund().call_opn = fund().put_opn = opn;
        evaluate_fund_set(RunInputs{});
        compute_risk_figures(0, risk);
        SCOPED_TRACE(opn);
        for (const double v : {risk.delta, risk.gamma, risk.theta, risk.vega, risk.value_today, risk.expected_result})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_LE(std::abs(risk.delta), 2 * money);
        EXPECT_LE(risk.gamma, 0.0);
        EXPECT_LE(risk.vega, 0.0);
        EXPECT_GE(risk.probability_of_profit, 0.0);
        EXPECT_LE(risk.probability_of_profit, 1.0);
        for (int i = 0; i < risk.point_count; ++i) EXPECT_TRUE(std::isfinite(risk.curve[size_t(i)].today));
    }
    // At OPN 1 over a quarter of a year the straddle's time value at the
    // strike is about 0.4 x 0.01 x sqrt(0.25) x 1600 = 3.2 per unit, less
    // than the carry of the strike: far below the expiry result's scale.
    fund().call_opn = fund().put_opn = 1;
    compute_risk_figures(0, risk);
    double gap = 0;
    for (int i = 0; i < risk.point_count; ++i)
        gap = std::max(gap, std::abs(risk.curve[size_t(i)].today - risk.curve[size_t(i)].at_expiry));
    EXPECT_LT(gap, money * 1600 * 0.05);
}

// A fund of 13 call and 13 put classes written at the largest order count:
// the set's figures are the sum over the classes, formed in doubles from the
// 16-bit counts, and the panel shows each value whole or as stars, never cut.
TEST_F(RiskSet, ThirteenAndThirteenClassesAtTheLargestCounts) {
    fund().zone_base = 0;
    int positions[max_classes];
    for (int c = 0; c < max_classes; ++c) {
        positions[c] = at_1600 - 6 + c;
        hold_fund_class(false, max_order_count, june, positions[c]);
        hold_fund_class(true, max_order_count, june, positions[c]);
    }
    evaluate_fund_set(RunInputs{});
    compute_risk_figures(0, risk);
    ASSERT_EQ(risk.has_options, 1);

    const double money = market().contract_size_factor * 10;
    PricingBlock b = fund_pricing_block();
    b.t = time_to_expiry(june);
    double delta = 0, vega = 0, value = 0;
    for (const int j : positions)
        for (const bool put : {false, true}) {
            b.put_flag = put;
            b.k = option_strike(j);
            b.sigma = (put ? fund().put_opn : fund().call_opn) / 100.0;
            const OptionGreeks g = option_greeks(b);
            delta -= max_order_count * money * g.delta;
            vega -= max_order_count * money * g.vega;
            value -= max_order_count * money * g.price;
        }
    EXPECT_NEAR(risk.delta, delta, 1e-6 * std::abs(delta) + 1e-6);
    EXPECT_NEAR(risk.vega, vega, 1e-6 * std::abs(vega));
    EXPECT_NEAR(risk.value_today, value, 1e-6 * std::abs(value));

    // The panel's texts: the number it stands for to its last shown digit, or
    // stars only; each within its field of 11 characters (the blanks before
    // it line it up on the right).
    RiskFigures wide = risk;
    wide.delta = -9.9e12;
    wide.gamma = 12345678.9;
    for (const RiskFigures* shown : {&risk, &wide}) {
        const auto texts = risk_panel_values(*shown);
        const double numbers[] = {shown->delta, shown->gamma, shown->theta, shown->vega, shown->value_today};
        for (int row = 0; row < 5; ++row) {
            const std::string& padded = texts[size_t(row)];
            const std::string t = padded.substr(std::min(padded.find_first_not_of(' '), padded.size()));
            SCOPED_TRACE(testing::Message() << "row " << row << " \"" << t << "\"");
            EXPECT_LE(t.size(), 11u);
            if (t.find('*') != std::string::npos) {
                EXPECT_EQ(t.find_first_not_of('*'), std::string::npos);
                EXPECT_GE(std::abs(numbers[row]), 1e9);  // only a value that cannot fit
            } else {
                EXPECT_NEAR(std::stod(t), numbers[row], 0.5 + 1e-12 * std::abs(numbers[row]));
            }
        }
    }
}

}  // namespace
