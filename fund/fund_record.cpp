#include "fund/fund_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fund/market_tables.h"
#include "ui/steppers.h"

namespace {

FundRecord g_fund;

// The slots whose warrant fields the full reset clears: slot 1 travels in the
// file with the warrant fields, so it is cleared with the real warrant slots.
constexpr std::array<int, 6> reset_warrant_slots{1, 2, 3, 4, 6, 8};

// Strikes are 16-bit values; anything larger cannot be on a grid.
constexpr double max_strike_code = 32767.0;

// A warrant slot's label when it holds no complete warrant.
constexpr std::string_view empty_warrant_label = "        ";

void clear_holdings(FundRecord& f) {
    f.call_class_count = 0;
    f.put_class_count = 0;
    f.call_class_text.fill(std::string());
    f.put_class_text.fill(std::string());
    f.call_class_bought.fill(0);
    f.put_class_bought.fill(0);
    f.slot_quantity.fill(0);
}

template <typename T>
void clear_table(SeriesTable<T>& table) {
    table = SeriesTable<T>{};  // one block of zeros: every load clears these tables twice
}

void clear_series_tables(FundRecord& f) {
    clear_table(f.fund_calls_held);
    clear_table(f.fund_puts_held);
    clear_table(f.call_price_whole);
    clear_table(f.call_price_fraction);
    clear_table(f.put_price_whole);
    clear_table(f.put_price_fraction);
    clear_table(f.call_price_theoretical);
    clear_table(f.put_price_theoretical);
    clear_table(f.call_below_parity);
    clear_table(f.put_below_parity);
}

void clear_fund_fields(FundRecord& f) {
    f.security_name[ref1_slot].clear();
    f.security_name[ref2_slot].clear();
    for (int slot : {1, ref1_slot, ref2_slot}) f.expected_dividend[slot] = 0;

    f.fee_stock_pct = f.fee_option_flat = f.fee_option_base = 0;
    f.fee_class_base = f.fee_order_base = 0;
    f.fee_tier.fill(0);
    f.credit_usable_as_cover = 0;

    for (int slot : reset_warrant_slots) {
        f.warrant_expiry_day[slot] = f.warrant_expiry_month[slot] = f.warrant_expiry_year[slot] = 0;
        f.warrant_strike[slot] = f.warrant_ratio[slot] = 0.0;
        f.warrant_kind[slot] = WarrantKind::none;
    }
    for (int slot = 1; slot <= last_slot; ++slot) f.slot_price[slot] = 0.0;  // slot 0 keeps its level
    // The emptied warrants and the unpriced reference values are no longer in
    // use; a flag left from the former fund would show them on the price screen.
    for (int slot = 2; slot <= last_slot; ++slot) f.slot_active[size_t(slot)] = 0;

    f.credit_balance = f.cumulated_transactions = f.income_total = 0;
    f.open_debit_interest = f.open_credit_interest = 0;
    f.call_opn = f.put_opn = f.market_rate = 0;
    f.zone_shift_total = 0;
    f.last_save_date.clear();
    f.last_week_year = 0;
    f.fund_payoff_by_position.fill(0);
    f.call_class_price_whole.fill(0);
    f.call_class_price_fraction.fill(0);
    f.put_class_price_whole.fill(0);
    f.put_class_price_fraction.fill(0);
}

// ---------------------------------------------------------------------------
// Class texts

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number at text[pos]: optional sign, digits, optional point
// and digits. Moves pos past it.
bool read_number(std::string_view text, size_t& pos, double& value) {
    size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    const size_t start = p;
    int digits = 0;
    while (p < text.size() && is_digit(text[p])) ++p, ++digits;
    if (p < text.size() && text[p] == '.') {
        ++p;
        while (p < text.size() && is_digit(text[p])) ++p, ++digits;
    }
    if (digits == 0) return false;
    double magnitude = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + p, magnitude);
    if (result.ec != std::errc()) return false;
    value = negative ? -magnitude : magnitude;
    pos = p;
    return true;
}

size_t skip_blanks(std::string_view text, size_t pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    return pos;
}

int month_index(std::string_view name) {
    const FundRecord& f = fund();
    for (int m = 1; m <= 12; ++m)
        if (f.month_text[m] == name) return m;
    return 0;
}

// The strike position of a strike read from a class text, or 0 when the
// strike is not on the grid.
int strike_index(double strike) {
    const FundRecord& f = fund();
    const double code = std::trunc(market().tenth_scale ? strike * 10.0 : strike);
    if (!(code > 0.0 && code <= max_strike_code)) return 0;
    const int wanted = static_cast<int>(code);
    const int count = std::min<int>(f.strike_count, max_strikes);
    for (int k = 1; k <= count; ++k)
        if (f.strike_value[k] == wanted) return k;
    return 0;
}

// ---------------------------------------------------------------------------
// Rebuilding after a load

// One kind of option (calls or puts): its class list of the holdings and its
// per-series tables.
struct ClassSide {
    int16_t count;
    const std::array<std::string, class_slots>& text;
    const std::array<int16_t, class_slots>& price_whole;
    const std::array<uint8_t, class_slots>& price_fraction;
    std::array<uint8_t, class_slots>& bought;
    SeriesTable<int16_t>& held;
    SeriesTable<int16_t>& series_whole;
    SeriesTable<int16_t>& series_fraction;
};

