// The CSV export: a small row writer and one function per table, each
// reading what the last evaluation of a set left in its SetResult.
#include "storage/csv_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "fund/order_rows.h"
#include "evaluation/risk_figures.h"
#include "evaluation/result_curve.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/option_prices.h"
#include "ui/text_tables.h"
#include "storage/price_file.h"

namespace {

// These three bytes are the UTF-8 form of U+FEFF, by which a spreadsheet recognises the encoding.
// They go in front of the first line only after all tables are written, so Row and Table never
// have to allow for them.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Removes blanks at both ends and keeps those inside, so "  A B " gives "A B". The test for a text
// of blanks only must come first, because substr throws when its start is npos.
std::string without_blanks(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// One row of fields: texts in double quotes (a quote inside doubled),
// numbers bare, ";" between them.
struct Row {
    // An empty line means that no field has been written yet, and separator() goes by that alone.
    // Each field must therefore call it before adding its own characters, and a first field must
    // leave something in the line.
    std::string line;
    void separator() {
        if (!line.empty()) line += ';';
    }
    Row& text(std::string_view s) {
        separator();
        line += '"';
        // Only the quote needs care: a"b is written as "a""b". A ";" inside the quotes is part of
        // the text and does not end the field.
        for (const char c : s) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
        return *this;
    }
    Row& bare(std::string_view s) {
        separator();
        line += s;
        return *this;
    }
    // Keeps a column's place when it has no value: after a first field 1, two empty fields and the
    // number 5 give 1;;;5.
    Row& empty() {
        separator();
        if (line.empty()) line += "\"\"";  // a row never starts with a bare separator
        return *this;
    }
    Row& number(int64_t v) { return bare(std::to_string(v)); }
    // A double with `decimals` places, written the same whatever the locale.
    Row& real(double v, int decimals) {
        // NaN and infinity are written as zero, because to_chars would otherwise put a word such
        // as "inf" into a column of numbers.
        if (!std::isfinite(v)) v = 0.0;
        char buffer[64];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
        return bare(std::string_view(buffer, size_t(r.ptr - buffer)));
    }
};

// Works directly on the caller's list: the constructor appends the header at once and add()
// appends below it. A table must thus be finished before the next one is constructed, and a table
// without rows still leaves its header.
struct Table {
    std::vector<std::string>& out;
    explicit Table(std::vector<std::string>& lines, std::initializer_list<std::string_view> header) : out(lines) {
        if (!out.empty()) out.emplace_back();  // a blank line between tables
        Row h;
        for (std::string_view name : header) h.text(name);
        out.push_back(h.line);
    }
    void add(const Row& row) { out.push_back(row.line); }
};

// Money of the fund (money units, pence in the pence market) in the
// currency unit, exact.
std::string money_text(int64_t units) { return exact_decimal_text(units, fund().amount_factor == 100 ? 2 : 0); }
// The argument's type picks the overload: int64_t amounts are written exactly, doubles are divided
// and rounded to two places. Another integer type would be ambiguous between the two, so callers
// cast to int64_t.
Row& money(Row& r, int64_t units) { return r.bare(money_text(units)); }
// With a factor of 100, 12345.0 units become 123.45; with a factor of 1 they become 12345.00. The
// lower limit of 1 prevents a division by zero.
Row& money(Row& r, double units) { return r.real(units / std::max<int>(fund().amount_factor, 1), 2); }

// A lead price in strike units (tenths of a price unit in tenth-scale grids)
// in price units.
std::string lead_price_text(int price) {
    return market().tenth_scale ? exact_decimal_text(price, 1) : std::to_string(price);
}

// Rounds to whole tenths, halves away from zero: 12.25 becomes 122.5 and then 123 tenths.
std::string tenths_of(double price) { return price_file_tenths_text(std::llround(price * 10.0)); }

std::string month_name(int slot) {
    const FundRecord& f = fund();
    // The range test protects the table access; slot 0 and any slot outside the table give an
    // empty name.
    return slot >= 1 && slot < month_slots ? without_blanks(f.month_text[size_t(slot)]) : "";
}

std::string market_text() {
    const FundRecord& f = fund();
    // The position of the fund's code in market_by_row leads to its name: the names start at entry
    // 1, and those for a share as lead value stand six entries further on. Row 2 thus reads entry
    // 3, or entry 9 for a share. A code that is not found gives an empty text.
    for (size_t row = 0; row < market_by_row.size(); ++row)
        if (market_by_row[row] == f.market_code) return without_blanks(texts().market[row + 1 + (f.lead_is_share ? 6 : 0)]);
    return "";
}

// ---------------------------------------------------------------------------
// The fund and the day's prices

void head_table(std::vector<std::string>& out) {
    const FundRecord& f = fund();
    Table t(out, {"Fonds", "Basiswert", "Markt", "Datum", "Kurs Basiswert", "OPN Call", "OPN Put", "Marktzins %",
                  "Arbeitskonto", "Renditekonto", "Kreditkonto", "Währung"});
    Row r;
    r.text(f.file_name).text(without_blanks(f.lead_name)).text(market_text()).text(today_text());
    // The fields must follow the order of the header above, since nothing ties a value to its
    // column name. The market rate is held in tenths of a percent, so 45 is written as 4.5.
    r.bare(tenths_of(f.lead_option_price)).number(f.call_opn).number(f.put_opn).bare(exact_decimal_text(f.market_rate, 1));
    money(r, int64_t(f.working_balance));
    money(r, int64_t(f.yield_balance));
    money(r, int64_t(f.credit_balance));
    r.text(without_blanks(f.account_currency_text));
    t.add(r);
}

// The prices as a price file names them: the lead value, the reference
// values that have a price, and every held option at its price of the day.
void price_table(std::vector<std::string>& out) {
    const FundRecord& f = fund();
    Table t(out, {"Typ", "Monat", "Basis", "Kurs"});
    // The lead value's price is in slot 1 for a share and in slot 0 otherwise. These rows consist
    // of type and price only, so the price is their second field, while an option's price is its
    // fourth.
    t.add(Row().text("Basiswert").bare(tenths_of(f.slot_price[f.lead_is_share ? 1 : 0])));
    if (f.slot_price[ref1_slot] > 0) t.add(Row().text("Ref1").bare(tenths_of(f.slot_price[ref1_slot])));
    if (f.slot_price[ref2_slot] > 0) t.add(Row().text("Ref2").bare(tenths_of(f.slot_price[ref2_slot])));
    for (int put = 0; put < 2; ++put) {
        const auto& held = put ? f.fund_puts_held : f.fund_calls_held;
        // Months run outside and strikes inside, so the rows are grouped by month, first for the
        // calls and then for the puts. The strike count is capped at max_strikes to stay within
        // the price tables.
        for (int m = 1; m <= 12; ++m)
            for (int s = 1; s <= std::min<int>(f.strike_count, max_strikes); ++s) {
                // Tests for zero and not for the sign, so a negative count also gets its price
                // row.
                if (held[size_t(s)][size_t(m)] == 0) continue;
                const int whole = put ? f.put_price_whole[s][m] : f.call_price_whole[s][m];
                const int fraction = put ? f.put_price_fraction[s][m] : f.call_price_fraction[s][m];
                t.add(Row().text(put ? "Put" : "Call").text(month_name(m)).bare(price_file_strike_text(s))
                          .bare(price_file_option_text(whole, fraction)));
            }
    }
}

// ---------------------------------------------------------------------------
// One set

void position_table(std::vector<std::string>& out, int set) {
    const FundRecord& f = fund();
    const SetResult& r = set_result(set);
    Table t(out, {"Positionen Versuch Nr.", "Art", "Monat", "Basis", "Anzahl", "Kurs"});
    for (int put = 0; put < 2; ++put) {
        const ClassTable& table = put ? r.puts : r.calls;
        // Class entries are counted from 1, and the clamp keeps a count outside the table from
        // reading past it.
        for (int k = 1; k <= std::clamp<int>(table.class_count, 0, max_classes); ++k) {
            const ClassEntry& c = table.entry[size_t(k)];
            // Two month values are in play: the class's month slot names the month, while the
            // calendar month m made from it indexes the price tables.
            const int s = std::clamp<int>(c.strike, 0, max_strikes), m = month_of_slot(c.month_slot);
            Row row;
            row.number(set).text(put ? "Put" : "Call").text(month_name(c.month_slot)).bare(price_file_strike_text(s));
            row.number(c.count);
            // Without a month from 1 to 12 there is no price to look up, and the row ends after
            // the count.
            if (m >= 1 && m <= 12)
                row.bare(price_file_option_text(put ? f.put_price_whole[size_t(s)][size_t(m)] : f.call_price_whole[size_t(s)][size_t(m)],
                                                put ? f.put_price_fraction[size_t(s)][size_t(m)] : f.call_price_fraction[size_t(s)][size_t(m)]));
            t.add(row);
        }
    }
    for (int slot = 1; slot < slot_count; ++slot) {
        const int32_t units = holdings_of(set)[size_t(slot)];
        if (units == 0) continue;
        // The two empty fields stand for month and strike, which a security does not have, so that
        // quantity and price stay under their headers.
        t.add(Row().number(set).text(without_blanks(f.security_name[size_t(slot)])).empty().empty().number(units)
                  .bare(tenths_of(f.slot_price[size_t(slot)])));
    }
}

void order_table(std::vector<std::string>& out, int set) {
    const FundRecord& f = fund();
    const TrialOrders& orders = trial_orders();
    const TextTables& tx = texts();
    Table t(out, {"Orders Versuch Nr.", "Zeile", "Art", "Anzahl", "Basis", "Monat", "Kurs"});
    for (int i = 0; i < order_rows; ++i) {
        const OrderRow& o = orders.rows[size_t(set)][size_t(i)];
        if (o.count == 0 || o.kind == OrderKind::none) continue;
        Row row;
        // The row number is the order's place in the entry table counted from 1, not a running
        // count: with only the first and third rows filled, the export shows 1 and 3.
        row.number(set).number(i + 1).text(without_blanks(tx.order_type[size_t(o.kind)])).number(o.count);
        // A strike position of 0 or beyond the fund's grid names no strike; the empty field keeps
        // month and price in their columns.
        if (o.strike_position > 0 && o.strike_position <= f.strike_count) row.bare(price_file_strike_text(o.strike_position));
        else row.empty();
        row.text(month_name(o.month_slot)).bare(price_file_option_text(o.price_whole, o.price_fraction));
        t.add(row);
    }
    for (int slot = 1; slot < slot_count; ++slot) {
        const SecurityTrade& trade = orders.trades[size_t(set)][size_t(slot)];
        // Only kinds 1 and 2 pass, which also keeps the index into the buy_sell texts below within
        // bounds.
        if (trade.quantity == 0 || trade.kind == 0 || trade.kind > 2) continue;
        t.add(Row().number(set).empty()
                  .text(tx.buy_sell[trade.kind] + " " + without_blanks(f.security_name[size_t(slot)]))
                  .number(trade.quantity).empty().empty().bare(tenths_of(f.slot_price[size_t(slot)])));
    }
}

// Every figure of the set: money in the currency unit, prices in price units.
void figure_table(std::vector<std::string>& out, int set) {
    const SetResult& r = set_result(set);
    const FundFigures& g = r.figures;
    Table t(out, {"Kennzahlen Versuch Nr.", "Kennzahl", "Wert"});
    // The helpers write one figure per row as set, name and value, so a new figure needs one more
    // call and no change to the header.
    const auto add_money = [&](std::string_view name, int64_t units) {
        Row row;
        row.number(set).text(name);
        t.add(money(row, units));
    };
    const auto add_count = [&](std::string_view name, int64_t v) { t.add(Row().number(set).text(name).number(v)); };
    const auto add_text = [&](std::string_view name, const std::string& v) { t.add(Row().number(set).text(name).bare(v)); };

    add_money("Margin (SOLL)", r.margin.margin);
    add_money("Deckung (IST)", g.cover);
    // The ratio is held in hundredths: 135 is written as 1.35.
    add_text("Deckungsgrad", exact_decimal_text(g.cover_ratio, 2));
    add_money("Endwert (END)", g.end_value);
    add_money("Tageswert (DAY)", g.present_value);
    add_count("Wertpapieranteil % (SWA)", g.securities_share);
    add_money("Konto nach Versuch (KTO)", r.panel.account_after_trial);
    add_money("Bestes Ergebnis", r.best_result);
    {
        Row row;
        row.number(set).text("Ergebnis zum Kurs");
        // Goes to money() directly so that the value's own type picks the overload; add_money
        // would first convert it to int64_t.
        t.add(money(row, r.result_at_price));
    }
    add_text("Gewinnzone von", lead_price_text(r.zone_low));
    add_text("Gewinnzone bis", lead_price_text(r.zone_high));
    add_money("Renditeziel", g.target_amount);
    add_money("Barbetrag der Orders", r.trial_cash);
    add_money("Offene Optionsprämien", r.open_option_balance);
    add_money("Margin Puts", r.margin.put_margin);
    add_money("Margin Calls", r.margin.call_margin);
    add_money("Margin oben", r.margin.margin_up);
    add_money("Margin unten", r.margin.margin_down);
    add_money("Innerer Wert geschriebener Optionen", r.margin.intrinsic_liability);
    add_count("Freie Aktien zur Deckung", r.margin.cover_shares);
    add_money("Gesamtengagement", g.total_exposure);
    {
        Row row;
        row.number(set).text("Horizont (Wochen)");
        t.add(row.real(g.horizon, 2));
    }
    add_money("Jahresrendite-Ziel", g.annual_target_yield);
    add_money("Habenzinsen im Jahr", g.annual_credit_interest);
    add_money("Sollzinsen im Jahr", g.annual_debit_interest);
    add_money("Dividenden im Jahr", g.annual_dividends);
    add_money("Wochenziel", g.weekly_target);
    add_money("Wertpapierwert", g.securities_value);
    add_money("Fondswert", g.fund_value);
    // The monthly exposure is kept in tens of money units, so 250 stands for 2500. The cast comes
    // before the multiplication so that the product is formed in 64 bits.
    for (int m = 1; m <= 12; ++m) add_money("Engagement " + month_name(m), int64_t(r.exposure_by_month[size_t(m)]) * 10);
    add_text("Kurvenende", lead_price_text(r.grid_top));

    // The risk figures, formed for the export: Greeks and amounts in the
    // currency unit, lead prices in price units.
    static RiskFigures risk;  // large: kept off the stack
    // The static object keeps the figures of the previous call, so it must be filled for this set
    // before anything below reads it.
    compute_risk_figures(set, risk);
    const auto add_real = [&](std::string_view name, double v, int decimals) {
        t.add(Row().number(set).text(name).real(v, decimals));
    };
    // Held as a double so that the divisions below keep their fractions, and at least 1 so that
    // none divides by zero.
    const double per_unit = std::max<int>(fund().amount_factor, 1);
    add_real("Delta (je Punkt)", risk.delta / per_unit, 4);
    add_real("Gamma (je Punkt)", risk.gamma / per_unit, 6);
    add_real("Theta (je Tag)", risk.theta / per_unit, 4);
    add_real("Vega (je OPN-Punkt)", risk.vega / per_unit, 4);
    add_real("Wert heute", risk.value_today / per_unit, 2);
    for (int i = 0; i < std::clamp(risk.break_even_count, 0, max_break_evens); ++i)
        add_real("Gewinnschwelle heute " + std::to_string(i + 1), risk.break_even[size_t(i)], 2);
    add_real("Größter Verlust bei Verfall", risk.largest_loss / per_unit, 2);
    add_count("Verlust unbegrenzt", risk.loss_unbounded);
    // The probability is a fraction of 1: 0.625 is written as 62.50.
    add_real("Gewinnwahrscheinlichkeit %", 100.0 * risk.probability_of_profit, 2);
    add_real("Erwartetes Ergebnis", risk.expected_result / per_unit, 2);
}

// The price ladder as the panel shows it: prices, and results in thousands.
void ladder_table(std::vector<std::string>& out, int set) {
    // Takes the panel's finished texts instead of calculating again, so the export agrees with the
    // ladder on the screen, its rounding included.
    const PanelTexts& p = set_result(set).panel;
    Table t(out, {"Preisleiter Versuch Nr.", "Zeile", "Kurs", "Ergebnis (Tsd.)"});
    // Sorts a panel text by its characters: blanks only give an empty field, digits with sign and
    // point such as -12.5 go out bare, and the rest is quoted.
    const auto cell = [](Row& row, const std::string& text) {
        const std::string v = without_blanks(text);
        if (v.empty()) row.empty();
        else if (v.find_first_not_of("-.0123456789") == std::string::npos) row.bare(v);
        else row.text(v);  // a value too wide for its field, shown as stars
    };
    int line = 0;
    const auto add = [&](const std::string& price, const std::string& result) {
        Row row;
        row.number(set).number(++line);
        cell(row, price);
        cell(row, result);
        t.add(row);
    };
    // The rows run from the top of the ladder down: the upper steps, the two zone limits without a
    // result, then the lower steps. The line number counts on through all four parts.
    for (int i = 0; i < ladder_steps; ++i) add(p.upper_price[size_t(i)], p.upper_result[size_t(i)]);
    add(p.zone_high, "");
    add(p.zone_low, "");
    for (int i = 0; i < ladder_steps; ++i) add(p.lower_price[size_t(i)], p.lower_result[size_t(i)]);
}

// The result at expiry at the strikes up to the curve's end, and at its end.
void curve_table(std::vector<std::string>& out, int set) {
    const SetResult& r = set_result(set);
    // The result today at the same prices, from the curve today of the risk
    // figures where a grid point stands at the price (the strikes of a share
    // grid, every strike step of an index grid; an index grid's top off its
    // steps has none).
    static RiskFigures risk;  // large: kept off the stack
    compute_risk_figures(set, risk);
    Table t(out, {"Kurve Versuch Nr.", "Kurs Basiswert", "Ergebnis bei Verfall", "Ergebnis heute"});
    // Marks how far the risk curve has been read. It only moves forward, so both the listed prices
    // and the risk curve's points must come in rising order.
    int next_point = 0;
    const auto point = [&](int price) {
        Row row;
        row.number(set).bare(lead_price_text(price));
        // The curve at expiry is indexed by the price itself in strike units and holds tens of
        // money units, hence the factor of 10.
        money(row, int64_t(r.curve[size_t(price)]) * 10);
        while (next_point < risk.point_count && risk.curve[size_t(next_point)].price < price) ++next_point;
        // Only an exact match counts. With risk points at 100 and 150, a listed price of 120 stops
        // at the point 150 and leaves the field empty; the listed price 150 then finds that same
        // point.
        if (next_point < risk.point_count && risk.curve[size_t(next_point)].price == price)
            money(row, risk.curve[size_t(next_point)].today);
        else
            row.empty();
        t.add(row);
    };
    for_each_listed_curve_point(r, point);
}

}  // namespace

// Head and prices come once, then five tables for each set. The tables read the stored set
// results, so the sets must have been evaluated before this is called; only the risk figures are
// worked out here.
std::vector<std::string> csv_export_lines() {
    std::vector<std::string> out;
    head_table(out);
    price_table(out);
    for (int set = 0; set < set_count; ++set) {
        // Set 0 is written even without entries; a trial without entries is left out with all its
        // tables.
        if (set > 0 && !set_result(set).has_entries) continue;
        position_table(out, set);
        order_table(out, set);
        figure_table(out, set);
        ladder_table(out, set);
        curve_table(out, set);
    }
    // The first line exists in any case, because head_table writes its header unconditionally.
    out.front().insert(0, byte_order_mark);
    return out;
}

std::string csv_export_file_name() {
    const FundRecord& f = fund();
    // Takes at most the eight characters of the stem, from whose end the loop below strips the
    // padding: "DAX_____" becomes "DAX". A name that is empty or all underscores falls back to
    // "Fonds".
    std::string stem = f.file_name.substr(0, std::min<size_t>(f.file_name.size(), 8));
    while (!stem.empty() && stem.back() == '_') stem.pop_back();
    if (stem.empty()) stem = "Fonds";
    std::string date = today_text();
    // Without the date's points, the only point this function adds is the one before the
    // extension.
    std::replace(date.begin(), date.end(), '.', '-');
    return stem + "_" + date + ".csv";
}
