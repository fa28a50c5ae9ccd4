// The fund file: value texts and code page, the line order shared by the
// writer and the reader, the checks a loaded file must pass, saving with its
// dialogs and alerts, and loading.

#include "storage/fund_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "fund/preferences_screen.h"
#include "platform/platform.h"
#include "pricing/what_if_scenario.h"
#include "ui/screen.h"
#include "ui/text_tables.h"

using namespace platform;

namespace {

// Alert symbols and the one-button set of the file alerts.
constexpr std::string_view ok_button = "    OK    ";

// Message texts of the fund file, by entry number.
constexpr int msg_no_disk_space = 11;     // "Kein Platz mehr auf Laufwerk !"
constexpr int msg_backup_question = 12;   // "Nochmals speichern (Sicherheitskopie) ?"
constexpr int msg_wrong_program = 13;     // "Diese Datei paßt nicht zu diesem Programm !"
constexpr int msg_bad_file = 14;          // "Falsche Datei oder Lesefehler !"

// Line 1 of every fund file.
constexpr double check_value = 12345.6789;
// Below this many free bytes on the target drive nothing is written.
constexpr int64_t min_free_bytes = 6000;
// A fund file has at most 137 + 200 + 3 x 13 + 3 x 13 lines of at most 256
// characters, some 110 KB; anything far larger is not a fund file.
constexpr int64_t max_file_bytes = 1 << 20;
// A text value is cut after this many characters when read.
constexpr size_t max_text_chars = 256;
// The reading rule's integers are 16-bit; a byte field takes the low 8 bits.
constexpr double int16_low = -32768.0, int16_high = 32767.0;

// The slots whose warrant fields and prices travel in the file: slot 1 too,
// though it never holds a warrant.
constexpr std::array<int, 6> file_warrant_slots{1, 2, 3, 4, 6, 8};
constexpr int reserved_reals = 4;   // lines 97 to 100
constexpr int reserved_longs = 5;   // lines 130 to 134

// The load dialog's filters: all files first (the dialog's own pattern),
// then the save-number ranges of the program's filter list. Exactly three
// characters after the point, so that a temporary copy a stopped save left
// behind (DAX_____.001.XXXXXX) is not offered as a fund.
constexpr std::string_view load_filters =
    "Alle Dateien (*);;"
    "Dateinummern 0-299 (*.0?? *.1?? *.2?\?);;"
    "Dateinummern 300-599 (*.3?? *.4?? *.5?\?);;"
    "Dateinummern 600-899 (*.6?? *.7?? *.8?\?);;"
    "Dateinummern 900-999 (*.9?\?)";

// A file name is an 8-character stem, a point and a 3-digit save number.
constexpr size_t stem_length = 8;
constexpr size_t file_name_length = 12;

FundFileState g_state;

// ---------------------------------------------------------------------------
// Windows-1252

// Characters of bytes 0x80..0x9F; 0 where the code page leaves the byte
// unassigned (such a byte stands for the control character of its own value).
constexpr std::array<char32_t, 32> cp1252_high{
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char32_t cp1252_char(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char32_t c = cp1252_high[byte - 0x80];
    return c != 0 ? c : byte;
}

// The byte for a character, or '?' when the code page has none.
char cp1252_byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < cp1252_high.size(); ++i) {
        const char32_t mapped = cp1252_high[i] != 0 ? cp1252_high[i] : static_cast<char32_t>(0x80 + i);
        if (mapped == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of UTF-8 text at pos, moving pos past it; a malformed
// sequence gives U+FFFD and moves one byte on.
char32_t next_utf8(std::string_view text, size_t& pos) {
    constexpr std::array<char32_t, 4> smallest{0, 0x80, 0x800, 0x10000};  // below these a sequence is overlong
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    size_t extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    }
    if (extra == 0 || pos + extra >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (size_t k = 1; k <= extra; ++k) {
        if ((byte(pos + k) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(pos + k) & 0x3F);
    }
    pos += extra + 1;
    return c < smallest[extra] ? 0xFFFD : c;
}

// ---------------------------------------------------------------------------
// Reading values: the file is a stream of values, one per line, where an
// unquoted comma also ends a value and starts the next one.

// The lines come either from a list (a file read line by line) or straight
// from the file's bytes, split as a file is read: at each line feed, with a
// carriage return before it dropped; a last line without a line feed counts.
// Values are read in place: every view points into the list or the bytes.
struct FileReader {
    const std::vector<std::string>* lines = nullptr;  // the list, or null when reading bytes
    std::string_view bytes;    // the bytes not yet read
    size_t next_line = 0;      // next line of the list
    std::string_view rest;     // what followed a comma, the next value
    bool has_rest = false;
    bool failed = false;       // a read error or a failed check: every later read fails
};

bool next_line(FileReader& r, std::string_view& line) {
    if (r.lines != nullptr) {
        if (r.next_line >= r.lines->size()) return false;
        line = (*r.lines)[r.next_line++];
        return true;
    }
    if (r.bytes.empty()) return false;
    const size_t feed = r.bytes.find('\n');
    line = r.bytes.substr(0, feed);
    r.bytes.remove_prefix(feed == std::string_view::npos ? r.bytes.size() : feed + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

// The raw text of the next value, following the reading rules.
bool next_value(FileReader& r, std::string_view& value) {
    if (r.failed) return false;
    std::string_view line;
    if (r.has_rest) {
        line = r.rest;
        r.has_rest = false;
    } else if (!next_line(r, line)) {
        r.failed = true;  // out of lines
        return false;
    }
    size_t comma = std::string_view::npos;
    if (!line.empty() && line[0] == '"') {
        const size_t close = line.find('"', 1);
        value = line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        if (close != std::string_view::npos) comma = line.find(',', close + 1);
    } else {
        comma = line.find(',');
        value = line.substr(0, comma);
    }
    if (comma != std::string_view::npos) {
        r.rest = line.substr(comma + 1);
        r.has_rest = true;
    }
    if (value.size() > max_text_chars) value = value.substr(0, max_text_chars);
    return true;
}

void fail_unless(FileReader& r, bool condition) {
    if (!condition) r.failed = true;
}
bool reading_ok(const FileReader& r) { return !r.failed; }

void transfer(FileReader& r, std::string& field) {
    std::string_view raw;
    if (!next_value(r, raw)) return;
    // No text the program writes holds a control character.
    const bool printable = std::none_of(raw.begin(), raw.end(),
                                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    fail_unless(r, printable);
    if (printable) field = cp1252_to_utf8(raw);
}

void transfer(FileReader& r, double& field) {
    std::string_view raw;
    double value = 0.0;
    if (!next_value(r, raw)) return;
    fail_unless(r, read_file_number(raw, value));
    if (reading_ok(r)) field = value;
}

// Integer fields: the number with its fraction dropped, within the field's
// range; a byte field takes the low 8 bits of a 16-bit integer.
template <typename T>
    requires std::is_integral_v<T>
void transfer(FileReader& r, T& field) {
    std::string_view raw;
    double value = 0.0;
    if (!next_value(r, raw)) return;
    fail_unless(r, read_file_number(raw, value));
    if (!reading_ok(r)) return;
    const double whole = std::trunc(value);
    if constexpr (std::is_same_v<T, uint8_t>) {
        fail_unless(r, whole >= int16_low && whole <= int16_high);
        if (reading_ok(r)) field = static_cast<uint8_t>(static_cast<int>(whole) & 0xFF);
    } else {
        fail_unless(r, whole >= static_cast<double>(std::numeric_limits<T>::min()) &&
                           whole <= static_cast<double>(std::numeric_limits<T>::max()));
        if (reading_ok(r)) field = static_cast<T>(whole);
    }
}

// Code fields (market, exercise style, margin formula) are byte fields.
template <typename E>
    requires std::is_enum_v<E>
void transfer(FileReader& r, E& field) {
    uint8_t code = static_cast<uint8_t>(field);
    transfer(r, code);
    if (reading_ok(r)) field = static_cast<E>(code);
}

// ---------------------------------------------------------------------------
// Writing values

struct FileWriter {
    std::vector<std::string> lines;
};

void fail_unless(FileWriter&, bool) {}
bool reading_ok(const FileWriter&) { return true; }

void transfer(FileWriter& w, const std::string& field) {
    std::string text = utf8_to_cp1252(field);
    // A line break would split the value. A comma or a leading quote would
    // read back as something else unless the text is quoted, and a quoted
    // text ends at its next quote, so only a quoted text loses its quotes; a
    // quote inside an unquoted text reads back as it is. So every text that a
    // load gave writes out unchanged. The program's own texts hold none of these.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    if (text.find(',') != std::string::npos || (!text.empty() && text[0] == '"')) {
        std::replace(text.begin(), text.end(), '"', ' ');
        text = '"' + text + '"';
    }
    w.lines.push_back(std::move(text));
}

void transfer(FileWriter& w, const double& field) { w.lines.push_back(file_real_text(field)); }

template <typename T>
    requires std::is_integral_v<T>
void transfer(FileWriter& w, const T& field) {
    w.lines.push_back(std::to_string(field));  // a byte field as its unsigned value
}

template <typename E>
    requires std::is_enum_v<E>
void transfer(FileWriter& w, const E& field) {
    w.lines.push_back(std::to_string(static_cast<unsigned>(field)));
}

// ---------------------------------------------------------------------------
// The file's lines 2 onwards, one call per line, shared by writer and reader.
// save_date and save_time are lines 6 and 7. The structure checks stop the
// reader before a count from the file is used as a bound.

template <typename Io>
void reserved_values(Io& io, int count, bool real) {
    for (int k = 0; k < count; ++k) {
        double scratch_real = 0.0;
        int32_t scratch_long = 0;
        if (real) transfer(io, scratch_real);
        else transfer(io, scratch_long);
    }
}

template <typename Io, typename T>
void transfer_slots(Io& io, SlotTable<T>& table) {
    for (int slot : file_warrant_slots) transfer(io, table[slot]);
}

template <typename Io>
void transfer_classes(Io& io, int16_t& count, std::array<std::string, class_slots>& text,
                      std::array<int16_t, class_slots>& whole, std::array<uint8_t, class_slots>& fraction) {
    transfer(io, count);
    fail_unless(io, count >= 0 && count <= max_classes);
    if (!reading_ok(io)) return;
    const int classes = std::clamp<int>(count, 0, max_classes);  // checked above when reading
    for (int i = 1; i <= classes; ++i) {
        transfer(io, text[i]);
        transfer(io, whole[i]);
        transfer(io, fraction[i]);
    }
}

template <typename Io>
void transfer_fund(Io& io, FundRecord& f, std::string& save_date, std::string& save_time) {
    transfer(io, f.reserved_word);                 // 2
    transfer(io, f.lead_name);                     // 3
    transfer(io, f.file_name);                     // 4
    transfer(io, f.start_date);                    // 5
    transfer(io, save_date);                       // 6
    transfer(io, save_time);                       // 7
    transfer(io, f.last_credit_interest_date);     // 8
    transfer(io, f.last_debit_interest_date);      // 9
    transfer(io, f.market_label);                  // 10
    transfer(io, f.security_name[ref1_slot]);      // 11
    transfer(io, f.security_name[ref2_slot]);      // 12
    transfer(io, f.lead_is_share);                 // 13
    transfer(io, f.market_code);                   // 14
    transfer(io, f.last_week_processed);           // 15
    transfer(io, f.surplus_yield);                 // 16
    transfer(io, f.contract_size);                 // 17
    transfer(io, f.expiry_cycle);                  // 18
    for (int slot : {1, ref1_slot, ref2_slot}) transfer(io, f.expected_dividend[slot]);  // 19-21
    transfer(io, f.margin_normal_pct);             // 22
    transfer(io, f.margin_min_otm_pct);            // 23
    transfer(io, f.fee_stock_pct);                 // 24
    transfer(io, f.fee_option_flat);               // 25
    transfer(io, f.fee_option_base);               // 26
    transfer(io, f.fee_order_base);                // 27
    for (int16_t& tier : f.fee_tier) transfer(io, tier);  // 28-33
    transfer(io, f.indirect_cover_only);           // 34
    transfer(io, f.credit_usable_as_cover);        // 35
    transfer(io, f.margin_formula);                // 36
    transfer(io, f.fee_class_base);                // 37
    transfer(io, f.cover_stocks_pct);              // 38
    transfer(io, f.cover_bonds_pct);               // 39
    transfer(io, f.working_debit_rate);            // 40
    transfer(io, f.working_credit_rate);           // 41
    transfer(io, f.yield_rate);                    // 42
    transfer(io, f.credit_rate);                   // 43
    transfer_slots(io, f.warrant_expiry_day);      // 44-49
    transfer_slots(io, f.warrant_expiry_month);    // 50-55
    transfer_slots(io, f.warrant_expiry_year);     // 56-61
    transfer_slots(io, f.warrant_kind);            // 62-67
    transfer(io, f.margin_smaller_side_pct);       // 68
    transfer(io, f.exercise_style);                // 69
    transfer(io, f.strike_grid_top);               // 70, recomputed after the load
    for (int16_t& value : f.preferences) transfer(io, value);  // 71-81
    for (double& price : f.slot_price) transfer(io, price);    // 82-90
    transfer_slots(io, f.warrant_strike);          // 91-96
    reserved_values(io, reserved_reals, true);     // 97-100
    transfer(io, f.start_amount);                  // 101
    transfer(io, f.net_deposits);                  // 102
    transfer(io, f.working_balance);               // 103
    transfer(io, f.yield_balance);                 // 104
    transfer(io, f.credit_balance);                // 105
    transfer(io, f.tax_credit);                    // 106
    transfer(io, f.zone_base);                     // 107
    for (int slot = 1; slot <= last_slot; ++slot) transfer(io, f.slot_quantity[slot]);  // 108-115
    transfer_slots(io, f.warrant_ratio);           // 116-121
    transfer(io, f.cumulated_transactions);        // 122
    transfer(io, f.income_total);                  // 123
    transfer(io, f.open_debit_interest);           // 124
    transfer(io, f.open_credit_interest);          // 125
    transfer(io, f.call_opn);                      // 126
    transfer(io, f.put_opn);                       // 127
    transfer(io, f.market_rate);                   // 128
    transfer(io, f.zone_shift_total);              // 129
    reserved_values(io, reserved_longs, false);    // 130-134

    // 135 on: the payoff at price 0 and at each strike of the grid; the
    // kind of lead value (line 13) decides how many.
    fail_unless(io, f.lead_is_share <= 1);
    if (!reading_ok(io)) return;
    const int strikes = f.lead_is_share ? share_strikes : max_strikes;
    for (int j = 0; j <= strikes; ++j) transfer(io, f.fund_payoff_by_position[j]);

    transfer_classes(io, f.call_class_count, f.call_class_text, f.call_class_price_whole,
                     f.call_class_price_fraction);
    transfer_classes(io, f.put_class_count, f.put_class_text, f.put_class_price_whole,
                     f.put_class_price_fraction);
}

// ---------------------------------------------------------------------------
// Checks of a loaded fund: every value that other screens use as an index, a
// count, a divisor or a bound lies where the program itself keeps it.

bool is_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int two_digits(std::string_view text, size_t pos) { return (text[pos] - '0') * 10 + (text[pos + 1] - '0'); }

// Empty, or DD.MM.YYYY with a day 1..31 and a month 1..12.
bool date_text_ok(std::string_view text) {
    if (text.empty()) return true;
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return false;
    if (!is_digits(text.substr(0, 2)) || !is_digits(text.substr(3, 2)) || !is_digits(text.substr(6, 4)))
        return false;
    const int day = two_digits(text, 0), month = two_digits(text, 3);
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// Empty, or HH:MM:SS of a real time of day.
bool time_text_ok(std::string_view text) {
    if (text.empty()) return true;
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    if (!is_digits(text.substr(0, 2)) || !is_digits(text.substr(3, 2)) || !is_digits(text.substr(6, 2)))
        return false;
    return two_digits(text, 0) <= 23 && two_digits(text, 3) <= 59 && two_digits(text, 6) <= 59;
}

bool file_name_ok(std::string_view name) {
    return name.size() == file_name_length && name[stem_length] == '.' &&
           is_digits(name.substr(stem_length + 1));
}

// No price of a fund comes near this; it keeps prices in tenths and
// hundredths well inside 32 bits wherever they are turned into integers.
constexpr double max_price = 1000000.0;
bool price_ok(double value) { return value >= 0.0 && value <= max_price; }

struct Range {
    int64_t value;
    int64_t low, high;
};

// A print size outside the range the preferences offer is taken as the
// report's own fallback; the file is not refused for it.
void mend_print_size(FundRecord& f) {
    int16_t& size = f.preferences[0];
    if (size < min_print_size || size > max_print_size) size = fallback_print_size;
}

bool values_ok(const FundRecord& f) {
    const auto& p = f.preferences;
    const Range ranges[] = {
        {static_cast<int>(f.market_code), 1, market_count},
        {f.lead_is_share, 0, 1},
        {f.expiry_cycle, 1, 3},
        {static_cast<int>(f.exercise_style), 0, 1},
        {static_cast<int>(f.margin_formula), 0, 1},
        {f.credit_usable_as_cover, 0, 1},
        {f.indirect_cover_only, 0, 1},
        {f.contract_size, 1, max_contract_size},
        {f.last_week_processed, 0, 52},
        {f.surplus_yield, -999, 999},
        {f.expected_dividend[1], 0, max_expected_dividend},
        {f.expected_dividend[ref1_slot], 0, max_expected_dividend},
        {f.expected_dividend[ref2_slot], 0, max_expected_dividend},
        {f.margin_normal_pct, 1, 100},
        {f.margin_min_otm_pct, 1, 100},
        {f.margin_smaller_side_pct, 0, 100},
        {f.cover_bonds_pct, 0, 100},
        {f.cover_stocks_pct, 0, 100},
        {f.fee_stock_pct, 0, 999},
        {f.fee_option_flat, 0, 32000},
        {f.fee_option_base, 0, 32000},
        {f.fee_class_base, 0, 32000},
        {f.fee_order_base, 0, 32000},
        {f.credit_rate, 0, 1000},
        {f.working_credit_rate, 0, 1000},
        {f.working_debit_rate, 0, 1000},
        {f.yield_rate, 0, 1000},
        {f.call_opn, 1, 200},
        {f.put_opn, 1, 200},
        {f.market_rate, 1, 400},
        {p[1], 0, 1},
        {p[2], 0, 1},
        {p[3], 0, 1},
        {p[4], 0, 1},
        {p[5], 0, 520},     // time target, weeks
        {p[7], 0, 520},     // warrant lifetime shortening, weeks
        {p[8], 0, 1},
    };
    for (const Range& r : ranges)
        if (r.value < r.low || r.value > r.high) return false;
    for (int16_t tier : f.fee_tier)
        if (tier < 0 || tier > 100) return false;
    for (int slot : file_warrant_slots) {
        if (f.warrant_kind[slot] > WarrantKind::european_put) return false;
        if (f.warrant_expiry_day[slot] < 0 || f.warrant_expiry_day[slot] > 31) return false;
        if (f.warrant_expiry_month[slot] < 0 || f.warrant_expiry_month[slot] > 12) return false;
        if (f.warrant_expiry_year[slot] < 0 || f.warrant_expiry_year[slot] > 9999) return false;
        if (!price_ok(f.warrant_strike[slot]) || !price_ok(f.warrant_ratio[slot])) return false;
    }
    if (!std::all_of(f.slot_price.begin(), f.slot_price.end(), price_ok)) return false;
    for (const std::string* date : {&f.start_date, &f.last_save_date, &f.last_credit_interest_date,
                                    &f.last_debit_interest_date})
        if (!date_text_ok(*date)) return false;
    return time_text_ok(f.last_save_time) && file_name_ok(f.file_name);
}

// After the market tables are built: the recorded price of each held class
// is not negative and its fraction is a tenth or a tick of the market's
// fraction table. The whole part has no bound of its own: a theoretical
// price can exceed the 9999 of the manual entry (a deep call on the high
// Swiss share grid), and the fund must load again after such a save.
bool class_prices_ok(int16_t count, const std::array<int16_t, class_slots>& whole,
                     const std::array<uint8_t, class_slots>& fraction) {
    const int largest_fraction = market().fraction_mode == fraction_mode_tenths ? 9 : market().fraction_mode;
    for (int i = 1; i <= count; ++i)
        if (whole[i] < 0 || fraction[i] > largest_fraction) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Dialog folder, refusals

void remember_file(const std::string& path) {
    g_state.loaded_file = path;
    g_state.last_folder = folder_of(path);
    std::vector<OwnFile>& own = g_state.own_files;
    std::erase_if(own, [&](const OwnFile& file) { return file.path == path; });
    own.push_back(OwnFile{path, file_stamp(path)});
}

// Whether writing to path would replace a file that is neither missing nor
// one the fund was loaded from or written to, exactly as it was then.
bool replaces_foreign_file(const std::string& path) {
    const FileStamp now = file_stamp(path);
    if (!now.exists) return false;
    for (const OwnFile& file : g_state.own_files)
        if (file.path == path) return !(file.stamp == now);
    return true;
}

// The question before replacing such a file; true when the user wants it replaced.
constexpr std::string_view overwrite_buttons = " Überschreiben | Anderer Name ";
constexpr int overwrite_yes = 1;
bool overwrite_confirmed(const std::string& path) {
    bool known = false;
    for (const OwnFile& file : g_state.own_files) known = known || file.path == path;
    const std::string name = path.substr(path.find_last_of('/') + 1);  // the whole path when it has no folder
    const std::string text = "Die Datei " + name + (known ? "|wurde seit dem Laden oder Speichern verändert !"
                                                          : "|gibt es schon !") +
                             "|Überschreiben oder einen anderen Namen wählen ?";
    return alert(platform::AlertSymbol::question, text, 2, overwrite_buttons) == overwrite_yes;
}

// A temporary copy of a fund file named stem.NNN.XXXXXX.
bool copy_of_fund_file(std::string_view name, std::string_view stem) {
    return name.size() == file_name_length && name.substr(0, stem_length) == stem && file_name_ok(name);
}

FundFileHooks g_hooks;

// The whole fund's state cleared, by the program's reset when it handed one in.
void reset_whole_fund() {
    if (g_hooks.reset_fund_state != nullptr) g_hooks.reset_fund_state();
    else reset_fund();
}

LoadStatus refuse_load(int message) {
    alert(platform::AlertSymbol::exclamation, texts().message[message], 1, ok_button);
    reset_whole_fund();
    shell().start_mode = StartMode::restart;
    set_pointer(Pointer::arrow);
    return LoadStatus::failed;
}

}  // namespace

void set_fund_file_hooks(const FundFileHooks& hooks) { g_hooks = hooks; }

// ---------------------------------------------------------------------------
// Code page and value texts

std::string cp1252_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) append_utf8(out, cp1252_char(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8_to_cp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out += cp1252_byte(next_utf8(text, pos));
    return out;
}

std::string file_real_text(double value) {
    if (value == 0.0 || !std::isfinite(value)) return "0";
    // 15 significant digits: one before the point and 14 after it.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 14);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent >= -6 && exponent < 12) {
        if (exponent >= 0) {
            const size_t whole = static_cast<size_t>(exponent) + 1;
            if (digits.size() < whole) digits.resize(whole, '0');
            out += digits.substr(0, whole);
            if (digits.size() > whole) out += "." + digits.substr(whole);
        } else {
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
        return out;
    }
    char exponent_text[16];
    std::snprintf(exponent_text, sizeof exponent_text, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += digits.substr(0, 1) + "." + (digits.size() > 1 ? digits.substr(1) : "0") + exponent_text;
    return out;
}

bool read_file_number(std::string_view text, double& value) {
    const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    size_t p = 0;
    while (p < text.size() && text[p] == ' ') ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';

    // The mantissa: digits, an optional point and digits, read in place.
    const size_t start = p;
    int mantissa_digits = 0;
    while (digit(p)) ++p, ++mantissa_digits;
    if (p < text.size() && text[p] == '.') {
        ++p;
        while (digit(p)) ++p, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return false;

    // An exponent counts only when digits follow its letter and sign; a D or
    // d exponent is read as an E.
    size_t end = p;
    bool d_exponent = false;
    if (p < text.size() && std::string_view("EeDd").find(text[p]) != std::string_view::npos) {
        size_t q = p + 1;
        if (q < text.size() && (text[q] == '+' || text[q] == '-')) ++q;
        if (digit(q)) {
            while (digit(q)) ++q;
            d_exponent = text[p] == 'D' || text[p] == 'd';
            end = q;
        }
    }
    std::string replaced;
    std::string_view number = text.substr(start, end - start);
    if (d_exponent) {
        replaced.assign(number);
        replaced[p - start] = 'e';
        number = replaced;
    }
    double magnitude = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    if (result.ec != std::errc() || !std::isfinite(magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

// ---------------------------------------------------------------------------
// State and folder

FundFileState& fund_file_state() { return g_state; }

void clear_loaded_file_mark() {
    g_state.loaded_file.clear();
    g_state.own_files.clear();
}

namespace {
// The user's own fund folder in the documents folder.
std::string documents_fund_folder() { return path_in_folder(documents_folder(), "Tessaro"); }
}  // namespace

std::string fund_folder() {
    if (!g_state.last_folder.empty() && folder_exists(g_state.last_folder)) return g_state.last_folder;
    const std::string folder = documents_fund_folder();
    make_folder(folder);
    return folder;
}

// ---------------------------------------------------------------------------
// Saving

std::string advance_save_number(std::string_view file_name) {
    int number = 0;
    std::string stem;
    if (file_name_ok(file_name)) {
        stem = std::string(file_name.substr(0, stem_length));
        number = std::atoi(std::string(file_name.substr(stem_length + 1)).c_str());
    } else {
        stem = std::string(file_name.substr(0, std::min(file_name.size(), stem_length)));
        stem.resize(stem_length, '_');
    }
    ++number;
    if (number > 999) number = 1;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return stem + "." + digits;
}

std::vector<std::string> fund_file_lines(const FundRecord& record, std::string_view save_date,
                                         std::string_view save_time) {
    FileWriter w;
    w.lines.push_back(file_real_text(check_value));
    std::string date(save_date), time(save_time);
    transfer_fund(w, const_cast<FundRecord&>(record), date, time);  // the writer only reads
    return std::move(w.lines);
}

std::vector<std::string> fund_file_lines(std::string_view save_date, std::string_view save_time) {
    return fund_file_lines(fund(), save_date, save_time);
}

namespace {

// The fund as it really is: iso mode and a what-if scenario hold stand-in
// values in the record while they are on.
std::unique_ptr<FundRecord> real_fund_copy() {
    auto real = std::make_unique<FundRecord>(fund());
    if (g_hooks.put_real_values != nullptr) g_hooks.put_real_values(*real);
    put_real_what_if_values(*real);
    return real;
}

}  // namespace

bool save_fund() {
    FundRecord& f = fund();
    const TextTables& t = texts();
    f.file_name = advance_save_number(f.file_name);
    // The dialog shows the file name and lists the earlier saves of this fund.
    const std::string stem = f.file_name.substr(0, std::min(f.file_name.size(), stem_length));
    const std::string filters = f.file_name + " (" + stem + ".??\?);;Alle Dateien (*)";
    const std::unique_ptr<FundRecord> real = real_fund_copy();

    bool saved = false;
    for (;;) {
        const std::string path = file_save_dialog(filters, fund_folder() + "/" + f.file_name);
        if (path.empty()) return saved;
        if (replaces_foreign_file(path) && !overwrite_confirmed(path)) continue;
        const std::string folder = folder_of(path);
        if (free_disk_bytes(folder) < min_free_bytes) {
            alert(platform::AlertSymbol::exclamation, t.message[msg_no_disk_space], 1, ok_button);
            return saved;
        }

        set_pointer(Pointer::hourglass);
        remove_leftover_copies(folder, copy_of_fund_file, stem, file_real_text(check_value));
        const DateTime moment = now();
        const std::string date = date_text(moment), time = time_text(moment);
        const bool written = write_lines(path, fund_file_lines(*real, date, time));
        set_pointer(Pointer::arrow);
        if (!written) {
            alert(platform::AlertSymbol::exclamation, write_failed_text, 1, ok_button);
            return saved;
        }
        f.last_save_date = date;
        f.last_save_time = time;
        remember_file(path);
        saved = true;

        if (alert(platform::AlertSymbol::question, t.message[msg_backup_question], 1, t.message[msg_yes_no]) != 1) return saved;
    }
}

// ---------------------------------------------------------------------------
// Loading

namespace {

LoadStatus load_from(FileReader& r) {
    set_pointer(Pointer::hourglass);
    reset_whole_fund();
    FundRecord& f = fund();

    std::string_view first;
    if (!next_value(r, first)) return refuse_load(msg_bad_file);
    double first_value = 0.0;  // a line that is no number counts as 0
    if (!read_file_number(first, first_value) || first_value != check_value) return refuse_load(msg_wrong_program);

    transfer_fund(r, f, f.last_save_date, f.last_save_time);
    if (reading_ok(r)) mend_print_size(f);
    if (!reading_ok(r) || !values_ok(f)) return refuse_load(msg_bad_file);
    if (!rebuild_after_load()) return refuse_load(msg_bad_file);
    if (!class_prices_ok(f.call_class_count, f.call_class_price_whole, f.call_class_price_fraction) ||
        !class_prices_ok(f.put_class_count, f.put_class_price_whole, f.put_class_price_fraction))
        return refuse_load(msg_bad_file);
    set_pointer(Pointer::arrow);
    return LoadStatus::loaded;
}

}  // namespace

LoadStatus load_fund_lines(const std::vector<std::string>& lines) {
    FileReader r;
    r.lines = &lines;
    return load_from(r);
}

LoadStatus load_fund_bytes(std::string_view bytes) {
    if (static_cast<int64_t>(bytes.size()) > max_file_bytes) return refuse_load(msg_bad_file);
    FileReader r;
    r.bytes = bytes;
    return load_from(r);
}

LoadStatus load_fund_file(const std::string& path) {
    g_state.own_files.clear();
    std::vector<std::string> lines;
    if (file_size(path) > max_file_bytes || !read_lines(path, lines))
        return refuse_load(msg_bad_file);
    const LoadStatus status = load_fund_lines(lines);
    if (status == LoadStatus::loaded) remember_file(path);
    return status;
}

namespace {

// The sample fund installed with the program.
constexpr std::string_view sample_fund_name = "DAX_____.001";

// A user who has no fund folder yet finds a copy of the sample fund in the
// new folder, to be opened there: the installed file itself is never
// opened, so that working with it can never change it.
void offer_sample_fund() {
    if (!g_state.last_folder.empty()) return;
    const std::string folder = documents_fund_folder();
    if (folder_exists(folder)) return;
    const std::string sample = path_in_folder(installed_data_folder(), sample_fund_name);
    if (!file_exists(sample) || !make_folder(folder)) return;
    copy_file(sample, path_in_folder(folder, sample_fund_name));
}

}  // namespace

LoadStatus load_fund() {
    offer_sample_fund();
    const std::string path = file_open_dialog(load_filters, fund_folder());
    if (path.empty() || !file_exists(path)) {
        shell().start_mode = StartMode::restart;
        return LoadStatus::failed;
    }
    return load_fund_file(path);
}
