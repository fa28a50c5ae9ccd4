// The start screen with its three choices, and the info text viewer that
// scrolls inside the start screen's text box.
#pragma once

#include "ui/screen.h"
#include "ui/text_tables.h"

// A click into the text box's raised panel opens the info text.
constexpr Rect start_info_rect{20, 10, 620, 230};
// The start screen's three buttons, all from x 20 to 280.
constexpr Rect start_new_fund_rect{20, 297, 280, 322};
constexpr Rect start_existing_fund_rect{20, 327, 280, 352};
constexpr Rect start_end_rect{20, 357, 280, 382};

// Draws the start screen and waits for a choice: sets the shell's start mode
// to a new or an existing fund and returns; "Ende" asks confirm_exit.
void start_screen();

// Shows the info text in the start screen's text box, 11 lines from the
// remembered top line; left click scrolls on, right click back, a click
// outside the box, a redraw or a declined exit confirmation leaves it.
void show_info_text();

// Lines the info viewer shows at once.
constexpr int info_lines_shown = 11;
// Highest first line of the info viewer: the end marker (the text's last
// line) then stands on the viewer's last line, so the reader sees the end.
constexpr int info_last_top_line = info_end_marker - (info_lines_shown - 1);
static_assert(info_last_top_line + info_lines_shown <= int(std::tuple_size_v<decltype(TextTables::info)>),
              "the viewer reads only lines of the info text table");
