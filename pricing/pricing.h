// The option pricing model: Black/Scholes prices of calls and puts over the
// table of the normal distribution, with a floor for American puts; includes
// the normal table. Every option price comes from here.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pricing/normal_table.h"

// Inputs and result of one pricing. Callers fill the inputs and read the
// price; pricing leaves the inputs as they are, so a caller may change one
// input (typically sigma, s or t) and price again. The intermediate values
// (sigma x sqrt(t), ln(s / k), d1, d2, N(d1), N(d2), the discounted strike)
// are not kept here, as nothing reads them: pricing_base and price_at_sigma
// below give them to whoever wants to look at them.
struct PricingBlock {
    double s = 0.0;              // price of the underlying, in the fund's price units
    double k = 0.0;              // strike, same units
    double r = 0.0;              // interest rate per year, decimal, continuously compounded
    double sigma = 0.0;          // volatility per year, decimal (OPN in percent / 100)
    double t = 0.0;              // time to expiry in years
    uint8_t put_flag = 0;        // 1 = put, any other value = call
    uint8_t american_flag = 0;   // 1 = American exercise; acts on puts only
    double price = 0.0;          // result: not rounded, may come out slightly below 0
};

// The program's one shared pricing block.
PricingBlock& pricing_block();

// Prices the block's inputs by Black/Scholes (European exercise), writes the
// price into the block and returns it (inline, below the two halves it is
// made of).
// Callers keep s, k, sigma and t above 0 and treat a negative price as 0.
// Without a spread (sigma x sqrt(t) not above 0) or with s or k not above 0
// the price is the limit for a vanishing spread: max(s - discounted strike,
// 0) for a call, max(discounted strike - s, 0) for a put. An American put
// worth no more than its intrinsic value costs the intrinsic value plus one
// price unit.
inline double price_option(PricingBlock& block);

// The same for inputs given by value, on a block of its own.
double price_option(double s, double k, double r, double sigma, double t, uint8_t put_flag,
                    uint8_t american_flag);

// ---------------------------------------------------------------------------
// The pricing in two halves, inline so that a loop over sigma (the OPN
// search) forms the half that does not depend on sigma once and prices each
// step with the other. price_option is the two halves in one go, so a search
// and a single pricing give the same bits.

// What a pricing forms before sigma enters.
struct PricingBase {
    double root_t = 0.0;             // sqrt(t), 0 for t not above 0
    double discounted_strike = 0.0;  // k x e^(-r t)
    double log_moneyness = 0.0;      // ln(s / k); 0 unless s and k are above 0
    bool prices_positive = false;    // s and k above 0
};

// What a pricing forms from sigma on; d1, d2, n1 and n2 are left 0 without
// a spread.
struct PricingSteps {
    double sigma_root_t = 0.0;  // sigma x sqrt(t)
    double d1 = 0.0;            // negated for a put
    double d2 = 0.0;            // negated for a put
    double n1 = 0.0;            // N(d1) from the table
    double n2 = 0.0;            // N(d2) from the table
    double price = 0.0;
};

// The sigma-free half for the block's s, k, r and t.
inline PricingBase pricing_base(const PricingBlock& b) {
    PricingBase base;
    base.root_t = std::sqrt(std::max(b.t, 0.0));
    base.discounted_strike = std::exp(-1.0 * b.r * b.t) * b.k;
    base.prices_positive = b.s > 0.0 && b.k > 0.0;
    if (base.prices_positive) base.log_moneyness = std::log(b.s / b.k);
    return base;
}

// The price of the block's option at `sigma` (the block's own sigma is not
// read), from `base` formed for the same block; the block is left as it is.
inline PricingSteps price_at_sigma(const PricingBlock& b, const PricingBase& base, double sigma) {
    PricingSteps p;
    const bool put = b.put_flag == 1;
    const double s = b.s, k = b.k, r = b.r, t = b.t, dk = base.discounted_strike;
    p.sigma_root_t = base.root_t * sigma;
    if (p.sigma_root_t > 0.0 && base.prices_positive) {
        // The European price (Black and Scholes, 1973) with N from the table.
        const double half_variance = sigma * sigma * 0.5;
        p.d1 = (base.log_moneyness + (half_variance + r) * t) / p.sigma_root_t;
        p.d2 = (base.log_moneyness + (r - half_variance) * t) / p.sigma_root_t;
        if (put) {
            p.d1 = -p.d1;
            p.d2 = -p.d2;
        }
        p.n1 = normal_cdf(p.d1);
        p.n2 = normal_cdf(p.d2);
        // A put is D N(-d2) - S N(-d1), d1 and d2 being negated above.
        p.price = put ? -s * p.n1 + dk * p.n2 : s * p.n1 - dk * p.n2;
    } else {
        // A vanishing spread sends d1 and d2 to plus or minus infinity by the
        // sign of ln(s/k) + r t, so N is a step and only the discounted
        // intrinsic value is left.
        p.price = put ? std::max(dk - s, 0.0) : std::max(s - dk, 0.0);
    }
    // American put floor: the intrinsic value plus one price unit.
    if (put && b.american_flag == 1 && !(s + p.price > k)) p.price = k - s + 1.0;
    return p;
}

inline double price_option(PricingBlock& b) {
    b.price = price_at_sigma(b, pricing_base(b), b.sigma).price;
    return b.price;
}
