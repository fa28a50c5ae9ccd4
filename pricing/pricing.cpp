// Black/Scholes pricing of one call or put over the table of N(d).
#include "pricing/pricing.h"

namespace {

PricingBlock shared_block;

}  // namespace

PricingBlock& pricing_block() { return shared_block; }

double price_option(double s, double k, double r, double sigma, double t, uint8_t put_flag,
                    uint8_t american_flag) {
    PricingBlock block{.s = s, .k = k, .r = r, .sigma = sigma, .t = t,
                       .put_flag = put_flag, .american_flag = american_flag};
    return price_option(block);
}
