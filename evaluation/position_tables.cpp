// The class pass over a set's grid: its Calls and Puts tables.
#include "evaluation/position_tables.h"

#include <algorithm>
#include <string_view>

#include "fund/whole_numbers.h"
#include "evaluation/margin.h"
#include "evaluation/run_scratch.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "pricing/option_prices.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/dates.h"
#include "ui/steppers.h"

namespace {

constexpr int header_width = 6;

// Overflow refusals of the class tables (entries of the main screen texts).
constexpr int txt_too_many_calls = 24;  // "Zahlenüberlauf:|Max. 13 verschiedene Calls möglich !"
constexpr int txt_too_many_puts = 25;   // "Zahlenüberlauf:|Max. 13 verschiedene Put möglich !"

// Next year's months are walked once the current month is past March: the
// ten traded months then reach into the next year.
constexpr int first_month_walking_next_year = 4;

enum class OptionSide : uint8_t { call, put };

// Carries the state of one walk over a set's grid from class to class. build_class_tables fills
// set, result and the interval before the first class and reads the sums after the last.
struct ClassPass {
    int set = 0;
    SetResult* result = nullptr;
    MarginSums sums;
    // Kept in 64 bits because up to thirteen calls and thirteen puts add count x premium here;
    // build_class_tables clamps the finished balance to 32 bits.
    int64_t open_option_balance = 0;
};

// The grid and the price tables are indexed by calendar month, while a slot also tells the year:
// slot 15 is March of next year and gives 3.
int month_of(int month_slot) { return month_slot > 12 ? month_slot - 12 : month_slot; }

// The clamp keeps the result usable as a month index and as the start of the walk whatever the
// date holds.
int current_month() { return std::clamp<int>(current_date().month, 1, 12); }

// The option price of a series as whole part and fraction code.
struct SeriesPrice {
    int16_t whole = 0;
    int16_t fraction = 0;
};
// Takes a calendar month 1..12, so callers holding a month slot must pass it through month_of
// first.
SeriesPrice series_price(OptionSide side, int strike, int month) {
    const FundRecord& f = fund();
    if (side == OptionSide::call) return {f.call_price_whole[size_t(strike)][size_t(month)],
                                          f.call_price_fraction[size_t(strike)][size_t(month)]};
    return {f.put_price_whole[size_t(strike)][size_t(month)], f.put_price_fraction[size_t(strike)][size_t(month)]};
}

// Adds one class of `count` contracts; false once the table would hold a
// fourteenth class (refused in the set's result).
bool add_class(ClassPass& pass, OptionSide side, int count, int month_slot, int strike) {
    FundRecord& f = fund();
    const bool call = side == OptionSide::call;
    ClassTable& table = call ? pass.result->calls : pass.result->puts;
    if (table.class_count >= max_classes) {
        pass.result->refusals.add(
            Refusal{RefusalKind::overflow, int16_t(call ? txt_too_many_calls : txt_too_many_puts), OrderRow{}, 0});
        return false;
    }
    const int k = ++table.class_count;
    const int month = month_of(month_slot);
    if (month_slot == current_month()) ++table.front_count;
    table.total += count;
    ClassEntry& entry = table.entry[size_t(k)];
    // A class that stands as it stood in the last pass keeps its text.
    const int16_t strike_price = f.strike_value[size_t(std::clamp(strike, 0, max_strikes))];
    if (entry.count != count || entry.month_slot != month_slot || entry.strike != strike ||
        entry.text_strike != strike_price || entry.text.empty()) {
        entry.count = static_cast<int16_t>(count);
        entry.month_slot = static_cast<int16_t>(month_slot);
        entry.strike = static_cast<int16_t>(strike);
        entry.text = format_class_text(count, month, strike);
        entry.text_strike = strike_price;
    }
    entry.bought = count < 0 ? 1 : 0;

    const SeriesPrice price = series_price(side, strike, month);
    if (pass.set == 0) {
        // The fund's classes as its file stores them.
        (call ? f.call_class_count : f.put_class_count) = static_cast<int16_t>(k);
        (call ? f.call_class_text : f.put_class_text)[size_t(k)] = entry.text;
        (call ? f.call_class_bought : f.put_class_bought)[size_t(k)] = entry.bought;
        auto& whole = call ? f.call_class_price_whole : f.put_class_price_whole;
        auto& fraction = call ? f.call_class_price_fraction : f.put_class_price_fraction;
        whole[size_t(k)] = price.whole;
        fraction[size_t(k)] = static_cast<uint8_t>(std::clamp<int>(price.fraction, 0, 255));
    }
    const int32_t premium = option_value(price.whole, price.fraction, f.contract_size);
    pass.open_option_balance += int64_t{count} * premium;

    if (call)
        margin_call_class(pass.sums, k, entry, premium);
    else
        margin_put_class(pass.sums, entry, premium);
    return true;
}

// The strikes and months of a set that hold a call or put class, from one
// pass over the grid in the order it is stored: the walk passes the rest by.
struct HeldRows {
    std::array<bool, month_columns> month{};     // months 1..12 with a class
    std::array<int16_t, strike_slots> strike{};  // rising strike positions with a class
    int strikes = 0;
};
HeldRows held_rows(const SetResult& r) {
    HeldRows held;
    std::array<uint16_t, month_columns> any{};
    const int n = std::clamp<int>(fund().strike_count, 0, max_strikes);
    for (int j = 1; j <= n; ++j) {
        const auto& calls = r.call_count[size_t(j)];
        const auto& puts = r.put_count[size_t(j)];
        if (row_empty(calls) && row_empty(puts)) continue;
        held.strike[size_t(held.strikes++)] = int16_t(j);
        for (size_t m = 0; m < month_columns; ++m) any[m] |= uint16_t(calls[m]) | uint16_t(puts[m]);
    }
    for (size_t m = 1; m < month_columns; ++m) held.month[m] = any[m] != 0;
    return held;
}

// One month of the walk: calls before puts at each strike, rising strikes.
// False when the pass must stop.
bool walk_month(ClassPass& pass, const HeldRows& held, int month, int month_slot) {
    SetResult& r = *pass.result;
    for (int i = 0; i < held.strikes; ++i) {
        const int j = held.strike[size_t(i)];
        const int calls = r.call_count[size_t(j)][size_t(month)];
        if (calls != 0) {
            if (!add_class(pass, OptionSide::call, calls, month_slot, j)) return false;
            r.latest_expiry_slot = static_cast<int16_t>(month_slot);
        }
        const int puts = r.put_count[size_t(j)][size_t(month)];
        if (puts != 0) {
            if (!add_class(pass, OptionSide::put, puts, month_slot, j)) return false;
            r.latest_expiry_slot = static_cast<int16_t>(month_slot);
        }
    }
    return true;
}

// The fund's stored class lists emptied before set 0's pass fills them.
void clear_fund_class_lists() {
    FundRecord& f = fund();
    f.call_class_count = f.put_class_count = 0;
    f.call_class_text.fill(std::string());
    f.put_class_text.fill(std::string());
    f.call_class_bought.fill(0);
    f.put_class_bought.fill(0);
}

// A table emptied for a new pass; its entries keep their texts, so that a
// class that has not changed is not written out again.
void empty_table(ClassTable& table) {
    table.class_count = 0;
    table.front_count = 0;
    table.total = 0;
}

}  // namespace

