// The OPN search.
#include "pricing/implied_volatility.h"

#include <algorithm>

#include "fund/fund_record.h"
#include "pricing/option_prices.h"

// ---------------------------------------------------------------------------
// OPN search

namespace {
// The search raises sigma in steps of one volatility percent up to 200 %.
constexpr double sigma_step = 0.01;
constexpr double max_sigma = 2.0;

}  // namespace

double implied_sigma(PricingBlock& block, double market_price) {
    // The running sum, not k x 0.01: the OPN that follows is truncated, and
    // the sum's rounding decides it at some steps (the 12-fold sum is below 0.12).
    // Only sigma changes between steps, so the square root, the discounted
    // strike and the logarithm are formed once.
    const PricingBase base = pricing_base(block);
    double sigma = 0.0;
    double price = 0.0;
    do {
        sigma += sigma_step;
        price = price_at_sigma(block, base, sigma).price;
    } while (!(sigma > max_sigma) && price < market_price);
    block.sigma = sigma;
    block.price = price;
    return sigma;
}

int32_t opn_from_sigmas(double sigma_sum, int count) {
    return static_cast<int32_t>(((sigma_sum + sigma_step) / count) * 100);
}

void implied_opn(std::array<OrderRow, order_rows>& rows) {
    FundRecord& f = fund();
    PricingBlock block = fund_pricing_block();
    constexpr int first_put_row = order_rows / 2;
    double call_sum = 0.0, put_sum = 0.0;
    int call_count = 0, put_count = 0;

    for (int i = 0; i < order_rows; ++i) {
        OrderRow& row = rows[i];
        const int m = month_of_slot(row.month_slot);
        const bool put = i >= first_put_row;
        block.k = option_strike(row.strike_position);
        block.t = time_to_expiry(m);
        block.put_flag = put ? 1 : 0;
        const double market_price = option_price_value(row.price_whole, row.price_fraction);
        row.month_slot = 0;
        row.price_whole = row.price_fraction = 0;
        row.price = 0;

        if (m <= 0 || block.k <= 0 || market_price <= 0) continue;  // nothing entered in this row
        const double sigma = implied_sigma(block, market_price);
        if (put) {
            put_sum += sigma;
            ++put_count;
        } else {
            call_sum += sigma;
            ++call_count;
        }
    }
    // A single option dearer than every price up to 200 % would give 201.
    if (call_count > 0) f.call_opn = std::clamp(opn_from_sigmas(call_sum, call_count), min_opn, max_opn);
    if (put_count > 0) f.put_opn = std::clamp(opn_from_sigmas(put_sum, put_count), min_opn, max_opn);
}

