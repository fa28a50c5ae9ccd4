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

void clear_trial_positions() {
    for (int set = 1; set < set_count; ++set) {
        SetResult& r = set_result(set);
        for (ClassTable* table : {&r.calls, &r.puts})
            for (ClassEntry& e : table->entry) {
                e.text.clear();
                e.bought = 0;
            }
        r.holdings.fill(0);
    }
}
