// The main screen's own state, shared by the screen, its click regions, the
// graph, the panels and the tools it opens: its saved pictures, the mode
// buttons and the graph settings. Working state, never saved; it lives for
// the run of the program except where a field says otherwise.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct MainScreen {
    // Pictures
    platform::Picture layout_left;        // empty layout (0, 0)-(320, 435)
    platform::Picture layout_top_right;   // (321, 0)-(637, 219)
    platform::Picture layout_bottom_right;// (321, 220)-(637, 435)
    platform::Picture main_picture;       // the whole screen (0, 0)-(637, 454) as last drawn
    bool main_picture_valid = false;      // the first redraw after it was taken only repaints it
    bool layout_rebuild = false;          // draw and grab the layout again on the next entry
    platform::Picture popup_background;   // under the price table popup (321, 0)-(637, 219)
    bool price_table_shown = false;       // the price table popup covers the top middle

    // Commands
    int menu_command = 0;                 // identifier of the last menu item chosen
    int32_t main_step_size = 0;           // the main selector's step while sub-screens use theirs
    bool simulated_run_pending = false;   // "Simulierter Lauf" asked to print first
    bool unsaved_changes = false;         // the fund changed since it was last saved

    // Mode buttons (the what-if mode is warrant_state().what_if_mode)
    bool graph_on = false;                // the profit graph covers the left panel
    double graph_zoom = 0.0;              // 0.1..300; 0 until the graph first draws (then 30)
    int graph_offset = 0;                 // -320..0; -200 when the graph opens at 0
    bool fast_mode = false;               // "Fast": draw straight to the window
    bool iso_mode = false;                // "Iso.": trials as if the fund held nothing
    bool zone_screen_open = false;        // the profit-zone manipulation shows the graph at (21, 20)
    bool today_curves = false;            // "Kurve heute": the graph adds the sets' curves today, dotted;
                                          // kept for the run of the program
};
MainScreen& main_screen();

// Clears what belongs to one fund (pictures, flags and modes); the graph's
// zoom and offset and the choice of the curves today stay for the run of the
// program.
void reset_main_screen();
