// What the overdraw tests share: a table of small drawings with the one
// fault each must raise, walks of the whole program with the watch on, and
// the fund files and shot lines of those walks.
#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/overdraw_watch.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "shell/program.h"
#include "test_support.h"

// The fault lines one under the other, for a test's failure message.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

// A small drawing and the one fault the watch must report for it.
struct OverdrawCase {
    const char* what;
    std::function<void()> draw;
    const char* fault;  // a part of the one expected fault line, or "" for none
};

// Draws each case with the watch on and holds its report to the case.
inline void expect_overdraw_cases(std::span<const OverdrawCase> cases) {
    for (const OverdrawCase& c : cases) {
        start_screen_test();
        platform::overdraw_watch(true);
        c.draw();
        platform::overdraw_check_now();
        const std::vector<std::string> faults = platform::overdraw_faults();
        platform::overdraw_watch(false);
        if (std::string_view(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.what << joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.what << joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << joined(faults);
        }
    }
}

// Runs the program from its start screen through the script with the watch
// on; returns what the watch found at every wait for input.
inline std::vector<std::string> faults_of_walk(const std::string& script) {
    start_screen_test();
    platform::overdraw_watch(true);
    load_script("clock 22.12.2026 09:30:00\n" + script);
    EXPECT_THROW(run_program(), platform::ScriptExhausted);
    std::vector<std::string> faults = platform::overdraw_faults();
    platform::overdraw_watch(false);
    return faults;
}

// The graph's price labels lie over its curves, so that a curve crossing
// the axis leaves the label legible and breaks for the label's cell: that
// break is left out of the faults of a walk with the graph.
inline std::vector<std::string> without_curve_breaks(std::vector<std::string> faults) {
    std::erase_if(faults, [](const std::string& f) {
        return f.rfind("line (", 0) == 0 && f.find(" loses pixels to text \"") != std::string::npos &&
               f.find(", 102) (") != std::string::npos;
    });
    return faults;
}

// The script line that saves a shot of that name into the folder.
inline std::string overdraw_shot(const std::string& folder, const std::string& name) {
    platform::make_folder(folder);
    return "shot " + folder + "/" + name + ".png\n";
}

// A fund file of the fuzz corpus, by its name.
inline std::string corpus_file(const char* name) {
    return (QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fuzz/corpus/" + name).toStdString();
}
