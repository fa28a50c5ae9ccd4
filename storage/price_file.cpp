// Reading, checking and setting the day's prices from a price file.
#include "storage/price_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/option_prices.h"

namespace {

// A price field's widest decimal part that can still lie on a grid: the
// sixteenths need four places.
constexpr int max_decimals = 6;
// Whole parts beyond this many digits are out of every range.
constexpr int max_whole_digits = 9;
// The price field of a reference value shows at most 99999.9.
constexpr int64_t max_slot_tenths = 999999;
// The index level's floor, in tenths.
constexpr int64_t min_index_tenths = 100;

// Carriage return is left out on purpose of this set: trimmed takes it off at the end of a text
// only.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's characters and lives no longer than they do. Dropping
// '\r' at the end lets lines ending in "\r\n" be split at '\n' alone.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (is_blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Ignores case for A to Z only. Other bytes must match exactly, so a name with an umlaut has to be
// written with the umlaut in the same case and encoding as in the fund.
bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The fields of one line: separated by `separator`, each trimmed, a quoted
// field taken without its quotes ("" inside stands for one quote). Empty
// fields at the end of the line are dropped, as spreadsheets pad short rows.
std::vector<std::string> split_fields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    size_t p = 0;
    // One field per round; p stands at the start of a field here and at its separator, or the end
    // of the line, when the field is stored.
    for (;;) {
        while (p < line.size() && is_blank(line[p])) ++p;
        std::string field;
        // Inside quotes the separator is ordinary text, and blanks are kept. A quote that is never
        // closed runs to the end of the line, since the caller has already cut the text into
        // lines.
        if (p < line.size() && line[p] == '"') {
            ++p;
            while (p < line.size()) {
                if (line[p] == '"') {
                    if (p + 1 < line.size() && line[p + 1] == '"') {
                        field += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += line[p++];
            }
            // Anything between the closing quote and the next separator is skipped: "Call" x;5
            // gives the fields Call and 5.
            const size_t end = line.find(separator, p);
            p = end == std::string_view::npos ? line.size() : end;
        } else {
            const size_t end = line.find(separator, p);
            const size_t stop = end == std::string_view::npos ? line.size() : end;
            field = std::string(trimmed(line.substr(p, stop - p)));
            p = stop;
        }
        fields.push_back(std::move(field));
        if (p >= line.size()) break;
        // After a separator at the very end the loop runs once more and stores an empty field,
        // which the trimming below drops again.
        ++p;  // past the separator
    }
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    return fields;
}

// A plain decimal number, read exactly: value = digits / 10^decimals.
struct Decimal {
    bool negative = false;
    bool huge = false;       // more whole digits than any price field holds
    bool too_fine = false;   // more decimal places than any grid has
    // Holds the magnitude without the sign. With at most 9 whole and 6 decimal digits it stays
    // below 10^15, which leaves room for the multiplications by 10 and 16 further down. It stays 0
    // when huge or too_fine is set.
    int64_t digits = 0;
    int decimals = 0;
};

// False for anything but an optional sign, digits and an optional decimal
// mark with digits on one side at least (no exponent, no thousands marks).
// Trailing zeros of the decimal part are dropped.
bool read_decimal(std::string_view text, bool comma_decimal, Decimal& out) {
    text = trimmed(text);
    Decimal d;
    size_t p = 0;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) d.negative = text[p++] == '-';
    std::string whole, fraction;
    bool seen_mark = false;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (c >= '0' && c <= '9') (seen_mark ? fraction : whole) += c;
        else if ((c == '.' || (comma_decimal && c == ',')) && !seen_mark) seen_mark = true;
        else return false;
    }
    if (whole.empty() && fraction.empty()) return false;
    // For a whole part of zeros only, the search returns npos; min turns that into the full
    // length, so "000" becomes empty and counts as 0. Dropping leading zeros first keeps them from
    // counting towards max_whole_digits.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    d.huge = whole.size() > size_t(max_whole_digits);
    d.too_fine = fraction.size() > size_t(max_decimals);
    // Still a number, so the answer is true: callers can then name the range or the grid as the
    // fault instead of "no number".
    if (d.huge || d.too_fine) {
        out = d;
        return true;
    }
    // "12,50" has lost its last zero by now: whole "12" and fraction "5" give digits 125 with
    // decimals 1.
    for (char c : whole) d.digits = d.digits * 10 + (c - '0');
    for (char c : fraction) d.digits = d.digits * 10 + (c - '0');
    d.decimals = int(fraction.size());
    // "-0" is plain zero, so it is not refused for its sign.
    if (d.digits == 0) d.negative = false;
    out = d;
    return true;
}