bool build_class_tables(int set) {
    if (set < 0 || set >= set_count) return true;
    SetResult& r = set_result(set);
    empty_table(r.calls);
    empty_table(r.puts);
    r.open_option_balance = 0;
    r.margin = MarginParts{};
    r.latest_expiry_slot = 0;
    if (set == 0) clear_fund_class_lists();

    ClassPass pass;
    pass.set = set;
    pass.result = &r;
    pass.sums.interval = run_scratch().interval;

    // Months and strikes that hold no class are passed over.
    const HeldRows held = held_rows(r);
    const int now = current_month();
    bool going = true;
    for (int m = now; going && m <= 12; ++m)
        if (expiry_calendar().month_traded[size_t(m)] && held.month[size_t(m)]) going = walk_month(pass, held, m, m);
    if (now >= first_month_walking_next_year)
        for (int m = 1; going && m <= now - 3; ++m)
            if (held.month[size_t(m)]) going = walk_month(pass, held, m, m + 12);

    r.open_option_balance = clamped_int32(pass.open_option_balance);
    if (!going) return false;
    r.margin = combine_margin(pass.sums, r.calls.class_count, holdings_of(set)[1]);
    return true;
}

// Refreshes only the stored prices of set 0 after a price change. It follows the class list of the
// last build_class_tables(0), so numbering, texts, balance and margin stay as that pass left them.
void update_fund_class_prices() {
    FundRecord& f = fund();
    const SetResult& r = set_result(0);
    for (int k = 1; k <= std::min<int>(r.calls.class_count, max_classes); ++k) {
        const ClassEntry& c = r.calls.entry[size_t(k)];
        const SeriesPrice p = series_price(OptionSide::call, c.strike, month_of(c.month_slot));
        f.call_class_price_whole[size_t(k)] = p.whole;
        f.call_class_price_fraction[size_t(k)] = static_cast<uint8_t>(std::clamp<int>(p.fraction, 0, 255));
    }
    for (int k = 1; k <= std::min<int>(r.puts.class_count, max_classes); ++k) {
        const ClassEntry& c = r.puts.entry[size_t(k)];
        const SeriesPrice p = series_price(OptionSide::put, c.strike, month_of(c.month_slot));
        f.put_class_price_whole[size_t(k)] = p.whole;
        f.put_class_price_fraction[size_t(k)] = static_cast<uint8_t>(std::clamp<int>(p.fraction, 0, 255));
    }
}

std::string class_table_header(int32_t total, bool calls) {
    return format_number_fitted(total, header_width, 0) + (calls ? "  Calls" : "  Puts");
}
