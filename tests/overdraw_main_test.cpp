// The overdraw watch on the main screen, its pop-ups and its tools: what is
// drawn off-screen and put on the window is checked as if drawn there, a
// picture put back brings its texts and frames with it, and a box laid over
// the main screen counts only for what it draws itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/overdraw_watch.h"
#include "platform/platform.h"
#include "shell/colors.h"
#include "shell/offscreen.h"
#include "test_support.h"

using namespace platform;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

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
    struct Case {
        const char* what;
        std::function<void()> draw;
        const char* fault;  // a part of the one expected fault line, or "" for none
    };
    const Case cases[] = {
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
    for (const Case& c : cases) {
        start_screen_test();
        overdraw_watch(true);
        c.draw();
        overdraw_check_now();
        const std::vector<std::string> faults = overdraw_faults();
        overdraw_watch(false);
        if (std::string_view(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.what << joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.what << joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << joined(faults);
        }
    }
}

}  // namespace
