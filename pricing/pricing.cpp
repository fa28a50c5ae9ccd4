// Black/Scholes pricing of one call or put over the table of N(d).
#include "pricing/pricing.h"

#include <algorithm>
#include <cmath>

namespace {

PricingBlock shared_block;

bool is_put(const PricingBlock& b) { return b.put_flag == 1; }

// A vanishing spread sends d1 and d2 to plus or minus infinity by the sign of
// ln(s/k) + r t, so N is a step and only the discounted intrinsic value is left.
double price_without_spread(const PricingBlock& b) {
    return is_put(b) ? std::max(b.discounted_strike - b.s, 0.0)
                     : std::max(b.s - b.discounted_strike, 0.0);
}

// The European price (Black and Scholes, 1973) with N from the table.
double black_scholes(PricingBlock& b) {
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
    // A put is D N(-d2) - S N(-d1), d1 and d2 being negated above.
    return is_put(b) ? -b.s * b.n1 + b.discounted_strike * b.n2
                     : b.s * b.n1 - b.discounted_strike * b.n2;
}

}  // namespace

PricingBlock& pricing_block() { return shared_block; }

double price_option(PricingBlock& b) {
    b.sigma_root_t = std::sqrt(std::max(b.t, 0.0)) * b.sigma;
    b.discounted_strike = std::exp(-1.0 * b.r * b.t) * b.k;
    const bool degenerate = !(b.sigma_root_t > 0.0) || !(b.s > 0.0) || !(b.k > 0.0);
    b.price = degenerate ? price_without_spread(b) : black_scholes(b);
    // American put floor: the intrinsic value plus one price unit.
    if (is_put(b) && b.american_flag == 1 && !(b.s + b.price > b.k)) b.price = b.k - b.s + 1.0;
    return b.price;
}

double price_option(double s, double k, double r, double sigma, double t, uint8_t put_flag,
                    uint8_t american_flag) {
    PricingBlock block{.s = s, .k = k, .r = r, .sigma = sigma, .t = t,
                       .put_flag = put_flag, .american_flag = american_flag};
    return price_option(block);
}
