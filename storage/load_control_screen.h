// The load control screen: what the open fund holds (file, start, last save,
// last prices, accounts), shown after a fund is loaded from its file and for
// the open fund as "Fonds-Info".
#pragma once

#include <cstdint>

#include "ui/screen.h"

enum class LoadControlOccasion : uint8_t {
    after_load,  // on the way in from the start screen: offers "Alles falsch, Neustart !"
    fund_info,   // the menu's "Fonds-Info" for the open fund
};
enum class LoadControlResult : uint8_t { go_on, restart };

// "OK und weiter", and "Alles falsch, Neustart !" after a load.
constexpr Rect load_control_ok_rect{420, 324, 620, 349};
constexpr Rect load_control_restart_rect{420, 105, 620, 130};

// Shows what the open fund holds and waits for "OK und weiter" (go_on) or,
// after a load, "Alles falsch, Neustart !" (restart; the start mode is then
// restart too). The picture underneath is put back when the screen is left.
LoadControlResult show_load_control(LoadControlOccasion occasion);

