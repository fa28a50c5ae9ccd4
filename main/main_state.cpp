// The main screen's shared state.

#include "main/main_state.h"

MainScreen& main_screen() {
    static MainScreen state;
    return state;
}

void reset_main_screen() {
    MainScreen& m = main_screen();
    const double zoom = m.graph_zoom;
    const int offset = m.graph_offset;
    m = MainScreen{};
    m.graph_zoom = zoom;
    m.graph_offset = offset;
}
