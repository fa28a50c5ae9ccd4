// The option pricing model: Black/Scholes prices of calls and puts over the
// table of the normal distribution, with a floor for American puts; includes
// the normal table. Every option price comes from here.
#pragma once

#include <cstdint>

#include "pricing/normal_table.h"

// Inputs, result and last intermediate values of one pricing. Callers fill
// the inputs and read the price; pricing leaves the inputs as they are, so a
// caller may change one input (typically sigma, s or t) and price again.
struct PricingBlock {
    double s = 0.0;              // price of the underlying, in the fund's price units
    double k = 0.0;              // strike, same units
    double r = 0.0;              // interest rate per year, decimal, continuously compounded
    double sigma = 0.0;          // volatility per year, decimal (OPN in percent / 100)
    double t = 0.0;              // time to expiry in years
    uint8_t put_flag = 0;        // 1 = put, any other value = call
    uint8_t american_flag = 0;   // 1 = American exercise; acts on puts only
    double price = 0.0;          // result: not rounded, may come out slightly below 0

    // Last intermediate values, kept for inspection; nothing else reads them.
    double sigma_root_t = 0.0;       // sigma x sqrt(t)
    double log_moneyness = 0.0;      // ln(s / k)
    double d1 = 0.0;                 // negated for a put
    double d2 = 0.0;                 // negated for a put
    double discounted_strike = 0.0;  // k x e^(-r t)
    double n1 = 0.0;                 // N(d1) from the table
    double n2 = 0.0;                 // N(d2) from the table
};

// The program's one shared pricing block.
PricingBlock& pricing_block();

// Prices the block's inputs by Black/Scholes (European exercise), writes the
// price and the intermediate values into the block and returns the price.
// Callers keep s, k, sigma and t above 0 and treat a negative price as 0.
// Without a spread (sigma x sqrt(t) not above 0) or with s or k not above 0
// the price is the limit for a vanishing spread: max(s - discounted strike,
// 0) for a call, max(discounted strike - s, 0) for a put. An American put
// worth no more than its intrinsic value costs the intrinsic value plus one
// price unit.
double price_option(PricingBlock& block);

// The same for inputs given by value, on a block of its own.
double price_option(double s, double k, double r, double sigma, double t, uint8_t put_flag,
                    uint8_t american_flag);
