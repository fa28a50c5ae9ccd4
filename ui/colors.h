// The named colours of every screen, by role. Each is used as the nearest
// colour the display offers; on our 32-bit surfaces that is the colour itself.
#pragma once

#include "platform/platform.h"

namespace colors {
using platform::Color;
constexpr Color black{0, 0, 0};              // frames, lines, outlines
constexpr Color dark_red{130, 0, 0};         // ordinary text
constexpr Color light_grey{190, 190, 190};   // button faces and panels
constexpr Color grey{130, 130, 130};         // button shadows
constexpr Color white{255, 255, 255};        // light edges, text boxes
constexpr Color red{245, 0, 0};              // pressed buttons, highlights
constexpr Color yellow{255, 240, 0};         // values the user changes by clicking
constexpr Color dark_green{3, 128, 0};
constexpr Color olive{130, 126, 0};
constexpr Color navy{0, 0, 128};
constexpr Color purple{130, 0, 130};
constexpr Color teal{0, 120, 150};
constexpr Color bright_green{0, 255, 0};
constexpr Color blue{0, 0, 240};
constexpr Color magenta{255, 0, 245};
constexpr Color aquamarine{0, 255, 180};

// Role names used throughout the screens.
constexpr Color frame = black;
constexpr Color text = dark_red;
constexpr Color face = light_grey;
constexpr Color shadow = grey;
constexpr Color pressed = red;
}  // namespace colors
