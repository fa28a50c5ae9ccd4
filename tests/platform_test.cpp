// The drawing surface's pixel conventions, fonts, off-screen target, script
// parsing and logging, files and the program clock.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <string>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "ui/offscreen.h"
#include "ui/screen.h"

using namespace platform;

namespace {

// Fixture for the tests that read single pixels back. Pen, brush, font, text colours and clip are
// state that later drawing calls pick up, and SetUp itself sets none of them, so a test sets what
// it depends on and clears any clip it made.
class Surface : public ::testing::Test {
protected:
    // Coordinates name the last pixel covered, not the one after it, hence the - 1 on both sizes.
    // White ground is what lets the tests below read colors::white as "not drawn on".
    void SetUp() override {
        script_reset();
        fill_rect(0, 0, area_width - 1, area_height - 1, colors::white);
    }
};

// The outline runs through both given corners, so the rectangle from 10 to 30 is 21 pixels wide.
// The brush fills what lies inside the outline, here x 11 to 29 and y 21 to 39, and x = 31 and y =
// 41 are already outside.
TEST_F(Surface, RectangleCoversBothEdges) {
    set_pen(colors::black);
    set_brush_solid(colors::yellow);
    draw_rect(10, 20, 30, 40);
    EXPECT_EQ(get_pixel(10, 20), colors::black);
    EXPECT_EQ(get_pixel(30, 40), colors::black);
    EXPECT_EQ(get_pixel(30, 30), colors::black);
    EXPECT_EQ(get_pixel(11, 21), colors::yellow);
    EXPECT_EQ(get_pixel(29, 39), colors::yellow);
    EXPECT_EQ(get_pixel(31, 30), colors::white);
    EXPECT_EQ(get_pixel(20, 41), colors::white);
}

// Unlike line calls that leave out their last point, draw_line(5, 5, 15, 5) colours 11 pixels, x 5
// to 15.
TEST_F(Surface, LineCoversBothEndsAndThickPenGrowsInwards) {
    set_pen(colors::blue);
    draw_line(5, 5, 15, 5);
    EXPECT_EQ(get_pixel(5, 5), colors::blue);
    EXPECT_EQ(get_pixel(15, 5), colors::blue);
    EXPECT_EQ(get_pixel(16, 5), colors::white);

    // A pen of width 3 keeps the rectangle's outer bounds and takes its extra pixels from the
    // inside: the left side covers x 100, 101 and 102. The hollow brush leaves x = 103 as it was,
    // which makes the inner end of the pen visible.
    set_pen(colors::black, 3);
    set_brush_hollow();
    draw_rect(100, 100, 120, 120);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(get_pixel(100 + i, 110), colors::black) << i;
    EXPECT_EQ(get_pixel(103, 110), colors::white);
    EXPECT_EQ(get_pixel(99, 110), colors::white);
}

// The frame reaches one pixel beyond the button's rectangle: 19 and 281 for a button from 20 to
// 280, 296 and 323 for one from 297 to 322. Anything that erases or redraws a button has to count
// that pixel in.
TEST_F(Surface, RaisedAndPressedButtonEdges) {
    const Button button{{20, 297, 280, 322}, ""};
    draw(button);
    struct Case { int x, y; Color expected; };
    // Samples run inwards from the edges: black frame, then white at the left and top, grey at the
    // right and bottom, and the light grey face in the middle. Two neighbouring columns are
    // checked at the sides, 21 and 22, 279 and 278, so an edge one pixel thin would fail.
    const Case cases[] = {
        {20, 310, colors::black},   {19, 310, colors::black},  {281, 310, colors::black},
        {100, 296, colors::black},  {100, 323, colors::black}, {21, 310, colors::white},
        {22, 310, colors::white},   {100, 298, colors::white}, {279, 310, colors::grey},
        {278, 310, colors::grey},   {100, 321, colors::grey},  {100, 310, colors::light_grey},
    };
    for (const Case& c : cases) EXPECT_EQ(get_pixel(c.x, c.y), c.expected) << c.x << "," << c.y;

    // Pressing recolours the edges of the button already drawn: the white left and top turn black,
    // and the grey right side turns red.
    press(button);
    EXPECT_EQ(get_pixel(21, 310), colors::black);
    EXPECT_EQ(get_pixel(100, 298), colors::black);
    EXPECT_EQ(get_pixel(279, 310), colors::red);
    EXPECT_EQ(get_pixel(20, 310), colors::black);  // the outer frame stays
}

// The point passed in is the arrow's tip. The head widens by one pixel to each side per row, so
// six rows above the tip, at y = 94, it reaches x = 94 and 93 is still white. The shaft ends 11
// pixels from the tip, at y = 89.
TEST_F(Surface, FloodFilledArrowsReachTheirOutline) {
    set_pen(colors::blue);
    draw_arrow_down(100, 100);
    EXPECT_EQ(get_pixel(100, 100), colors::blue);  // tip
    EXPECT_EQ(get_pixel(100, 96), colors::blue);   // head
    EXPECT_EQ(get_pixel(94, 94), colors::blue);    // head's wide end
    EXPECT_EQ(get_pixel(100, 89), colors::blue);   // shaft
    EXPECT_EQ(get_pixel(100, 88), colors::white);  // beyond the shaft's end
    EXPECT_EQ(get_pixel(93, 94), colors::white);
    EXPECT_EQ(get_pixel(97, 90), colors::white);   // beside the shaft

    // The same shape turned on its side: 200 - 11 = 189 is the last pixel of the shaft and 188 is
    // beyond it.
    draw_arrow_right(200, 100);
    EXPECT_EQ(get_pixel(196, 100), colors::blue);
    EXPECT_EQ(get_pixel(189, 100), colors::blue);
    EXPECT_EQ(get_pixel(188, 100), colors::white);
}

TEST_F(Surface, FloodFillStopsAtBorderAndUsesBrush) {
    set_pen(colors::black);
    // With a solid brush draw_rect would colour the inside itself; hollow leaves it white, so what
    // is found there later comes from flood_fill.
    set_brush_hollow();
    draw_rect(10, 10, 20, 20);
    set_brush_pattern(checkerboard(colors::light_grey, colors::white));
    // The last argument is the border colour at which the fill stops, not the colour it paints;
    // the paint comes from the current brush.
    flood_fill(15, 15, colors::black);
    EXPECT_EQ(get_pixel(11, 11), colors::light_grey);  // even x + y: the first colour
    EXPECT_EQ(get_pixel(12, 11), colors::white);
    // This point would show a leak: 25 + 25 is even, so a fill that got past the outline would
    // have left light grey here. A point with an odd sum would be white either way.
    EXPECT_EQ(get_pixel(25, 25), colors::white);
    EXPECT_EQ(get_pixel(10, 15), colors::black);
}

TEST_F(Surface, TextIsDrawnOnOpaqueBackground) {
    select_font(FontId::normal);
    set_text_color(colors::dark_red);
    set_background_color(colors::yellow);
    // Blanks have no ink, so what appears is the cell's background alone. The cell starts at the
    // given point and spans text_width by text_height pixels: its last column is 50 + w - 1, and
    // 50 + w stays white.
    draw_text(50, 50, "   ");
    const int w = text_width("   ");
    ASSERT_GT(w, 0);
    EXPECT_EQ(get_pixel(50, 50), colors::yellow);
    EXPECT_EQ(get_pixel(50 + w - 1, 50 + text_height() - 1), colors::yellow);
    EXPECT_EQ(get_pixel(50 + w, 50), colors::white);

    // Text pixels must be exactly the ink or the background colour. A blended shade in between
    // would break code that compares or swaps colours, and it fails here pixel by pixel.
    draw_text(50, 100, "8");
    bool any_text_pixel = false;
    for (int y = 100; y < 100 + text_height(); ++y)
        for (int x = 50; x < 50 + text_width("8"); ++x) {
            const Color c = get_pixel(x, y);
            EXPECT_TRUE(c == colors::yellow || c == colors::dark_red) << "antialiased pixel at " << x << "," << y;
            any_text_pixel = any_text_pixel || c == colors::dark_red;
        }
    // Without this check a cell of pure background, with no digit in it, would pass the loop
    // above.
    EXPECT_TRUE(any_text_pixel);
}

// The dots of a capital umlaut reach above the cell of the two small fonts;
// they are kept inside the cell instead of being cut off, and nothing is
// drawn above it.
TEST_F(Surface, UmlautDotsStayVisibleInTheSmallFonts) {
    for (const FontId font : {FontId::normal, FontId::small, FontId::smallest}) {
        select_font(font);
        set_text_color(colors::black);
        set_background_color(colors::white);
        // Wipes the letters of the previous font, which would otherwise be counted as ink or found
        // in row 19.
        fill_rect(0, 0, 200, 60, colors::white);
        draw_text(20, 20, "A");
        draw_text(60, 20, "\xC3\x84");  // "Ä"
        // Counts black pixels in a cell as wide as "A", starting at the given column. The umlaut
        // is measured with the same width as the plain letter, so the difference between the two
        // counts is due to the dots.
        auto ink = [&](int left) {
            int n = 0;
            for (int y = 20; y < 20 + text_height(); ++y)
                for (int x = left; x < left + text_width("A"); ++x) n += get_pixel(x, y) == colors::black;
            return n;
        };
        EXPECT_GE(ink(60), ink(20) + 2) << "the two dots, font " << int(font);
        // Row 19 lies directly above the cells, which start at y = 20; a dot drawn too high would
        // blacken a pixel here.
        for (int x = 0; x <= 200; ++x) EXPECT_EQ(get_pixel(x, 19), colors::white) << x;
    }
    // The selected font outlasts the loop, so the normal one is put back instead of leaving the
    // smallest selected.
    select_font(FontId::normal);
}

// Column layout rests on these widths: a digit is exactly two blanks wide, comma and minus one. A
// missing digit can therefore be padded with two blanks and the figures still line up, in each of
// the three fonts.
TEST_F(Surface, FontCellsAndFigureWidths) {
    struct Case { FontId font; int max_cell; };
    for (const Case c : {Case{FontId::normal, 16}, Case{FontId::small, 11}, Case{FontId::smallest, 8}}) {
        select_font(c.font);
        EXPECT_LE(text_height(), c.max_cell);
        const int blank = text_width(" ");
        EXPECT_GT(blank, 0);
        for (const char* digit : {"0", "1", "4", "7", "9"}) EXPECT_EQ(text_width(digit), 2 * blank) << digit;
        EXPECT_EQ(text_width(","), blank);
        EXPECT_EQ(text_width("-"), blank);
    }
    // The column heading has to fit between x = 328 and x = 639, which is 311 pixels; a wider font
    // would push it past the right edge.
    select_font(FontId::smallest);
    EXPECT_LE(text_width("  ANZAHL           KAUF/VERKAUF              BASIS            MONAT          PREIS   ."),
              639 - 328);
    // Button labels are held to a span from 20 to 280 less 8 pixels, so they must stay below 252.
    select_font(FontId::normal);
    EXPECT_LT(text_width("Einrichtung eines neuen Fonds"), 280 - 20 - 8);
    EXPECT_LT(text_width("Durchlauf eines bestehenden Fonds"), 280 - 20 - 8);
}

// Clip bounds are inclusive like those of the other rectangles: 10 and 20 are painted, 9 and 21
// are not. The clip stays in force until clear_clip, so leaving it set would cut off later
// drawing.
TEST_F(Surface, ClipDropsDrawingOutside) {
    set_clip(10, 10, 20, 20);
    fill_rect(0, 0, 30, 30, colors::red);
    clear_clip();
    EXPECT_EQ(get_pixel(10, 10), colors::red);
    EXPECT_EQ(get_pixel(20, 20), colors::red);
    EXPECT_EQ(get_pixel(9, 15), colors::white);
    EXPECT_EQ(get_pixel(21, 15), colors::white);
}

TEST_F(Surface, GrabAndPutRoundTrip) {
    fill_rect(10, 10, 19, 19, colors::teal);
    // Both corners belong to the picture, so its size is 24 - 5 + 1 = 20. The teal square starts 5
    // pixels into it, which is why it turns up at 105 to 114 after the picture is put at 100.
    const Picture pic = grab(5, 5, 24, 24);
    EXPECT_EQ(pic.width, 20);
    EXPECT_EQ(pic.height, 20);
    put_picture(pic, 100, 100);
    EXPECT_EQ(get_pixel(105, 105), colors::teal);
    EXPECT_EQ(get_pixel(104, 104), colors::white);
    EXPECT_EQ(get_pixel(114, 114), colors::teal);
}

// The off-screen copy is kept between uses and brought up to date only
// where it or the window changed: every round must still start from the
// window's picture and show exactly the rectangle asked for. The rounds
// leave drawn pixels outside the shown rectangle, drop a copy unshown, draw
// on the window where the copy was stale and clip the show.
TEST_F(Surface, KeptOffscreenCopyStartsAsTheWindowAndShowsOnlyItsRectangle) {
    struct Round {
        Rect on_window;   // filled on the window before the round
        Rect drawn;       // filled off-screen, with a text at its top left
        Rect shown;       // put back; one whose right lies left of its left: dropped unshown
        bool clip = false;
    };
    // Round 0 shows less than it draws. Round 1 is dropped, and round 2 must start without its
    // leftovers. Round 2 shows x from 320 although its drawing begins at 100. Round 3 changes the
    // window and clips the show; round 4 draws a tiny spot but shows the whole area, so stale
    // pixels would surface anywhere.
    const std::array<Round, 5> rounds{{
        {{0, 0, 99, 99}, {10, 10, 300, 200}, {0, 0, 150, 100}},
        {{50, 50, 120, 60}, {200, 150, 400, 300}, {0, 0, -1, -1}},
        {{140, 90, 350, 250}, {100, 100, 639, 474}, {320, 0, 639, 474}},
        {{0, 300, 639, 310}, {0, 0, 639, 474}, {0, 0, 639, 474}, true},
        {{600, 400, 639, 474}, {5, 5, 8, 8}, {0, 0, 639, 474}},
    }};
    // The shades rotate so that window fill, off-screen fill and text background differ within a
    // round: navy, olive, teal in round 0, then olive, teal, navy in round 1. A pixel taken from
    // the wrong step or round then has a different colour in most places.
    const std::array<Color, 3> shades{colors::navy, colors::olive, colors::teal};
    for (size_t i = 0; i < rounds.size(); ++i) {
        const Round& r = rounds[i];
        fill_rect(r.on_window.left, r.on_window.top, r.on_window.right, r.on_window.bottom, shades[i % 3]);
        // Has to be taken before begin_offscreen, because grab reads whichever surface is being
        // drawn on.
        const Picture window_before = grab(0, 0, area_width - 1, area_height - 1);
        begin_offscreen();
        EXPECT_EQ(grab(0, 0, area_width - 1, area_height - 1).pixels, window_before.pixels) << "round " << i;
        fill_rect(r.drawn.left, r.drawn.top, r.drawn.right, r.drawn.bottom, shades[(i + 1) % 3]);
        set_text_color(colors::white);
        set_background_color(shades[(i + 2) % 3]);
        draw_text(r.drawn.left, r.drawn.top, "Kopie " + std::to_string(i));
        // Off-screen is still active here, so the same call now reads the copy.
        const Picture drawn = grab(0, 0, area_width - 1, area_height - 1);
        // Starts as the untouched window; a dropped round leaves it so, and a shown one overwrites
        // just the pixels that should have arrived.
        Picture expected = window_before;
        if (r.shown.right < r.shown.left) {
            end_offscreen();
        } else {
            // Set after the off-screen drawing so that it limits the show alone, and cleared
            // straight after so that the next round's fills are whole.
            if (r.clip) set_clip(0, 0, 319, 474);
            // Showing also ends the off-screen state: no end_offscreen follows on this path, yet
            // offscreen_active() must be false below.
            show_offscreen_rect(r.shown.left, r.shown.top, r.shown.right, r.shown.bottom);
            clear_clip();
            // The clip's right edge cuts the shown rectangle from 639 to 319. Its other sides lie
            // on the rectangle's own edges and take nothing away.
            const int right = r.clip ? std::min(r.shown.right, 319) : r.shown.right;
            for (int y = r.shown.top; y <= r.shown.bottom; ++y)
                for (int x = r.shown.left; x <= right; ++x)
                    expected.pixels[size_t(y * area_width + x)] = drawn.pixels[size_t(y * area_width + x)];
        }
        EXPECT_FALSE(offscreen_active());
        EXPECT_EQ(grab(0, 0, area_width - 1, area_height - 1).pixels, expected.pixels) << "round " << i;
    }
}

TEST_F(Surface, OffscreenDrawingStaysOffTheWindowUntilPut) {
    fill_rect(0, 0, 50, 50, colors::navy);
    begin_offscreen();
    EXPECT_EQ(get_pixel(10, 10), colors::navy);  // the copy starts as the window's picture
    fill_rect(0, 0, 20, 20, colors::olive);
    // The picture must be grabbed before end_offscreen; afterwards grab reads the window, where
    // the olive fill was not drawn.
    const Picture shown = grab(0, 0, 40, 40);
    end_offscreen();
    EXPECT_EQ(get_pixel(10, 10), colors::navy);  // nothing reached the window yet
    // A picture is independent of the surface it came from, so it can be put on the window after
    // the off-screen drawing has ended.
    put_picture(shown, 0, 0);
    EXPECT_EQ(get_pixel(10, 10), colors::olive);
    EXPECT_EQ(get_pixel(30, 30), colors::navy);  // grabbed but not redrawn: the former picture
}

// A text is shaped once and then put as its ink: drawn again elsewhere, in
// other colours, under a clip or partly off the area, every pixel of its cell
// must match the first drawing's cell, with the ink and background colours
// swapped in and nothing changed outside the clip.
TEST_F(Surface, TextDrawnAgainMatchesItsFirstDrawingAnywhere) {
    // The umlaut is written as its two UTF-8 bytes. The escape \x84 ends by itself before
    // "nderung", since n is no hex digit.
    const std::string text = "Kurs 12,5 \xC3\x84nderung";
    for (const FontId font : {FontId::big, FontId::normal, FontId::small, FontId::smallest}) {
        select_font(font);
        const int w = text_width(text), h = text_height();
        // Grey is neither an ink nor a background colour of this test, so a pixel that should have
        // been left alone can be told from both.
        fill_rect(0, 0, area_width - 1, area_height - 1, colors::grey);
        set_text_color(colors::dark_red);
        set_background_color(colors::yellow);
        // This first drawing stays on the area as the reference; the repeats are placed clear of
        // it and are compared with it pixel by pixel.
        draw_text(20, 20, text);
        struct Case { int x, y; bool clipped; };
        // The four places are a plain repeat, one cut by a clip, one hanging over the left edge by
        // 7 pixels, and one whose right half lies beyond the right edge.
        for (const Case c : {Case{40, 200, false}, Case{300, 300, true}, Case{-7, 400, false},
                             Case{640 - w / 2, 100, false}}) {
            // The clip begins 3 columns and 2 rows inside the cell and ends at its middle, so it
            // cuts the text on all four sides.
            const int clip_right = c.x + w / 2, clip_bottom = c.y + h / 2;
            if (c.clipped) set_clip(c.x + 3, c.y + 2, clip_right, clip_bottom);
            set_text_color(colors::navy);
            set_background_color(colors::white);
            draw_text(c.x, c.y, text);
            clear_clip();
            // From -1 up to and including h, and likewise for w: the loop also visits a border one
            // pixel wide around the cell, which must still be grey.
            for (int dy = -1; dy <= h; ++dy)
                for (int dx = -1; dx <= w; ++dx) {
                    const int x = c.x + dx, y = c.y + dy;
                    // Columns off the area have no pixel to read. Rows need no such test, since
                    // the chosen y values keep the cells within the height.
                    if (x < 0 || x >= area_width) continue;
                    const bool inside = dx >= 0 && dy >= 0 && dx < w && dy < h &&
                                        (!c.clipped || (x >= c.x + 3 && y >= c.y + 2 && x <= clip_right &&
                                                        y <= clip_bottom));
                    Color expected = colors::grey;
                    if (inside)
                        expected = get_pixel(20 + dx, 20 + dy) == colors::dark_red ? colors::navy : colors::white;
                    ASSERT_EQ(get_pixel(x, y), expected)
                        << "font " << int(font) << ", text at " << c.x << "," << c.y << ", pixel " << dx << "," << dy;
                }
        }
    }
    select_font(FontId::normal);
}

// The window backend shows only what drawing changed: drawing that leaves
// every pixel as it was, and drawing off-screen, change nothing.
TEST_F(Surface, WindowChangesAreThePixelsThatDrawingChanged) {
    set_text_color(colors::black);
    set_background_color(colors::white);
    draw_text(100, 100, "Run 1");
    fill_rect(10, 10, 50, 50, colors::teal);
    const Picture teal = grab(10, 10, 50, 50);
    // Reading the changes also starts a new count, so this call discards what the preparation
    // above drew.
    take_window_changes();

    // The lambdas capture nothing, as a plain function pointer requires, so the grabbed picture is
    // handed in as a parameter.
    struct Case { const char* what; void (*draw)(const Picture&); QRect changed; };
    // The cases share one window and build on each other, so their order matters. The partial fill
    // runs from x = 40 to 80, but up to 50 the window is teal already, which leaves 51 to 80 as
    // the change. The 41 by 41 picture put at 200, 300 ends at 240, 340. An empty QRect stands for
    // no change.
    const Case cases[] = {
        {"the same fill again", [](const Picture&) { fill_rect(10, 10, 50, 50, colors::teal); }, QRect()},
        {"the same text again", [](const Picture&) { draw_text(100, 100, "Run 1"); }, QRect()},
        {"a picture put back where it was", [](const Picture& p) { put_picture(p, 10, 10); }, QRect()},
        {"a fill over part of the teal",
         [](const Picture&) { fill_rect(40, 40, 80, 45, colors::teal); }, QRect(QPoint(51, 40), QPoint(80, 45))},
        {"the picture put elsewhere", [](const Picture& p) { put_picture(p, 200, 300); },
         QRect(QPoint(200, 300), QPoint(240, 340))},
        {"off-screen drawing",
         [](const Picture&) {
             // The red fill would alter a large part of the window if it were counted; ending
             // without a show must leave no trace.
             begin_offscreen();
             fill_rect(0, 0, 300, 300, colors::red);
             end_offscreen();
         },
         QRect()},
        {"a clipped fill", [](const Picture&) {
             set_clip(500, 400, 510, 420);
             fill_rect(0, 0, area_width - 1, area_height - 1, colors::olive);
             clear_clip();
         }, QRect(QPoint(500, 400), QPoint(510, 420))},
    };
    for (const Case& c : cases) {
        c.draw(teal);
        EXPECT_EQ(take_window_changes(), c.changed) << c.what;
    }
}

// ---------------------------------------------------------------------------

class Script : public ::testing::Test {
protected:
    // The tests index script_log() from 0 and expect their own lines next in the queue, so nothing
    // of an earlier script may remain.
    void SetUp() override { script_reset(); }
};

TEST_F(Script, MalformedLinesAreRefusedWithTheirNumber) {
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"click 10\n", "line 1:"},
        {"# comment\n\nclick 10 20 middle\n", "line 3:"},
        {"click 1 2\nscreen 800 600\n", "line 2:"},
        {"clock 31.02.2026 10:00:00\n", "line 1:"},
        {"wait x\n", "line 1:"},
        {"shot\n", "line 1:"},
        {"fly 1 2\n", "line 1:"},
    };
    for (const Case& c : cases) {
        script_reset();
        std::string error;
        EXPECT_FALSE(script_load(c.text, error)) << c.text;
        // rfind with start position 0 can match at the very beginning alone, so this checks that
        // the message starts with the line number, whatever text follows.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_EQ(script_pending(), 0);
    }
}

