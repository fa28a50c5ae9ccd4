// The two texts of an option price on one line: the whole part and, after
// it, the fraction (a tick text such as " 3/16" or a tenth such as ".5").
// Where they go when the fraction's column is too narrow for its text.
#pragma once

#include <algorithm>
#include <string_view>

// A text without the blanks at its end, which would paint the paper colour
// over whatever lies to its right (a view into the same characters).
constexpr std::string_view without_trailing_blanks(std::string_view text) {
    const size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}
// A text without the blanks that right-align it in its field.
constexpr std::string_view without_leading_blanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

struct PricePlaces {
    int whole_x;     // left edge of the whole part's text
    int fraction_x;  // left edge of the fraction's text
};

// The fraction at its column, or moved left just so far that it ends at
// `right` (the last x it may use); the whole part at its own place, or moved
// left as far as it must to end where the fraction begins. The fraction's
// leading blank thus stays the gap between the two, and nothing is cut off.
// Widths are in pixels, as the texts are drawn in their fonts.
constexpr PricePlaces place_price(int whole_x, int whole_width, int fraction_x, int fraction_width, int right) {
    const int fraction_at = std::min(fraction_x, right + 1 - fraction_width);
    return {std::min(whole_x, fraction_at - whole_width), fraction_at};
}
