// Option prices: whole part and fraction, parity, strikes, theoretical prices.
#include "pricing/option_prices.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fund/whole_numbers.h"
#include "fund/expiry_calendar.h"
#include "fund/market_tables.h"
#include "ui/screen.h"
#include "ui/steppers.h"

// Turns option prices between their stored form, a whole part plus a fraction code, and plain
// numbers, and fills in model prices for held options. The market's fraction mode decides
// throughout what a code means: tenths in mode 0, otherwise an index into the tick table.
// clear_option_prices sets prices to 0, and fill_theoretical_prices takes 0 as the sign that a
// price is still needed, so clearing has to come first when every held option is to be repriced.
// Results go straight into the fund record, while the choice of automatic prices sits in the one
// DayPrices object shared here.
DayPrices& day_prices() {
    static DayPrices prices;
    return prices;
}

void reset_day_prices() { day_prices() = DayPrices{}; }

// ---------------------------------------------------------------------------
// Whole part and fraction

int largest_fraction() {
    const int mode = market().fraction_mode;
    return mode == 0 ? 9 : mode;
}

double option_price_value(int whole, int fraction) {
    const MarketTables& m = market();
    if (m.fraction_mode == 0) return whole + fraction / 10.0;
    // A code outside the tick table counts as no fraction, which keeps the lookup below within
    // bounds.
    if (fraction < 0 || fraction >= fraction_ticks) return whole;
    return whole + m.fraction_value[fraction];
}

int32_t option_value(int whole, int fraction, int units) {
    // 4.1 x 100 runs as 41 x 100 / 10 = 410; the 64-bit product leaves room until the result is
    // clamped.
    if (market().fraction_mode == 0)
        return clamped_int32((int64_t{whole} * 10 + fraction) * units / 10);
    return whole_int32(units * option_price_value(whole, fraction));
}

void step_option_whole(int16_t& whole, int16_t& fraction) {
    const int64_t next = int64_t{whole} + click_step();
    // Only a step past 0 drops the fraction: 3.5 less 5 becomes 0.0, but 5.5 less 5 stays 0.5.
    if (next < 0) fraction = 0;
    whole = stepped(whole, click_step(), 0, max_option_whole);
}

// In tenths, 4.0 steps down to 3.9 and 3.9 steps up to 4.0. Both parts change together or, at
// either end of the range, not at all.
void step_option_fraction(int16_t& whole, int16_t& fraction) {
    const int largest = largest_fraction();
    const int next = fraction + shell().step_direction;
    if (next < 0) {
        if (whole == 0) return;  // a price of 0 cannot drop further
        fraction = static_cast<int16_t>(largest);
        --whole;
    } else if (next > largest) {
        if (whole >= max_option_whole) return;  // the field has no room for a carry
        fraction = 0;
        ++whole;
    } else {
        fraction = static_cast<int16_t>(next);
    }
}

bool at_or_below_parity(bool put, double strike, double price, double lead_price) {
    return put ? strike - price >= lead_price : strike + price <= lead_price;
}

// Differs from the test above only at equality: a call with strike 100 and price 5 against a lead
// price of 105 is at parity, not below it.
bool below_parity(bool put, double strike, double price, double lead_price) {
    return put ? strike - price > lead_price : strike + price < lead_price;
}

void clear_option_prices() {
    FundRecord& f = fund();
    for (int s = 1; s <= f.strike_count; ++s) {
        for (int m = 1; m <= 12; ++m) {
            f.call_price_whole[s][m] = f.call_price_fraction[s][m] = 0;
            f.put_price_whole[s][m] = f.put_price_fraction[s][m] = 0;
            f.call_below_parity[s][m] = f.put_below_parity[s][m] = 0;
        }
    }
}

// ---------------------------------------------------------------------------
// Strikes and theoretical prices

double option_strike(int position) {
    if (position < 0 || position >= strike_slots) return 0.0;
    const FundRecord& f = fund();
    if (f.lead_is_share == 0) return double(position) * market().strike_step;
    const int16_t value = f.strike_value[position];
    return market().tenth_scale ? value / 10.0 : value;
}

