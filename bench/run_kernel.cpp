// The Run's kernel: see run_kernel.h.
#include "run_kernel.h"

#include <algorithm>
#include <cmath>

#include "fund/order_rows.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "pricing/warrants.h"

namespace {

// One option class with its net contracts: count is positive for written and negative for bought
// ones. strike is an index into strike_value, not a price.
struct Class {
    int16_t strike = 0;  // position
    int16_t month = 0;
    int32_t count = 0;
    bool put = false;
};

// A fixed array, so the copy of the held classes that a trial starts from allocates nothing.
constexpr int most_classes = 64;
struct Classes {
    std::array<Class, most_classes> c{};
    int n = 0;
    // Merges by type, strike and month: 3 written calls and a sale of 1 on the same class give a
    // single entry of 4. Buying back all 3 leaves an entry of 0, which margin_of skips and which
    // adds nothing to the payoff.
    void add(bool put, int strike, int month, int count) {
        for (int i = 0; i < n; ++i)
            if (c[size_t(i)].put == put && c[size_t(i)].strike == strike && c[size_t(i)].month == month) {
                c[size_t(i)].count += count;
                return;
            }
        if (n < most_classes) c[size_t(n++)] = Class{int16_t(strike), int16_t(month), count, put};
    }
};

// Saturates at the 32-bit limits, where a plain cast would wrap to a wrong sign.
int32_t clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The fund's classes, in the months that hold any.
void fund_classes(const FundRecord& f, Classes& out) {
    // Resetting n is enough, since entries from n on are not read.
    out.n = 0;
    for (int m = 1; m <= 12; ++m) {
        // Row 0 of both tables flags the months in use. A count stored without its month's flag is
        // passed over here, so whoever writes a count sets the flag too.
        if (!f.fund_calls_held[0][size_t(m)] && !f.fund_puts_held[0][size_t(m)]) continue;
        for (int j = 1; j <= f.strike_count; ++j) {
            // Type, strike and month occur once each in this walk, so the entries go in without
            // the search of add().
            if (const int n = f.fund_calls_held[size_t(j)][size_t(m)]) out.c[size_t(out.n++)] = {int16_t(j), int16_t(m), n, false};
            if (const int n = f.fund_puts_held[size_t(j)][size_t(m)]) out.c[size_t(out.n++)] = {int16_t(j), int16_t(m), n, true};
        }
    }
}

// Money for one contract from a price in whole units and tenths: 9 and 5 with contract size 100
// give 95 * 100 / 10 = 950. Multiplying first keeps the tenths.
int32_t premium(const FundRecord& f, int whole, int fraction) {
    return clamp32((int64_t{whole} * 10 + fraction) * f.contract_size / 10);
}

// The cash of a trial's rows after fees.
int64_t trial_cash(const FundRecord& f, const std::array<OrderRow, order_rows>& rows) {
    int64_t cash = 0;
    for (const OrderRow& row : rows) {
        // A row priced below 1 moves no cash, although run_kernel still merges its class.
        if (row.count == 0 || row.price < 1 || row.kind == OrderKind::none) continue;
        const int64_t n = row.count;
        const bool sale = row.kind == OrderKind::sell_call || row.kind == OrderKind::sell_put;
        const int64_t v = premium(f, row.price_whole, row.price_fraction);
        int64_t amount = n * v;
        const int p = f.fee_tier[0];
        // The percentage lowers the proceeds of a sale and raises the cost of a purchase: at 2
        // percent an amount of 900 becomes 882 or -918. The fees per contract and per row then
        // come off in both directions.
        amount = sale ? int64_t(double(amount) * (100 - p) / 100.0) : int64_t(double(amount) * (p + 100) / -100.0);
        cash += amount - n * f.fee_option_base - f.fee_class_base;
    }
    // The order fee is charged once per trial, and not when the rows sum to zero.
    return cash != 0 ? cash - f.fee_order_base : 0;
}

// Universal formula: the normal percent in the money, the minimum otherwise,
// of the lead price, plus the premium, for written contracts; the smaller side relieved.
int32_t margin_of(const FundRecord& f, const Classes& cl, int64_t s10) {
    const int now = std::clamp<int>(current_date().month, 1, 12);
    const auto& traded = expiry_calendar().month_traded;
    int64_t side[2] = {0, 0};
    for (int i = 0; i < cl.n; ++i) {
        const Class& c = cl.c[size_t(i)];
        if (c.count <= 0) continue;
        // Months before the current one can only belong to next year, and count once they lie
        // three or more back. In October that takes in months 1 to 7 and leaves out 8 and 9; from
        // January to March the second test never holds.
        if (!((c.month >= now && traded[size_t(c.month)]) || (now >= 4 && c.month <= now - 3))) continue;
        const int64_t k10 = int64_t{f.strike_value[size_t(c.strike)]} * 10;
        // A strike equal to the lead price counts as in the money for calls and puts alike.
        const bool itm = c.put ? k10 >= s10 : k10 <= s10;
        const double factor = itm ? f.margin_normal_factor : f.margin_min_factor;
        const int64_t hundredths = std::llround(factor * 100.0);
        const auto& whole = c.put ? f.put_price_whole : f.call_price_whole;
        const auto& fraction = c.put ? f.put_price_fraction : f.call_price_fraction;
        const int64_t p = premium(f, whole[size_t(c.strike)][size_t(c.month)], fraction[size_t(c.strike)][size_t(c.month)]);
        // The divisor 1000 undoes the hundredths of the factor and the tenths of the price: factor
        // 20, lead 400.0 and 3 contracts give 2000 * 4000 * 3 / 1000 = 24000. Index 0 gathers the
        // calls, 1 the puts.
        side[c.put] += hundredths * s10 * c.count / 1000 + p * c.count;
    }
    const int64_t pct = f.margin_smaller_side_pct;
    const int64_t smaller = std::min(side[1], side[0]), larger = std::max(side[1], side[0]);
    // With 50 percent, sides of 24000 and 10000 need 24000 + 5000 = 29000.
    const int64_t margin = pct == 100 ? side[0] + side[1] : pct * smaller / 100 + larger;
    return clamp32(std::max<int64_t>(margin, 0));
}

// Scratch space indexed by whole lead price, overwritten by each evaluate(), so kernel runs cannot
// overlap.
std::array<int32_t, curve_cells> curve;
// The securities at each grid point, the same for every set without security trades.
std::array<double, strike_slots> securities{};
// The change of the payoff's slope past each strike position.
std::array<int64_t, strike_slots> slope_change{};

// Grid index and strike position are used as the same number in evaluate(), which holds only while
// position k stands at price 5k.
constexpr int grid_step = 5;
int grid_top(double S) { return S < 100 ? 200 : S < 240 ? 400 : S < 420 ? 600 : S < 620 ? 800 : 1000; }

// Has to run before evaluate() and up to the same top, since evaluate() reads securities without
// checking that it was filled.
void value_securities(const FundRecord& f, int top) {
    const WarrantState& w = warrant_state();
    const auto& q = f.slot_quantity;
    for (int p = 0, j = 0; p <= top; p += grid_step, ++j) {
        double warrants = 0.0;
        for (int slot : warrant_slot_numbers) warrants += double(q[size_t(slot)]) * double(w.grid_value[size_t(slot)][size_t(j)]);
        const double refs = double(q[ref1_slot]) * w.grid_value[ref1_slot][size_t(j)] +
                            double(q[ref2_slot]) * w.grid_value[ref2_slot][size_t(j)];
        securities[size_t(j)] = double(q[1]) * p / 100.0 + (warrants + refs) / 10.0;
    }
}

void evaluate(const FundRecord& f, const Classes& cl, int64_t cash, KernelSet& out) {
    const double S = f.lead_option_price;
    const int64_t s10 = std::llround(S * 10.0);
    out.evaluated = true;
    out.margin = margin_of(f, cl, s10);

    // Payoff at expiry on the grid points by its slope, which falls past
    // each strike; the securities at each; filled to whole points.
    const int g = grid_step;
    const int top = grid_top(S);
    const int points = top / g;
    // The curve is kept in tens of money units: a zone base of 2000000 becomes 200000, and
    // contract size 100 becomes z = 10.
    const double base = std::nearbyint((double(cash) + f.zone_base) / 10.0);
    const int64_t z = f.contract_size / 10;
    std::fill(slope_change.begin(), slope_change.begin() + points + 1, 0);
    int64_t payoff = 0, slope = 0;
    for (int i = 0; i < cl.n; ++i) {
        const Class& c = cl.c[size_t(i)];
        const int64_t w = c.count * z;
        // Start values at lead price 0, where a written put owes its whole strike. Two written
        // puts at 390 give w = 20, payoff -7800 and slope 20; the slope drops back to 0 at
        // position 78, where the payoff has reached 0.
        if (c.put) {
            payoff -= w * f.strike_value[size_t(c.strike)];
            slope += w;
        }
        // A strike above the grid top bends the line outside the grid, so it is left out.
        if (c.strike <= points) slope_change[size_t(c.strike)] += w;
    }
    int64_t best = INT64_MIN;
    for (int j = 0, p = 0; j <= points; ++j, p += g) {
        const int32_t v = int32_t(std::trunc(double(clamp32(payoff)) + base + securities[size_t(j)]));
        curve[size_t(p)] = v;
        best = std::max<int64_t>(best, v);
        if (j > 0) {
            const int32_t from = curve[size_t(p - g)];
            const double step = (double(v) - from) / g;
            // The offset is cut toward zero: from 100 to 92 the step is -1.6 and the points
            // between are 99, 97, 96 and 94.
            for (int i = 1; i < g; ++i) curve[size_t(p - g + i)] = clamp32(from + int64_t(i * step));
        }
        // The slope changes only after the point at the strike is stored, because the payoff bends
        // past the strike and not before it.
        slope -= slope_change[size_t(j)];
        payoff += slope * g;
    }
    out.best_result = clamp32(best * 10);

    const int64_t tenths = s10;
    const int n = int(std::min<int64_t>(tenths / 10, top));
    const double v = curve[size_t(n)];
    // Interpolates between whole prices and scales tens back to money: at 402.5 it takes the
    // middle of curve[402] and curve[403]. At the grid top both ends are the same point.
    out.result_at_price = (v + (double(curve[size_t(std::min(n + 1, top))]) - v) * (int(tenths % 10) / 10.0)) * 10.0;

    int low = -1, high = -1;
    // With a profit somewhere, the zone runs from the first to the last point at or above zero,
    // price 0 excluded; a dip between them does not split it. Otherwise it spans the first and
    // last points that reach the best value.
    if (best >= 1) {
        for (int p = 1; p <= top && low < 0; ++p)
            if (curve[size_t(p)] >= 0) low = p;
        for (int p = top; p >= 1 && high < 0 && low >= 0; --p)
            if (curve[size_t(p)] >= 0) high = p;
        out.zone_low = int16_t(std::max(low, 0));
        out.zone_high = int16_t(std::max(high, 0));
    } else {
        for (int p = 0; p <= top && low < 0; ++p)
            if (curve[size_t(p)] == best) low = p;
        for (int p = top; p >= 0 && high < 0; --p)
            if (curve[size_t(p)] == best) high = p;
        out.zone_low = int16_t(low < 0 ? 0 : low);
        out.zone_high = int16_t(high < 0 ? top : high);
    }
}

}  // namespace

