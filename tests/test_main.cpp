// Runs the tests on the scripted backend with a headless Qt application.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/script.h"
#include "pricing/normal_table.h"
#include "shell/fund_state.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::keep_c_number_format();
    platform::script_reset();
    build_normal_table();  // built once for the process, as start-up does
    install_program_hooks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