// Gives 1 for n of 0 or less; 10^18 is the largest power that fits.
int64_t power_of_ten(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The number in units of 1/scale (scale 10 or 1), when it lies on that grid.
bool in_units(const Decimal& d, int64_t scale, int64_t& units) {
    // The sign is not looked at here, so callers refuse negative numbers themselves. units is
    // written only on success.
    if (d.huge || d.too_fine) return false;
    const int64_t denominator = power_of_ten(d.decimals);
    // With scale 10, 12.5 gives 125 * 10 / 10 = 125 tenths, while 12.25 leaves 12250 % 100 = 50
    // and is off the grid. Integer arithmetic keeps the test exact.
    if ((d.digits * scale) % denominator != 0) return false;
    units = d.digits * scale / denominator;
    return true;
}

// Settled once by the first line that is neither blank nor a comment, then used for the rest of
// the text.
struct LineContext {
    char separator = ';';
    bool comma_decimal = true;
};

// target is written only when the word is known. The five fixed words are tried first, so they win
// over a reference value that the fund happens to call by one of them.
bool known_kind(std::string_view word, PriceTarget& target) {
    constexpr std::array<std::pair<std::string_view, PriceTarget>, 5> kinds{{
        {"Basiswert", PriceTarget::lead}, {"Ref1", PriceTarget::ref1}, {"Ref2", PriceTarget::ref2},
        {"Call", PriceTarget::call}, {"Put", PriceTarget::put},
    }};
    for (const auto& [name, t] : kinds)
        if (same_word(word, name)) {
            target = t;
            return true;
        }
    // A reference value may also go by the name the fund gave it.
    const FundRecord& f = fund();
    for (const auto& [slot, t] : {std::pair{ref1_slot, PriceTarget::ref1}, std::pair{ref2_slot, PriceTarget::ref2}}) {
        const std::string_view name = trimmed(f.security_name[size_t(slot)]);
        // Without the empty test, a line with an empty first field would match a reference value
        // that has no name. If both carry the same name, Ref1 is taken.
        if (!name.empty() && same_word(word, name)) {
            target = t;
            return true;
        }
    }
    return false;
}

// Compares with the fund's own month texts, ignoring case, and returns 1 to 12; 0 means no match.
int month_of(std::string_view word) {
    const FundRecord& f = fund();
    for (int m = 1; m <= 12; ++m)
        if (same_word(word, trimmed(f.month_text[size_t(m)]))) return m;
    return 0;
}

// The strike position whose strike the field names exactly, or 0.
int strike_position_of(const Decimal& d) {
    // Compared in whole tenths because option_strike returns a floating-point value: 2.5 matches a
    // strike that rounds to 25 tenths. A field such as 2.25 is off that grid and finds nothing.
    int64_t tenths = 0;
    if (d.negative || !in_units(d, 10, tenths)) return 0;
    const FundRecord& f = fund();
    for (int p = 1; p <= std::min<int>(f.strike_count, max_strikes); ++p)
        if (std::llround(option_strike(p) * 10.0) == tenths) return p;
    return 0;
}

// The lead value's price in tenths: an index from 10 up to the grid's top,
// a share from 0.1 up to it.
bool lead_in_range(int64_t tenths) {
    // The cap is rounded to tenths so that a price exactly at the top is accepted despite
    // floating-point error.
    const int64_t cap = std::llround(lead_price_cap() * 10.0);
    const int64_t floor = fund().lead_is_share == 0 ? min_index_tenths : 1;
    return tenths >= floor && tenths <= cap;
}

// An option price as whole part and fraction code, on the market's grid.
PriceFault option_price(const Decimal& d, int16_t& whole, int16_t& fraction) {
    // Sign and size are tested before the grid, so a price that fails on both counts is reported
    // as out of range.
    if (d.negative || d.huge) return PriceFault::out_of_range;
    if (d.too_fine) return PriceFault::off_grid;
    const int64_t denominator = power_of_ten(d.decimals);
    const int64_t w = d.digits / denominator;
    const int64_t rest = d.digits % denominator;
    // Tested before the narrowing to int16_t below.
    if (w > max_option_whole) return PriceFault::out_of_range;
    const int mode = market().fraction_mode;
    // Ticks of k / 16 or k / 4; tenths otherwise.
    const int64_t ticks_per_unit = mode == fraction_mode_sixteenths ? 16 : mode == fraction_mode_quarters ? 4 : 10;
    // In sixteenths 12.25 has rest 25 over 100: 25 * 16 = 400 divides evenly and gives fraction
    // code 4. 12.3 gives 3 * 16 = 48, not a multiple of 10, and is off the grid; in a market of
    // tenths it gives code 3.
    if ((rest * ticks_per_unit) % denominator != 0) return PriceFault::off_grid;
    whole = int16_t(w);
    fraction = int16_t(rest * ticks_per_unit / denominator);
    return PriceFault::empty;  // no fault
}

// One line's fields into a price, or its fault.
bool read_price_line(const std::vector<std::string>& fields, const LineContext& c, PriceLine& out, PriceFault& fault) {
    // The comma expression stores the fault and returns false in one step; the same form is used
    // for the other refusals here. The caller must pass at least one field.
    if (!known_kind(fields[0], out.target)) return fault = PriceFault::unknown_kind, false;
    const bool option = out.target == PriceTarget::call || out.target == PriceTarget::put;
    // The count must match exactly: kind and price, or kind, month, strike and price. Empty fields
    // at the end are gone already, so a padded "Ref1;5;;" still passes.
    if (fields.size() != (option ? 4u : 2u)) return fault = PriceFault::field_count, false;
    Decimal price;
    if (!option) {
        if (!read_decimal(fields[1], c.comma_decimal, price)) return fault = PriceFault::no_number, false;
        // Has to precede the grid test, because in_units also fails for a huge number and would
        // make it look off the grid.
        if (price.negative || price.huge)
            return fault = PriceFault::out_of_range, false;
        int64_t tenths = 0;
        if (!in_units(price, 10, tenths)) return fault = PriceFault::off_grid, false;
        // The lead value's bounds depend on the fund; a reference value needs at least 0.1 and at
        // most what its price field shows.
        const bool ok = out.target == PriceTarget::lead ? lead_in_range(tenths) : tenths >= 1 && tenths <= max_slot_tenths;
        if (!ok) return fault = PriceFault::out_of_range, false;
        out.tenths = tenths;
        return true;
    }
    out.month = month_of(fields[1]);
    if (out.month == 0) return fault = PriceFault::unknown_month, false;
    Decimal strike;
    // The strike position is assigned inside the condition, and only once the field has been read
    // as a number. Text that is no number and a strike missing from the list give the same fault.
    if (!read_decimal(fields[2], c.comma_decimal, strike) || (out.strike = strike_position_of(strike)) == 0)
        return fault = PriceFault::unknown_strike, false;
    const FundRecord& f = fund();
    const auto& held = out.target == PriceTarget::put ? f.fund_puts_held : f.fund_calls_held;
    // Month and strike are known to be valid by now, which the indexing relies on.
    if (held[size_t(out.strike)][size_t(out.month)] == 0) return fault = PriceFault::not_held, false;
    if (!read_decimal(fields[3], c.comma_decimal, price)) return fault = PriceFault::no_number, false;
    // PriceFault::empty serves as "no fault" within a line; as a real fault it is used just for a
    // text without any price.
    fault = option_price(price, out.whole, out.fraction);
    return fault == PriceFault::empty;
}

// The price itself is not compared, so naming the same target twice is a repeat even with equal
// prices. "Ref1" and the fund's name for it also count as the same target.
bool same_target(const PriceLine& a, const PriceLine& b) {
    if (a.target != b.target) return false;
    const bool option = a.target == PriceTarget::call || a.target == PriceTarget::put;
    return !option || (a.month == b.month && a.strike == b.strike);
}

// Control characters other than tab, carriage return and line feed mark a
// file that is no text.
bool is_text(std::string_view bytes) {
    for (const char c : bytes) {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 umlauts, would
        // otherwise be negative and pass for control characters. Zero bytes are refused, and with
        // them plain text saved as UTF-16.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F) return false;
    }
    return true;
}

PriceFileCheck refused(PriceFault fault) {
    PriceFileCheck check;
    check.faults.push_back({0, fault});
    return check;
}

}  // namespace

