// The main screen: its empty layout kept as three pictures, the entry that
// evaluates and draws as much as the screen state asks for, the event loop
// with its redraws, and the path of a menu command up to its dispatch.
#pragma once

#include <cstdint>

#include "main/menus.h"
#include "ui/screen.h"

// Draws the empty layout into the off-screen copy and keeps it as the three
// layout pictures; nothing of it is shown directly.
void draw_main_layout();

// Enters the main screen by the screen state (first entry, changed,
// unchanged) and runs its event loop; returns when a command has set the
// screen state to leave.
void main_screen_loop();

// The command path of one menu command: the popup closed, the picture kept,
// the refusals and the question before commands that lose the trials, then
// the command itself (carry_out_command).
CommandEnd run_menu_command(int id);
