// The overdraw watch on the main screen, its pop-ups and its tools: what is
// drawn off-screen and put on the window is checked as if drawn there, a
// picture put back brings its texts and frames with it, and a box laid over
// the main screen counts only for what it draws itself.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>
#include <string>
#include <vector>

#include "platform/overdraw_watch.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/offscreen.h"
#include "shell/program.h"
#include "overdraw_support.h"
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
    return "file " + fund_file +
           "\nclick 150 340\nclick 520 337\nclick 320 372\nclick 570 387\nclick 440 362\nclick 515 402\n" +
           shot("main");
}

// The main screen with its 13 call and 13 put classes in both panels, then
// the program info box over it and closed again.
TEST(OverdrawMainWalk, MainScreenAndInfoBox) {
    std::string s = to_main_screen();
    s += "menu 133\n" + shot("info") + "click 167 372\n" + shot("main-after-info");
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
    s += "menu 137\n" + shot("risk") + "click 320 408\n" + shot("main-after-risk");
    std::vector<std::string> faults = faults_of_walk(s);
    EXPECT_TRUE(faults.empty()) << joined(faults);

    s = to_main_screen(small_fund()) + "click 221 261\nmenu 138\n" + shot("graph-today") +
        "click 275 210\nclick 275 210\nclick 229 204\n" + shot("graph-today-moved") + "menu 138\n" +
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
    s += "click 400 238\nclick 340 238\nclick 340 238\nclick 400 255\nclick 400 255\nclick 340 255\nclick 280 245\n";
    s += shot("trial-1");
    // trial 2: sold puts and calls in all eight rows, a Run
    s += "click 570 210\n";
    for (int row = 0; row < 8; ++row) {
        const std::string y = std::to_string(238 + 17 * row);
        s += "click 400 " + y + "\n" + repeat("click 400 " + y + "\n", row % 2);
        s += repeat("click 340 " + y + "\n", 1 + row);
    }
    s += "click 280 245\n" + shot("trial-2-full");
    s += "click 145 210\n" + shot("comparison-1");
    s += "click 220 337\n" + shot("info1") + "click 290 408\n";
    s += "click 220 362\n" + shot("info2") + "click 290 408\n";
    s += "menu 129\n" + shot("what-if") + "click 500 347\n" + shot("after-what-if");
    s += "click 370 100\n" + shot("price-table") + "click 370 150\nclick 370 150 right\n" + shot("price-table-moved");
    s += "click 100 300\n" + shot("price-table-closed");
    s += "click 220 262\n" + shot("graph");
    s += "click 229 210\n" + shot("graph-zoom-up") + "click 255 210\nclick 255 210\n" + shot("graph-zoom-down");
    s += "click 280 210\n" + shot("graph-left") + "click 305 210\nclick 305 210\n" + shot("graph-right");
    s += "click 220 262\n" + shot("graph-off");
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
    load_script("clock 22.12.2026 09:30:00\n" + to_main_screen(small_fund()) + "click 220 262\n" + shot("graph-labels"));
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
    s += "menu 125\n" + shot("zone") + "click 480 377\nclick 480 172\nclick 480 172\n" + shot("zone-raised");
    s += "click 250 230\n" + shot("zone-zoom-up") + "click 275 230\nclick 275 230\n" + shot("zone-zoom-down");
    s += "click 300 230\n" + shot("zone-left") + "click 325 230\nclick 325 230\n" + shot("zone-right");
    s += "answer 2\nclick 225 372\n" + shot("main-after-zone");
    s += "menu 126\n" + shot("daily-balance") + "click 80 427\n" + shot("main-after-balance");
    s += "menu 136\n" + shot("tax-credit") + "click 295 155\n" + shot("tax-credit-stepped");
    s += "click 150 387\n" + shot("main-after-tax-credit");
    s += "click 400 238\nclick 340 238\nclick 340 238\nclick 280 245\n" + shot("trial-to-commit");
    make_folder(shot_folder + "/saved");
    s += "answer 1\nmenu 100\n" + shot("settlement") + "click 235 145\n" + shot("settlement-stepped");
    s += "file " + shot_folder + "/saved/DAX_____.002\nanswer 2\nclick 235 197\n" + shot("main-after-commit");
    const std::vector<std::string> faults = faults_of_walk(s);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The stock split of a share fund in sixteenths: the ratio page, the
// preview, then the warrants, the day's prices and the dividends it passes.
TEST(OverdrawMainWalk, StockSplit) {
    std::string s = to_main_screen(corpus_file("IBM_____.001"));
    s += "answer 1\nmenu 131\n" + shot("split-ratio") + "click 85 205\n" + shot("split-ratio-stepped");
    s += "click 560 387\n" + shot("split-preview") + "click 550 412\n" + shot("split-warrants");
    s += "click 465 412\n" + shot("split-prices") + "click 575 387\nclick 440 362\nclick 515 402\n";
    s += shot("split-dividends") + "answer 2\nclick 410 387\n" + shot("main-after-split");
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
    std::string s = to_main_screen(small_fund()) + "click 220 262\n" + repeat("click 305 210\n", 50);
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
