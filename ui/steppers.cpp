// Step selector panels, the stepping rule and the number texts of the fields.
#include "ui/steppers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"

StepSelector& step_selector() {
    static StepSelector selector;
    return selector;
}

// ---------------------------------------------------------------------------
// Selector panel. Offsets are from the origin (x0, y0).

namespace {

struct StepLabel {
    std::string_view text;
    int dx, dy;  // top left of the label
};

constexpr std::array<StepLabel, step_boxes> wide_labels{{
    {"STEP 1", 16, 12},
    {"10", 31, 36},
    {"100", 27, 60},
    {"1.000", 20, 84},
    {"10.000", 16, 108},
    {"100.000", 13, 132},
}};
constexpr std::array<StepLabel, step_boxes> narrow_labels{{
    {"STEP 1", 8, 12},
    {"2", 26, 36},
    {"5", 26, 60},
    {"10", 22, 84},
    {"50", 22, 108},
    {"100", 18, 132},
}};

// Horizontal extent of the panel, of its boxes and of the column a click
// picks a step in, per kind.
struct SelectorShape {
    int panel_right;              // right edge of the raised panel
    int box_left, box_right;      // black frame of each box
    int click_left, click_right;  // a click between these picks a step
    const std::array<StepLabel, step_boxes>& labels;
};

constexpr int panel_bottom = 159;  // bottom edge of the panel, from y0

const SelectorShape& shape(StepKind kind) {
    static const SelectorShape wide{80, 12, 67, 10, 68, wide_labels};
    static const SelectorShape narrow{62, 6, 55, 5, 56, narrow_labels};
    return kind == StepKind::wide ? wide : narrow;
}

}  // namespace

void open_step_selector(StepKind kind, int x0, int y0, int32_t step_size) {
    StepSelector& s = step_selector();
    s.x0 = x0;
    s.y0 = y0;
    s.step_size = step_size;
    draw_step_selector(kind);
}

void draw_step_selector(StepKind kind) {
    const StepSelector& s = step_selector();
    const SelectorShape& sh = shape(kind);
    draw(Button{{s.x0, s.y0, s.x0 + sh.panel_right, s.y0 + panel_bottom}, ""});
    platform::set_pen(colors::black, 1);
    platform::set_brush_hollow();
    for (int k = 0; k < step_boxes; ++k)
        platform::draw_rect(s.x0 + sh.box_left, s.y0 + 10 + 24 * k, s.x0 + sh.box_right, s.y0 + 29 + 24 * k);
    show_step(kind);
}

void show_step(StepKind kind) {
    const StepSelector& s = step_selector();
    const SelectorShape& sh = shape(kind);
    const auto& values = step_values(kind);
    const platform::FontId old_font = platform::current_font();
    platform::select_font(shell().font_normal);
    for (int k = 0; k < step_boxes; ++k) {
        const bool chosen = values[k] == s.step_size;
        const platform::Color fill = chosen ? colors::red : colors::white;
        platform::fill_rect(s.x0 + sh.box_left + 1, s.y0 + 11 + 24 * k, s.x0 + sh.box_right - 1,
                            s.y0 + 28 + 24 * k, fill);
        const StepLabel& label = sh.labels[k];
        draw_text_colored(s.x0 + label.dx, s.y0 + label.dy, label.text, chosen ? colors::white : colors::black,
                          fill);
    }
    platform::select_font(old_font);
}

bool step_selector_clicked(StepKind kind) {
    const StepSelector& s = step_selector();
    const SelectorShape& sh = shape(kind);
    return clicked(Rect{s.x0 + sh.click_left, s.y0, s.x0 + sh.click_right, s.y0 + panel_bottom});
}

void pick_step(StepKind kind) {
    StepSelector& s = step_selector();
    // Only y counts here: the caller has tested the click against the panel.
    const int box = step_box_at(shell().mouse_y - s.y0);
    if (box < 0) return;  // above, below or on a gap between two boxes
    const int32_t old_step = s.step_size;
    s.step_size = step_values(kind)[box];
    if (s.step_size != old_step) show_step(kind);
}

