// The main screen's pictures and what is drawn over them again: the whole
// screen put back or taken anew, the layout's parts, the redraw after a
// picture was put back, the set numbers, and the pointer held on a box's button.
#pragma once

#include "platform/platform.h"
#include "ui/screen.h"

// A layout or screen part kept as a picture, taken or put back at its rectangle.
platform::Picture grab_area(const Rect& r);
void put_at(const platform::Picture& picture, const Rect& r);

// The whole screen as last drawn: put back on the window, or taken anew
// (and marked valid).
void put_main_picture();
void grab_main_picture();

// Lets go of the three pictures of the empty layout (drawn anew on the next
// entry, or gone with the main screen).
void release_layout_pictures();

// After the main picture was put back over a screen whose state it may not
// show: the button states, the edited trial's Run without its animation, and
// its order rows and security trades.
void redraw_after_restore();

// Draws a set number (0..3) yellow on grey at x, in the bar under the panels.
void draw_set_number(int x, int set);

// The pointer on the middle of a box's button, held there while the box
// waits for it (drawing-area pixels).
void hold_pointer_on(const Button& b);

// The white panel of a pop-up over the main screen (the information panels,
// the risk panel) in its grey frame: a pen of 8 along the rectangle's edge,
// half outside and half inside it, so that the panel's lines from 5 pixels
// in stay clear of it. What lay under it counts as covered.
void draw_popup_panel(const Rect& frame);

// Waits for a click on the button of a box drawn over the main picture. A
// redraw, or a close request after the exit question, puts the main picture
// back and draws the box again with redraw_box(arg); menu commands and keys
// are ignored; a click elsewhere sounds stray_tone_hz for one tick (none for
// 0). Returns with the button drawn pressed.
void wait_on_box_button(const Button& ok, void (*redraw_box)(int), int arg, int stray_tone_hz);
