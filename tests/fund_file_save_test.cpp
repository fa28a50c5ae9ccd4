// Saving over files already on disk: every file operation of a save failing
// in turn, the question before replacing a file the fund did not write, the
// leftover copies of stopped saves, and a print size the report mends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "fund/fund_record.h"
#include "platform/script.h"
#include "shell/fund_state.h"
#include "storage/fund_file.h"
#include "test_support.h"

using namespace platform;

namespace {

std::string corpus_file(const char* name) {
    return (QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fuzz/corpus/" + name).toStdString();
}

std::string read_bytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "(missing)";
    return file.readAll().toStdString();
}

void write_bytes(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), qint64(bytes.size()));
}

class SaveOverFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        start_screen_test();
        reset_fund();
    }
    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    // Alerts and dialogs called directly take their answers from lines that
    // run when the program next waits, so the lines are run now.
    static void queue(const std::string& text) {
        load_script(text + "redraw\n");
        while (wait_event().kind != EventKind::redraw) {
        }
    }
    static std::vector<std::string> alerts() {
        std::vector<std::string> found;
        for (const std::string& line : script_log())
            if (line.rfind("ALERT", 0) == 0) found.push_back(line);
        return found;
    }
    static bool has(const std::vector<std::string>& lines, std::string_view part) {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // The corpus index fund, loaded from a copy in the folder under name.
    void load_corpus_fund(const std::string& name) {
        ASSERT_TRUE(QFile::copy(QString::fromStdString(corpus_file("DAX_____.001")), QString::fromStdString(path(name))));
        ASSERT_EQ(load_fund_file(path(name)), LoadStatus::loaded);
    }
    // Whether the file is a fund file that loads, without touching the open fund.
    static bool loads(const std::string& file) {
        const auto kept = std::make_unique<FundRecord>(fund());
        const FundFileState state = fund_file_state();
        const bool ok = load_fund_file(file) == LoadStatus::loaded;
        fund() = *kept;
        fund_file_state() = state;
        return ok;
    }
    QStringList files() const {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
};

constexpr const char* failed_text = "text=\"Speichern fehlgeschlagen !";
constexpr const char* backup_question = "text=\"Nochmals speichern (Sicherheitskopie) ?\"";

// The save writes the fund over its file and a backup copy over an older
// one. Whichever file operation fails, the file it was writing stays as it
// was, the user is told, no backup copy is offered after a failed save, no
// temporary copy stays behind, and the next save goes through.
TEST_F(SaveOverFiles, EveryFileOperationFailingInTurnLosesNothing) {
    load_corpus_fund("DAX_____.002");
    fund().file_name = "DAX_____.001";  // the save writes DAX_____.002 again
    const std::string main_old = read_bytes(path("DAX_____.002"));
    const std::string backup_old = "12345.6789\r\nthe backup as it was\r\n";
    int failed_in_save = 0, failed_in_backup = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("operation " + std::to_string(n));
        ASSERT_LT(n, 100) << "the save never went through";
        write_bytes(path("DAX_____.002"), main_old);
        write_bytes(path("backup.002"), backup_old);
        fund_file_state().own_files = {{path("DAX_____.002"), file_stamp(path("DAX_____.002"))},
                                       {path("backup.002"), file_stamp(path("backup.002"))}};
        fund().file_name = "DAX_____.001";
        script_reset();
        queue("fault " + std::to_string(n) + "\nfile " + path("DAX_____.002") + "\nanswer 1\nfile " +
              path("backup.002") + "\nanswer 2\n");
        const bool saved = save_fund();
        const std::vector<std::string> said = alerts();
        EXPECT_EQ(files(), QStringList({"DAX_____.002", "backup.002"})) << "no temporary copy is left";
        if (!has(said, failed_text)) {
            // Past the last operation: both files written.
            EXPECT_TRUE(saved);
            EXPECT_TRUE(loads(path("DAX_____.002")));
            EXPECT_TRUE(loads(path("backup.002")));
            break;
        }
        if (!has(said, backup_question)) {
            ++failed_in_save;
            EXPECT_FALSE(saved);
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(read_bytes(path("DAX_____.002")), main_old);
        } else {
            ++failed_in_backup;
            EXPECT_TRUE(saved);  // the fund itself was written
            ASSERT_EQ(said.size(), 2u);
            EXPECT_NE(said[1].find(failed_text), std::string::npos);
            EXPECT_TRUE(loads(path("DAX_____.002")));
            EXPECT_NE(read_bytes(path("DAX_____.002")), main_old);
        }
        EXPECT_EQ(read_bytes(path("backup.002")), backup_old);

        // The next save works.
        script_reset();
        queue("file " + path("DAX_____.002") + "\nanswer 2\n");
        EXPECT_TRUE(save_fund());
        EXPECT_FALSE(has(alerts(), failed_text));
        EXPECT_TRUE(loads(path("DAX_____.002")));
    }
    // Open, two writes of the 2 KB file, the flush, the sync, the close and
    // the rename: each of the two writes has at least seven operations.
    EXPECT_GE(failed_in_save, 7);
    EXPECT_EQ(failed_in_backup, failed_in_save);
}