// Strike, time, volatility and the put flag keep their defaults, so the caller must set them
// before pricing. A market rate of 55 becomes 0.055.
PricingBlock fund_pricing_block() {
    const FundRecord& f = fund();
    PricingBlock block;
    block.s = f.lead_option_price;
    block.r = f.market_rate / 1000.0;
    block.american_flag = f.exercise_style == ExerciseStyle::american ? 1 : 0;
    return block;
}

double time_to_expiry(int month) {
    return month >= 1 && month <= 12 ? expiry_calendar().month_time[month] : 0.0;
}

SplitPrice split_theoretical_price(double price) {
    const MarketTables& m = market();
    if (m.fraction_mode == 0) {
        // The whole part and the tenths digit from the price's whole tenths.
        // A price on the tenths is held just beside them in binary floating
        // point (15 may come out as 14.999999999999998, which is 15.0, not
        // 14.9); any other price lies far enough from them for the product
        // to keep its tenths digit (14.85 is 14.8).
        constexpr int64_t most_tenths = int64_t{std::numeric_limits<int16_t>::max()} * 10 + 9;
        int64_t tenths = 0;
        if (!price_in_tenths(price, tenths))
            tenths = price > 0.0 ? static_cast<int64_t>(std::min(std::floor(price * 10.0), double(most_tenths))) : 0;
        tenths = std::clamp<int64_t>(tenths, 0, most_tenths);
        return {static_cast<int16_t>(tenths / 10), static_cast<int16_t>(tenths % 10)};
    }
    // The ticks are exact binary fractions; a rest just above one by the
    // noise of the pricing (12.500000000000002) lies on it, not a tick higher.
    constexpr double tick_noise = 1.0e-7;
    const double whole = std::floor(price);
    SplitPrice split{static_cast<int16_t>(whole), 0};
    const double rest = price - whole;
    for (int k = 0; k <= m.fraction_mode; ++k) {
        if (m.fraction_value[k] >= rest - tick_noise) {
            split.fraction = static_cast<int16_t>(k);
            return split;
        }
    }
    ++split.whole;  // above the last tick: the next whole price
    return split;
}

void fill_theoretical_prices() {
    if (day_prices().automatic_prices != 1) return;
    FundRecord& f = fund();
    PricingBlock block = fund_pricing_block();
    // Used for the parity test only; the model itself prices from lead_option_price in the block.
    const double lead = f.slot_price[0];

    for (const bool put : {false, true}) {
        const SeriesTable<int16_t>& held = put ? f.fund_puts_held : f.fund_calls_held;
        SeriesTable<int16_t>& whole = put ? f.put_price_whole : f.call_price_whole;
        SeriesTable<int16_t>& fraction = put ? f.put_price_fraction : f.call_price_fraction;
        SeriesTable<uint8_t>& theoretical = put ? f.put_price_theoretical : f.call_price_theoretical;
        SeriesTable<uint8_t>& below_mark = put ? f.put_below_parity : f.call_below_parity;
        block.put_flag = put ? 1 : 0;
        // An OPN of 25 becomes a volatility of 0.25. One block serves the whole loop because
        // pricing leaves its inputs unchanged.
        block.sigma = (put ? f.put_opn : f.call_opn) / 100.0;

        for (int m = 1; m <= 12; ++m) {
            if (held[0][m] == 0) continue;  // no option of this kind held in month m
            block.t = time_to_expiry(m);
            for (int s = 1; s <= f.strike_count; ++s) {
                // Prices already above 0 are kept, whether entered or filled earlier. A model
                // price too small to show in the fraction is stored as 0 and so is priced again on
                // the next run.
                if (held[s][m] == 0 || option_price_value(whole[s][m], fraction[s][m]) != 0) continue;
                block.k = option_strike(s);
                // The model can come out slightly below 0, which the split into whole part and
                // fraction must not receive.
                const double price = std::max(price_option(block), 0.0);
                const SplitPrice split = split_theoretical_price(price);
                whole[s][m] = split.whole;
                fraction[s][m] = split.fraction;
                theoretical[s][m] = 1;
                // Tests the unsplit price, so the cut to tenths cannot cause a mark by itself.
                // With strike 100 and lead price 105, a call at 5.04 is held as 5.0 and stays
                // unmarked, while 4.96 is marked. A mark is only set here; clear_option_prices
                // removes it.
                if (price > 0 && below_parity(put, block.k, price, lead)) below_mark[s][m] = 1;
            }
        }
    }
}
