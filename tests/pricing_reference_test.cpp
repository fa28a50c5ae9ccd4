// The fast pricing path against frozen copies of the straightforward one it
// replaced: N(d), price_option and the OPN search must give the same bits for
// every input, not merely close values, because stored option prices, OPN
// values and fund files follow from them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "pricing/implied_volatility.h"
#include "pricing/normal_table.h"
#include "pricing/pricing.h"
#include "pricing/warrants.h"

namespace {

// ---------------------------------------------------------------------------
// The reference: the lookup and the pricing as they were written first, one
// step after the other, with the integer table and a division per lookup.

namespace frozen {

double round_half_even(double x) {
    const double below = std::floor(x);
    const double rest = x - below;
    if (rest > 0.5) return below + 1.0;
    if (rest < 0.5) return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

double normal_cdf(double d) {
    const double scaled = std::fabs(d * 1000.0);
    if (!(scaled < normal_table_limit)) return d > 0 ? 1.0 : 0.0;
    const int index = static_cast<int>(round_half_even(scaled));
    if (index >= normal_table_limit) return d > 0 ? 1.0 : 0.0;
    const double entry = normal_table()[index] / normal_table_scale;
    return d > 0 ? entry : 1.0 - entry;
}

struct Block {
    double s = 0.0, k = 0.0, r = 0.0, sigma = 0.0, t = 0.0;
    uint8_t put_flag = 0, american_flag = 0;
    double price = 0.0, sigma_root_t = 0.0, log_moneyness = 0.0, d1 = 0.0, d2 = 0.0;
    double discounted_strike = 0.0, n1 = 0.0, n2 = 0.0;
};

bool is_put(const Block& b) { return b.put_flag == 1; }

double price_without_spread(const Block& b) {
    return is_put(b) ? std::max(b.discounted_strike - b.s, 0.0)
                     : std::max(b.s - b.discounted_strike, 0.0);
}

double black_scholes(Block& b) {
    const double half_variance = b.sigma * b.sigma * 0.5;
    b.log_moneyness = std::log(b.s / b.k);
    b.d1 = (b.log_moneyness + (half_variance + b.r) * b.t) / b.sigma_root_t;
    b.d2 = (b.log_moneyness + (b.r - half_variance) * b.t) / b.sigma_root_t;
    if (is_put(b)) {
        b.d1 = -b.d1;
        b.d2 = -b.d2;
    }
    b.n1 = normal_cdf(b.d1);
    b.n2 = normal_cdf(b.d2);
    return is_put(b) ? -b.s * b.n1 + b.discounted_strike * b.n2
                     : b.s * b.n1 - b.discounted_strike * b.n2;
}

double price_option(Block& b) {
    b.sigma_root_t = std::sqrt(std::max(b.t, 0.0)) * b.sigma;
    b.discounted_strike = std::exp(-1.0 * b.r * b.t) * b.k;
    const bool degenerate = !(b.sigma_root_t > 0.0) || !(b.s > 0.0) || !(b.k > 0.0);
    b.price = degenerate ? price_without_spread(b) : black_scholes(b);
    if (is_put(b) && b.american_flag == 1 && !(b.s + b.price > b.k)) b.price = b.k - b.s + 1.0;
    return b.price;
}

double implied_sigma(Block& block, double market_price) {
    double sigma = 0.0;
    double price = 0.0;
    do {
        sigma += 0.01;
        block.sigma = sigma;
        price = price_option(block);
    } while (!(sigma > 2.0) && price < market_price);
    return sigma;
}

// The warrant's search: sigma = k x 0.01 at step k, the last step unpriced.
double warrant_search_sigma(Block& block, double market_price) {
    int steps = 0;
    do {
        ++steps;
        block.sigma = steps * 0.01;
    } while (steps < 200 && price_option(block) < market_price);
    return block.sigma - 0.005;
}

}  // namespace frozen

// Same bits, or both NaN (a NaN's payload is no result anybody reads).
::testing::AssertionResult same_bits(double expected, double actual) {
    if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
    if (std::bit_cast<uint64_t>(expected) == std::bit_cast<uint64_t>(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "expected " << expected << ", got " << actual;
}

// A small fixed-seed generator, so that a failure can be repeated.
struct Random {
    uint64_t state = 0x9e3779b97f4a7c15u;
    double unit() {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return double(state >> 11) / 9007199254740992.0;
    }
    // Log-uniform between lo and hi.
    double between(double lo, double hi) { return lo * std::pow(hi / lo, unit()); }
};

struct Inputs { double s, k, r, sigma, t; };

// Ordinary inputs from the model's whole range, inputs near the ends of the
// table, and the degenerate and non-finite inputs that no caller passes but
// that must still come out the same.
std::vector<Inputs> pricing_inputs() {
    std::vector<Inputs> in;
    for (double s : {0.3, 20.0, 99.99, 100.0, 118.0, 2400.0, 9999.5})
        for (double m : {0.5, 0.95, 1.0, 1.0001, 1.1, 2.0})
            for (double r : {0.0, 0.001, 0.065, 0.4})
                for (double sigma : {0.005, 0.01, 0.2, 0.6, 2.0, 2.01})
                    for (double t : {0.001, 0.003, 0.27, 1.0, 5.0}) in.push_back({s, s * m, r, sigma, t});
    Random random;
    for (int i = 0; i < 100000; ++i) {
        const double s = random.between(0.1, 20000.0);
        in.push_back({s, s * random.between(0.2, 5.0), random.unit() * 0.4, random.between(0.005, 2.1),
                      random.between(0.001, 10.0)});
    }
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double s : {0.0, -5.0, 100.0, inf, nan})
        for (double k : {0.0, -5.0, 100.0, 1e-300, inf, nan})
            for (double r : {0.0, -0.05, 0.05, nan})
                for (double sigma : {0.0, -0.2, 1e-300, 0.2, inf, nan})
                    for (double t : {0.0, -0.0, -1.0, 1e-300, 0.5, inf, nan}) in.push_back({s, k, r, sigma, t});
    return in;
}

TEST(PricingReference, NormalCdfGivesTheSameBitsAroundEveryIndex) {
    build_normal_table();
    // Each index, the halves on both sides (where the rounding to even
    // decides) and their neighbours, on both sides of 0, up to past the limit.
    std::vector<double> ds;
    for (int n = 0; n <= normal_table_limit + 20; ++n)
        for (double x : {double(n), n + 0.5, n - 0.5}) {
            for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e9)}) {
                ds.push_back(y / 1000.0);
                ds.push_back(-y / 1000.0);
            }
        }
    const double inf = std::numeric_limits<double>::infinity();
    for (double d : {0.0, -0.0, 5e-324, -5e-324, 4.7595, -4.7595, 4.7594999999, 1e300, -1e300, inf, -inf,
                     std::numeric_limits<double>::quiet_NaN()})
        ds.push_back(d);
    for (double d : ds) EXPECT_TRUE(same_bits(frozen::normal_cdf(d), normal_cdf(d))) << std::hexfloat << d;
}