// A file the fund was loaded from or saved to is replaced without a word
// while it is as it was; changed since, or never the fund's, the user is
// asked; a deleted one is simply written again.
TEST_F(SaveOverFiles, AsksBeforeReplacingAFileThatChangedSinceLoaded) {
    load_corpus_fund("DAX_____.002");
    const std::string target = path("DAX_____.002");
    const std::string loaded_bytes = read_bytes(target);
    struct Case {
        const char* what;
        void (*change)(const std::string& target);
        const char* question;  // a part of the question, or null for none
    };
    const Case cases[] = {
        {"unchanged", [](const std::string&) {}, nullptr},
        {"deleted", [](const std::string& t) { QFile::remove(QString::fromStdString(t)); }, nullptr},
        {"another save in the meantime, same size",
         [](const std::string& t) {
             std::string bytes = read_bytes(t);
             bytes[bytes.find("10000\r\n")] = '2';  // the working balance 20000
             write_bytes(t, bytes);
         },
         "|wurde seit dem Laden oder Speichern verändert !|"},
        {"same bytes, written again later",
         [](const std::string& t) {
             const std::string bytes = read_bytes(t);
             QFile file(QString::fromStdString(t));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
             file.close();
             EXPECT_EQ(read_bytes(t), bytes);
         },
         "|wurde seit dem Laden oder Speichern verändert !|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(target, loaded_bytes);
        fund_file_state().own_files = {{target, file_stamp(target)}};
        c.change(target);
        const std::string before = read_bytes(target);

        // "Anderer Name" goes back to the dialog, which is then cancelled.
        script_reset();
        fund().file_name = "DAX_____.001";
        queue("file " + target + "\nanswer 2\nfile\n");
        save_fund();
        if (c.question == nullptr) {
            EXPECT_FALSE(has(alerts(), "Überschreiben"));
            EXPECT_TRUE(loads(target));
            continue;
        }
        ASSERT_FALSE(alerts().empty());
        EXPECT_NE(alerts()[0].find(std::string("symbol=2 default=2 answer=2 text=\"Die Datei DAX_____.002") +
                                   c.question + "Überschreiben oder einen anderen Namen wählen ?\" buttons=\" "
                                                "Überschreiben | Anderer Name \""),
                  std::string::npos)
            << alerts()[0];
        EXPECT_EQ(read_bytes(target), before);
        EXPECT_EQ(script_log().back().rfind("FILE-SAVE", 0), 0u) << "the dialog again";

        // "Überschreiben" writes it.
        script_reset();
        fund().file_name = "DAX_____.001";
        queue("file " + target + "\nanswer 1\nanswer 2\n");
        EXPECT_TRUE(save_fund());
        EXPECT_NE(read_bytes(target), before);
        EXPECT_TRUE(loads(target));
    }

    // A file that was never the fund's.
    write_bytes(path("DAX_____.003"), "someone else's file\r\n");
    script_reset();
    queue("file " + path("DAX_____.003") + "\nanswer 2\nfile\n");
    save_fund();
    ASSERT_FALSE(alerts().empty());
    EXPECT_NE(alerts()[0].find("text=\"Die Datei DAX_____.003|gibt es schon !|"), std::string::npos) << alerts()[0];
    EXPECT_EQ(read_bytes(path("DAX_____.003")), "someone else's file\r\n");
}

// Stopped saves left complete and empty temporary copies of this fund's
// files; the next save removes them and leaves every other file alone, and
// the load dialog's fund filters never match such a copy.
TEST_F(SaveOverFiles, NextSaveRemovesLeftoverCopiesOfTheFund) {
    load_corpus_fund("DAX_____.001");
    const std::string fund_bytes = read_bytes(path("DAX_____.001"));
    write_bytes(path("DAX_____.001.aB3xYz"), fund_bytes);
    write_bytes(path("DAX_____.007.Q1w2E3"), fund_bytes);
    write_bytes(path("DAX_____.002.000000"), "");
    // Not the fund's, not a copy, or not written by a save: they stay.
    write_bytes(path("SP500___.001.aB3xYz"), fund_bytes);
    write_bytes(path("DAX_____.001.notes"), fund_bytes);
    write_bytes(path("DAX_____.001.Notes1"), "my own notes\r\n");
    write_bytes(path("DAX_____.0x1.aB3xYz"), fund_bytes);

    script_reset();
    queue("file " + path("DAX_____.002") + "\nanswer 2\n");
    EXPECT_TRUE(save_fund());
    EXPECT_EQ(files(), QStringList({"DAX_____.001", "DAX_____.001.Notes1", "DAX_____.001.notes", "DAX_____.002",
                                    "DAX_____.0x1.aB3xYz", "SP500___.001.aB3xYz"}));

    // The filters of the load dialog, as the dialog matches them.
    script_reset();
    queue("file\n");
    load_fund();
    std::string pattern;
    for (const std::string& line : script_log())
        if (line.rfind("FILE-OPEN", 0) == 0) pattern = line;
    const QStringList filters = QString::fromStdString(pattern).split(";;");
    ASSERT_EQ(filters.size(), 5);
    EXPECT_TRUE(filters[4].startsWith("Dateinummern 900-999 (")) << filters[4].toStdString();
    const QDir folder(dir.path());
    for (int i = 1; i < filters.size(); ++i) {
        const QString inside = filters[i].section('(', 1).section(')', 0, 0);
        const QStringList shown = folder.entryList(inside.split(' '), QDir::Files);
        for (const QString& name : shown) EXPECT_EQ(name.size(), 12) << name.toStdString();
    }
    write_bytes(path("DAX_____.950"), fund_bytes);
    write_bytes(path("DAX_____.950.aB3xYz"), fund_bytes);
    EXPECT_EQ(folder.entryList(filters[4].section('(', 1).section(')', 0, 0).split(' '), QDir::Files),
              QStringList({"DAX_____.950"}));
}

// The printed report prints a size outside 100 to 1000 at 400 and stores 400;
// a file holding such a size loads with 400.
TEST_F(SaveOverFiles, PrintSizeOutOfRangeLoadsAs400) {
    load_corpus_fund("DAX_____.001");
    const std::vector<std::string> good = fund_file_lines("22.12.2026", "09:30:00");
    struct Case { const char* line71; int16_t loaded; };
    const Case cases[] = {{"99", 400}, {"0", 400}, {"-5", 400}, {"1001", 400}, {"100", 100}, {"1000", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line71);
        script_reset();
        std::vector<std::string> lines = good;
        lines[70] = c.line71;
        ASSERT_EQ(load_fund_lines(lines), LoadStatus::loaded);
        EXPECT_TRUE(alerts().empty());
        EXPECT_EQ(fund().preferences[0], c.loaded);
        EXPECT_EQ(fund_file_lines("22.12.2026", "09:30:00")[70], std::to_string(c.loaded));
    }
}

}  // namespace
