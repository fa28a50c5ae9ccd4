// tessaro_soak: a seeded random-input soak of the whole program. It writes
// many short tessaro-script scripts (scripted paths from the start screen
// through the setup screens to the main screen, then random clicks of every
// button combination inside and on the borders of the screens' rectangles,
// menu commands, redraws, close requests with both answers, file dialogs
// answered with saved, cancelled and missing files, prints to PDF, memory and
// disk shortages, refused file operations of a save), runs each through the driver and checks: no crash, no
// sanitizer report, no hang (each script ends within the time limit; the
// driver runs in virtual time, so a script that does not end is a loop),
// every fund file that a script saved loads back without an alert, and the
// last dump of a script is JSON.
//
// Script k of seed s depends on s and k alone, so a failure is replayed with
// --seed s --script k; the failing script is also kept as a file.
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonParseError>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/script.h"
#include "pricing/normal_table.h"
#include "shell/fund_state.h"
#include "ui/text_tables.h"
#include "storage/fund_file.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Options

struct Options {
    std::string driver;               // the tessaro-script program
    fs::path source;                  // the project folder: screens' code, test scripts, fuzz corpus
    fs::path work;                    // a folder of the soak's own; emptied first
    uint64_t seed = 1;
    int64_t events = 2000;            // script lines to run in all
    int jobs = 4;                     // drivers at once
    int timeout_s = 120;              // a script still running after this is a hang
    int length = 120;                 // at most this many random lines after a script's path
    std::optional<int> only_script;   // replay one script
    bool keep = false;                // keep the folders of passed scripts
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: tessaro_soak --driver TESSARO_SCRIPT --source PROJECT_DIR --work DIR\n"
                 "                    [--seed N] [--events N] [--jobs N] [--timeout SECONDS]\n"
                 "                    [--length N] [--script K] [--keep]\n");
    std::exit(2);
}

Options parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (arg == "--driver") o.driver = value();
        else if (arg == "--source") o.source = value();
        else if (arg == "--work") o.work = value();
        else if (arg == "--seed") o.seed = std::stoull(value());
        else if (arg == "--events") o.events = std::stoll(value());
        else if (arg == "--jobs") o.jobs = std::max(1, std::stoi(value()));
        else if (arg == "--timeout") o.timeout_s = std::max(1, std::stoi(value()));
        else if (arg == "--length") o.length = std::max(10, std::stoi(value()));
        else if (arg == "--script") o.only_script = std::stoi(value());
        else if (arg == "--keep") o.keep = true;
        else usage();
    }
    if (o.driver.empty() || o.source.empty() || o.work.empty()) usage();
    o.driver = fs::absolute(o.driver).string();
    o.source = fs::absolute(o.source);
    o.work = fs::absolute(o.work);
    return o;
}

// ---------------------------------------------------------------------------
// What the generator knows of the program, read from the project

struct Box {
    int left, top, right, bottom;
    auto operator<=>(const Box&) const = default;
};

// The rectangles written in the screens' code: Rect and Button values, the
// loose-number button calls (left, right, top, bottom) and the hit tests.
// Some four-number lists are no rectangles; they only add click targets.
std::vector<Box> harvest_boxes(const fs::path& source) {
    static const std::regex braced(R"(\{\{?\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*\})");
    static const std::regex button_call(R"(draw_button(?:_pressed)?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+))");
    static const std::regex hit_test(R"((?:inside\(\s*[\w.]+\s*,\s*[\w.]+\s*|clicked\()\s*,?\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\))");
    std::set<Box> found;
    const auto add = [&](int l, int t, int r, int b) {
        if (l >= 0 && t >= 0 && r <= 640 && b <= 480 && r - l >= 3 && b - t >= 3) found.insert(Box{l, t, r, b});
    };
    for (const char* dir : {"ui", "fund", "pricing", "evaluation", "accounts", "storage", "tools", "main", "shell"}) {
        if (!fs::is_directory(source / dir)) continue;
        for (const auto& entry : fs::directory_iterator(source / dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string code = text.str();
            const auto scan = [&](const std::regex& re, bool lrtb) {
                for (std::sregex_iterator it(code.begin(), code.end(), re), end; it != end; ++it) {
                    const int a = std::stoi((*it)[1]), b = std::stoi((*it)[2]);
                    const int c = std::stoi((*it)[3]), d = std::stoi((*it)[4]);
                    if (lrtb) add(a, c, b, d);
                    else add(a, b, c, d);
                }
            };
            scan(braced, false);
            scan(button_call, true);
            scan(hit_test, false);
        }
    }
    return {found.begin(), found.end()};
}

// The scripted paths of the test scripts: their clicks, answers, files and
// menu commands, without their shots, dumps, clock and screen lines.
struct Path {
    std::string name;
    std::string clock;                // the path's clock line, when it has one
    std::vector<std::string> lines;
};

std::vector<Path> harvest_paths(const fs::path& source) {
    std::vector<Path> paths;
    const fs::path folder = source / "tests" / "scripts";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        Path p;
        p.name = file.filename().string();
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string key;
            words >> key;
            if (key == "clock") p.clock = line;
            else if (key == "click" || key == "press" || key == "move" || key == "release" || key == "answer" ||
                     key == "file" || key == "menu" || key == "redraw" || key == "wait" || key == "print")
                p.lines.push_back(line);
        }
        // A path of a few lines only (the malformed script, the start to the
        // end) adds nothing that random clicks do not reach.
        if (p.lines.size() >= 8) paths.push_back(std::move(p));
    }
    return paths;
}

