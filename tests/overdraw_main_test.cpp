// The overdraw watch on the main screen, its pop-ups and its tools: what is
// drawn off-screen and put on the window is checked as if drawn there, a
// picture put back brings its texts and frames with it, and a box laid over
// the main screen counts only for what it draws itself.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>
#include <string>
#include <vector>

#include "accounts/daily_balance_screen.h"
#include "accounts/settlement_screen.h"
#include "accounts/tax_credit_screen.h"
#include "main/menus.h"
#include "main/risk_panel.h"
#include "main/zone_manipulation_screen.h"
#include "platform/overdraw_watch.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "pricing/what_if_screen.h"
#include "ui/offscreen.h"
#include "shell/program.h"
#include "overdraw_support.h"
#include "pricing/dividends_screen.h"
#include "test_support.h"

using namespace platform;

namespace {

void text_at(int x, int y, std::string_view text) {
    select_font(FontId::normal);
    set_text_color(colors::text);
    set_background_color(colors::face);
    draw_text(x, y, text);
}

void black_line(int x1, int y1, int x2, int y2) {
    set_pen(colors::black);
    draw_line(x1, y1, x2, y2);
}

// A light grey screen with a text and a framed box, as the main screen has.
void main_like_screen() {
    fill_rect(0, 0, 400, 300, colors::face);
    text_at(100, 100, "Hallo");
    set_pen(colors::black, 2);
    set_brush_hollow();
    draw_rect(50, 50, 250, 150);
}

// A white box with a grey frame over (120, 80)-(350, 250): part of the text
// and of the framed box lie under it.
void pop_up_box() {
    set_pen(colors::grey, 4);
    set_brush_solid(colors::white);
    draw_rect(120, 80, 350, 250);
    select_font(FontId::normal);
    set_text_color(colors::text);
    set_background_color(colors::white);
    draw_text(140, 100, "Box");
}

TEST(OverdrawWatchLayers, OffscreenPicturesAndBoxes) {
    const OverdrawCase cases[] = {
        {"a line through a text, both drawn off-screen and put on the window",
         [] {
             begin_offscreen();
             main_like_screen();
             black_line(95, 107, 160, 107);
             const Picture p = grab(0, 0, 400, 300);
             end_offscreen();
             put_picture(p, 0, 0);
         },
         "text \"Hallo\" at (100, 100) loses pixels to line (95, 107)-(160, 107)"},
        {"a clean screen drawn off-screen and put on the window in two pieces",
         [] {
             begin_offscreen();
             main_like_screen();
             const Picture top = grab(0, 0, 400, 99), bottom = grab(0, 100, 400, 300);
             end_offscreen();
             put_picture(top, 0, 0);
             put_picture(bottom, 0, 100);
         },
         ""},
        {"a box laid over the screen after cover_rect",
         [] {
             main_like_screen();
             cover_rect(120, 80, 350, 250);
             pop_up_box();
         },
         ""},
        {"the same box without cover_rect cuts the frame under it",
         [] {
             main_like_screen();
             pop_up_box();
         },
         "frame (50, 50)-(250, 150) is cut by a fill"},
        {"a fault inside the box still counts",
         [] {
             main_like_screen();
             cover_rect(120, 80, 350, 250);
             pop_up_box();
             black_line(135, 106, 200, 106);
         },
         "text \"Box\" at (140, 100) loses pixels to line (135, 106)-(200, 106)"},
        {"the screen put back after the box: a line drawn through its text then counts",
         [] {
             main_like_screen();
             const Picture under = grab(0, 0, 400, 300);
             cover_rect(120, 80, 350, 250);
             pop_up_box();
             overdraw_check_now();
             put_picture(under, 0, 0);
             black_line(95, 107, 160, 107);
         },
         "text \"Hallo\" at (100, 100) loses pixels to line (95, 107)-(160, 107)"},
        {"a picture put back over part of the box leaves the rest of its frame",
         [] {
             main_like_screen();
             const Picture under = grab(0, 0, 300, 300);
             cover_rect(120, 80, 350, 250);
             pop_up_box();
             overdraw_check_now();
             put_picture(under, 0, 0);
         },
         "frame (120, 80)-(350, 250) is cut by a fill"},
        {"a highlight, white on red, on a white panel: no box to spill from",
         [] {
             fill_rect(0, 0, 300, 200, colors::white);
             select_font(FontId::normal);
             set_text_color(colors::white);
             set_background_color(colors::red);
             draw_text(100, 100, "  200");
         },
         ""},
        {"a value half on its black box and half beside it",
         [] {
             fill_rect(0, 0, 300, 200, colors::white);
             fill_rect(100, 100, 115, 120, colors::black);
             select_font(FontId::normal);
             set_text_color(colors::yellow);
             set_background_color(colors::black);
             draw_text(101, 103, "  200");
         },
         "text \"  200\" at (101, 103) spills out of its box"},
        {"a picture from before the watch restarted is a plain fill",
         [] {
             main_like_screen();
             const Picture stale = grab(0, 0, 200, 300);
             overdraw_watch(true);
             set_pen(colors::black, 2);
             set_brush_hollow();
             draw_rect(20, 20, 380, 280);
             put_picture(stale, 0, 0);
         },
         "frame (20, 20)-(380, 280) is cut by a fill"},
    };
    expect_overdraw_cases(cases);
}

// ---------------------------------------------------------------------------
// Walks from a loaded fund on the main screen.

const std::string shot_folder = test_path("pixels-main");

std::string shot(const std::string& name) { return overdraw_shot(shot_folder, name); }

// The fund of 13 call and 13 put classes that the benchmark session uses,
// and the fund of three classes of the fuzz corpus, which leaves room for
// the eight order rows of a trial.
std::string session_fund() {
    return (QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../bench/session/DAX_____.001").toStdString();
}
std::string small_fund() {
    return (QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fuzz/corpus/DAX_____.001").toStdString();
}

// Loads the fund and confirms the load control, the date, the day's prices,
// the theoretical option prices and the OPN screen.
std::string to_main_screen(const std::string& fund_file = session_fund()) {
    return load_to_main_screen_lines(fund_file) + shot("main");
}

// The main screen with its 13 call and 13 put classes in both panels, then
// the program info box over it and closed again.
TEST(OverdrawMainWalk, MainScreenAndInfoBox) {
    std::string s = to_main_screen();
    s += "menu 133\n" + shot("info") + click_line(info_box_ok) + shot("main-after-info");
    const std::vector<std::string> faults = faults_of_walk(s);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The risk panel over the fund of 13 + 13 classes; the graph with the
// curves today dotted over the expiry curves, shifted and zoomed, and without
// them again. The axis labels are drawn over the curves on purpose, so that a
// curve crossing the axis leaves its label legible: a curve losing pixels to
// a label is no fault here; anything else, a dot outside the graph's area
// among it, is.
TEST(OverdrawMainWalk, RiskPanelAndCurvesToday) {
    std::string s = to_main_screen();
    s += "menu 137\n" + shot("risk") + click_line(risk_ok) + shot("main-after-risk");
    std::vector<std::string> faults = faults_of_walk(s);
    EXPECT_TRUE(faults.empty()) << joined(faults);

    s = to_main_screen(small_fund()) + click_line(graph_button) + "menu 138\n" + shot("graph-today") +
        repeat(click_line(graph_shift_left), 2) + click_line(graph_zoom_up) + shot("graph-today-moved") + "menu 138\n" +
        shot("graph-without-today");
    faults = faults_of_walk(s);
    std::erase_if(faults, [](const std::string& f) {
        return f.starts_with("line (") && f.find(") loses pixels to text \"") != std::string::npos &&
               f.find(" at (") != std::string::npos && f.find(", 102) (") != std::string::npos;
    });
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The layout keeps its outline whole where the bars and the price fields
// meet it, the last digit of a right-hand price one blank column inside it,
// and the order table's header below the line at y 219.
TEST(OverdrawMainWalk, OutlineBarsAndPriceFields) {
    start_screen_test();
    load_script("clock 22.12.2026 09:30:00\n" + to_main_screen());
    EXPECT_THROW(run_program(), ScriptExhausted);
    for (int x = 0; x <= 637; ++x) EXPECT_EQ(get_pixel(x, 0), colors::black) << x;
    for (int y = 0; y <= 434; ++y) EXPECT_EQ(get_pixel(637, y), colors::black) << y;
    for (int y = 367; y <= 433; ++y) {                               // between the order table's lines
        if ((y - 230) % 17 == 0) continue;
        EXPECT_NE(get_pixel(636, y), colors::black) << y;
    }
    EXPECT_TRUE(any_pixel(colors::black, 600, 367, 635, 381));       // the first right-hand price
    for (int x = 320; x <= 637; ++x) {
        EXPECT_EQ(get_pixel(x, 219), colors::black) << x;
        EXPECT_EQ(get_pixel(x, 220), colors::black) << x;
    }
    EXPECT_TRUE(any_pixel(colors::black, 330, 221, 630, 228));       // the order table's header
    EXPECT_FALSE(any_pixel(colors::black, 217, 218, 318, 218));      // no third row under the middle
    EXPECT_TRUE(any_pixel(colors::black, 1, 1, 215, 15));            // the headings on their bars
}

// Two trials, the second with all eight order rows, the first as the
// comparison set; the information panels, the what-if panel, the price
// table, and the graph zoomed and shifted both ways, then switched off.
TEST(OverdrawMainWalk, TrialsPanelsPriceTableAndGraph) {
    std::string s = to_main_screen(small_fund());
    // trial 1: a sold put and a sold call, a Run
    const auto kind = [](int row) { return order_click(row, OrderColumn::kind); };
    const auto count = [](int row) { return order_click(row, OrderColumn::count); };
    s += kind(0) + count(0) + count(0) + kind(1) + kind(1) + count(1) + click_line(run_key);
    s += shot("trial-1");
    // trial 2: sold puts and calls in all eight rows, a Run
    s += click_line(edited_plus_box);
    for (int row = 0; row < 8; ++row) s += kind(row) + repeat(kind(row), row % 2) + repeat(count(row), 1 + row);
    s += click_line(run_key) + shot("trial-2-full");
    s += click_line(comparison_plus_box) + shot("comparison-1");
    s += click_line(info1_button) + shot("info1") + click_line(info_panel_ok);
    s += click_line(info2_button) + shot("info2") + click_line(info_panel_ok);
    s += "menu 129\n" + shot("what-if") + click_line(what_if_apply_rect) + shot("after-what-if");
    // The open table scrolls by clicks lower in its column; a click left of it closes it.
    s += click_line(price_column) + shot("price-table") + "click 370 150\nclick 370 150 right\n" + shot("price-table-moved");
    s += "click 100 300\n" + shot("price-table-closed");
    s += click_line(graph_button) + shot("graph");
    s += click_line(graph_zoom_up) + shot("graph-zoom-up") + repeat(click_line(graph_zoom_down), 2) + shot("graph-zoom-down");
    s += click_line(graph_shift_left) + shot("graph-left") + repeat(click_line(graph_shift_right), 2) + shot("graph-right");
    s += click_line(graph_button) + shot("graph-off");
    const std::vector<std::string> faults = without_curve_breaks(faults_of_walk(s));
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The graph over the left panel leaves the outline's top row and left
// column whole, and of the price labels it draws only those that fit: with
// a price range of 3000 (640 / 3000 pixels a point) at the opening offset
// of -200, the label " 24" at x 2400 x 640 / 3000 - 205 = 307 would be cut
// to "2" by the area's right edge x 318 and is left out, while " 22" at
// x 264 stays.
TEST(OverdrawMainWalk, GraphKeepsTheOutlineAndLeavesOutACutLabel) {
    start_screen_test();
    load_script("clock 22.12.2026 09:30:00\n" + to_main_screen(small_fund()) + click_line(graph_button) + shot("graph-labels"));
    EXPECT_THROW(run_program(), ScriptExhausted);
    for (int x = 0; x <= 318; ++x) EXPECT_EQ(get_pixel(x, 0), colors::black) << x;
    for (int y = 0; y <= 199; ++y) EXPECT_EQ(get_pixel(0, y), colors::black) << y;
    EXPECT_TRUE(any_pixel(colors::black, 264, 102, 290, 112));
    EXPECT_FALSE(any_pixel(colors::black, 306, 102, 318, 112));
}

// The tools of the "Arbeiten" menu from the main screen: the profit-zone
// screen with its graph raised, zoomed and shifted, the daily balance, the
// tax credit conversion; then a trial committed through the settlement
// dialog and saved.
TEST(OverdrawMainWalk, ToolsAndSettlement) {
    std::string s = to_main_screen(small_fund());
    s += "menu 125\n" + shot("zone") + "click 480 377\n" + repeat(click_line(zone_raise_rect), 2) + shot("zone-raised");
    s += click_line(zone_zoom_up_region) + shot("zone-zoom-up") + repeat(click_line(zone_zoom_down_region), 2) +
         shot("zone-zoom-down");
    s += click_line(zone_shift_left_region) + shot("zone-left") + repeat(click_line(zone_shift_right_region), 2) +
         shot("zone-right");
    s += "answer 2\n" + click_line(zone_ok_rect) + shot("main-after-zone");
    s += "menu 126\n" + shot("daily-balance") + click_line(daily_balance_ok_rect) + shot("main-after-balance");
    s += "menu 136\n" + shot("tax-credit") + click_line(tax_credit_plus_box) + shot("tax-credit-stepped");
    s += click_line(tax_credit_ok_rect) + shot("main-after-tax-credit");
    s += order_click(0, OrderColumn::kind) + repeat(order_click(0, OrderColumn::count), 2) + click_line(run_key) +
         shot("trial-to-commit");
    make_folder(shot_folder + "/saved");
    s += "answer 1\nmenu 100\n" + shot("settlement") + click_line(settlement_minus_box) + shot("settlement-stepped");
    s += "file " + shot_folder + "/saved/DAX_____.002\nanswer 2\n" + click_line(settlement_confirm_rect) +
         shot("main-after-commit");
    const std::vector<std::string> faults = faults_of_walk(s);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The stock split of a share fund in sixteenths: the ratio page, the
// preview, then the warrants, the day's prices and the dividends it passes.
TEST(OverdrawMainWalk, StockSplit) {
    std::string s = to_main_screen(corpus_file("IBM_____.001"));
    s += "answer 1\nmenu 131\n" + shot("split-ratio") + "click 85 205\n" + shot("split-ratio-stepped");
    s += "click 560 387\n" + shot("split-preview") + "click 550 412\n" + shot("split-warrants");
    s += "click 465 412\n" + shot("split-prices") + click_line(prices_ok_rect) + click_line(source_automatic_rect) +
         click_line(opn_ok_rect);
    s += shot("split-dividends") + "answer 2\n" + click_line(dividends_ok_rect) + shot("main-after-split");
    const std::vector<std::string> faults = faults_of_walk(s);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The profit-zone screen's graph lies inside its 2-pixel frame
// (20, 19)-(341, 221): the frame stays whole on all four sides, the strip
// of controls hanging under its bottom edge.
TEST(OverdrawMainWalk, ZoneGraphInsideItsFrame) {
    start_screen_test();
    load_script("clock 22.12.2026 09:30:00\n" + to_main_screen(small_fund()) + "menu 125\n" + shot("zone-frame"));
    EXPECT_THROW(run_program(), ScriptExhausted);
    for (int x = 20; x <= 341; ++x) {
        EXPECT_EQ(get_pixel(x, 19), colors::black) << x;
        EXPECT_EQ(get_pixel(x, 20), colors::black) << x;
        EXPECT_EQ(get_pixel(x, 220), colors::black) << x;
        EXPECT_EQ(get_pixel(x, 221), colors::black) << x;
    }
    for (int y = 19; y <= 221; ++y) {
        EXPECT_EQ(get_pixel(20, y), colors::black) << y;
        EXPECT_EQ(get_pixel(21, y), colors::black) << y;
        EXPECT_EQ(get_pixel(340, y), colors::black) << y;
        EXPECT_EQ(get_pixel(341, y), colors::black) << y;
    }
    EXPECT_TRUE(any_pixel(colors::black, 30, 122, 335, 132));  // the price labels
}

// A split of 1 : 3 puts the IBM fund's classes on strikes that its grid
// does not hold: the preview marks them and shows its refusal box over the
// lists, whose "OK" ends the command without a change.
TEST(OverdrawMainWalk, RefusedStockSplit) {
    std::string s = to_main_screen(corpus_file("IBM_____.001"));
    s += "answer 1\nmenu 131\nclick 85 385\n" + shot("split-ratio-1-3") + "click 560 387\n" + shot("split-refused");
    s += "click 300 412\n" + shot("main-after-refused-split");
    const std::vector<std::string> faults = faults_of_walk(s);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// Shifted right by about 100 pixels (fifty clicks of 2; a slow build may
// see a click held long enough to repeat), today's price 1612.3 lies at
// x0 = trunc(1612.3 x 640 / 3000) + offset = 343 + offset, so far right that
// its text (about 90 pixels) would run past the area's edge at x 318: it
// stands left of the marker instead, whole.
TEST(OverdrawMainWalk, GraphMarkerTextStaysInsideTheArea) {
    start_screen_test();
    std::string s = to_main_screen(small_fund()) + click_line(graph_button) + repeat(click_line(graph_shift_right), 50);
    load_script("clock 22.12.2026 09:30:00\n" + s + shot("graph-marker-left"));
    EXPECT_THROW(run_program(), ScriptExhausted);
    const int offset = main_screen().graph_offset;
    ASSERT_GE(offset, -100);
    ASSERT_LE(offset, -80);
    const int x0 = 343 + offset;
    EXPECT_TRUE(any_pixel(colors::black, x0 - 80, 185, x0 - 4, 192));   // the text, left of the marker
    EXPECT_FALSE(any_pixel(colors::black, x0 + 4, 185, 318, 192));      // nothing of it right of the marker
}

}  // namespace