// Walks the text line by line and goes on after a bad line, so that one refusal can name several.
// The fund is read but not changed; prices may be applied only when faults is empty.
PriceFileCheck check_price_text(std::string_view bytes) {
    if (static_cast<int64_t>(bytes.size()) > max_price_file_bytes) return refused(PriceFault::too_large);
    // The UTF-8 byte order mark would otherwise stick to the first word and make its kind unknown.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (!is_text(bytes)) return refused(PriceFault::not_text);

    PriceFileCheck check;
    LineContext context;
    bool first_line = true;
    int number = 0;
    for (size_t p = 0; p <= bytes.size();) {
        // find gives npos on a last line without a line feed; min turns that into the end of the
        // text.
        const size_t end = std::min(bytes.find('\n', p), bytes.size());
        const std::string_view line = trimmed(bytes.substr(p, end - p));
        // Blank lines and comments are counted too, so the number agrees with what a text editor
        // shows.
        ++number;
        p = end + 1;
        if (line.empty() || line.front() == '#') {
            if (end == bytes.size()) break;
            continue;
        }
        // "Basiswert;1612,3" picks ';' and allows the decimal comma. With ',' as separator a
        // number has to use the point, or it would fall apart into two fields.
        if (first_line) {
            context.separator = line.find(';') != std::string_view::npos ? ';' : ',';
            context.comma_decimal = context.separator == ';';
        }
        const std::vector<std::string> fields = split_fields(line, context.separator);
        PriceLine price;
        price.line = number;
        PriceFault fault = PriceFault::empty;
        // The test for a number keeps a misspelt kind from passing as a header:
        // "Bassiswert;1612,3" on the first line is reported, while "Art;Kurs" is skipped. A header
        // has already settled the separator by this point.
        const bool header_like = first_line && !known_kind(fields.empty() ? "" : fields[0], price.target) &&
                                 std::none_of(fields.begin(), fields.end(), [&](const std::string& field) {
                                     Decimal d;
                                     return read_decimal(field, context.comma_decimal, d);
                                 });
        // Cleared before the skip, so at most one header is passed over.
        first_line = false;
        if (header_like) continue;
        // A line of nothing but separators leaves no fields, and read_price_line may not be called
        // without a first one.
        if (fields.empty()) fault = PriceFault::unknown_kind;
        else if (read_price_line(fields, context, price, fault)) {
            // Checked against the good lines so far. The first of two equal targets stays in
            // prices, but the fault on the second still bars the whole file.
            const bool repeated = std::any_of(check.prices.begin(), check.prices.end(),
                                              [&](const PriceLine& seen) { return same_target(seen, price); });
            if (!repeated) {
                check.prices.push_back(price);
            } else {
                fault = PriceFault::duplicate;
            }
        }
        if (fault != PriceFault::empty) check.faults.push_back({number, fault});
        if (end == bytes.size()) break;
    }
    // A text with only comments or a header has no faulty line, yet must not count as good. Where
    // other faults exist, they already say enough.
    if (check.faults.empty() && check.prices.empty()) check.faults.push_back({0, PriceFault::empty});
    return check;
}

