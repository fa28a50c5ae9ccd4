// The four sets' results of the open fund.

#include "evaluation/set_result.h"

RunState& run_state() {
    static RunState state;
    return state;
}

void reset_run_state() {
    RunState& r = run_state();
    for (SetResult& s : r.sets) s = SetResult{};
    r.current_set = 0;
    r.edited_trial = 0;
    r.comparison_set = 0;
    r.overflow = 0;
}
