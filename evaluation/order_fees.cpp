// The fee of an option order row, whether a sale nets nothing, and the cash
// of a share or warrant trade with the share fee.
#include "evaluation/order_fees.h"

#include <algorithm>

#include "fund/whole_numbers.h"
#include "fund/market_tables.h"

namespace {

constexpr int last_bracket = fee_tier_count - 1;

}  // namespace

// ---------------------------------------------------------------------------
// Fee of an option order row

int fee_bracket(int64_t amount) {
    const MarketTables& t = market();
    for (int k = 0; k < last_bracket; ++k)
        if (amount <= t.bracket_limit[size_t(k)]) return k;
    return last_bracket;
}

int64_t option_fee(const OrderRow& row, int32_t value) {
    const FundRecord& f = fund();
    // Formed in 64 bits: up to 9999 contracts of a large value per contract
    // leave the 32-bit range; the Run refuses a trial whose cash does.
    const int64_t n = row.count;
    const bool sale = !is_buy(row.kind);
    int64_t amount = 0;
    if (f.fee_option_flat > 0) {
        amount = sale ? n * (int64_t{value} - f.fee_option_flat) : -n * (int64_t{value} + f.fee_option_flat);
    } else {
        amount = n * value;
        const int p = f.fee_tier[size_t(fee_bracket(amount))];
        // The percentage is applied in floating point and cut toward zero.
        amount = sale ? int64_t(double(amount) * (100 - p) / 100.0) : int64_t(double(amount) * (p + 100) / -100.0);
    }
    return amount - n * f.fee_option_base - f.fee_class_base;
}

bool negative_income(OrderKind kind, int32_t amount) { return !is_buy(kind) && amount <= 0; }

// ---------------------------------------------------------------------------
// Share and warrant trades

// Prices of the day step in tenths and are held in binary floating point, so
// a price on the tenths is multiplied as its whole tenths (100 x 4.6 x 950 /
// 1000 is 437, where the binary product gives 436.99...); a price off the
// tenths (after a split, say) is multiplied as it stands.
int64_t security_trade_cash(int32_t quantity, double price, bool buy) {
    const int fee = fund().fee_stock_pct;
    const int64_t per_mille = buy ? -(1000 + fee) : 1000 - fee;
    if (int64_t tenths = 0; price_in_tenths(price, tenths)) return int64_t{quantity} * tenths * per_mille / 10000;
    // Far beyond any 32-bit amount, so the Run still refuses it, and small
    // enough that the trades of every slot add up without wrapping.
    constexpr double limit = 1.0e15;
    const double cash = double(quantity) * price * double(per_mille) / 1000.0;
    return cash == cash ? static_cast<int64_t>(std::clamp(cash, -limit, limit)) : 0;
}
