// The desktop program: the whole program in a real window.
#include <QApplication>

#include "platform/qt_window_backend.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    platform::install_window_backend();
    run_program();
}