// One click line yields two events, and mouse_buttons() follows the event delivered last: right is
// held after the press and nothing after the release. With the script used up, wait_event throws
// instead of blocking, so a test that waits once too often fails rather than hangs.
TEST_F(Script, ClickDeliversPressThenRelease) {
    std::string error;
    ASSERT_TRUE(script_load("click 12 34 right\n", error)) << error;
    Event e = wait_event();
    EXPECT_EQ(e.kind, EventKind::mouse_press);
    EXPECT_EQ(e.x, 12);
    EXPECT_EQ(e.y, 34);
    EXPECT_EQ(mouse_buttons(), mouse_right);
    e = wait_event();
    EXPECT_EQ(e.kind, EventKind::mouse_release);
    EXPECT_EQ(mouse_buttons(), 0);
    EXPECT_THROW(wait_event(), ScriptExhausted);
}

TEST_F(Script, AlertsTakeQueuedAnswersElseTheirDefault) {
    std::string error;
    ASSERT_TRUE(script_load("answer 1\nclick 1 1\n", error));
    wait_event();  // runs the answer line, then delivers the press
    // The queued answer 1 beats the default 2. It is used up by this alert, so the next one falls
    // back to its default.
    EXPECT_EQ(alert(AlertSymbol::question, "Frage \"x\"|zwei", 2, "    Ja    |  Nein  "), 1);
    EXPECT_EQ(alert(AlertSymbol::exclamation, "Ohne Antwort", 2, "    Ja    |  Nein  "), 2);
    ASSERT_EQ(script_log().size(), 2u);
    // Quotes within the text are escaped with a backslash in the log, while the bar that separates
    // text lines stays as it is.
    EXPECT_EQ(script_log()[0],
              "ALERT symbol=2 default=2 answer=1 text=\"Frage \\\"x\\\"|zwei\" buttons=\"    Ja    |  Nein  \"");
    // The pending release was discarded before the alert showed.
    EXPECT_THROW(wait_event(), ScriptExhausted);
}

