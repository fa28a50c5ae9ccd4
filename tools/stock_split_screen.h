// The "Aktiensplit" command's two screens: the ratio of old to new shares,
// then the preview of every class before and after, with the choice to split
// or not. The arithmetic lives in tools/split_arithmetic.
#pragma once

#include "ui/screen.h"
#include "tools/split_arithmetic.h"

// The ratio screen. Opens with 1 : 2; returns forward after "OK und weiter"
// and back after "Zurück", and leaves the same as the step outcome (1, 0).
PageOutcome split_screen();
// The ratio chosen on the last split screen.
SplitRatio& split_ratio();

// The preview of the chosen ratio. Returns first_entry after the split was
// carried out, changed after "Nicht splitten !" or a refused split (then the
// fund is untouched).
ScreenState split_preview();
