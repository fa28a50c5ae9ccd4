// A watch over the drawing area for the screen tests: it remembers which
// drawing call set each pixel last and reports, at every wait for input,
// texts that lost ink to a line or frame drawn over them, frames and lines
// notched by a text cell or cut by a fill drawn over part of them, and text
// cells that spill out of the box they were drawn on.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// Starts (with a clean record of the area and no faults) or stops the watch.
// While it is off the drawing calls pay one test each.
void overdraw_watch(bool on);

// Checks the drawing area as it stands now and adds what it finds to the
// faults collected so far. wait_event runs it while the watch is on, so
// every picture the user could look at is checked.
void overdraw_check_now();
// The faults collected since the watch started, one line each, every fault
// once: "text \"...\" at (x, y) loses pixels to line (x1, y1)-(x2, y2)",
// "frame (l, t)-(r, b) loses pixels to text \"...\" at (x, y)",
// "frame (l, t)-(r, b) is cut by a fill" (a fill covered part of it while
// the rest shows) or "text \"...\" at (x, y) spills out of its box", each
// followed by the largest count of pixels seen, as " (N pixels)".
std::vector<std::string> overdraw_faults();

// ---------------------------------------------------------------------------
// Called by the drawing surface only.

// Set while the watch is on, so the drawing calls test one flag.
inline bool overdraw_watch_on = false;

// The image a drawing call writes: the window, or the off-screen copy that
// a screen draws into before it puts a part of it on the window. The watch
// keeps a record of each; only the window's is checked.
enum class WatchTarget : uint8_t { window, offscreen };

enum class DrawRole : uint8_t { fill, stroke, text_cell, picture };
// What the following pixel writes are: a fill (it replaces what it covers,
// and cuts a frame it covers in part), a new stroke (an outline or a line
// of this colour), or the cell of a new text. The description names the
// call in the reports.
void watch_begin(DrawRole role, Color color, std::string description);
// The following pixel writes put the picture with its top left at (x, y):
// its pixels bring their record with them (when it was grabbed while the
// watch ran), and a frame it covers in part is cut as by a fill.
void watch_begin_picture(const Picture& picture, int x, int y);
// Back to fills after the call.
void watch_end();
// One pixel of the target set by the current call; old is its colour before.
void watch_pixel(WatchTarget target, int x, int y, uint32_t old_value, uint32_t new_value);
// After a text is drawn: a pixel of its cell that holds its ink.
void watch_ink(WatchTarget target, int x, int y);
// The window was cleared: nothing drawn so far counts any longer.
void watch_area_cleared();
// The off-screen copy was made from the window: its record starts as the
// window's.
void watch_offscreen_begun();
// A grab of the target at (left, top): the picture (its size set) takes the
// record of its pixels.
void watch_grab(WatchTarget target, int left, int top, Picture& picture);
// A box is laid over the rectangle of the target: nothing drawn there so
// far counts any longer.
void watch_cover(WatchTarget target, int left, int top, int right, int bottom);

}  // namespace platform
