// The price file: the day's prices read from a CSV file of one price a line
// (the lead value, the two reference values and the held options), checked
// whole against the open fund before anything is set, and then set as the
// price screens would set them. Neither draws nor asks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What one good line of a price file sets.
enum class PriceTarget : uint8_t { lead, ref1, ref2, call, put };
struct PriceLine {
    int line = 0;                         // line number in the file, from 1
    PriceTarget target = PriceTarget::lead;
    int month = 0;                        // options: 1..12
    int strike = 0;                       // options: strike position
    int64_t tenths = 0;                   // lead value and reference values: the price in tenths
    int16_t whole = 0, fraction = 0;      // options: whole part and fraction code
};

// Why a line, or the whole file, is refused.
enum class PriceFault : uint8_t {
    unreadable, too_large, empty, not_text, field_count, unknown_kind, unknown_month, unknown_strike,
    not_held, no_number, out_of_range, off_grid, duplicate,
};
struct PriceFaultAt {
    int line = 0;  // 0: the file as a whole
    PriceFault fault = PriceFault::empty;
};

struct PriceFileCheck {
    std::vector<PriceLine> prices;        // every good line, in file order
    std::vector<PriceFaultAt> faults;     // empty when the file may be applied
};

// A price file is refused beyond this size.
constexpr int64_t max_price_file_bytes = 1 << 20;
// The refusal lists at most this many failing lines.
constexpr size_t listed_price_faults = 8;

// Checks a whole price file held in memory against the open fund: its
// market's strike grid, month names, tick grid and held classes. Blank lines
// and lines starting with "#" are skipped, as is a first line that names no
// kind and holds no number (a header). Fields are separated by ";" (in which
// form "," is also taken as the decimal mark) or, when the first line has no
// ";", by ","; a field may be quoted with double quotes. A reference value
// is named "Ref1" or "Ref2", or by the name the fund gave it.
PriceFileCheck check_price_text(std::string_view bytes);

// The same for a file: a file over the size limit is refused before it is read.
PriceFileCheck check_price_file(const std::string& path);

// The German reason of a fault, and the one refusal text of a check: the
// first failing lines, each with its number, separated for the alert box.
std::string price_fault_text(PriceFault fault);
std::string price_refusal_text(const PriceFileCheck& check);

// Sets the prices of a good check as the price screens do: the lead value
// (an index level also sets its certificate to a tenth of it) within its
// bounds, the reference values, the option prices as entered market prices
// of the day; then the lead price for options, the active reference values,
// the price texts and the parity marks. Returns how many prices it set.
int apply_price_lines(const std::vector<PriceLine>& prices);

// digits / 10^decimals written exactly, "." as decimal mark, the decimal
// part's trailing zeros dropped down to one place ("12.5", "3.0625", "7.0");
// with no decimals a plain integer.
std::string exact_decimal_text(int64_t digits, int decimals);

// A price in tenths as the price file writes it ("1612.3"), and an option
// price of whole part and fraction code ("12.25", "3.0625").
std::string price_file_tenths_text(int64_t tenths);
std::string price_file_option_text(int whole, int fraction);
// A strike position's strike as the file names it ("1625", "2.5").
std::string price_file_strike_text(int position);
