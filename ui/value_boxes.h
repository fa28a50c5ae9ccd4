// The small elements of the setting screens: white text fields, black value
// boxes with their yellow numbers, plus and minus boxes, pairs of choice
// boxes, and the buttons that leave a page of a page sequence.
#pragma once

#include <string>
#include <string_view>

#include "ui/screen.h"

// A white field with a black frame, pen width `frame` (the frame grows inwards).
void draw_text_field(int left, int top, int right, int bottom, int frame);
// A line of an explanation field: normal font, dark red on white.
void draw_field_line(int x, int y, std::string_view text);
// A label on a raised panel: normal font, dark red on the panel face.
void draw_panel_text(int x, int y, std::string_view text);

// A black value box; its text is drawn separately with draw_value_text.
void draw_value_box(int left, int top, int right, int bottom);
// A value in yellow on black in the normal font.
void draw_value_text(int x, int y, std::string_view text);
// A value at (x, y) followed by its unit, kept left of column `right`: where
// the unit would run past it in the normal font, the unit is drawn in the
// small font on the value's baseline, and where even that does not fit, the
// leading blanks of the value, then of the unit, give way (never a digit or
// the sign).
void draw_value_within(int x, int y, std::string value, std::string unit, int right, platform::Color ink,
                       platform::Color background);
// The same in yellow on black inside a value box, with as much room on the
// right as x leaves on the left.
void draw_value_with_unit(const Rect& box, int x, int y, std::string value, std::string_view unit);
// A whole percentage right-aligned in `width` characters and " %"; a value
// wider than the field keeps all its digits (100 in a field of 2).
std::string percent_text(int value, int width);

// A white 30 x 30 box with a 2-pixel frame and a black sign drawn with a
// 3-pixel pen, 7 to 22 pixels into the box; (left, top) is its corner.
constexpr int sign_box_size = 30;
void draw_plus_box(int left, int top);
void draw_minus_box(int left, int top);

// One box of a choice pair: white with a 1-pixel frame and black text; the
// chosen box is black one pixel inside its frame with the text in yellow.
void draw_choice_box(int left, int top, int right, int bottom, int text_x, int text_y, std::string_view text,
                     bool chosen);

// Leaves a page by its button ("OK und weiter", "Zurück", ...): pressed look, hourglass pointer, saved
// picture released; returns the outcome for the caller to pass on.
PageOutcome leave_page(const Button& button, PageOutcome outcome);
// After a click changed the page: keep the page's picture of its new state
// for redraws and let the click delay pass before the next click.
void keep_page_change();
