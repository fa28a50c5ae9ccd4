// The texts of a set's result panel, built once after its evaluation.

#include "evaluation/panel_texts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

#include "fund/whole_numbers.h"
#include "evaluation/result_curve.h"
#include "fund/market_tables.h"
#include "pricing/option_prices.h"
#include "platform/platform.h"
#include "pricing/warrants.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/price_texts.h"
#include "ui/steppers.h"

namespace {

using Steps = std::array<int16_t, ladder_steps>;

// A price outside the curve's range shows as 8 blanks, its result as 14.
const std::string blank_price(8, ' ');
const std::string blank_result(14, ' ');

// Where the ladder's prices lie and how they are written. Prices are whole
// price units in tenth-scale funds, strike units otherwise.
struct Ladder {
    Steps steps{};          // distances from the zone, rising
    int upper_base = 0;     // the upper prices are upper_base + step
    int lower_base = 0;     // the lower prices are lower_base - step
    int top = 0;            // the highest price with a curve value
    int decimals = 0;       // decimals of the price texts
    int curve_scale = 1;    // curve cells per ladder price unit: 10 in tenth-scale funds
};

Steps ladder_steps_for(int Z, bool tenth_scale, bool share, Market m, int& decimals) {
    decimals = 0;
    if (tenth_scale) {
        if (Z >= 880) return {1, 3, 5, 10, 15, 25};
        decimals = 1;
        if (Z >= 401) return {1, 2, 3, 5, 8, 12};
        return {1, 2, 3, 5, 7, 10};
    }
    if (Z > 5000) return {50, 100, 200, 400, 700, 1000};
    if (Z > 2500) return {20, 100, 200, 300, 400, 500};
    if (Z > 1000) return {20, 50, 100, 150, 200, 300};
    if (Z > 500) return {10, 20, 30, 50, 80, 120};
    if (share) {
        if (Z > 200) return {5, 10, 20, 30, 40, 60};
        if (Z > 100) return {5, 10, 15, 20, 30, 40};
        return {1, 2, 3, 5, 8, 12};
    }
    if (m == Market::usa || m == Market::netherlands) return {5, 10, 20, 30, 40, 60};
    return {10, 20, 30, 40, 60, 80};
}

Ladder ladder_for(const SetResult& s) {
    const FundRecord& f = fund();
    const bool tenth_scale = market().tenth_scale != 0;
    const bool share = f.lead_is_share != 0;
    const Market m = f.market_code;
    const int Z = s.zone_high, A = s.zone_low, T = s.grid_top;
    Ladder l;
    l.steps = ladder_steps_for(Z, tenth_scale, share, m, l.decimals);
    if (tenth_scale) {
        l.upper_base = Z / 10;
        l.lower_base = A % 10 == 0 ? A / 10 : A / 10 + 1;
        l.top = T / 10;
        l.curve_scale = 10;
    } else if ((share && T <= 1000) || m == Market::usa || m == Market::netherlands) {
        l.upper_base = Z;
        l.lower_base = A;
        l.top = T;
    } else {
        l.upper_base = Z / 10 * 10;
        l.lower_base = A / 10 * 10 + 10;
        l.top = T;
    }
    return l;
}

// A lead price of the ladder or zone: 4 characters wide, 5 from 10000 on so
// that the largest grids keep their leading digit.
std::string price_text(double price, int decimals) {
    return format_number_fitted(price, std::abs(price) >= 10000.0 ? 5 : 4, decimals);
}

// Decimals of an amount shown in thousands in a 7-wide field, from its own
// magnitude (money units): two, one from a million, none from ten million;
// amounts in pence keep one more digit before dropping decimals.
int amount_decimals(int64_t amount) {
    const int64_t size = std::abs(amount);
    int d = 2;
    if (size >= 1000000) d = 1;
    if (size >= 10000000) d = 0;
    if (fund().market_code == Market::great_britain && fund().lead_is_share) {
        if (size >= 100000000) d = 1;
        if (size >= 1000000000) d = 0;
    }
    return d;
}

double in_thousands(int64_t amount) { return double(amount) / std::max(market().amount_divisor, 1); }

}  // namespace