TEST(PricingReference, IndexRoundingMatchesRoundingHalfToEven) {
    // Both ways of rounding (the processor's conversion and the shift by
    // 2^52 used where that is missing) at every whole number, half and their
    // neighbours up to the limit.
    for (int n = 0; n <= normal_table_limit; ++n)
        for (double x : {double(n), n + 0.5, n - 0.5}) {
            for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e9)}) {
                if (y < 0.0 || y > normal_table_limit) continue;
                const int expected = static_cast<int>(frozen::round_half_even(y));
                EXPECT_EQ(nearest_normal_index(y), expected) << std::hexfloat << y;
                EXPECT_EQ(nearest_normal_index_by_shift(y), expected) << std::hexfloat << y;
            }
        }
}

TEST(PricingReference, PriceOptionGivesTheSameBitsForEveryKindOfInput) {
    build_normal_table();
    const std::vector<Inputs> inputs = pricing_inputs();
    int failures = 0;
    // Put flag 2 and American flag 2 are neither: a call, a European put.
    for (uint8_t put : {0, 1, 2})
        for (uint8_t american : {0, 1, 2})
            for (const Inputs& in : inputs) {
                frozen::Block old{.s = in.s, .k = in.k, .r = in.r, .sigma = in.sigma, .t = in.t,
                                  .put_flag = put, .american_flag = american};
                PricingBlock b{.s = in.s, .k = in.k, .r = in.r, .sigma = in.sigma, .t = in.t,
                               .put_flag = put, .american_flag = american};
                const double expected = frozen::price_option(old);
                const double price = price_option(b);
                const bool same = same_bits(expected, price) && same_bits(expected, b.price);
                EXPECT_TRUE(same) << std::hexfloat << "s " << in.s << " k " << in.k << " r " << in.r
                                  << " sigma " << in.sigma << " t " << in.t << " put " << int(put)
                                  << " american " << int(american) << ": " << same_bits(expected, price);
                // The pricing's halves give the intermediate values too.
                const PricingBase base = pricing_base(b);
                const PricingSteps steps = price_at_sigma(b, base, b.sigma);
                EXPECT_TRUE(same_bits(old.discounted_strike, base.discounted_strike));
                EXPECT_TRUE(same_bits(old.sigma_root_t, steps.sigma_root_t));
                if (old.sigma_root_t > 0.0 && in.s > 0.0 && in.k > 0.0) {
                    EXPECT_TRUE(same_bits(old.log_moneyness, base.log_moneyness));
                    EXPECT_TRUE(same_bits(old.d1, steps.d1));
                    EXPECT_TRUE(same_bits(old.d2, steps.d2));
                    EXPECT_TRUE(same_bits(old.n1, steps.n1));
                    EXPECT_TRUE(same_bits(old.n2, steps.n2));
                }
                if (!same && ++failures > 20) return;
            }
}

