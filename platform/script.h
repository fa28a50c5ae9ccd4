// The scripted backend: runs the program headless from a script of clicks,
// answers and shots, in virtual time. tessaro-script and the tests use it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

// Thrown by the scripted backend when the script is used up while the program
// waits for input, and when the program ends; the driver catches both.
struct ScriptExhausted {};
struct ProgramEnded { int code = 0; };

// Makes the scripted backend the active one (the default) and clears all
// state: queued lines, answers, log, clock, memory and disk overrides, the
// file fault switch, the dialogs' last folder, the surface and the window
// position. Needs a QGuiApplication.
void script_reset();
// Appends script lines. Returns false and fills error ("line N: ...") when a
// line is malformed; nothing of a malformed text is queued.
bool script_load(std::string_view text, std::string& error);
// Lines written so far (ALERT, FILE-OPEN, ... , END), without a newline.
const std::vector<std::string>& script_log();
// Also echo every log line to standard output (tessaro-script does).
void script_echo_to_stdout(bool on);
// Number of script lines not yet consumed.
int script_pending();
// Test hooks: the window's outer rectangle and the screen size the program sees.
void script_set_window_rect(const WindowRect& rect);
void script_set_screen_size(int width, int height);
// The writer behind the script's `dump PATH` line (the program's results as
// JSON); it returns false when the file cannot be written. Without one, or
// when it fails, the line logs "DUMP-FAILED PATH". script_reset keeps it.
using ScriptDumpHook = bool (*)(const std::string& path);
void script_set_dump_hook(ScriptDumpHook hook);
// Saves the drawing area (640 x 475) as a PNG file.
bool save_area_png(const std::string& path);

}  // namespace platform
