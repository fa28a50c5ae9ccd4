// Value steppers: the step size chosen on a step selector panel, the rule by
// which a click on a number field raises or lowers it, and the two operations
// that turn numbers into the right-aligned texts shown in such fields.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

// The two selector panels: wide for amounts of money, narrow for prices,
// counts, percentages and the other smaller numbers.
enum class StepKind : uint8_t { wide, narrow };

// One step size and one selector origin for the whole program; each screen
// that shows a selector sets both when it opens and leaves them when it closes.
struct StepSelector {
    int32_t step_size = 1;  // the current step; one of the six values of the selector in use
    int x0 = 0;             // left edge of the current screen's selector panel
    int y0 = 0;             // top edge of the current screen's selector panel
};
StepSelector& step_selector();

constexpr int step_boxes = 6;  // six stacked boxes on every selector

constexpr std::array<int32_t, step_boxes> wide_step_values{1, 10, 100, 1000, 10000, 100000};
constexpr std::array<int32_t, step_boxes> narrow_step_values{1, 2, 5, 10, 50, 100};

constexpr const std::array<int32_t, step_boxes>& step_values(StepKind kind) {
    return kind == StepKind::wide ? wide_step_values : narrow_step_values;
}

// The box (0 = top) that a click at y0 + dy hits, or -1 for a click above the
// first box, below the last one or on the three-pixel gap between two boxes.
constexpr int step_box_at(int dy) {
    for (int k = 0; k < step_boxes; ++k)
        if (9 + 24 * k < dy && dy < 30 + 24 * k) return k;
    return -1;
}

// Sets the selector origin and step size for a screen that opens and draws the
// panel there.
void open_step_selector(StepKind kind, int x0, int y0, int32_t step_size);
// Draws the raised panel with its six framed boxes at the selector origin,
// then show_step.
void draw_step_selector(StepKind kind);
// Redraws the six boxes; the one whose value equals the step size is red.
void show_step(StepKind kind);
// True when the last click lies on the current selector panel: strictly inside
// the column of its boxes (x0 + 10 < x < x0 + 68 wide, x0 + 5 < x < x0 + 56
// narrow) and the panel's height (y0 < y < y0 + 159).
bool step_selector_clicked(StepKind kind);
// Sets the step size from the box under the noted mouse y; redraws the boxes
// only if the step size changed. The caller has already tested the click
// with step_selector_clicked.
void pick_step(StepKind kind);

// ---------------------------------------------------------------------------
// The stepping rule. A click on a field changes it by delta and the result is
// limited to the field's bounds low..high. The sum is formed in a wider type
// so that a large step on a value near its type's limit cannot wrap around.
//
// A click never moves a value against its direction. A value can lie outside
// its bounds before the click (a new fund's zero before its first setting, a
// value computed by the program or read from a fund file): a value below low
// stays where it is on a lowering click, and a raising click takes it to low,
// or further when the step carries it past low; likewise a value above high
// stays on a raising click and comes down to high, or below it, on a lowering
// one. A high below low counts as low: the field then holds only low.

template <std::integral T>
constexpr T stepped(T value, int64_t delta, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    const int64_t v = value, lo = low, hi = std::max<int64_t>(low, high);
    if ((v < lo && delta <= 0) || (v > hi && delta >= 0)) return value;
    return static_cast<T>(std::clamp(v + delta, lo, hi));
}

constexpr double stepped(double value, double delta, double low, double high) {
    const double hi = std::max(low, high);
    if ((value < low && delta <= 0.0) || (value > hi && delta >= 0.0)) return value;
    return std::clamp(value + delta, low, hi);
}

// A field whose values follow each other round a circle (a day of the
// month, a month, a kind): a click by one (direction +1 or -1) past either
// end comes round to the other. A value outside low..high before the click
// (a new warrant's day 0) is not on the circle: as with every other field, a
// lowering click leaves it and a raising one brings it to low.
template <std::integral T>
constexpr T stepped_round(T value, int direction, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    if (value < low || value > high) return stepped(value, direction, low, high);
    if (direction > 0) return value == high ? low : static_cast<T>(value + 1);
    if (direction < 0) return value == low ? high : static_cast<T>(value - 1);
    return value;
}

// For a field that a rule tying it to other fields may move after the click
// has stepped it: the tied value, unless it lies against the click's
// direction (delta) from the value before the click; then the click leaves
// the value as it was.
template <typename T>
constexpr T kept_in_click_direction(T before, T after, double delta) {
    if ((delta > 0 && after < before) || (delta < 0 && after > before)) return before;
    return after;
}

// What one click on a field asks for: the step direction of the click (from
// the shell's mouse state, -1 for the right button alone) times the step size.
int64_t click_step();

// An integer field or the whole-number part of a number field: value plus
// click_step(), limited to low..high.
template <std::integral T>
T step_field(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return stepped(value, click_step(), low, high);
}
inline double step_field(double value, double low, double high) {
    return stepped(value, static_cast<double>(click_step()), low, high);
}

// The decimal part of a number field: value plus the click's step direction
// times the unit of the field's decimal place (0.1 for the prices of the day);
// the step size does not apply.
double step_decimal(double value, double unit, double low, double high);

// A field with its own raise and lower rectangles: the rectangle gives the
// direction (+1 or -1), the step size applies.
template <std::integral T>
T step_field_toward(T value, int direction, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return stepped(value, int64_t{direction} * step_selector().step_size, low, high);
}

// ---------------------------------------------------------------------------
// Number texts. In the program's fonts a digit is as wide as two blanks and a
// separator, point or minus sign as wide as one; both operations pad with
// blanks in that measure, so that every text of one width lines up on the right.

// The value with "," between groups of three digits and the blanks that make
// it as wide as w digits: 2 x (w - length) + number of separators (the minus
// sign counting as one). 99999999 with w = 11 gives "    99,999,999".
std::string format_amount(int32_t value, int width);

// The value with d decimals (rounded half up from its shortest decimal text),
// right-aligned in w characters as a field would print it, then every leading
// blank doubled and one more blank for a negative value. Leftmost characters
// of a number longer than w are lost. 2.5 with w = 6, d = 1 gives six blanks
// and "2.5".
std::string format_number(double value, int width, int decimals);
// As format_number, for fields whose value may not fit: the text never loses
// its sign or leading digits. A value too long for w characters is shown
// with fewer decimals, down to none; one that is still too long shows as w
// "*" characters. -1234.56 with w = 7, d = 2 gives "-1234.6" (with its
// leading blanks); -12345678 with w = 7 gives "*******".
std::string format_number_fitted(double value, int width, int decimals);
