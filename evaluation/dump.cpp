// The JSON document of the dump: a small writer and the fields in a fixed order.
#include "evaluation/dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "evaluation/risk_figures.h"
#include "evaluation/result_curve.h"
#include "evaluation/set_result.h"
#include "fund/fund_record.h"
#include "ui/text_tables.h"

namespace {

// Appends JSON values to a text; the caller writes the separators through
// key() and item(), which put a comma before every entry but the first.
struct Json {
    // The document built so far; values are only ever appended.
    std::string out;
    // True while the next entry of the current object or array takes no comma. One flag serves all
    // nesting levels, because close() marks the enclosing level as having an entry.
    bool first = true;

    void open(char c) { out += c; first = true; }
    void close(char c) { out += c; first = false; }
    // The only place that decides on a comma. The value writers never call it for themselves, so a
    // loop over array elements has to call it before each one.
    void separator() {
        if (!first) out += ',';
        first = false;
    }
    // Expects exactly one value to follow. That value may come from value(), or from open() and
    // close() around a nested object or array.
    void key(std::string_view name) {
        separator();
        text(name);
        out += ':';
        first = true;   // the value follows without a comma
    }
    void text(std::string_view s) {
        out += '"';
        for (const char c : s) {
            // Where char is signed, a byte above 0x7f would be negative and would fall into the
            // control character branch below.
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (u < 0x20) {
                // Six characters of escape and the terminating zero fit in the eight bytes.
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
        // JSON has no notation for infinity or NaN, so both are written as 0 and cannot be told
        // from a true zero in the dump.
        if (!std::isfinite(v)) v = 0.0;
        char buffer[32];
        // Ten significant digits, not ten decimals: 1234567.891234 is written as 1234567.891.
        // Whole numbers come out without a decimal point.
        std::snprintf(buffer, sizeof buffer, "%.10g", v);
        out += buffer;
        first = false;
    }
    template <typename T>
    void field(std::string_view name, const T& v) {
        // The overload of value() is chosen by the type of v, so a record's field that changes
        // from a number to an array changes the shape of the JSON without an edit here.
        key(name);
        value(v);
    }
    void value(const std::string& s) { text(s); }
    void value(double v) { number(v); }
    template <typename T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    void value(T v) {
        // Enums go out as their underlying number and bools as 0 or 1. Widening to int64_t also
        // makes 8-bit types print as numbers and not as characters.
        if constexpr (std::is_enum_v<T>)
            number(int64_t(static_cast<std::underlying_type_t<T>>(v)));
        else
            number(int64_t(v));
    }
    template <typename T, size_t N>
    void value(const std::array<T, N>& a) {
        // Elements go through value() again, so a table of tables becomes nested lists. Writing
        // starts at index 0, which makes the place in the list the index in the array.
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
        // Both ends are included, and a last index below the first gives an empty list. The place
        // in the list is counted from first_index, so with a first index of 1 the list's element 0
        // is the table's entry 1.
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

// Writes the members only; dump_json puts the braces around them. Unlike the tables for the sets
// further down, this list is not held to its struct by a static_assert, so a new field of
// FundRecord appears in the dump only once a line is added here.
void fund_fields(Json& j) {
    const FundRecord& f = fund();
    j.field("reserved_word", f.reserved_word);
    j.field("lead_name", f.lead_name);
    j.field("file_name", f.file_name);
    j.field("market_label", f.market_label);
    // Written as the number of the enum, so reordering the enumerators changes the meaning of
    // dumps already stored.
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
    // The full slot arrays are written, unused slots included, so a slot number can be used
    // directly as the index into this list and the price list.
    j.field("slot_quantity", f.slot_quantity);
    j.field("warrant_expiry_day", f.warrant_expiry_day);
    j.field("warrant_expiry_month", f.warrant_expiry_month);
    j.field("warrant_expiry_year", f.warrant_expiry_year);
    j.field("warrant_strike", f.warrant_strike);
    j.field("warrant_ratio", f.warrant_ratio);
    j.field("warrant_kind", f.warrant_kind);
    j.field("call_class_count", f.call_class_count);
    // The texts count from 1, so entry 0 is left out. A count of 0 asks for the range 1 to 0,
    // which is empty; the clamp keeps a negative count from turning into a huge size_t.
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
    // Position 0 is written as well, so the list holds strike_count + 1 values when the count is
    // within its limits.
    j.range("fund_payoff_by_position", f.fund_payoff_by_position, 0,
            size_t(std::clamp<int>(f.strike_count, 0, max_strikes)));
}

// ---------------------------------------------------------------------------
// The sets: one table of fields per struct of a set's result. Each row names
// its key, how many fields of the struct it writes and its writer; the
// static_asserts below hold every table to its struct, so that a field added
// to a result without a row of its own stops the build.

template <typename S>
struct Field {
    // A view and not a copy: the tables point at string literals, which last as long as the
    // program.
    std::string_view key;
    // Counts struct fields, not JSON keys: a row that writes a list together with its length says
    // 2.
    size_t covers;                        // fields of the struct the row writes (0: a derived key)
    // A plain function pointer, so that the tables can be constexpr; the writers therefore cannot
    // capture anything and reach other data through the global accessors. The array size of a
    // table has to equal its rows: a spare entry would have a null pointer here and a cover of 0,
    // which the field sums do not notice.
    void (*write)(Json&, const S&);
};

// Added up at compile time for the static_asserts. In risk_fields, 14 rows of 1 and two rows of 2
// make 18 fields from 16 rows.
template <typename S, size_t N>
constexpr size_t covered(const std::array<Field<S>, N>& table) {
    size_t n = 0;
    for (const Field<S>& f : table) n += f.covers;
    return n;
}

// Writes keys and values without braces, so a caller can put further keys into the same object, as
// class_list does with "kind".
template <typename S, size_t N>
void write_fields(Json& j, const std::array<Field<S>, N>& table, const S& s) {
    for (const Field<S>& f : table) {
        j.key(f.key);
        f.write(j, s);
    }
}

// For a struct that is an object of its own in the JSON.
template <typename S, size_t N>
void write_object(Json& j, const std::array<Field<S>, N>& table, const S& s) {
    j.open('{');
    write_fields(j, table, s);
    j.close('}');
}

// One class of a table.
constexpr std::array<Field<ClassEntry>, 6> class_entry_fields{{
    {"month_slot", 1, [](Json& j, const ClassEntry& c) { j.value(c.month_slot); }},
    {"strike_position", 1, [](Json& j, const ClassEntry& c) { j.value(c.strike); }},
    {"strike", 0, [](Json& j, const ClassEntry& c) {
         // The price is looked up for the reader of the dump, so the row covers no field. Only the
         // lookup is clamped; "strike_position" shows the stored position even when it is out of
         // range.
         j.value(fund().strike_value[size_t(std::clamp<int>(c.strike, 0, max_strikes))]);
     }},
    {"count", 1, [](Json& j, const ClassEntry& c) { j.value(c.count); }},
    {"text", 1, [](Json& j, const ClassEntry& c) { j.value(c.text); }},
    {"bought", 1, [](Json& j, const ClassEntry& c) { j.value(c.bought); }},
}};
// text_strike is the strike price the text was written for, a key of the
// pass's text cache and not a result: the one field left out.
static_assert(covered(class_entry_fields) + 1 == field_count<ClassEntry>(),
              "a field of ClassEntry is missing from class_entry_fields in dump.cpp");

// Writes the entries as an array without a key; the caller has written the key before. Entries
// count from 1, and an empty table gives an empty array.
void class_list(Json& j, const ClassTable& table, std::string_view kind) {
    j.open('[');
    for (int k = 1; k <= std::clamp<int>(table.class_count, 0, max_classes); ++k) {
        j.separator();
        j.open('{');
        // The explicit std::string is needed, because value() has no overload for a string_view
        // and the conversion is not implicit.
        j.field("kind", std::string(kind));
        write_fields(j, class_entry_fields, table.entry[size_t(k)]);
        j.close('}');
    }
    j.close(']');
}
// Both tables of a set go under "classes": the lists (their length is the
// class count), the totals and the front counts.
static_assert(field_count<ClassTable>() == 4, "a field of ClassTable is missing from the classes of dump.cpp");

// The order of the rows is the order of the keys in the JSON, so moving a row changes the text of
// the dump but not its content.
constexpr std::array<Field<MarginParts>, 9> margin_fields{{
    {"margin", 1, [](Json& j, const MarginParts& m) { j.value(m.margin); }},
    {"put_margin", 1, [](Json& j, const MarginParts& m) { j.value(m.put_margin); }},
    {"call_margin", 1, [](Json& j, const MarginParts& m) { j.value(m.call_margin); }},
    {"margin_up", 1, [](Json& j, const MarginParts& m) { j.value(m.margin_up); }},
    {"margin_down", 1, [](Json& j, const MarginParts& m) { j.value(m.margin_down); }},
    {"intrinsic_liability", 1, [](Json& j, const MarginParts& m) { j.value(m.intrinsic_liability); }},
    {"cover_shares", 1, [](Json& j, const MarginParts& m) { j.value(m.cover_shares); }},
    {"class_margin_per_contract", 1, [](Json& j, const MarginParts& m) { j.value(m.class_margin_per_contract); }},
    {"class_written_contracts", 1, [](Json& j, const MarginParts& m) { j.value(m.class_written_contracts); }},
}};
// Compares totals only. It catches a field without a row, but not a row whose writer reads the
// wrong member, so key and member have to be matched by eye.
static_assert(covered(margin_fields) == field_count<MarginParts>(),
              "a field of MarginParts is missing from margin_fields in dump.cpp");

// These rows become the nested object "figures" of a set. A field added to FundFigures needs a row
// here and a larger array size.
constexpr std::array<Field<FundFigures>, 16> figure_fields{{
    {"total_exposure", 1, [](Json& j, const FundFigures& g) { j.value(g.total_exposure); }},
    {"horizon", 1, [](Json& j, const FundFigures& g) { j.value(g.horizon); }},
    {"cover", 1, [](Json& j, const FundFigures& g) { j.value(g.cover); }},
    {"present_value", 1, [](Json& j, const FundFigures& g) { j.value(g.present_value); }},
    {"end_value", 1, [](Json& j, const FundFigures& g) { j.value(g.end_value); }},
    {"margin_shown", 1, [](Json& j, const FundFigures& g) { j.value(g.margin_shown); }},
    {"cover_ratio", 1, [](Json& j, const FundFigures& g) { j.value(g.cover_ratio); }},
    {"securities_share", 1, [](Json& j, const FundFigures& g) { j.value(g.securities_share); }},
    {"target_amount", 1, [](Json& j, const FundFigures& g) { j.value(g.target_amount); }},
    {"annual_target_yield", 1, [](Json& j, const FundFigures& g) { j.value(g.annual_target_yield); }},
    {"annual_credit_interest", 1, [](Json& j, const FundFigures& g) { j.value(g.annual_credit_interest); }},
    {"annual_debit_interest", 1, [](Json& j, const FundFigures& g) { j.value(g.annual_debit_interest); }},
    {"annual_dividends", 1, [](Json& j, const FundFigures& g) { j.value(g.annual_dividends); }},
    {"weekly_target", 1, [](Json& j, const FundFigures& g) { j.value(g.weekly_target); }},
    {"securities_value", 1, [](Json& j, const FundFigures& g) { j.value(g.securities_value); }},
    {"fund_value", 1, [](Json& j, const FundFigures& g) { j.value(g.fund_value); }},
}};
static_assert(covered(figure_fields) == field_count<FundFigures>(),
              "a field of FundFigures is missing from figure_fields in dump.cpp");

// Many keys repeat those of the figures or of the set itself, such as "cover" and "best_result".
// They do not collide, because this table is written as the separate object "panel".
constexpr std::array<Field<PanelTexts>, 18> panel_fields{{
    {"upper_price", 1, [](Json& j, const PanelTexts& t) { j.value(t.upper_price); }},
    {"upper_result", 1, [](Json& j, const PanelTexts& t) { j.value(t.upper_result); }},
    {"zone_high", 1, [](Json& j, const PanelTexts& t) { j.value(t.zone_high); }},
    {"zone_low", 1, [](Json& j, const PanelTexts& t) { j.value(t.zone_low); }},
    {"lower_price", 1, [](Json& j, const PanelTexts& t) { j.value(t.lower_price); }},
    {"lower_result", 1, [](Json& j, const PanelTexts& t) { j.value(t.lower_result); }},
    {"result_at_price", 1, [](Json& j, const PanelTexts& t) { j.value(t.result_at_price); }},
    {"best_result", 1, [](Json& j, const PanelTexts& t) { j.value(t.best_result); }},
    {"target_amount", 1, [](Json& j, const PanelTexts& t) { j.value(t.target_amount); }},
    {"margin", 1, [](Json& j, const PanelTexts& t) { j.value(t.margin); }},
    {"cover", 1, [](Json& j, const PanelTexts& t) { j.value(t.cover); }},
    {"present_value", 1, [](Json& j, const PanelTexts& t) { j.value(t.present_value); }},
    {"end_value", 1, [](Json& j, const PanelTexts& t) { j.value(t.end_value); }},
    {"account", 1, [](Json& j, const PanelTexts& t) { j.value(t.account); }},
    {"cover_ratio", 1, [](Json& j, const PanelTexts& t) { j.value(t.cover_ratio); }},
    {"securities_share", 1, [](Json& j, const PanelTexts& t) { j.value(t.securities_share); }},
    {"holding", 1, [](Json& j, const PanelTexts& t) { j.value(t.holding); }},
    {"account_after_trial", 1, [](Json& j, const PanelTexts& t) { j.value(t.account_after_trial); }},
}};
// inputs is what the texts were formed from, the key that keeps them while
// nothing changed and not a result: the one field left out.
static_assert(covered(panel_fields) + 1 == field_count<PanelTexts>(),
              "a field of PanelTexts is missing from panel_fields in dump.cpp");

// The nonzero counts of a position grid as [strike position, month, count].
void position_grid(Json& j, const SeriesTable<int16_t>& grid) {
    // Three contracts at position 82 in month 6 become [82,6,3]. Leaving out the zeros keeps the
    // list short, and a grid without positions gives an empty array. Column 0 is not a month and
    // is passed over.
    j.open('[');
    for (size_t p = 0; p < grid.size(); ++p)
        for (size_t m = 1; m < grid[p].size(); ++m) {
            if (grid[p][m] == 0) continue;
            j.separator();
            j.open('[');
            j.number(int64_t(p));
            // The three numbers are fixed in place, so the commas are written directly. close()
            // then sets the flag that gives the next triple its comma.
            j.out += ',';
            j.number(int64_t(m));
            j.out += ',';
            j.number(int64_t(grid[p][m]));
            j.close(']');
        }
    j.close(']');
}

// The curve at the grid's points: the strike prices up to the grid top, and
// the top itself when it is no strike.
void curve_points(Json& j, const SetResult& s) {
    // Written as [price, value] pairs, because the listed prices need not be evenly spaced and the
    // place in the list does not give the price.
    j.open('[');
    auto point = [&](int price) {
        j.separator();
        j.open('[');
        j.number(int64_t(price));
        j.out += ',';
        // The curve is indexed by the lead price itself, so the price passed in has to lie within
        // the array; no check is made here.
        j.number(int64_t(s.curve[size_t(price)]));
        j.close(']');
    };
    // The choice of the prices is left to this helper, which calls point once for each price it
    // lists; the lambda adds the separators.
    for_each_listed_curve_point(s, point);
    j.close(']');
}

// The keys of an entry depend on its kind: an overflow carries a text, any other kind the trial
// row and its amount. A reader has to look at "kind" first.
void refusal_list(Json& j, const Refusals& r) {
    j.open('[');
    for (int i = 0; i < std::clamp(r.count, 0, max_refusals); ++i) {
        const Refusal& e = r.entry[size_t(i)];
        j.separator();
        j.open('{');
        const bool overflow = e.kind == RefusalKind::overflow;
        j.field("kind", std::string(overflow ? "overflow" : "negative_income"));
        if (overflow) {
            // The leading :: is required, since the local name texts is already in scope in its
            // own initialiser and would hide the function.
            const auto& texts = ::texts().main_screen;
            // The cast turns a negative number into a very large one, so the single comparison
            // covers both ends. A number outside the table gives an empty string.
            j.field("text", size_t(e.text) < texts.size() ? texts[size_t(e.text)] : std::string());
        } else {
            j.field("strike_position", e.row.strike_position);
            j.field("month_slot", e.row.month_slot);
            j.field("count", e.row.count);
            j.field("amount", e.amount);
        }
        j.close('}');
    }
    j.close(']');
}

// The risk figures, formed when the dump asks for them: money in money
// units, lead prices of the grid and the zone in strike units, the
// break-evens in price units.
constexpr std::array<Field<RiskPoint>, 4> risk_point_fields{{
    {"price", 1, [](Json& j, const RiskPoint& p) { j.value(p.price); }},
    {"today", 1, [](Json& j, const RiskPoint& p) { j.value(p.today); }},
    {"horizon", 1, [](Json& j, const RiskPoint& p) { j.value(p.horizon); }},
    {"at_expiry", 1, [](Json& j, const RiskPoint& p) { j.value(p.at_expiry); }},
}};
// These rows are written once per point of the risk curve, so a field added to RiskPoint makes
// every point in the list longer.
static_assert(covered(risk_point_fields) == field_count<RiskPoint>(),
              "a field of RiskPoint is missing from risk_point_fields in dump.cpp");

// "curve" and "break_evens_today" each stand for an array and its count, hence their cover of 2.
constexpr std::array<Field<RiskFigures>, 16> risk_fields{{
    {"has_options", 1, [](Json& j, const RiskFigures& r) { j.value(r.has_options); }},
    {"delta", 1, [](Json& j, const RiskFigures& r) { j.value(r.delta); }},
    {"gamma", 1, [](Json& j, const RiskFigures& r) { j.value(r.gamma); }},
    {"theta", 1, [](Json& j, const RiskFigures& r) { j.value(r.theta); }},
    {"vega", 1, [](Json& j, const RiskFigures& r) { j.value(r.vega); }},
    {"value_today", 1, [](Json& j, const RiskFigures& r) { j.value(r.value_today); }},
    {"horizon_weeks", 1, [](Json& j, const RiskFigures& r) { j.value(r.horizon_weeks); }},
    // The points of both curves beside the expiry curve; their number is the
    // list's length.
    {"curve", 2, [](Json& j, const RiskFigures& r) {
         j.open('[');
         // The count limits the list, so slots past it, which may hold older points, are not
         // written. The clamp keeps a wrong count inside the array.
         for (int i = 0; i < std::clamp(r.point_count, 0, max_risk_points); ++i) {
             j.separator();
             write_object(j, risk_point_fields, r.curve[size_t(i)]);
         }
         j.close(']');
     }},
    {"break_evens_today", 2, [](Json& j, const RiskFigures& r) {
         j.open('[');
         // No break-evens give an empty array, and the key stays in the dump.
         for (int i = 0; i < std::clamp(r.break_even_count, 0, max_break_evens); ++i) {
             j.separator();
             j.value(r.break_even[size_t(i)]);
         }
         j.close(']');
     }},
    {"has_zone", 1, [](Json& j, const RiskFigures& r) { j.value(r.has_zone); }},
    {"zone_low", 1, [](Json& j, const RiskFigures& r) { j.value(r.zone_low); }},
    {"zone_high", 1, [](Json& j, const RiskFigures& r) { j.value(r.zone_high); }},
    {"largest_loss", 1, [](Json& j, const RiskFigures& r) { j.value(r.largest_loss); }},
    {"loss_unbounded", 1, [](Json& j, const RiskFigures& r) { j.value(r.loss_unbounded); }},
    {"probability_of_profit", 1, [](Json& j, const RiskFigures& r) { j.value(r.probability_of_profit); }},
    {"expected_result", 1, [](Json& j, const RiskFigures& r) { j.value(r.expected_result); }},
}};
static_assert(covered(risk_fields) == field_count<RiskFigures>(),
              "a field of RiskFigures is missing from risk_fields in dump.cpp");

// A set with its number, for the writers that read the fund's grid or holdings.
struct SetView {
    // Passed on to the writers that look up more than the result holds, such as holdings_of() and
    // compute_risk_figures().
    int set;
    // A reference, so no SetResult is copied for the dump. The view must not outlive the result it
    // points to; dump_json makes it for a single write_object call.
    const SetResult& r;
};

// The 22 rows also cover 22 fields, but only because two rows cover none ("set" and "risk") and
// two cover a pair ("classes" and "positions"). The array size and the field count are separate
// numbers and can part with the next change.
constexpr std::array<Field<SetView>, 22> set_fields{{
    {"set", 0, [](Json& j, const SetView& v) { j.value(v.set); }},
    {"has_entries", 1, [](Json& j, const SetView& v) { j.value(v.r.has_entries); }},
    {"evaluated", 1, [](Json& j, const SetView& v) { j.value(v.r.evaluated); }},
    {"trial_cash", 1, [](Json& j, const SetView& v) { j.value(v.r.trial_cash); }},
    // Set 0's holdings are the fund's own.
    {"holdings", 1, [](Json& j, const SetView& v) { j.value(holdings_of(v.set)); }},
    {"open_option_balance", 1, [](Json& j, const SetView& v) { j.value(v.r.open_option_balance); }},
    {"latest_expiry_slot", 1, [](Json& j, const SetView& v) { j.value(v.r.latest_expiry_slot); }},
    {"classes", 2, [](Json& j, const SetView& v) {
         // The lists are nested under their own keys and the totals follow in the same object.
         // class_list ends in close(), so the next key gets its comma.
         j.open('{');
         j.key("calls");
         class_list(j, v.r.calls, "call");
         j.key("puts");
         class_list(j, v.r.puts, "put");
         j.field("total_calls", v.r.calls.total);
         j.field("total_puts", v.r.puts.total);
         j.field("front_calls", v.r.calls.front_count);
         j.field("front_puts", v.r.puts.front_count);
         j.close('}');
     }},
    {"margin", 1, [](Json& j, const SetView& v) { write_object(j, margin_fields, v.r.margin); }},
    {"exposure_by_month", 1, [](Json& j, const SetView& v) {
         j.open('[');
         // Months count from 1, so element 0 of the list is month 1 and the array's entry 0 is not
         // written.
         for (int m = 1; m <= 12; ++m) {
             j.separator();
             j.first = true;
             j.value(v.r.exposure_by_month[size_t(m)]);
         }
         j.close(']');
     }},
    {"grid_top", 1, [](Json& j, const SetView& v) { j.value(v.r.grid_top); }},
    {"curve", 1, [](Json& j, const SetView& v) { curve_points(j, v.r); }},
    {"best_result", 1, [](Json& j, const SetView& v) { j.value(v.r.best_result); }},
    {"result_at_price", 1, [](Json& j, const SetView& v) { j.value(v.r.result_at_price); }},
    {"zone_low", 1, [](Json& j, const SetView& v) { j.value(v.r.zone_low); }},
    {"zone_high", 1, [](Json& j, const SetView& v) { j.value(v.r.zone_high); }},
    {"figures", 1, [](Json& j, const SetView& v) { write_object(j, figure_fields, v.r.figures); }},
    {"positions", 2, [](Json& j, const SetView& v) {
         // Both grids share the sparse form of position_grid, so a set without contracts shows two
         // empty arrays.
         j.open('{');
         j.key("calls");
         position_grid(j, v.r.call_count);
         j.key("puts");
         position_grid(j, v.r.put_count);
         j.close('}');
     }},
    {"panel", 1, [](Json& j, const SetView& v) { write_object(j, panel_fields, v.r.panel); }},
    {"payoff_by_position", 1, [](Json& j, const SetView& v) {
         j.open('[');
         // The number of positions comes from the fund as it is at the time of the dump and not
         // from the set. With 120 strikes the list has 121 values, position 0 included.
         for (int p = 0; p <= std::clamp<int>(fund().strike_count, 0, max_strikes); ++p) {
             j.separator();
             j.first = true;
             j.value(v.r.payoff_by_position[size_t(p)]);
         }
         j.close(']');
     }},
    {"refusals", 1, [](Json& j, const SetView& v) { refusal_list(j, v.r.refusals); }},
    {"risk", 0, [](Json& j, const SetView& v) {
         static RiskFigures risk;  // large: kept off the stack
         // The figures are computed while the dump is being written, not read from the set. The
         // one static object serves the sets in turn, each written before the next call overwrites
         // it, so two dumps must not run at the same time.
         compute_risk_figures(v.set, risk);
         write_object(j, risk_fields, risk);
     }},
}};
// A new field of SetResult needs its row here (and in README.md's keys).
static_assert(covered(set_fields) == field_count<SetResult>(),
              "a field of SetResult is missing from set_fields in dump.cpp");

}  // namespace

// Takes the sets as they stand and starts no evaluation of them, so the results have to be brought
// up to date before the call. Sets that were not evaluated are written too, and their "evaluated"
// key tells them apart.
std::string dump_json() {
    Json j;
    j.open('{');
    // The fund object is opened by hand, because its members come from a function and not from a
    // value() overload.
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
    // Walks the sets in order from 0, so the place in the list equals the "set" key.
    for (int set = 0; set < set_count; ++set) {
        j.separator();
        write_object(j, set_fields, SetView{set, set_result(set)});
    }
    j.close(']');
    j.close('}');
    // Ends the document with a line break, added directly since it is no JSON value.
    j.out += '\n';
    return j.out;
}

// Replaces an existing file. Binary mode keeps the line break a single byte on every platform, so
// equal states give equal files.
bool write_dump(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The file cannot be opened, for example because its directory does not exist; no JSON is
    // built in that case.
    if (!file) return false;
    // The whole text is formed in memory and written in one call, so the stream has to be tested
    // only once afterwards.
    const std::string text = dump_json();
    file.write(text.data(), std::streamsize(text.size()));
    return bool(file);
}
