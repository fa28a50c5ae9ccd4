// The JSON document of the dump: a small writer and the fields in a fixed order.
#include "evaluation/dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "evaluation/set_result.h"
#include "fund/fund_record.h"

namespace {

// Appends JSON values to a text; the caller writes the separators through
// key() and item(), which put a comma before every entry but the first.
struct Json {
    std::string out;
    bool first = true;

    void open(char c) { out += c; first = true; }
    void close(char c) { out += c; first = false; }
    void separator() {
        if (!first) out += ',';
        first = false;
    }
    void key(std::string_view name) {
        separator();
        text(name);
        out += ':';
        first = true;   // the value follows without a comma
    }
    void text(std::string_view s) {
        out += '"';
        for (const char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (u < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
                out += buffer;
            } else {
                out += c;
            }
        }
        out += '"';
        first = false;
    }
    void number(int64_t v) {
        out += std::to_string(v);
        first = false;
    }
    void number(double v) {
        if (!std::isfinite(v)) v = 0.0;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.10g", v);
        out += buffer;
        first = false;
    }
    template <typename T>
    void field(std::string_view name, const T& v) {
        key(name);
        value(v);
    }
    void value(const std::string& s) { text(s); }
    void value(double v) { number(v); }
    template <typename T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    void value(T v) {
        if constexpr (std::is_enum_v<T>)
            number(int64_t(static_cast<std::underlying_type_t<T>>(v)));
        else
            number(int64_t(v));
    }
    template <typename T, size_t N>
    void value(const std::array<T, N>& a) {
        open('[');
        for (const T& v : a) {
            separator();
            first = true;
            value(v);
        }
        close(']');
    }
    // An array of elements first..last of a table.
    template <typename T, size_t N>
    void range(std::string_view name, const std::array<T, N>& a, size_t first_index, size_t last_index) {
        key(name);
        open('[');
        for (size_t i = first_index; i <= last_index && i < N; ++i) {
            separator();
            first = true;
            value(a[i]);
        }
        close(']');
    }
};

void fund_fields(Json& j) {
    const FundRecord& f = fund();
    j.field("reserved_word", f.reserved_word);
    j.field("lead_name", f.lead_name);
    j.field("file_name", f.file_name);
    j.field("market_label", f.market_label);
    j.field("market_code", f.market_code);
    j.field("lead_is_share", f.lead_is_share);
    j.field("contract_size", f.contract_size);
    j.field("exercise_style", f.exercise_style);
    j.field("expiry_cycle", f.expiry_cycle);
    j.field("strike_grid_top", f.strike_grid_top);
    j.field("security_name", f.security_name);
    j.field("start_date", f.start_date);
    j.field("last_save_date", f.last_save_date);
    j.field("last_save_time", f.last_save_time);
    j.field("last_credit_interest_date", f.last_credit_interest_date);
    j.field("last_debit_interest_date", f.last_debit_interest_date);
    j.field("last_week_processed", f.last_week_processed);
    j.field("slot_price", f.slot_price);
    j.field("expected_dividend", f.expected_dividend);
    j.field("slot_quantity", f.slot_quantity);
    j.field("warrant_expiry_day", f.warrant_expiry_day);
    j.field("warrant_expiry_month", f.warrant_expiry_month);
    j.field("warrant_expiry_year", f.warrant_expiry_year);
    j.field("warrant_strike", f.warrant_strike);
    j.field("warrant_ratio", f.warrant_ratio);
    j.field("warrant_kind", f.warrant_kind);
    j.field("call_class_count", f.call_class_count);
    j.range("call_class_text", f.call_class_text, 1, size_t(std::clamp<int>(f.call_class_count, 0, max_classes)));
    j.field("call_class_price_whole", f.call_class_price_whole);
    j.field("call_class_price_fraction", f.call_class_price_fraction);
    j.field("put_class_count", f.put_class_count);
    j.range("put_class_text", f.put_class_text, 1, size_t(std::clamp<int>(f.put_class_count, 0, max_classes)));
    j.field("put_class_price_whole", f.put_class_price_whole);
    j.field("put_class_price_fraction", f.put_class_price_fraction);
    j.field("fee_stock_pct", f.fee_stock_pct);
    j.field("fee_option_flat", f.fee_option_flat);
    j.field("fee_option_base", f.fee_option_base);
    j.field("fee_class_base", f.fee_class_base);
    j.field("fee_order_base", f.fee_order_base);
    j.field("fee_tier", f.fee_tier);
    j.field("margin_formula", f.margin_formula);
    j.field("margin_normal_pct", f.margin_normal_pct);
    j.field("margin_min_otm_pct", f.margin_min_otm_pct);
    j.field("margin_smaller_side_pct", f.margin_smaller_side_pct);
    j.field("cover_bonds_pct", f.cover_bonds_pct);
    j.field("cover_stocks_pct", f.cover_stocks_pct);
    j.field("credit_usable_as_cover", f.credit_usable_as_cover);
    j.field("indirect_cover_only", f.indirect_cover_only);
    j.field("working_balance", f.working_balance);
    j.field("yield_balance", f.yield_balance);
    j.field("credit_balance", f.credit_balance);
    j.field("credit_rate", f.credit_rate);
    j.field("working_credit_rate", f.working_credit_rate);
    j.field("working_debit_rate", f.working_debit_rate);
    j.field("yield_rate", f.yield_rate);
    j.field("surplus_yield", f.surplus_yield);
    j.field("start_amount", f.start_amount);
    j.field("net_deposits", f.net_deposits);
    j.field("tax_credit", f.tax_credit);
    j.field("income_total", f.income_total);
    j.field("open_debit_interest", f.open_debit_interest);
    j.field("open_credit_interest", f.open_credit_interest);
    j.field("zone_base", f.zone_base);
    j.field("cumulated_transactions", f.cumulated_transactions);
    j.field("zone_shift_total", f.zone_shift_total);
    j.field("call_opn", f.call_opn);
    j.field("put_opn", f.put_opn);
    j.field("market_rate", f.market_rate);
    j.field("preferences", f.preferences);
    j.range("fund_payoff_by_position", f.fund_payoff_by_position, 0,
            size_t(std::clamp<int>(f.strike_count, 0, max_strikes)));
}

void class_list(Json& j, std::string_view name, const ClassTable& table, std::string_view kind) {
    const FundRecord& f = fund();
    j.key(name);
    j.open('[');
    for (int k = 1; k <= std::clamp<int>(table.class_count, 0, max_classes); ++k) {
        const ClassEntry& c = table.entry[size_t(k)];
        j.separator();
        j.open('{');
        j.field("kind", std::string(kind));
        j.field("month_slot", c.month_slot);
        j.field("strike_position", c.strike);
        j.field("strike", f.strike_value[size_t(std::clamp<int>(c.strike, 0, max_strikes))]);
        j.field("count", c.count);
        j.close('}');
    }
    j.close(']');
}

// The curve at the grid's points: the strike prices up to the grid top, and
// the top itself when it is no strike.
void curve_points(Json& j, const SetResult& s) {
    const FundRecord& f = fund();
    j.key("curve");
    j.open('[');
    auto point = [&](int price) {
        j.separator();
        j.open('[');
        j.number(int64_t(price));
        j.out += ',';
        j.number(int64_t(s.curve[size_t(price)]));
        j.close(']');
    };
    const int top = std::clamp<int>(s.grid_top, 0, curve_cells - 1);
    int last = -1;
    for (int p = 0; p <= std::clamp<int>(f.strike_count, 0, max_strikes); ++p) {
        const int price = f.strike_value[size_t(p)];
        if (price > top || price <= last) break;
        point(price);
        last = price;
    }
    if (last < top) point(top);
    j.close(']');
}

void set_fields(Json& j, int set) {
    const SetResult& s = set_result(set);
    j.field("set", set);
    j.field("has_entries", s.has_entries);
    j.field("evaluated", s.evaluated);
    j.field("trial_cash", s.trial_cash);
    j.key("holdings");
    j.open('[');
    for (int k = 0; k < slot_count; ++k) {
        j.separator();
        j.first = true;
        j.value(holdings_of(set)[size_t(k)]);
    }
    j.close(']');
    j.field("open_option_balance", s.open_option_balance);
    j.field("latest_expiry_slot", s.latest_expiry_slot);
    j.key("classes");
    j.open('{');
    class_list(j, "calls", s.calls, "call");
    class_list(j, "puts", s.puts, "put");
    j.field("total_calls", s.calls.total);
    j.field("total_puts", s.puts.total);
    j.field("front_calls", s.calls.front_count);
    j.field("front_puts", s.puts.front_count);
    j.close('}');
    j.key("margin");
    j.open('{');
    j.field("margin", s.margin.margin);
    j.field("put_margin", s.margin.put_margin);
    j.field("call_margin", s.margin.call_margin);
    j.field("margin_up", s.margin.margin_up);
    j.field("margin_down", s.margin.margin_down);
    j.field("intrinsic_liability", s.margin.intrinsic_liability);
    j.field("cover_shares", s.margin.cover_shares);
    j.close('}');
    j.range("exposure_by_month", s.exposure_by_month, 1, 12);
    j.field("grid_top", s.grid_top);
    curve_points(j, s);
    j.field("best_result", s.best_result);
    j.field("result_at_price", s.result_at_price);
    j.field("zone_low", s.zone_low);
    j.field("zone_high", s.zone_high);
    const FundFigures& g = s.figures;
    j.key("figures");
    j.open('{');
    j.field("total_exposure", g.total_exposure);
    j.field("horizon", g.horizon);
    j.field("cover", g.cover);
    j.field("present_value", g.present_value);
    j.field("end_value", g.end_value);
    j.field("margin_shown", g.margin_shown);
    j.field("cover_ratio", g.cover_ratio);
    j.field("securities_share", g.securities_share);
    j.field("target_amount", g.target_amount);
    j.close('}');
}

}  // namespace

std::string dump_json() {
    Json j;
    j.open('{');
    j.key("fund");
    j.open('{');
    fund_fields(j);
    j.close('}');
    const RunState& rs = run_state();
    j.field("current_set", rs.current_set);
    j.field("edited_trial", rs.edited_trial);
    j.field("comparison_set", rs.comparison_set);
    j.key("sets");
    j.open('[');
    for (int set = 0; set < set_count; ++set) {
        j.separator();
        j.open('{');
        set_fields(j, set);
        j.close('}');
    }
    j.close(']');
    j.close('}');
    j.out += '\n';
    return j.out;
}

bool write_dump(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    const std::string text = dump_json();
    file.write(text.data(), std::streamsize(text.size()));
    return bool(file);
}