TEST(PricingReference, OpnSearchGivesTheSameSigmaAndPrice) {
    build_normal_table();
    Random random;
    int failures = 0;
    for (int i = 0; i < 4000; ++i) {
        const double s = random.between(1.0, 10000.0);
        const double k = s * random.between(0.5, 2.0);
        const double r = random.unit() * 0.4;
        const double t = random.between(0.001, 3.0);
        const uint8_t put = uint8_t(i % 2), american = uint8_t((i / 2) % 2);
        // A market price at a random volatility (found after 1 to 200 steps),
        // exactly at a step's price (where "not below" decides), and one that
        // no volatility reaches.
        frozen::Block probe{.s = s, .k = k, .r = r, .sigma = random.between(0.005, 2.0), .t = t,
                            .put_flag = put, .american_flag = american};
        const double at_random = frozen::price_option(probe);
        probe.sigma = 0.01 * (1 + i % 200);
        const double at_step = frozen::price_option(probe);
        for (double market : {at_random, at_step, std::nextafter(at_step, 0.0), s + k}) {
            frozen::Block old{.s = s, .k = k, .r = r, .t = t, .put_flag = put, .american_flag = american};
            PricingBlock b{.s = s, .k = k, .r = r, .t = t, .put_flag = put, .american_flag = american};
            const double expected = frozen::implied_sigma(old, market);
            const double sigma = implied_sigma(b, market);
            const bool same = same_bits(expected, sigma) && same_bits(expected, b.sigma) &&
                              same_bits(old.price, b.price);
            EXPECT_TRUE(same) << std::hexfloat << "s " << s << " k " << k << " r " << r << " t " << t
                              << " put " << int(put) << " american " << int(american) << " market "
                              << market << ": sigma " << same_bits(expected, sigma) << ", price "
                              << same_bits(old.price, b.price);
            if (!same && ++failures > 20) return;
        }
    }
}

// The warrant OPN search forms the sigma-free half once: same steps, same
// sigma and the same last price as pricing every step whole.
TEST(PricingReference, WarrantOpnSearchGivesTheSameSigmaAndPrice) {
    build_normal_table();
    Random random;
    int failures = 0;
    for (int i = 0; i < 2000; ++i) {
        const double s = random.between(1.0, 10000.0);
        const double k = s * random.between(0.5, 2.0);
        const double r = random.unit() * 0.4 - 0.05;
        const double t = random.between(0.003, 3.0);
        const uint8_t put = uint8_t(i % 2), american = uint8_t((i / 2) % 2);
        frozen::Block probe{.s = s, .k = k, .r = r, .sigma = 0.01 * (1 + i % 200), .t = t,
                            .put_flag = put, .american_flag = american};
        const double at_step = frozen::price_option(probe);
        for (double market : {at_step, std::nextafter(at_step, 0.0), s + k, 0.0}) {
            frozen::Block old{.s = s, .k = k, .r = r, .t = t, .put_flag = put, .american_flag = american};
            PricingBlock b{.s = s, .k = k, .r = r, .t = t, .put_flag = put, .american_flag = american};
            const double expected = frozen::warrant_search_sigma(old, market);
            const WarrantOpn found = warrant_opn_search(b, market);
            const bool same = same_bits(expected, found.sigma) && same_bits(old.sigma, b.sigma) &&
                              same_bits(old.price, b.price);
            EXPECT_TRUE(same) << std::hexfloat << "s " << s << " k " << k << " r " << r << " t " << t
                              << " put " << int(put) << " american " << int(american) << " market " << market;
            if (!same && ++failures > 20) return;
        }
    }
}

}  // namespace