// ---------------------------------------------------------------------------
// The generator

// splitmix64's mixing step.
constexpr uint64_t mixed(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// splitmix64: the same numbers on every system for a given seed.
struct Random {
    uint64_t state;
    uint64_t next() { return mixed(state += 0x9E3779B97F4A7C15ull); }
    int below(int n) { return int(next() % uint64_t(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) { return items[size_t(below(int(items.size())))]; }
};

// The fund files of the fuzz corpus, copied into every script's folder;
// DAXEXP__.001 holds June classes saved after their expiry, so that every
// load of it passes the settlement of expired options.
constexpr std::array<const char*, 5> corpus_files{"DAX_____.001", "GLAXO___.001", "IBM_____.001", "SP500___.001",
                                                 "DAXEXP__.001"};

// Menu commands of the main screen, and identifiers no menu holds.
const std::vector<int> menu_ids{100, 102, 103, 105, 106, 108, 110, 115, 116, 117, 118, 119, 120, 121, 123,
                                122, 125, 126, 127, 128, 129, 130, 131, 133, 136, 0, 1, 999};

struct Generated {
    std::string text;
    int events = 0;
};

class Generator {
public:
    Generator(const std::vector<Box>& boxes, const std::vector<Path>& paths, int length)
        : boxes_(boxes), paths_(paths), length_(length) {
        for (const Box& b : boxes) {
            xs_.insert(xs_.end(), {b.left, b.right});
            ys_.insert(ys_.end(), {b.top, b.bottom});
        }
    }

    Generated script(uint64_t seed, int k) {
        // The seed and the script's number both mixed, so that no two
        // scripts share a run of numbers.
        Random r{mixed(mixed(seed) ^ mixed(uint64_t(k) + 0x632BE59BD9B4E019ull))};
        std::vector<std::string> lines;
        const Path* path = paths_.empty() ? nullptr : &r.pick(paths_);

        if (r.chance(8)) lines.push_back(screen_line(r));
        lines.push_back(path != nullptr && !path->clock.empty() && r.chance(80) ? path->clock : clock_line(r));

        // A scripted path, whole in most scripts (the main screen and what
        // follows it), else cut at a random line (a setup or load screen).
        const int roll = r.below(100);
        if (path != nullptr && roll >= 12) {
            const size_t whole = path->lines.size();
            const size_t cut = roll < 45 ? size_t(r.below(int(whole)) + 1) : whole;
            // One step left out in a few scripts: the path then strays.
            const size_t left_out = r.chance(8) ? size_t(r.below(int(cut))) : cut;
            for (size_t i = 0; i < cut; ++i)
                if (i != left_out) lines.push_back(path->lines[i]);
        } else if (roll < 6) {
            // An existing fund from the corpus, through the load control.
            lines.push_back(std::string("file ") + corpus_files[size_t(r.below(int(corpus_files.size())))]);
            lines.push_back("click 150 340");
            lines.push_back("click 520 337");
        }

        const int random_events = r.between(10, length_);
        for (int i = 0; i < random_events; ++i) random_line(r, lines);
        if (r.chance(20)) {
            lines.push_back("answer 1");
            lines.push_back("close");
        }

        Generated g;
        for (const std::string& line : lines) g.text += line + "\n";
        g.events = int(lines.size());
        return g;
    }

private:
    const std::vector<Box>& boxes_;
    const std::vector<Path>& paths_;
    int length_;                      // most random lines of a script
    std::vector<int> xs_, ys_;

    static std::string screen_line(Random& r) {
        static const std::vector<std::pair<int, int>> sizes{{640, 480}, {639, 480}, {640, 479}, {800, 600},
                                                            {1024, 768}, {1920, 1080}, {640, 10000}};
        const auto& s = r.pick(sizes);
        return "screen " + std::to_string(s.first) + " " + std::to_string(s.second);
    }

    static std::string clock_line(Random& r) {
        char text[64];
        // Days near the ends of months and years, times just before midnight.
        const int day = r.chance(30) ? r.between(28, 31) : r.between(1, 28);
        const int month = r.between(1, 12);
        const int year = r.chance(10) ? r.between(1990, 2037) : r.between(2025, 2028);
        const int hour = r.chance(20) ? 23 : r.between(0, 23);
        const int minute = r.chance(20) ? 59 : r.between(0, 59);
        std::snprintf(text, sizeof text, "clock %02d.%02d.%04d %02d:%02d:%02d", std::min(day, month == 2 ? 28 : 30),
                      month, year, hour, minute, r.between(0, 59));
        return text;
    }

    static std::string button_word(Random& r) {
        const int b = r.below(10);
        return b < 6 ? "" : b < 9 ? " right" : " both";
    }

    // A point: inside a rectangle of the code, on or next to its border,
    // at a border coordinate of any rectangle, anywhere in the drawing
    // area, or just outside it.
    std::pair<int, int> point(Random& r) const {
        const int kind = r.below(100);
        if (!boxes_.empty() && kind < 55) {
            const Box& b = r.pick(boxes_);
            return {r.between(b.left + 1, b.right - 1), r.between(b.top + 1, b.bottom - 1)};
        }
        if (!boxes_.empty() && kind < 75) {
            const Box& b = r.pick(boxes_);
            const int shift = r.between(-1, 1);
            switch (r.below(4)) {
            case 0: return {b.left + shift, r.between(b.top, b.bottom)};
            case 1: return {b.right + shift, r.between(b.top, b.bottom)};
            case 2: return {r.between(b.left, b.right), b.top + shift};
            default: return {r.between(b.left, b.right), b.bottom + shift};
            }
        }
        if (!xs_.empty() && kind < 85) return {r.pick(xs_) + r.between(-1, 1), r.pick(ys_) + r.between(-1, 1)};
        if (kind < 97) return {r.between(0, 639), r.between(0, 474)};
        static const std::vector<int> outside{-1, 640, 475, -100000, 100000};
        return {r.chance(50) ? r.pick(outside) : r.between(0, 639), r.chance(50) ? r.pick(outside) : r.between(0, 474)};
    }

    std::string xy(Random& r) const {
        const auto [x, y] = point(r);
        return std::to_string(x) + " " + std::to_string(y);
    }

    // A file dialog's answer: a fund file of this script or of the corpus, a
    // new name, a missing file, a folder, a file that is no fund file, a
    // folder that does not exist, or cancelled.
    std::string file_line(Random& r) {
        const int kind = r.below(100);
        if (kind < 10) return "file";
        if (kind < 30) return std::string("file ") + corpus_files[size_t(r.below(int(corpus_files.size())))];
        if (kind < 55) return "file soak_" + std::to_string(r.below(4)) + ".00" + std::to_string(r.below(3));
        if (kind < 80) return "file DAX_____.00" + std::to_string(r.between(1, 3));
        if (kind < 83) return "file missing.001";
        if (kind < 86) return r.chance(50) ? "file empty.001" : "file cut.001";
        if (kind < 90) return "file .";
        if (kind < 96) return "file script.txt";  // no prints, shots or dumps go there
        return "file no_such_folder/soak.001";
    }

    // Short sequences that a random click seldom puts together: the graph
    // shown, then printed or copied; a Run, then the trial fixed with its
    // settlement and save; an order row clicked on and run; the step panel.
    void macro(Random& r, std::vector<std::string>& lines) {
        static const std::vector<std::vector<std::string>> macros{
            {"click 221 262", "print print_0.pdf", "menu 105"},
            {"click 221 262", "print", "menu 105"},
            {"click 221 262", "print no_such_folder/print.pdf", "menu 105"},
            {"click 221 262", "answer 1", "menu 106", "clipboard clip.png"},
            {"click 280 245", "answer 1", "file DAX_____.002", "answer 2", "menu 100", "click 235 197"},
            {"click 400 238", "click 340 238", "click 400 255", "click 280 245"},
            {"click 400 238", "click 340 238 right", "click 460 238", "click 500 238", "click 280 245"},
            {"menu 103", "file soak_0.001", "answer 2"},
            {"menu 108", "answer 1"},
            {"menu 102", "file DAX_____.001", "click 150 340", "click 520 337", "click 320 372", "click 570 387",
             "click 515 402"},
        };
        if (r.chance(30)) {
            // A fund opened from the start screen or from the main screen's
            // "Datei Laden", with any of the dialog's answers.
            if (r.chance(50)) lines.push_back("answer 1");
            if (r.chance(50)) lines.push_back("menu 102");
            lines.push_back(r.chance(40) ? file_line(r) : open_line(r));
            lines.push_back("click 150 340");
            lines.push_back("click 520 337");
            return;
        }
        const auto& m = r.pick(macros);
        lines.insert(lines.end(), m.begin(), m.end());
    }

    // An answer for a load dialog, most of them files that must be refused.
    static std::string open_line(Random& r) {
        static const std::vector<std::string> answers{"file", "file empty.001", "file cut.001", "file missing.001",
                                                      "file script.txt", "file .", "file no_such_folder/x.001",
                                                      "file GLAXO___.001", "file IBM_____.001", "file SP500___.001"};
        return r.pick(answers);
    }

    void random_line(Random& r, std::vector<std::string>& lines) {
        const int kind = r.below(1000);
        if (kind < 560) lines.push_back("click " + xy(r) + button_word(r));
        else if (kind < 620) {
            lines.push_back("press " + xy(r) + button_word(r));
            if (r.chance(60)) lines.push_back("move " + xy(r));
            if (r.chance(85)) lines.push_back("release");
        } else if (kind < 700) lines.push_back("menu " + std::to_string(r.pick(menu_ids)));
        else if (kind < 730) lines.push_back("redraw");
        else if (kind < 745) {
            // Answers are queued: one that no alert took answers the next
            // one, so a close request asks its own answer only.
            lines.push_back(r.chance(92) ? "answer 2" : "answer 1");
            lines.push_back("close");
        } else if (kind < 775) {
            // Mostly the second button: a "1" left queued ends the program
            // at the next close request.
            const int roll = r.below(100);
            lines.push_back(std::string("answer ") + (roll < 25 ? "1" : roll < 80 ? "2" : "3"));
        }
        else if (kind < 830) macro(r, lines);
        else if (kind < 890) lines.push_back(file_line(r));
        else if (kind < 910) {
            static const std::vector<std::string> prints{"print", "print print_0.pdf", "print print_1.pdf",
                                                         "print no_such_folder/print.pdf"};
            lines.push_back(r.pick(prints));
        } else if (kind < 920) {
            static const std::vector<std::string> disks{"disk 0", "disk 5999", "disk 6000", "disk 100000",
                                                        "disk 1000000000000"};
            lines.push_back(r.pick(disks));
        } else if (kind < 925) {
            // One file operation of the next saves refused: the old file must stay whole.
            lines.push_back("fault " + std::to_string(r.between(1, 16)));
        } else if (kind < 935) {
            // Free memory: plenty, just enough, or too little (the program
            // then ends at the next screen it draws).
            static const std::vector<std::string> memories{"memory 1000000000000", "memory 8000000",
                                                           "memory 1300000", "memory 100"};
            const std::string& m = r.pick(memories);
            if (m != "memory 100" || r.chance(8)) lines.push_back(m);
        } else if (kind < 975) lines.push_back("wait " + std::to_string(r.chance(80) ? r.between(0, 20) : r.between(100, 20000)));
        else if (kind < 985) lines.push_back("shot shot_" + std::to_string(r.below(3)) + ".png");
        else if (kind < 992) lines.push_back("clipboard clip.png");
        else lines.push_back("dump dump.json");
    }
};

// ---------------------------------------------------------------------------
// Running one script

struct Running {
    int script = 0;
    pid_t pid = 0;
    fs::path folder;
    std::chrono::steady_clock::time_point started;
    int events = 0;
    std::string text;
};

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
}

Running start(const Options& o, int k, const Generated& g) {
    Running run;
    run.script = k;
    run.events = g.events;
    run.text = g.text;
    run.folder = o.work / ("s" + std::to_string(k));
    fs::remove_all(run.folder);
    fs::create_directories(run.folder);
    write_text(run.folder / "script.txt", g.text);
    for (const char* name : corpus_files)
        fs::copy_file(o.source / "tests" / "fuzz" / "corpus" / name, run.folder / name,
                      fs::copy_options::overwrite_existing);
    // Two files that must be refused: an empty one and a fund cut in half.
    write_text(run.folder / "empty.001", "");
    const std::string fund = read_text(run.folder / corpus_files[0]);
    write_text(run.folder / "cut.001", fund.substr(0, fund.size() / 2));

    const std::string folder = run.folder.string();
    const std::string out = (run.folder / "out.txt").string(), err = (run.folder / "err.txt").string();
    run.started = std::chrono::steady_clock::now();
    run.pid = fork();
    if (run.pid == 0) {
        setpgid(0, 0);
        if (chdir(folder.c_str()) != 0) _exit(127);
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out_fd < 0 || err_fd < 0) _exit(127);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        execl(o.driver.c_str(), o.driver.c_str(), "script.txt", static_cast<char*>(nullptr));
        _exit(127);
    }
    setpgid(run.pid, run.pid);
    return run;
}

// The fund files the program wrote: a save dialog answered with a name, then
// the backup question that only a written file brings.
std::vector<std::string> saved_files(const std::string& output) {
    std::vector<std::string> saved;
    std::istringstream lines(output);
    std::string pending;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("FILE-SAVE ", 0) == 0) {
            const size_t at = line.rfind(" answer=\"");
            pending = at == std::string::npos ? "" : line.substr(at + 9, line.size() - at - 10);
            continue;
        }
        if (!pending.empty() && line.rfind("ALERT ", 0) == 0 && line.find("Sicherheitskopie") != std::string::npos &&
            std::find(saved.begin(), saved.end(), pending) == saved.end())
            saved.push_back(pending);
        if (line.rfind("ALERT ", 0) == 0) pending.clear();
    }
    return saved;
}

