// Start-up checks, the start screen's hit tests, the info viewer, the exit
// confirmation and keeping the window on the screen, on the scripted backend.
#include <gtest/gtest.h>

#include <string>

#include "platform/script.h"
#include "ui/colors.h"
#include "shell/program.h"
#include "ui/screen.h"
#include "shell/start_screen.h"
#include "ui/text_tables.h"
#include "tests/test_support.h"

using namespace platform;

namespace {

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        script_reset();
        fill_text_tables();
        shell() = ShellState{};
    }
    void load(std::string_view text) {
        std::string error;
        ASSERT_TRUE(script_load(text, error)) << error;
    }
    static int alerts() {
        int n = 0;
        for (const std::string& line : script_log()) n += line.rfind("ALERT", 0) == 0;
        return n;
    }
};

TEST_F(Shell, ResolutionTest) {
    struct Case { int width, height; bool passes; };
    for (const Case c : {Case{640, 480, true}, Case{639, 480, false}, Case{640, 479, false}, Case{1024, 768, true}}) {
        script_reset();
        script_set_screen_size(c.width, c.height);
        EXPECT_EQ(start_up(), c.passes) << c.width << "x" << c.height;
        EXPECT_EQ(alerts(), c.passes ? 0 : 1);
        if (!c.passes) {
            EXPECT_NE(script_log()[0].find("Zu geringe Auflösung; VGA notwendig !"), std::string::npos);
        }
    }
}

TEST_F(Shell, StartScreenHitTestsAreStrictlyInside) {
    // Borders of the first button, and a point between two buttons, do nothing.
    load("click 20 310\nclick 280 310\nclick 100 297\nclick 100 322\nclick 100 325\nclick 21 298\n");
    start_screen();
    EXPECT_EQ(shell().start_mode, StartMode::new_fund);
    EXPECT_EQ(script_pending(), 1);  // only the last click's release is left
    EXPECT_EQ(get_pixel(100, 300), colors::red);  // drawn pressed

    // The existing fund's button just inside its bottom right corner.
    load("click 279 351\n");
    start_screen();
    EXPECT_EQ(shell().start_mode, StartMode::existing_fund);
}

TEST_F(Shell, EndWithNoLeavesTheStartScreenAsItWas) {
    load("click 1 1\n");
    EXPECT_THROW(start_screen(), ScriptExhausted);
    const Picture before = grab(0, 0, 639, 474);
    load("answer 2\n" + click_line(start_end_rect));
    EXPECT_THROW(start_screen(), ScriptExhausted);
    EXPECT_EQ(grab(0, 0, 639, 474).pixels, before.pixels);
    EXPECT_EQ(alerts(), 1);

    load("answer 1\n" + click_line(start_end_rect));
    EXPECT_THROW(start_screen(), ProgramEnded);
    EXPECT_EQ(script_log().back(), "END");
}

TEST_F(Shell, CloseRequestAsksAndNoKeepsTheScreen) {
    load("answer 2\nclose\n" + click_line(start_new_fund_rect));
    start_screen();
    EXPECT_EQ(alerts(), 1);
    EXPECT_EQ(shell().start_mode, StartMode::new_fund);
}

TEST_F(Shell, InfoViewerScrollsWithinItsRangeAndRemembersItsLine) {
    // Opened with a click on the box; a right click at the top stays at 0.
    load(click_line(start_info_rect) + click_line(start_info_rect, "right") + "click 1 1\n" +
         click_line(start_new_fund_rect));
    start_screen();
    EXPECT_EQ(shell().info_top_line, 0);

    // Both buttons scroll forward; x = 20 and x = 620 lie inside for the
    // viewer; a click outside closes it.
    load(click_line(start_info_rect) + click_line(start_info_rect, "both") + "click 20 100\nclick 620 100\n" +
         "click 300 231\n" + click_line(start_new_fund_rect));
    start_screen();
    EXPECT_EQ(shell().info_top_line, 3);

    // Reopened later, it starts from where it was, and never passes its end.
    const std::string clicks = repeat(click_line(start_info_rect), 71);
    // y 5 lies above the text box: the click closes the viewer.
    load(clicks + "shot " + test_path("tessaro-info-end.png") + "\nclick 300 5\n" + click_line(start_new_fund_rect));
    start_screen();
    EXPECT_EQ(shell().info_top_line, info_last_top_line);
}

