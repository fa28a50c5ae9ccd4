// The main screen: its empty layout kept as three pictures, the entry that
// evaluates and draws as much as the screen state asks for, the event loop
// with its redraws, and the path of a menu command up to its dispatch.
#pragma once

#include <cstdint>

#include "ui/screen.h"

// Draws the empty layout into the off-screen copy and keeps it as the three
// layout pictures; nothing of it is shown directly.
void draw_main_layout();

// Enters the main screen by the screen state (first entry, changed,
// unchanged) and runs its event loop; returns when a command has set the
// screen state to leave.
void main_screen_loop();

// What the command path did with a menu command.
enum class CommandEnd : uint8_t {
    event_loop,   // back to the event loop; the screen is as it was
    enter_anew,   // enter the main screen anew by the screen state
    leave,        // the screen state is leave: back to the start screen
};
// The command path of one menu command: the popup closed, the picture kept,
// the refusals and the question before commands that lose the trials, the
// commands handled on the screen itself, and dispatch_command for the rest.
CommandEnd run_menu_command(int id);
