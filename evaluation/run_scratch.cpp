// The Run's working area.

#include "evaluation/run_scratch.h"

RunScratch& run_scratch() {
    static RunScratch scratch;
    return scratch;
}