// ---------------------------------------------------------------------------
// Stepping rule

int64_t click_step() {
    return int64_t{shell().step_direction} * step_selector().step_size;
}

double step_decimal(double value, double unit, double low, double high) {
    return stepped(value, shell().step_direction * unit, low, high);
}

// ---------------------------------------------------------------------------
// Number texts

std::string format_amount(int32_t value, int width) {
    // |INT32_MIN| does not fit in 32 bits: take the magnitude in 64.
    const int64_t magnitude = std::llabs(int64_t{value});
    const std::string digits = std::to_string(magnitude);

    std::string text;
    int separators = 0;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            text += ',';
            ++separators;
        }
        text += digits[i];
    }
    if (value < 0) {
        text.insert(text.begin(), '-');
        ++separators;
    }
    const int blanks = 2 * (width - static_cast<int>(text.size())) + separators;
    if (blanks > 0) text.insert(0, static_cast<size_t>(blanks), ' ');
    return text;
}

namespace {

// The digits of |x| in its shortest decimal text (the conversion that reads
// back as the same double), before and after the point.
struct DecimalText {
    std::string whole, fraction;
};

DecimalText shortest_text(double x) {
    // Fixed notation of a double needs at most 309 integer digits and 767
    // fraction digits for the shortest round-trip text.
    std::array<char, 1100> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(x),
                                      std::chars_format::fixed);
    DecimalText text{std::string(buffer.data(), result.ptr), {}};
    if (const size_t point = text.whole.find('.'); point != std::string::npos) {
        text.fraction = text.whole.substr(point + 1);
        text.whole.resize(point);
    }
    return text;
}

// The shortest text rounded half up to d decimals.
std::string rounded_magnitude(const DecimalText& text, int decimals) {
    const bool round_up = static_cast<int>(text.fraction.size()) > decimals && text.fraction[decimals] >= '5';
    std::string digits = text.whole;
    digits.append(text.fraction, 0, std::min(text.fraction.size(), static_cast<size_t>(decimals)));
    digits.resize(text.whole.size() + static_cast<size_t>(decimals), '0');
    if (round_up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0)
            ++digits[i];
        else
            digits.insert(digits.begin(), '1');
    }
    if (decimals == 0) return digits;
    digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
    return digits;
}

// A rounded magnitude as format_number prints it in a field of w characters.
std::string number_field(std::string field, bool negative, int width) {
    if (negative) field.insert(field.begin(), '-');

    // Right-align in the field of w characters; a longer number loses its
    // leftmost characters.
    const int w = std::max(width, 0);
    if (static_cast<int>(field.size()) > w)
        field.erase(0, field.size() - static_cast<size_t>(w));
    else
        field.insert(0, static_cast<size_t>(w) - field.size(), ' ');

    // Double the leading blanks; a minus sign gets one more, to be as wide as a digit.
    const size_t leading = field.find_first_not_of(' ') == std::string::npos ? field.size()
                                                                            : field.find_first_not_of(' ');
    field.insert(0, leading + (negative ? 1 : 0), ' ');
    return field;
}

}  // namespace

std::string format_number(double value, int width, int decimals) {
    return number_field(rounded_magnitude(shortest_text(value), std::max(decimals, 0)), value < 0, width);
}

// One conversion of the value; each decimal count tried rounds its digits.
std::string format_number_fitted(double value, int width, int decimals) {
    const int w = std::max(width, 0);
    const size_t sign = value < 0 ? 1 : 0;
    const DecimalText text = shortest_text(value);
    for (int d = std::max(decimals, 0); d >= 0; --d) {
        std::string magnitude = rounded_magnitude(text, d);
        if (magnitude.size() + sign <= static_cast<size_t>(w)) return number_field(std::move(magnitude), value < 0, width);
    }
    return std::string(static_cast<size_t>(w), '*');
}
