// The profit graph: scale, axis, today's marker and the two sets' curves and
// target lines, drawn from the stored results; its controls; and the button
// states of the main screen's column.
#include "main/profit_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fund/order_rows.h"
#include "evaluation/result_curve.h"
#include "evaluation/risk_figures.h"
#include "evaluation/set_result.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/warrants.h"
#include "ui/colors.h"
#include "main/main_layout.h"
#include "main/main_state.h"
#include "ui/offscreen.h"
#include "ui/screen.h"
#include "ui/steppers.h"

namespace {

// The graph's area over the left panel, inside the screen's outline, and
// where the graph's origin stands on the profit-zone screen. Drawing is
// confined to the area that is filled, so that nothing drawn straight to the
// window is left behind on the divider or the outline.
constexpr Rect graph_area{1, 1, 318, 199};
constexpr int zone_screen_x = 21, zone_screen_y = 20;
// The graph is 640 pixels wide before the offset shifts it; y 100 is zero.
constexpr int graph_width = 640;
constexpr int zero_y = 100;
constexpr int marker_bottom = 200;
constexpr int label_y = 102, label_dot_y = 101, marker_text_y = 183;
// A curve end further than this many pixels from the zero line would leave
// the 16-bit range of the drawing; the scale is coarsened until it fits.
constexpr int64_t max_curve_height = 32685;

// The control strip: three framed boxes with four arrows.
// The strip ends on the divider at x 320 that lies under its right edge, so
// that the left panel put back over the strip leaves none of it.
constexpr Rect strip_box{217, 201, 320, 219};
constexpr Rect zoom_down_box{243, 201, 269, 219};
constexpr Rect shift_right_box{295, 201, 320, 219};

constexpr int comparison_number_x = 162, comparison_number_y = 201;

// Zoom and offset bounds of the controls.
constexpr double min_zoom = 0.1, max_zoom = 300.0, first_zoom = 30.0;
constexpr int min_offset = -320, max_offset = 0, offset_step = 2;

void draw_framed_box(const Rect& r) {
    platform::set_pen(colors::black, 2);
    platform::set_brush_solid(colors::white);
    platform::draw_rect(r.left, r.top, r.right, r.bottom);
}

// Label width, step and unit of the price axis by the price range.
struct AxisLabels {
    int width, step, unit;
};
AxisLabels axis_labels(int range, bool share) {
    if (range <= 100) return share ? AxisLabels{3, 5, 1} : AxisLabels{3, 10, 1};
    if (range <= 200) return share ? AxisLabels{4, 10, 1} : AxisLabels{3, 10, 1};
    if (range <= 400) return share ? AxisLabels{4, 20, 10} : AxisLabels{3, 20, 10};
    if (range <= 1000) return {3, 50, 10};
    if (range <= 2000) return {3, 100, 100};
    if (range <= 4000) return {3, 200, 100};
    return share ? AxisLabels{4, 500, 100} : AxisLabels{4, 400, 100};
}

// What one drawing of the graph works with.
struct GraphScale {
    int range;               // price range R in strike units, at least 1
    double pixels_per_unit;  // 640 / R
    int32_t value_per_pixel; // curve units per pixel, at least 1
    int offset;              // horizontal shift, -320..0
};

// Today's price in strike units as a real number.
double lead_in_strike_units() {
    return market().tenth_scale ? fund().lead_option_price * 10.0 : fund().lead_option_price;
}

// R = trunc(2 x S) (times 10 in tenth-scale grids), at most the grid top and
// at least 1, so that a share priced below 0.5 still has a scale.
int price_range(int grid_top) {
    const double doubled = std::trunc(2.0 * fund().lead_option_price);
    int64_t range = static_cast<int64_t>(std::clamp(doubled, 0.0, 1.0e6));
    if (market().tenth_scale) range *= 10;
    if (grid_top > 0) range = std::min<int64_t>(range, grid_top);
    return static_cast<int>(std::max<int64_t>(range, 1));
}

int64_t magnitude(int64_t v) { return v < 0 ? -v : v; }

// The largest target amount is drawn graph-zoom pixels from the zero line;
// then the scale is coarsened until both ends of both curves stay in range.
int32_t value_per_pixel(const SetResult& current, const SetResult& comparison, double zoom) {
    const int64_t target = std::max(magnitude(current.figures.target_amount),
                                    magnitude(comparison.figures.target_amount));
    int64_t d = target / 10;
    if (d == 0) d = 100;
    d = static_cast<int64_t>(std::trunc(static_cast<double>(d) / zoom));
    if (d == 0) d = 1;
    for (const SetResult* s : {&current, &comparison}) {
        for (int price : {0, static_cast<int>(s->grid_top)}) {
            // The smallest d with |v| / d at most the bound.
            const int64_t v = magnitude(curve_value(*s, price));
            d = std::max(d, v / (max_curve_height + 1) + 1);
        }
    }
    return static_cast<int32_t>(std::min<int64_t>(d, INT32_MAX));
}

// Screen heights of a curve value and of a target amount. Points of the
// curve between its ends may still lie far off the area; they are held to
// the 16-bit range, where the confinement to the area cuts them off.
constexpr int64_t far_off = 32767;
int held_height(int64_t y) { return static_cast<int>(std::clamp(y, -far_off, far_off)); }
int curve_y(int32_t value, int32_t per_pixel) { return held_height(zero_y - int64_t{value} / per_pixel); }
int target_y(int32_t target, int32_t per_pixel) {
    return held_height(zero_y - (int64_t{target} / per_pixel) / 10);
}

void draw_text_black(int x, int y, std::string_view text) {
    draw_text_colored(x, y, text, colors::black, colors::white);
}

// A label that the area's edge would cut is left out: a cut "24" would read
// as "2". Its dot stays.
void draw_axis(const GraphScale& g) {
    const AxisLabels a = axis_labels(g.range, fund().lead_is_share != 0);
    for (int v = a.step; v <= g.range; v += a.step) {
        const double x = v * g.pixels_per_unit;
        const int label_x = static_cast<int>(std::trunc(g.offset + x - 5));
        const std::string label = format_number_fitted(v / a.unit, a.width, 0);
        if (label_x >= graph_area.left && label_x + platform::text_width(label) - 1 <= graph_area.right)
            draw_text_black(label_x, label_y, label);
        platform::set_pixel(static_cast<int>(std::trunc(x)) + g.offset, label_dot_y, colors::black);
    }
}

void draw_today_marker(const GraphScale& g) {
    const double x = lead_in_strike_units() * g.pixels_per_unit;
    const int x0 = static_cast<int>(std::trunc(x)) + g.offset;
    platform::set_pen(colors::black);
    platform::draw_line(x0, 0, x0, marker_bottom);
    // Right of the marker; where the area's edge would cut it there, the
    // same distance left of the marker instead. A name too long for either
    // side is cut to the wider one.
    const std::string& name = fund().lead_name;
    std::string text = today_marker_text(name, day_prices().price_text[0]);
    const int right_x = static_cast<int>(std::trunc(g.offset + x + 3));
    const int right_room = graph_area.right - right_x + 1, left_room = x0 - 3 - graph_area.left;
    if (platform::text_width(text) > right_room && platform::text_width(text) > left_room)
        text = text_with_fitted_name(" ", name, std::string_view(text).substr(1 + name.size()),
                                     std::max(right_room, left_room));
    const bool right_side = platform::text_width(text) <= right_room;
    const int text_x = right_side ? right_x : x0 - 3 - platform::text_width(text);
    draw_text_black(text_x, marker_text_y, text);
}

void draw_target_line(const SetResult& s, const GraphScale& g) {
    const int y = target_y(s.figures.target_amount, g.value_per_pixel);
    platform::draw_line(g.offset, y, g.offset + graph_width - 1, y);
}

// The curve through the grid prices 0, g, 2g, ... up to R (index grids) or
// through the strikes up to the first one at or above R (share grids).
void draw_curve(const SetResult& s, const GraphScale& g) {
    const FundRecord& f = fund();
    int from_x = g.offset;
    int from_y = curve_y(curve_value(s, 0), g.value_per_pixel);
    auto to = [&](int price) {
        const int x = static_cast<int>(int64_t{price} * graph_width / g.range) + g.offset;
        const int y = curve_y(curve_value(s, price), g.value_per_pixel);
        platform::draw_line(from_x, from_y, x, y);
        from_x = x;
        from_y = y;
    };
    if (f.lead_is_share == 0) {
        const int step = std::max<int>(market().strike_step, 1);
        for (int price = 0; price <= g.range; price += step) to(price);
    } else {
        for (int j = 0; j <= f.strike_count; ++j) {
            to(f.strike_value[size_t(j)]);
            if (f.strike_value[size_t(j)] >= g.range) break;
        }
    }
}

// The height of an amount in money units (the curves today), as curve_y
// places a curve value of tens: whole tens, then whole pixels.
int money_y(double money, int32_t per_pixel) {
    const double pixels = std::trunc(std::trunc(money / 10.0) / per_pixel);
    if (!std::isfinite(pixels)) return held_height(far_off);
    return held_height(zero_y - static_cast<int64_t>(std::clamp(pixels, -2.0 * far_off, 2.0 * far_off)));
}

// "Kurve heute": the set's result if the lead value stood at each grid price
// today, dotted in the pen's colour through the same prices as its curve at
// expiry.
void draw_today_curve(int set, const GraphScale& g) {
    static RiskFigures risk;  // large: kept off the stack
    compute_risk_figures(set, risk);
    const bool share = fund().lead_is_share != 0;
    int from_x = 0, from_y = 0;
    for (int i = 0; i < risk.point_count; ++i) {
        const RiskPoint& p = risk.curve[size_t(i)];
        if (!share && p.price > g.range) break;
        const int x = static_cast<int>(int64_t{p.price} * graph_width / g.range) + g.offset;
        const int y = money_y(p.today, g.value_per_pixel);
        if (i > 0) platform::draw_line(from_x, from_y, x, y);
        from_x = x;
        from_y = y;
        if (share && p.price >= g.range) break;
    }
}

// The edited trial's curve is stored only when it was evaluated with
// entries, or in the what-if mode, where the Run evaluates it even empty.
bool trial_curve_shown(const SetResult& s) {
    return s.has_entries != 0 || warrant_state().what_if_mode != 0;
}

// The largest distance from the zero line, in curve units, of a set's curve
// over the prices that fall inside the area at the offset.
int64_t largest_shown_value(const SetResult& s, int range, int offset) {
    int64_t largest = 0;
    for (int price = 0; price <= range; ++price) {
        const int64_t x = int64_t{price} * graph_width / range + offset;
        if (x >= graph_area.left && x <= graph_area.right)
            largest = std::max(largest, magnitude(curve_value(s, price)));
    }
    return largest;
}

void draw_graph_picture() {
    MainScreen& m = main_screen();
    const RunState& run = run_state();
    const SetResult& comparison = set_result(run.comparison_set);
    // The red set is the current set: on the main screen the edited trial;
    // the profit-zone screen and the report make it the fund itself.
    const int current_set = std::clamp(run.current_set, 0, set_count - 1);
    const SetResult& current = set_result(current_set);
    const bool comparison_shown = run.comparison_set == 0 || comparison.has_entries != 0;

    platform::cover_rect(graph_area.left, graph_area.top, graph_area.right, graph_area.bottom);
    platform::fill_rect(graph_area.left, graph_area.top, graph_area.right, graph_area.bottom, colors::white);
    platform::set_clip(graph_area.left, graph_area.top, graph_area.right, graph_area.bottom);
    if (m.graph_zoom == 0.0) m.graph_zoom = first_zoom;

    platform::set_pen(colors::black);
    platform::draw_line(m.graph_offset, zero_y, m.graph_offset + graph_width - 1, zero_y);
    platform::select_font(shell().font_small);

    GraphScale g;
    g.range = price_range(set_result(0).grid_top);
    g.pixels_per_unit = static_cast<double>(graph_width) / g.range;
    g.offset = m.graph_offset;
    g.value_per_pixel = value_per_pixel(current, comparison, m.graph_zoom);

    if (comparison_shown) {
        platform::set_pen(colors::black);
        draw_target_line(comparison, g);
        draw_curve(comparison, g);
    }
    if (trial_curve_shown(current)) {
        platform::set_pen(colors::red);
        if (fund().yield_target_control != 0) draw_target_line(current, g);
        draw_curve(current, g);
    }
    if (m.today_curves) {
        if (comparison_shown) {
            platform::set_pen(colors::black, 1, platform::PenStyle::dotted);
            draw_today_curve(run.comparison_set, g);
        }
        if (trial_curve_shown(current)) {
            platform::set_pen(colors::red, 1, platform::PenStyle::dotted);
            draw_today_curve(current_set, g);
        }
    }
    // The price labels and today's price over the curves, so that a curve
    // crossing the axis leaves its label legible.
    platform::set_pen(colors::black);
    draw_axis(g);
    draw_today_marker(g);
    platform::set_pen(colors::black);
    platform::clear_clip();
}

}  // namespace