void build_panel_texts(int set_number) {
    const FundRecord& f = fund();
    const int set = std::clamp(set_number, 0, set_count - 1);
    SetResult& s = set_result(set);
    PanelTexts& t = s.panel;
    const bool tenth_scale = market().tenth_scale != 0;
    const double curve_divisor = std::max<int>(market().curve_divisor, 1);
    const Ladder l = ladder_for(s);

    // Prices: the upper rows from the farthest down, the lower rows from the nearest down.
    std::array<int, ladder_steps> upper{}, lower{};
    for (int r = 0; r < ladder_steps; ++r) {
        upper[size_t(r)] = l.upper_base + l.steps[size_t(ladder_steps - 1 - r)];
        lower[size_t(r)] = l.lower_base - l.steps[size_t(r)];
    }
    const auto curve_at = [&](int p) { return curve_value(s, p * l.curve_scale); };

    // Nothing the texts show changed since they were formed: they stay.
    const FundFigures& g = s.figures;
    PanelInputs in;
    in.formed = true;
    in.market = f.market_code;
    in.lead_is_share = f.lead_is_share;
    in.tenth_scale = market().tenth_scale;
    in.curve_divisor = market().curve_divisor;
    in.amount_divisor = market().amount_divisor;
    in.zone_low = s.zone_low;
    in.zone_high = s.zone_high;
    in.grid_top = s.grid_top;
    for (int r = 0; r < ladder_steps; ++r) {
        in.ladder_results[size_t(r)] = curve_at(upper[size_t(r)]);
        in.ladder_results[size_t(ladder_steps + r)] = curve_at(lower[size_t(r)]);
    }
    in.cover = g.cover;
    in.margin = g.margin_shown;
    in.end_value = g.end_value;
    in.present_value = g.present_value;
    in.account = clamped_int32(int64_t{f.working_balance} + s.trial_cash);
    in.result_at_price_bits = std::bit_cast<uint64_t>(s.result_at_price);
    in.best_result = s.best_result;
    in.target_amount = g.target_amount;
    in.cover_ratio = g.cover_ratio;
    in.securities_share = g.securities_share;
    in.holdings = holdings_of(set);
    if (in == t.inputs) return;
    t.inputs = in;
    const auto upper_shown = [&](int p) { return p <= l.top; };
    const auto lower_shown = [&](int p) { return p >= 0; };
    for (int r = 0; r < ladder_steps; ++r) {
        t.upper_price[size_t(r)] = upper_shown(upper[size_t(r)]) ? price_text(upper[size_t(r)], l.decimals) : blank_price;
        t.lower_price[size_t(r)] = lower_shown(lower[size_t(r)]) ? price_text(lower[size_t(r)], l.decimals) : blank_price;
    }
    if (tenth_scale) {
        t.zone_high = price_text(s.zone_high / 10.0, l.decimals);
        t.zone_low = price_text(s.zone_low / 10.0, l.decimals);
    } else {
        t.zone_high = price_text(s.zone_high, 0);
        t.zone_low = price_text(s.zone_low, 0);
    }

    // Results: one decimal, fewer where a value needs the room; a very deep
    // loss at either end of the ladder widens tenth-scale results to 7.
    int width = tenth_scale ? 6 : 7;
    const int far_up = upper[0], far_down = lower[size_t(ladder_steps - 1)];
    if ((upper_shown(far_up) && curve_at(far_up) < -9999999) || (lower_shown(far_down) && curve_at(far_down) < -9999999))
        width = 7;
    const auto result_text = [&](int p) { return format_number_fitted(curve_at(p) / curve_divisor, width, 1); };
    for (int r = 0; r < ladder_steps; ++r) {
        t.upper_result[size_t(r)] = upper_shown(upper[size_t(r)]) ? result_text(upper[size_t(r)]) : blank_result;
        t.lower_result[size_t(r)] = lower_shown(lower[size_t(r)]) ? result_text(lower[size_t(r)]) : blank_result;
    }

    // Figures in thousands of the currency unit.
    const auto figure = [](int64_t amount) { return format_number_fitted(in_thousands(amount), 10, 2); };
    t.cover = figure(g.cover);
    t.margin = figure(g.margin_shown);
    t.end_value = figure(g.end_value);
    t.present_value = figure(g.present_value);
    t.account_after_trial = clamped_int32(int64_t{f.working_balance} + s.trial_cash);
    t.account = figure(t.account_after_trial);

    t.result_at_price = format_number_fitted(s.result_at_price / std::max(market().amount_divisor, 1), 8, 1);
    t.best_result = format_number_fitted(in_thousands(s.best_result), 7, amount_decimals(s.best_result));
    t.target_amount = format_number_fitted(in_thousands(g.target_amount), 7, amount_decimals(g.target_amount));

    for (int k = 1; k <= last_slot; ++k)
        t.holding[size_t(k)] = format_number_fitted(std::abs(double(holdings_of(set)[size_t(k)])), 6, 0);
    t.securities_share = format_number_fitted(g.securities_share, 4, 0);
    t.cover_ratio = format_number_fitted(g.cover_ratio / 100.0, 7, 2);
}
