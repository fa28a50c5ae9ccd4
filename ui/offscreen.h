// Off-screen drawing, so that large changes appear in one step, and the small
// filled arrows of the graph controls and the profit-zone screen.
#pragma once

// Copies the window's picture into an off-screen copy and draws there until
// end_offscreen, which drops the copy without showing it: a caller grabs what
// it wants to show before ending and puts it on the window afterwards, or
// ends with platform::show_offscreen_rect, which puts a rectangle back at its
// own place.
void begin_offscreen();
void end_offscreen();

// Filled arrows in the pen colour whose tip is the point (x, y).
void draw_arrow_down(int x, int y);
void draw_arrow_up(int x, int y);
void draw_arrow_left(int x, int y);
void draw_arrow_right(int x, int y);