// "answer escape" gives the harmless button; an alert kept open by Escape
// logs so and takes the next answer, or its default when none is queued.
TEST_F(Script, EscapeAnswersWithTheHarmlessButtonOrKeepsTheAlertOpen) {
    std::string error;
    ASSERT_TRUE(script_load("answer escape\nanswer escape\nanswer 2\nanswer escape\nredraw\n", error)) << error;
    // Runs the four answer lines, which just queue their values, and returns with the redraw
    // event. The alerts below then take the answers in order.
    wait_event();
    // The first alert turns escape into button 2, "Zurück". The second is kept open by the next
    // escape and then takes the 2. The third uses up the last escape, finds the queue empty and
    // returns its default, 1.
    EXPECT_EQ(alert(AlertSymbol::question, "Weiter ?", 1, " Weiter | Zurück "), 2);
    EXPECT_EQ(alert(AlertSymbol::question, "Speichern ?", 1, "Ja|Nein", AlertEscape::keep_open), 2);
    EXPECT_EQ(alert(AlertSymbol::question, "Nochmal ?", 1, "Ja|Nein", AlertEscape::keep_open), 1);
    const std::vector<std::string> expected = {
        "ALERT symbol=2 default=1 answer=2 text=\"Weiter ?\" buttons=\" Weiter | Zurück \"",
        "ALERT-KEPT-OPEN text=\"Speichern ?\"",
        "ALERT symbol=2 default=1 answer=2 text=\"Speichern ?\" buttons=\"Ja|Nein\"",
        "ALERT-KEPT-OPEN text=\"Nochmal ?\"",
        "ALERT symbol=2 default=1 answer=1 text=\"Nochmal ?\" buttons=\"Ja|Nein\"",
    };
    EXPECT_EQ(script_log(), expected);
}