PriceFileCheck check_price_file(const std::string& path) {
    if (platform::file_size(path) > max_price_file_bytes) return refused(PriceFault::too_large);
    std::string bytes;
    // The size limit goes along to the read as well, besides the test of the file size before it.
    if (!platform::read_bytes(path, bytes, max_price_file_bytes)) return refused(PriceFault::unreadable);
    return check_price_text(bytes);
}

// Some texts are full sentences about the file, the others short reasons that follow "Zeile n: ".
// The switch covers the whole enum; the empty text after it is left for a value outside it.
std::string price_fault_text(PriceFault fault) {
    switch (fault) {
    case PriceFault::unreadable: return "Die Datei kann nicht gelesen werden.";
    case PriceFault::too_large: return "Die Datei ist größer als 1 MB.";
    case PriceFault::empty: return "Die Datei enthält keinen Kurs.";
    case PriceFault::not_text: return "Die Datei ist keine Textdatei.";
    case PriceFault::field_count: return "falsche Anzahl Felder";
    case PriceFault::unknown_kind: return "unbekannte Art (Basiswert, Ref1, Ref2, Call, Put)";
    case PriceFault::unknown_month: return "unbekannter Monat";
    case PriceFault::unknown_strike: return "Basis nicht in der Basisliste";
    case PriceFault::not_held: return "Option nicht im Bestand";
    case PriceFault::no_number: return "Kurs ist keine Zahl";
    case PriceFault::out_of_range: return "Kurs außerhalb des Bereichs";
    case PriceFault::off_grid: return "Kurs nicht im Kursraster";
    case PriceFault::duplicate: return "Kurs doppelt angegeben";
    }
    return "";
}

