// The desktop program's backend: a real Qt window. Only the tessaro program
// links it; tests and tessaro-script run on the scripted backend.
#pragma once

namespace platform {
// Makes the Qt window the active backend; needs a QApplication.
void install_window_backend();
}  // namespace platform