// The viewer's ends: scrolled to its end, its last line (y 185) shows the end
// marker "Textende" behind 60 blanks; one line back, the empty line before
// it. Clicks beyond either end redraw the same lines.
TEST_F(Shell, InfoViewerEndsShowTheEndMarkerAndGoNoFurther) {
    const std::string left = click_line(start_info_rect);
    const std::string both = click_line(start_info_rect, "both");
    const std::string right = click_line(start_info_rect, "right");
    struct Case { int start; std::string clicks; int top; bool marker_shown; };
    const Case cases[] = {
        {57, "", 57, false},
        {57, left, 58, true},
        {58, left + both, 58, true},
        {58, right, 57, false},
    };
    for (const Case& c : cases) {
        SetUp();
        shell().info_top_line = c.start;
        load(left + c.clicks);
        EXPECT_THROW(start_screen(), ScriptExhausted);
        EXPECT_EQ(shell().info_top_line, c.top) << c.start << " " << c.clicks;

        select_font(shell().font_normal);
        const int marker_left = 40 + text_width(std::string(60, ' '));
        const int marker_right = marker_left + text_width("Textende");
        auto ink = [](int left, int right) { return any_pixel(colors::dark_red, left, 185, right, 200); };
        EXPECT_EQ(ink(marker_left, marker_right), c.marker_shown) << c.start << " " << c.clicks;
        EXPECT_FALSE(ink(30, marker_left - 1)) << c.start << " " << c.clicks;  // blanks, or an empty line
    }

    // At the top, a right click keeps line 0, the empty line, on the first row.
    SetUp();
    shell().info_top_line = 1;
    load(left + right + right);
    EXPECT_THROW(start_screen(), ScriptExhausted);
    EXPECT_EQ(shell().info_top_line, 0);
    EXPECT_FALSE(any_pixel(colors::dark_red, 30, 25, 609, 40));
    EXPECT_TRUE(any_pixel(colors::dark_red, 30, 41, 609, 56));
}

TEST_F(Shell, ClicksOnTheBoxBordersDoNotOpenTheViewer) {
    load("click 20 100\nclick 620 100\nclick 300 10\nclick 300 230\n" + click_line(start_new_fund_rect));
    start_screen();
    EXPECT_EQ(shell().info_top_line, 0);
    EXPECT_EQ(shell().start_mode, StartMode::new_fund);
}

TEST_F(Shell, InfoViewerShowsTheTextFromItsTopLine) {
    shell().info_top_line = 44;
    load(click_line(start_info_rect));
    EXPECT_THROW(start_screen(), ScriptExhausted);
    // The text box now shows line 44 in dark red from x 40, y 25.
    bool text_found = false;
    for (int x = 40; x < 200 && !text_found; ++x)
        for (int y = 25; y < 40; ++y) text_found = text_found || get_pixel(x, y) == colors::dark_red;
    EXPECT_TRUE(text_found);
    EXPECT_EQ(get_pixel(615, 100), colors::light_grey);  // outside the confined area the box stays as it was
}

TEST_F(Shell, KeepWindowOnScreenMovesInOrder) {
    struct Case { WindowRect start; int sw, sh; WindowRect end; bool moved; };
    const Case cases[] = {
        {{10, 10, 646, 500}, 1024, 768, {10, 10, 646, 500}, false},
        {{-5, 20, 646, 500}, 1024, 768, {0, 20, 646, 500}, true},
        {{5, -20, 646, 500}, 1024, 768, {5, 0, 646, 500}, true},
        {{500, 400, 646, 500}, 1024, 768, {378, 268, 646, 500}, true},
        // Larger than the screen: the right and bottom rules come last and win.
        {{-5, -5, 646, 500}, 640, 480, {-6, -20, 646, 500}, true},
    };
    for (const Case& c : cases) {
        script_set_window_rect(c.start);
        script_set_screen_size(c.sw, c.sh);
        keep_window_on_screen();
        const WindowRect w = window_rect();
        EXPECT_EQ(w.left, c.end.left);
        EXPECT_EQ(w.top, c.end.top);
        EXPECT_EQ(shell().window_moved, c.moved);
    }
}

TEST_F(Shell, LowMemoryEndsTheProgramAfterDrawing) {
    load("memory 1000\n" + click_line(start_new_fund_rect));
    EXPECT_THROW({
        // The memory line is read with the first event wait; the check of the
        // next screen then ends the program.
        start_screen();
        start_screen();
    }, ProgramEnded);
    EXPECT_NE(script_log().front().find("Nicht genug Speicher zur Programmausführung !"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Shell, RedrawAndDeclinedCloseBothPutTheSavedPictureBack) {
    screen_begin();
    const Button button{{20, 297, 280, 322}, "OK"};
    draw(button);
    screen_ready();
    const Picture drawn = grab(0, 0, 639, 474);
    for (const char* event : {"redraw\n", "answer 2\nclose\n"}) {
        fill_rect(0, 0, 639, 474, colors::magenta);  // as if the window system lost the picture
        load(event + click_line(button));
        EXPECT_EQ(screen_wait_event().kind, ScreenInput::click);
        EXPECT_EQ(grab(0, 0, 639, 474).pixels, drawn.pixels) << event;
    }
    screen_end();
}

}  // namespace