std::string price_refusal_text(const PriceFileCheck& check) {
    std::string text = "Kurse aus Datei nicht übernommen, nichts geändert:";
    // With 11 faults, 8 are listed and the last row reads "und 3 weitere Zeilen". As listed never
    // exceeds the size, the unsigned subtraction below cannot wrap.
    const size_t listed = std::min(check.faults.size(), listed_price_faults);
    for (size_t i = 0; i < listed; ++i) {
        const PriceFaultAt& f = check.faults[i];
        text += "|";
        if (f.line > 0) text += "Zeile " + std::to_string(f.line) + ": ";
        text += price_fault_text(f.fault);
    }
    if (const size_t more = check.faults.size() - listed; more > 0)
        text += "|und " + std::to_string(more) + (more == 1 ? " weitere Zeile" : " weitere Zeilen");
    return text;
}

// Takes the prices of a check without faults and does not test them again: month and strike are
// used as indexes as they stand, so the fund must not have changed since the check.
int apply_price_lines(const std::vector<PriceLine>& prices) {
    FundRecord& f = fund();
    bool option_set = false;
    for (const PriceLine& p : prices) {
        switch (p.target) {
        case PriceTarget::lead:
            if (f.lead_is_share == 0) {
                // For an index, slot 0 takes the level and slot 1 the tenth of it without
                // decimals: 1612.3 sets slot 1 to 161. For a share the price goes to slot 1
                // instead.
                f.slot_price[0] = double(p.tenths) / 10.0;
                f.slot_price[1] = std::floor(f.slot_price[0] / 10);  // as a new index level on the screen
                hold_day_prices(0);
            } else {
                f.slot_price[1] = double(p.tenths) / 10.0;
                hold_day_prices(1);
            }
            break;
        case PriceTarget::ref1: f.slot_price[ref1_slot] = double(p.tenths) / 10.0; break;
        case PriceTarget::ref2: f.slot_price[ref2_slot] = double(p.tenths) / 10.0; break;
        case PriceTarget::call:
        case PriceTarget::put: {
            const bool put = p.target == PriceTarget::put;
            // The price tables are indexed by strike first, then month. Setting the theoretical
            // flag to 0 turns a computed price into an entered one, which the parity test below
            // depends on.
            const size_t s = size_t(p.strike), m = size_t(p.month);
            (put ? f.put_price_whole : f.call_price_whole)[s][m] = p.whole;
            (put ? f.put_price_fraction : f.call_price_fraction)[s][m] = p.fraction;
            (put ? f.put_price_theoretical : f.call_price_theoretical)[s][m] = 0;
            option_set = true;
            break;
        }
        }
    }
    // Called once after all lines, so their order in the file does not matter, and ahead of the
    // parity marks, which read lead_option_price.
    confirm_day_prices();
    // A file without option prices leaves the setting for automatic prices as it was.
    if (option_set) day_prices().automatic_prices = 0;

    // The parity marks of every held option against the new lead price: an
    // entered price at parity is marked, a computed one only below it.
    for (int put = 0; put < 2; ++put) {
        const auto& held = put ? f.fund_puts_held : f.fund_calls_held;
        for (int s = 1; s <= std::min<int>(f.strike_count, max_strikes); ++s)
            for (int m = 1; m <= 12; ++m) {
                // Classes that are not held keep whatever mark they had.
                if (held[size_t(s)][size_t(m)] == 0) continue;
                const double price = option_price_value(put ? f.put_price_whole[s][m] : f.call_price_whole[s][m],
                                                        put ? f.put_price_fraction[s][m] : f.call_price_fraction[s][m]);
                const bool theoretical = (put ? f.put_price_theoretical : f.call_price_theoretical)[s][m] != 0;
                const bool below = theoretical ? below_parity(put, option_strike(s), price, f.lead_option_price)
                                               : at_or_below_parity(put, option_strike(s), price, f.lead_option_price);
                (put ? f.put_below_parity : f.call_below_parity)[s][m] = below ? 1 : 0;
            }
    }
    // One price per line, since the check refuses repeated targets.
    return int(prices.size());
}

