// The start screen with its three choices, and the info text viewer that
// scrolls inside the start screen's text box.
#pragma once

// Draws the start screen and waits for a choice: sets the shell's start mode
// to a new or an existing fund and returns; "Ende" asks confirm_exit.
void start_screen();

// Shows the info text in the start screen's text box, 11 lines from the
// remembered top line; left click scrolls on, right click back, a click
// outside the box, a redraw or a declined exit confirmation leaves it.
void show_info_text();

// Highest first line of the info viewer: the text has 68 lines, 11 show.
constexpr int info_last_top_line = 57;