// The securities are valued once, since trial rows trade options only. Set 0 is the held classes
// without trial cash, and each trial starts from a fresh copy of them.
void run_kernel(KernelSets& out) {
    const FundRecord& f = fund();
    Classes held;
    fund_classes(f, held);
    value_securities(f, grid_top(f.lead_option_price));
    evaluate(f, held, 0, out[0]);
    const TrialOrders& t = trial_orders();
    for (int s = 1; s <= trial_count; ++s) {
        // Cleared first, so a trial without counted rows is not taken for evaluated; its other
        // fields keep their former values.
        out[size_t(s)].evaluated = false;
        const auto& rows = t.rows[size_t(s)];
        if (std::none_of(rows.begin(), rows.end(), [](const OrderRow& r) { return r.count != 0; })) continue;
        Classes cl = held;
        for (const OrderRow& row : rows) {
            if (row.count == 0 || row.kind == OrderKind::none) continue;
            const bool put = row.kind == OrderKind::sell_put || row.kind == OrderKind::buy_put;
            const bool sale = row.kind == OrderKind::sell_call || row.kind == OrderKind::sell_put;
            // Slots above 12 fold back onto the calendar month, so slot 15 merges with month 3.
            const int m = row.month_slot > 12 ? row.month_slot - 12 : row.month_slot;
            cl.add(put, row.strike_position, m, sale ? row.count : -row.count);
        }
        evaluate(f, cl, trial_cash(f, rows), out[size_t(s)]);
    }
}