// Escape and an alert's close button answer with the button that changes
// nothing; where every button acts there is none.
TEST(Alerts, HarmlessButtonIsTheOneThatChangesNothing) {
    const struct {
        const char* buttons;
        // Button numbers count from 1, which leaves 0 free to mean that no button is harmless.
        int harmless;
    } cases[] = {
        {"    Ja    |  Nein  ", 2},                      // the exit question: "Nein" stays
        {" Weiter | Zurück ", 2},
        {" Abbruch | Speichern ", 1},
        {"Weiter|Abbruch", 2},
        {"Abbruch|Speichern|Drucken|Beides|Weiter", 1},
        {"Nein|Abbruch", 2},                             // cancelling wins over declining
        {" Überschreiben | Anderer Name ", 2},           // a changed file: another name replaces nothing
        {"    OK    ", 1},                               // a one-button alert: its only button
        {"  OK  ", 1},
        {" Weiter | Speichern ", 0},                     // every answer acts
        {"Neinsager|Ja", 0},                             // whole labels only
        {"", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(harmless_button(c.buttons), c.harmless) << '"' << c.buttons << '"';
}

TEST_F(Script, MenuWithoutMenuBarIsLoggedAndIgnored) {
    std::string error;
    // The menu line is consumed without producing an event, so the first event delivered is the
    // close that follows it.
    ASSERT_TRUE(script_load("menu 7\nclose\n", error));
    EXPECT_EQ(wait_event().kind, EventKind::close);
    EXPECT_EQ(script_log().back(), "MENU-IGNORED 7");
    // With a bar attached the same line becomes an event that carries the item's id.
    attach_menu_bar({Menu{"Datei", {MenuItem{7, "Ende"}}}});
    ASSERT_TRUE(script_load("menu 7\n", error));
    const Event e = wait_event();
    EXPECT_EQ(e.kind, EventKind::menu);
    EXPECT_EQ(e.id, 7);
    // The bar is not tied to this test's scope; left attached, it would make menu lines count in
    // later tests too.
    remove_menu_bar();
}

TEST_F(Script, ClockAndTicksRunInVirtualTime) {
    std::string error;
    ASSERT_TRUE(script_load("clock 28.02.1996 23:59:50\nwait 200\nclose\n", error)) << error;
    // The clock line already holds although no event has been waited for, while the wait line has
    // not yet run: the date is still the 28th.
    EXPECT_EQ(date_text(now()), "28.02.1996");
    wait_event();
    // 23:59:50 plus 11 seconds passes midnight, and 1996 is a leap year, so the next day is the
    // 29th and not 1 March.
    EXPECT_EQ(date_text(now()), "29.02.1996");  // 200 ticks are 11 seconds
    set_now(DateTime{31, 12, 2026, 8, 5, 9});
    EXPECT_EQ(date_text(now()), "31.12.2026");
    EXPECT_EQ(time_text(now()), "08:05:09");
    // 20 ticks are a little over one second at the rate above, and the text shows whole seconds:
    // 08:05:09 becomes 08:05:10.
    wait_ticks(20);
    EXPECT_EQ(time_text(now()), "08:05:10");
}

TEST(Files, LinesRoundTripWithCrLfAndFailedWritesLeaveNothing) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("fund.001").toStdString();
    // The empty last entry matters: it must come back as a line of its own, and the line end after
    // it must not add a fourth.
    ASSERT_TRUE(write_lines(path, {"12345.6789", "Größe", ""}));
    std::vector<std::string> lines;
    ASSERT_TRUE(read_lines(path, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"12345.6789", "Größe", ""}));
    QFile raw(QString::fromStdString(path));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Checks the bytes on disk: UTF-8 text with CR LF after each line, the last included. The
    // literal is split before "e" because e is a hex digit and would otherwise be read as part of
    // \x9f.
    EXPECT_EQ(raw.readAll(), QByteArray("12345.6789\r\nGr\xc3\xb6\xc3\x9f" "e\r\n\r\n"));

    // The folder "missing" does not exist, and write_lines is expected to report failure rather
    // than create it.
    const std::string nowhere = dir.filePath("missing/fund.001").toStdString();
    EXPECT_FALSE(write_lines(nowhere, {"x"}));
    EXPECT_FALSE(file_exists(nowhere));
    EXPECT_FALSE(read_lines(nowhere, lines));
}

}  // namespace