bool rebuild_classes(ClassSide side) {
    if (side.count < 0 || side.count > max_classes) return false;
    bool ok = true;
    for (int i = 1; i <= side.count; ++i) {
        OptionClass c;
        if (!parse_class_text(side.text[i], c) || side.held[c.strike][c.month] != 0) {
            ok = false;
            continue;
        }
        side.held[c.strike][c.month] = c.count;
        side.held[0][c.month] = 1;
        side.series_whole[c.strike][c.month] = side.price_whole[i];
        side.series_fraction[c.strike][c.month] = side.price_fraction[i];
        side.bought[i] = c.count < 0;
    }
    return ok;
}

// A warrant slot is complete when day, month, year, strike, ratio and kind
// multiply to more than 0; slots 6 and 8 count only while their reference
// value has a price.
void rebuild_warrant_slot(FundRecord& f, int slot) {
    const bool reference_priced = slot == 6   ? f.slot_price[ref1_slot] > 0
                                  : slot == 8 ? f.slot_price[ref2_slot] > 0
                                              : true;
    const WarrantKind kind = f.warrant_kind[slot];
    const double product = static_cast<double>(f.warrant_expiry_day[slot]) * f.warrant_expiry_month[slot] *
                           f.warrant_expiry_year[slot] * f.warrant_strike[slot] *
                           f.warrant_ratio[slot] * static_cast<double>(kind);
    const bool known_kind = kind == WarrantKind::american_put || kind == WarrantKind::call ||
                            kind == WarrantKind::european_put;
    if (!reference_priced || !known_kind || !(product > 0)) {
        f.security_name[slot] = empty_warrant_label;
        f.slot_active[slot] = 0;
        return;
    }
    char year[3];
    std::snprintf(year, sizeof year, "%02d", std::abs(int{f.warrant_expiry_year[slot]}) % 100);
    f.security_name[slot] = std::string(kind == WarrantKind::call ? "Ca" : "Pu") + year;
    f.slot_active[slot] = 1;
}

}  // namespace

FundRecord& fund() { return g_fund; }

void reset_fund() {
    FundRecord& f = fund();
    clear_holdings(f);
    clear_series_tables(f);
    clear_fund_fields(f);
}

std::string format_class_text(int count, int month, int strike) {
    const FundRecord& f = fund();
    if (month < 1 || month > 12 || strike < 1 || strike > max_strikes) return {};
    return format_number(count, 5, 0) + " " + f.month_text[month] + " " + f.strike_text[strike];
}

bool parse_class_text(std::string_view text, OptionClass& out) {
    // The count: a leading number, any fraction dropped.
    size_t pos = skip_blanks(text, 0);
    double count = 0.0;
    if (!read_number(text, pos, count)) return false;
    if (!(std::fabs(count) < max_class_count + 1)) return false;
    const int whole_count = static_cast<int>(count);
    if (whole_count == 0) return false;

    // The month: the three characters after the next blank.
    pos = text.find(' ', pos);
    if (pos == std::string_view::npos || text.size() - pos - 1 < 3) return false;
    const int month = month_index(text.substr(pos + 1, 3));
    if (month == 0) return false;

    // The strike: after the next blank and any further blanks, the rest of the text.
    pos = text.find(' ', pos + 4);
    if (pos == std::string_view::npos) return false;
    pos = skip_blanks(text, pos);
    double strike = 0.0;
    if (!read_number(text, pos, strike) || skip_blanks(text, pos) != text.size()) return false;
    const int position = strike_index(strike);
    if (position == 0) return false;

    out = OptionClass{static_cast<int16_t>(whole_count), month, position};
    return true;
}

void apply_preferences() {
    FundRecord& f = fund();
    f.unlimited_buying = static_cast<uint8_t>(f.preferences[pref::locked]);
    f.yield_target_control = static_cast<uint8_t>(f.preferences[pref::yield_target]);
    f.include_dividends = static_cast<uint8_t>(f.preferences[pref::dividends]);
    f.iso_curve_display = static_cast<uint8_t>(f.preferences[pref::iso_curves]);
    f.time_target = f.preferences[pref::time_target];
    f.expiry_shortening = f.preferences[pref::shortening];
    f.couple_flag = static_cast<uint8_t>(f.preferences[pref::couple]);
}

bool rebuild_after_load() {
    FundRecord& f = fund();
    build_market_tables(false);
    bool ok = market_known(f.market_code);

    clear_series_tables(f);
    f.call_class_bought.fill(0);
    f.put_class_bought.fill(0);
    ok &= rebuild_classes({f.call_class_count, f.call_class_text, f.call_class_price_whole,
                           f.call_class_price_fraction, f.call_class_bought, f.fund_calls_held,
                           f.call_price_whole, f.call_price_fraction});
    ok &= rebuild_classes({f.put_class_count, f.put_class_text, f.put_class_price_whole,
                           f.put_class_price_fraction, f.put_class_bought, f.fund_puts_held,
                           f.put_price_whole, f.put_price_fraction});

    mark_complete_warrants();
    f.slot_active[ref1_slot] = f.slot_price[ref1_slot] > 0;
    f.slot_active[ref2_slot] = f.slot_price[ref2_slot] > 0;

    apply_preferences();
    return ok;
}

void mark_complete_warrants() {
    for (int slot : warrant_slot_numbers) rebuild_warrant_slot(fund(), slot);
}