std::string today_marker_text(std::string_view lead_name, std::string_view price_text) {
    // A price text of four or more digits has no padding of its own: a blank
    // keeps it apart from the name.
    const bool padded = !price_text.empty() && price_text.front() == ' ';
    std::string text = " ";
    text += lead_name;
    if (!padded) text += ' ';
    text += price_text;
    return text;
}

void draw_graph() {
    MainScreen& m = main_screen();
    if (!m.graph_on) {
        draw_graph_controls();
        m.graph_on = true;
    }
    // The profit-zone screen shows the graph elsewhere, so it always goes
    // through the off-screen copy there, whatever "Fast" says. A caller that
    // is drawing off-screen already gets the graph in its own copy.
    const bool offscreen = (!m.fast_mode || m.zone_screen_open) && !platform::offscreen_active();
    if (!offscreen) {
        draw_graph_picture();
        return;
    }
    begin_offscreen();
    draw_graph_picture();
    const platform::Picture picture =
        platform::grab(graph_area.left, graph_area.top, graph_area.right, graph_area.bottom);
    end_offscreen();
    const int x = graph_area.left + (m.zone_screen_open ? zone_screen_x : 0);
    const int y = graph_area.top + (m.zone_screen_open ? zone_screen_y : 0);
    platform::cover_rect(x, y, x + picture.width - 1, y + picture.height - 1);
    platform::put_picture(picture, x, y);
}

