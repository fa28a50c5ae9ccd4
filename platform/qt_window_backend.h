// The desktop program's backend: a real Qt window. Only the tessaro program
// links it; tests and tessaro-script run on the scripted backend.
#pragma once

#include <QApplication>

#include <memory>
#include <string_view>

namespace platform {

// The one line the program gives, on standard error, when it finds no
// window system to open its window on.
constexpr std::string_view no_session_text =
    "Tessaro braucht eine grafische Sitzung (X11 oder Wayland). / "
    "Tessaro needs a graphical session (X11 or Wayland).";

// Makes the program's QApplication, speaking German in Qt's own dialogs.
// Without a display (no DISPLAY or WAYLAND_DISPLAY, and no platform chosen
// by QT_QPA_PLATFORM or -platform), or when Qt reaches no window system, it
// writes no_session_text and ends the process with exit code 1 instead of
// letting Qt abort. argc must outlive the application.
std::unique_ptr<QApplication> start_desktop_application(int& argc, char** argv);

// Makes the Qt window the active backend; needs a QApplication.
void install_window_backend();

}  // namespace platform
