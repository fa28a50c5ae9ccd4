// Off-screen drawing and arrow symbols.

#include "ui/offscreen.h"

#include <array>

#include "platform/platform.h"

using namespace platform;

void begin_offscreen() { begin_offscreen_target(); }
void end_offscreen() { end_offscreen_target(); }

namespace {
struct Offset {
    int dx, dy;
};

// The closed outline of seven points from the tip (x, y), drawn with a solid
// one-pixel pen in the current colour and flood-filled from an inner point.
void draw_arrow(int x, int y, const std::array<Offset, 6>& outline, Offset fill) {
    const Color color = pen_color();
    set_pen(color);
    int from_x = x, from_y = y;
    for (const Offset& p : outline) {
        draw_line(from_x, from_y, x + p.dx, y + p.dy);
        from_x = x + p.dx;
        from_y = y + p.dy;
    }
    draw_line(from_x, from_y, x, y);
    set_brush_solid(color);
    flood_fill(x + fill.dx, y + fill.dy, color);
}
}  // namespace

void draw_arrow_down(int x, int y) {
    draw_arrow(x, y, {{{-6, -6}, {-2, -6}, {-2, -11}, {2, -11}, {2, -6}, {6, -6}}}, {0, -4});
}
void draw_arrow_up(int x, int y) {
    draw_arrow(x, y, {{{-6, 6}, {-2, 6}, {-2, 11}, {2, 11}, {2, 6}, {6, 6}}}, {0, 4});
}
void draw_arrow_left(int x, int y) {
    draw_arrow(x, y, {{{6, -6}, {6, -2}, {11, -2}, {11, 2}, {6, 2}, {6, 6}}}, {4, 0});
}
void draw_arrow_right(int x, int y) {
    draw_arrow(x, y, {{{-6, -6}, {-6, -2}, {-11, -2}, {-11, 2}, {-6, 2}, {-6, 6}}}, {-4, 0});
}
