// The desktop program: the whole program in a real window.
#include "platform/qt_window_backend.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = platform::start_desktop_application(argc, argv);
    platform::install_window_backend();
    run_program();
}
