// The four sets' results of the open fund.

#include "evaluation/set_result.h"

#include <memory>

RunState& run_state() {
    static RunState state;
    return state;
}

void reset_run_state() {
    RunState& r = run_state();
    // Each set is built anew in place: a copy from a fresh one would move its
    // tables twice, and every load resets the fund twice.
    for (SetResult& s : r.sets) {
        std::destroy_at(&s);
        std::construct_at(&s);
    }
    r.current_set = 0;
    r.edited_trial = 0;
    r.comparison_set = 0;
}