// ---------------------------------------------------------------------------
// Texts the export writes

std::string exact_decimal_text(int64_t digits, int decimals) {
    const bool negative = digits < 0;
    // Subtracting in unsigned arithmetic gives the right magnitude even for the smallest int64_t,
    // whose negation would overflow.
    const uint64_t magnitude = negative ? 0 - uint64_t(digits) : uint64_t(digits);
    if (decimals <= 0) return (negative ? "-" : "") + std::to_string(magnitude);
    const uint64_t unit = uint64_t(power_of_ten(decimals));
    // For 30625 with 4 decimals the remainder is 625; filling up to "0625" keeps its place value
    // and gives "3.0625". Without the zeros it would read "3.625".
    std::string fraction = std::to_string(magnitude % unit);
    fraction.insert(0, size_t(decimals) - fraction.size(), '0');
    while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
    return (negative ? "-" : "") + std::to_string(magnitude / unit) + "." + fraction;
}

std::string price_file_tenths_text(int64_t tenths) { return exact_decimal_text(tenths, 1); }

// The way back from option_price: a sixteenth is 625 ten-thousandths and a quarter 25 hundredths,
// so no rounding occurs. In sixteenths, 12 with code 4 gives 120000 + 2500 = 122500, written
// "12.25".
std::string price_file_option_text(int whole, int fraction) {
    const int mode = market().fraction_mode;
    if (mode == fraction_mode_sixteenths) return exact_decimal_text(int64_t(whole) * 10000 + fraction * 625, 4);
    if (mode == fraction_mode_quarters) return exact_decimal_text(int64_t(whole) * 100 + fraction * 25, 2);
    return exact_decimal_text(int64_t(whole) * 10 + fraction, 1);
}

// Goes through the same rounding to tenths as strike_position_of, so the text written here finds
// its strike again when read. A whole strike is written without ".0".
std::string price_file_strike_text(int position) {
    const int64_t tenths = std::llround(option_strike(position) * 10.0);
    return tenths % 10 == 0 ? std::to_string(tenths / 10) : exact_decimal_text(tenths, 1);
}