int count_of(const std::string& text, std::string_view what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Loads a saved file back in this process; the text of a refusal, empty when it loads.
std::string load_back(const fs::path& file) {
    platform::script_reset();
    const LoadStatus status = load_fund_file(file.string());
    std::string alerts;
    for (const std::string& line : platform::script_log())
        if (line.rfind("ALERT", 0) == 0) alerts += (alerts.empty() ? "" : " / ") + line;
    if (status != LoadStatus::loaded && alerts.empty()) alerts = "not loaded, no alert";
    return alerts;
}

struct Totals {
    int scripts = 0;
    int64_t events = 0;
    int reached_main = 0;
    int saves_loaded = 0;
    int program_ended = 0;
    std::vector<std::string> failures;
};

// The last lines of a text, each with its line end.
std::string tail_of(const std::string& text, size_t lines) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    std::string tail;
    for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) tail += all[i] + "\n";
    return tail;
}

void fail(const Options& o, Totals& totals, const Running& run, const std::string& reason, const std::string& out,
          const std::string& err) {
    const fs::path kept = o.work / "failures" / ("seed-" + std::to_string(o.seed) + "-script-" +
                                                 std::to_string(run.script) + ".txt");
    fs::create_directories(kept.parent_path());
    write_text(kept, run.text);
    std::string message = "SOAK FAILURE seed=" + std::to_string(o.seed) + " script=" + std::to_string(run.script) +
                          ": " + reason + "\n" + "  replay: tessaro_soak --seed " + std::to_string(o.seed) +
                          " --script " + std::to_string(run.script) + " (same driver, source and work folder), or " +
                          o.driver + " " + kept.string() + " in a folder holding the corpus files\n" +
                          "  folder: " + run.folder.string() + "\n" + "---- script\n" + run.text +
                          "---- last output\n" + tail_of(out, 15) + "---- last errors\n" + tail_of(err, 30) + "----\n";
    std::fputs(message.c_str(), stdout);
    std::fflush(stdout);
    totals.failures.push_back(reason);
}

