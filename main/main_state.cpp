// The main screen's shared state.

#include "main/main_state.h"

MainScreen& main_screen() {
    // Built on the first call, then shared by every caller.
    static MainScreen state;
    return state;
}

void reset_main_screen() {
    MainScreen& m = main_screen();
    const double zoom = m.graph_zoom;
    const int offset = m.graph_offset;
    const bool today_curves = m.today_curves;
    // Overwrites the shared object in place with the field defaults, so values to keep must be
    // copied out first.
    m = MainScreen{};
    m.graph_zoom = zoom;
    m.graph_offset = offset;
    m.today_curves = today_curves;
}
