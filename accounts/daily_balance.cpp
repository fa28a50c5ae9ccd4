// The daily balance's sums.

#include "accounts/daily_balance.h"

#include "accounts/interest.h"
#include "fund/fund_record.h"

// Sums the assets, then derives the equity as what remains, so both sides agree by construction.
// The sums run in 64 bits and are clamped only at the end.
BalanceSheet compute_balance_sheet(int32_t open_option_balance) {
    const FundRecord& f = fund();
    double securities = 0.0;
    for (int slot = 1; slot <= last_slot; ++slot) securities += f.slot_quantity[slot] * f.slot_price[slot];
    int64_t total = int64_t{whole_int32(securities)} + f.yield_balance + f.tax_credit + f.open_credit_interest;
    if (f.working_balance >= 1) total += f.working_balance;
    if (open_option_balance < 0) total -= open_option_balance;
    int64_t debt = -int64_t{f.credit_balance};
    if (f.working_balance < 0) debt -= f.working_balance;
    // Open debit interest is stored as zero or negative, so adding it lowers the equity: 1000 -
    // 300 + (-20) = 680.
    int64_t equity = total - debt + f.open_debit_interest;
    if (open_option_balance >= 1) equity -= open_option_balance;

    BalanceSheet b;
    b.total = clamped_int32(total);
    b.debt = clamped_int32(debt);
    b.equity = clamped_int32(equity);
    return b;
}