void finish(const Options& o, Totals& totals, const Running& run, int status, bool hung) {
    const std::string out = read_text(run.folder / "out.txt");
    const std::string err = read_text(run.folder / "err.txt");
    ++totals.scripts;
    totals.events += run.events;
    const int menus = count_of(run.text, "\nmenu ");
    if (menus > count_of(out, "MENU-IGNORED ")) ++totals.reached_main;
    if (out.find("\nEND\n") != std::string::npos || out.rfind("END\n", 0) == 0) ++totals.program_ended;

    bool ok = true;
    const auto check = [&](bool condition, const std::string& reason) {
        if (condition || !ok) return;
        ok = false;
        fail(o, totals, run, reason, out, err);
    };
    check(!hung, "no end within " + std::to_string(o.timeout_s) + " s (a loop that waits for no input)");
    check(err.find("ERROR: AddressSanitizer") == std::string::npos, "AddressSanitizer report");
    check(err.find("ERROR: LeakSanitizer") == std::string::npos, "LeakSanitizer report");
    check(err.find("runtime error:") == std::string::npos, "UndefinedBehaviorSanitizer report");
    if (!hung) {
        check(!WIFSIGNALED(status), "ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0));
        check(!WIFEXITED(status) || WEXITSTATUS(status) != 2, "the driver refused the script (exit 2)");
        check(!WIFEXITED(status) || WEXITSTATUS(status) == 0,
              "exit code " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    }
    if (ok && fs::is_regular_file(run.folder / "dump.json")) {
        const std::string dump = read_text(run.folder / "dump.json");
        QJsonParseError error;
        QJsonDocument::fromJson(QByteArray(dump.data(), qsizetype(dump.size())), &error);
        check(error.error == QJsonParseError::NoError,
              "the last dump is no JSON: " + error.errorString().toStdString() + " at " + std::to_string(error.offset));
    }
    if (ok) {
        for (const std::string& name : saved_files(out)) {
            const fs::path file = run.folder / name;
            if (!fs::is_regular_file(file)) {
                check(false, "saved file " + name + " is not there");
                break;
            }
            const std::string refused = load_back(file);
            check(refused.empty(), "saved file " + name + " does not load back: " + refused);
            if (!ok) break;
            ++totals.saves_loaded;
        }
    }
    if (ok && !o.keep) fs::remove_all(run.folder);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse_options(argc, argv);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QGuiApplication app(qt_argc, argv);
    platform::script_reset();
    fill_text_tables();
    build_normal_table();
    install_program_hooks();

    const std::vector<Box> boxes = harvest_boxes(o.source);
    const std::vector<Path> paths = harvest_paths(o.source);
    if (boxes.size() < 20 || paths.empty()) {
        std::fprintf(stderr, "tessaro_soak: found %zu rectangles and %zu paths in %s\n", boxes.size(), paths.size(),
                     o.source.c_str());
        return 2;
    }
    if (!o.only_script) fs::remove_all(o.work);
    fs::create_directories(o.work);
    std::printf("soak: seed %llu, %lld events, %d jobs; %zu rectangles, %zu paths (", (unsigned long long)o.seed,
                (long long)o.events, o.jobs, boxes.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) std::printf("%s%s", i ? ", " : "", paths[i].name.c_str());
    std::printf(")\n");
    std::fflush(stdout);

    Generator generator(boxes, paths, o.length);
    Totals totals;
    std::map<pid_t, Running> running;
    const auto began = std::chrono::steady_clock::now();
    int next = o.only_script.value_or(0);
    int64_t planned = 0;
    const auto more = [&] { return o.only_script ? next == *o.only_script : planned < o.events; };

    while (more() || !running.empty()) {
        while (more() && int(running.size()) < o.jobs) {
            const Generated g = generator.script(o.seed, next);
            planned += g.events;
            Running run = start(o, next++, g);
            running.emplace(run.pid, std::move(run));
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, WNOHANG);
        if (done > 0) {
            const auto it = running.find(done);
            if (it == running.end()) continue;
            finish(o, totals, it->second, status, false);
            running.erase(it);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        for (auto it = running.begin(); it != running.end();) {
            if (now - it->second.started < std::chrono::seconds(o.timeout_s)) {
                ++it;
                continue;
            }
            kill(-it->second.pid, SIGKILL);
            waitpid(it->second.pid, &status, 0);
            finish(o, totals, it->second, status, true);
            it = running.erase(it);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("soak: seed %llu: %d scripts, %lld events in %.0f s; %d reached the main screen, %d ended the "
                "program, %d saved fund files loaded back; %s\n",
                (unsigned long long)o.seed, totals.scripts, (long long)totals.events, seconds, totals.reached_main,
                totals.program_ended, totals.saves_loaded,
                totals.failures.empty() ? "passed" : (std::to_string(totals.failures.size()) + " FAILED").c_str());
    return totals.failures.empty() ? 0 : 1;
}