namespace {

TEST_F(Script, PrintingGoesIntoThePdfOfTheConfirmedDialog) {
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("report.pdf").toStdString();
    std::string error;
    // A print line with a path confirms the next print dialog with that path; one without a path
    // cancels it.
    ASSERT_TRUE(script_load("print " + pdf + "\nprint\nclose\n", error)) << error;
    wait_event();
    // The argument is just the proposal shown in the dialog. The document goes to the path from
    // the script, as the log line checked below records.
    ASSERT_TRUE(print_dialog("/home/x/report.pdf"));
    const PageSize page = begin_document("Tessaro");
    EXPECT_GT(page.width, 0);
    EXPECT_GT(page.height, page.width);
    EXPECT_EQ(page.resolution, 300);
    fill_rect(0, 0, 99, 99, colors::navy);
    print_picture(grab(0, 0, 99, 99), 0, 0, page.width / 2, page.width / 2);
    end_page();
    // The file is examined after end_document, which finishes it and reports whether that worked.
    EXPECT_TRUE(end_document());
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
    EXPECT_FALSE(print_dialog(""));  // the second dialog is cancelled
    EXPECT_EQ(script_log()[0], "PRINT proposed=\"/home/x/report.pdf\" answer=\"" + pdf + "\"");
    EXPECT_EQ(script_log()[1], "PRINT proposed=\"\" answer=\"\"");
}

TEST_F(Script, PrintingIntoAFileThatCannotBeWrittenReportsItsFailure) {
    std::string error;
    ASSERT_TRUE(script_load("print /nonexistent-folder/report.pdf\nclose\n", error)) << error;
    wait_event();
    // The dialog itself succeeds, since the path is not tried until the document begins. The
    // failure then shows as a page size of zero, and the printing calls that follow must be
    // harmless so that a caller can run through to end_document and read the result there.
    ASSERT_TRUE(print_dialog(""));
    const PageSize page = begin_document("Tessaro");
    EXPECT_EQ(page.width, 0);
    EXPECT_EQ(page.resolution, 0);
    print_picture(grab(0, 0, 9, 9), 0, 0, 10, 10);  // dropped, no crash
    end_page();
    EXPECT_FALSE(end_document());
    EXPECT_FALSE(end_document());  // no document open: nothing to succeed
}

TEST_F(Script, ClipboardLineSavesTheLastPicture) {
    QTemporaryDir dir;
    const std::string png = dir.filePath("clip.png").toStdString();
    // This fixture does not clear the window, so the white part of the picture has to be painted
    // first.
    fill_rect(0, 0, 639, 474, colors::white);
    fill_rect(10, 10, 19, 19, colors::purple);
    // The picture spans x 10 to 29 and y 10 to 19, so it is 20 by 10 with purple in its left ten
    // columns and white in the rest. The copy must come before wait_event, because the clipboard
    // line saves whatever was copied last when it runs.
    copy_to_clipboard(grab(10, 10, 29, 19));
    std::string error;
    ASSERT_TRUE(script_load("clipboard " + png + "\nclose\n", error)) << error;
    wait_event();
    EXPECT_EQ(script_log()[0], "CLIPBOARD 20x10");
    QImage saved(QString::fromStdString(png));
    ASSERT_EQ(saved.width(), 20);
    EXPECT_EQ(saved.pixelColor(0, 0), QColor(130, 0, 130));
    EXPECT_EQ(saved.pixelColor(19, 0), QColor(255, 255, 255));
}

TEST_F(Script, FileDialogsTakeQueuedPathsElseCancel) {
    std::string error;
    // The path is the whole rest of the line, blanks included. A bare file line queues a cancel,
    // which gives the same empty result as the third dialog, for which nothing is queued.
    ASSERT_TRUE(script_load("file /tmp/a b.001\nfile\nclose\n", error)) << error;
    wait_event();
    EXPECT_EQ(file_open_dialog("Alle Dateien (*)", "/tmp"), "/tmp/a b.001");
    EXPECT_EQ(file_save_dialog("X (*.001)", "/tmp/x.001"), "");
    EXPECT_EQ(file_open_dialog("Alle Dateien (*)", "/tmp"), "");
    EXPECT_EQ(script_log()[0], "FILE-OPEN pattern=\"Alle Dateien (*)\" folder=\"/tmp\" name=\"\" answer=\"/tmp/a b.001\"");
    // A save dialog splits its proposed path into folder and name, while the open dialog above was
    // given a folder and logs an empty name.
    EXPECT_EQ(script_log()[1], "FILE-SAVE pattern=\"X (*.001)\" folder=\"/tmp\" name=\"x.001\" answer=\"\"");
}

TEST_F(Script, DiskAndMemoryLinesOverrideTheReadings) {
    std::string error;
    ASSERT_TRUE(script_load("memory 1234\ndisk 0\nclose\n", error)) << error;
    wait_event();
    EXPECT_EQ(free_memory_bytes(), 1234);
    // Zero is a valid override, so a full disk can be played through; it must not be taken for "no
    // override set".
    EXPECT_EQ(free_disk_bytes("/tmp"), 0);
}

}  // namespace

namespace {

TEST(Files, FreeSpaceOfAFolderOrOfAFileNotYetWritten) {
    QTemporaryDir dir;
    // This test has no fixture to do it, and a "disk 0" left over from a script would make both
    // readings below zero.
    script_reset();
    EXPECT_GT(free_disk_bytes(dir.path().toStdString()), 0);
    // Neither the file nor its folder "new" exists yet, but the reading must still be usable, so
    // that space can be checked before the first save.
    EXPECT_GT(free_disk_bytes(dir.filePath("new/fund.001").toStdString()), 0);
}

}  // namespace
