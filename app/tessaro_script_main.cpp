// tessaro-script SCRIPT: the whole program, headless, driven by a script of
// clicks, answers and shots (see the README). Exits 0 when the script is used
// up or the program ends, 2 on a malformed line or an unreadable script.
#include <QGuiApplication>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "evaluation/dump.h"
#include "platform/script.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessaro-script SCRIPT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tessaro-script: cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::keep_c_number_format();
    platform::script_reset();
    platform::script_echo_to_stdout(true);
    platform::script_set_dump_hook(write_dump);
    std::string error;
    if (!platform::script_load(text.str(), error)) {
        std::fprintf(stderr, "tessaro-script: %s\n", error.c_str());
        return 2;
    }
    try {
        run_program();
    } catch (const platform::ScriptExhausted&) {
        return 0;
    } catch (const platform::ProgramEnded&) {
        return 0;
    }
}