void draw_graph_controls() {
    draw_framed_box(strip_box);
    draw_framed_box(zoom_down_box);
    draw_framed_box(shift_right_box);
    platform::set_pen(colors::black);
    draw_arrow_up(229, 204);
    draw_arrow_down(255, 215);
    draw_arrow_left(275, 210);
    draw_arrow_right(313, 210);
    platform::set_pen(colors::black);
}

void redraw_button_states() {
    const MainScreen& m = main_screen();
    draw_step_selector(StepKind::narrow);
    if (trial_orders().auto_run != 0) press(auto_button);
    if (m.graph_on) {
        press(graph_button);
        draw_graph_controls();
    }
    if (fund().unlimited_buying != 0)
        press(unlimited_button);
    else
        draw(unlimited_button);
    if (m.fast_mode)
        press(fast_button);
    else
        draw(fast_button);
    if (m.iso_mode) press(iso_button);
    draw(info1_button);
    draw(info2_button);
    platform::select_font(shell().font_normal);
    draw_text_colored(comparison_number_x, comparison_number_y, std::to_string(run_state().comparison_set),
                      colors::yellow, colors::grey);
}

void fit_graph_zoom() {
    MainScreen& m = main_screen();
    if (m.graph_zoom == 0.0) m.graph_zoom = first_zoom;
    if (fund().yield_target_control != 0) return;
    const RunState& run = run_state();
    const SetResult& comparison = set_result(std::clamp(run.comparison_set, 0, set_count - 1));
    const SetResult& current = set_result(std::clamp(run.current_set, 0, set_count - 1));
    const int range = price_range(set_result(0).grid_top);
    int64_t largest = 0;
    if (run.comparison_set == 0 || comparison.has_entries != 0)
        largest = largest_shown_value(comparison, range, m.graph_offset);
    if (trial_curve_shown(current))
        largest = std::max(largest, largest_shown_value(current, range, m.graph_offset));
    // Flat on the zero line: any scale shows it, the zoom stays.
    if (largest == 0) return;

    // A value v stands v div D pixels from the zero line at y 100, which
    // leaves 99 pixels up and down inside the area. Down the steps of the
    // zoom arrows from the top, D only grows: the first D that fits is the
    // finest, and the last step that gives it the smallest. The coarsest
    // step when none fits.
    constexpr int64_t half_height = zero_y - graph_area.top;
    double best_zoom = min_zoom;
    int64_t best_d = 0;
    for (double zoom = max_zoom;; zoom = stepped_graph_zoom(zoom, -1)) {
        const int64_t d = value_per_pixel(current, comparison, zoom);
        if (largest / d <= half_height) {
            if (best_d != 0 && d != best_d) break;
            best_d = d;
            best_zoom = zoom;
        }
        if (zoom <= min_zoom) break;
    }
    m.graph_zoom = best_zoom;
}

double stepped_graph_zoom(double zoom, int direction) {
    const double step = zoom > 50.0 ? 5.0 : zoom > 5.0 ? 1.0 : 0.1;
    // Kept on whole tenths, so that repeated tenth steps meet 5 and 50 exactly.
    const double next = std::nearbyint((zoom + direction * step) * 10.0) / 10.0;
    return std::clamp(next, min_zoom, max_zoom);
}

void zoom_graph(int direction) {
    MainScreen& m = main_screen();
    m.graph_zoom = stepped_graph_zoom(m.graph_zoom, direction);
    draw_graph();
}

void shift_graph(int direction) {
    MainScreen& m = main_screen();
    m.graph_offset = stepped(m.graph_offset, offset_step * direction, min_offset, max_offset);
    draw_graph();
}
