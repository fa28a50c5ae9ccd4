// Date texts of the program's clock.

#include "ui/dates.h"

#include <charconv>

// Reads day, month and year from fixed places in a ten-character text; a misplaced dot or a part
// that from_chars cannot consume whole gives 0, 0, 0.
DayMonthYear parse_date_text(std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return {};
    auto number = [&](size_t at, size_t length, int& out) {
        const char* first = text.data() + at;
        const auto result = std::from_chars(first, first + length, out);
        return result.ec == std::errc{} && result.ptr == first + length;
    };
    DayMonthYear d;
    if (!number(0, 2, d.day) || !number(3, 2, d.month) || !number(6, 4, d.year)) return {};
    return d;
}
