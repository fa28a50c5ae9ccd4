// Where the fund file dialogs open when the documents folder cannot be made
// (a home folder that is not writable, a file in the way): in the folder of
// the last file a dialog returned, or else in the home folder, and never with
// a folder's name offered as the file name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "fund/fund_record.h"
#include "platform/script.h"
#include "storage/fund_file.h"
#include "test_support.h"

using namespace platform;

namespace {

class DialogFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray saved_home, saved_config;
    bool had_config = false;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        start_screen_test();
        fund_file_state() = FundFileState{};
        saved_home = qgetenv("HOME");
        had_config = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        saved_config = qgetenv("XDG_CONFIG_HOME");
        // No user-dirs file: the documents folder is "Documents" in the home.
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/no-config").toUtf8());
    }
    void TearDown() override {
        qputenv("HOME", saved_home);
        if (had_config) qputenv("XDG_CONFIG_HOME", saved_config);
        else qunsetenv("XDG_CONFIG_HOME");
    }

    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    void make_file(const std::string& name) const {
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void make_folder_at(const std::string& name) const { ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromStdString(name))); }
    // A home whose documents folder cannot be made: a plain file has its
    // name (this holds for root too, which an unwritable folder would not
    // stop).
    void home_without_documents() const {
        make_folder_at("home");
        make_file("home/Documents");
        qputenv("HOME", QByteArray::fromStdString(path("home")));
    }

    // Runs the start screen's load once, its dialog answered with `answer`
    // (empty: cancelled); the dialog's line in the log.
    static std::string load_dialog_line(const std::string& answer) {
        load_script((answer.empty() ? std::string("file\n") : "file " + answer + "\n") + "redraw\n");
        wait_event();
        const size_t before = script_log().size();
        load_fund();
        for (size_t i = before; i < script_log().size(); ++i)
            if (script_log()[i].rfind("FILE-OPEN", 0) == 0) return script_log()[i];
        return "no FILE-OPEN line";
    }
    static std::string offered(const std::string& folder, const std::string& name) {
        return " folder=\"" + folder + "\" name=\"" + name + "\" ";
    }
};

TEST_F(DialogFolder, LoadOpensInAFolderThatExistsWithNoNameOffered) {
    struct Case {
        const char* label;
        bool documents_can_be_made;
        const char* answered_before;  // a file a dialog returned earlier in the run, or ""
        const char* expected_folder;  // below the temporary folder
    };
    const std::vector<Case> cases = {
        {"documents made", true, "", "home/Documents/Tessaro"},
        {"documents made, an earlier answer elsewhere", true, "elsewhere/GONE____.001", "home/Documents/Tessaro"},
        {"no documents, nothing answered yet", false, "", "home"},
        {"no documents, an earlier answer", false, "elsewhere/GONE____.001", "elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(QDir(dir.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        start_screen_test();
        fund_file_state() = FundFileState{};
        if (c.documents_can_be_made) {
            make_folder_at("home");
            qputenv("HOME", QByteArray::fromStdString(path("home")));
        } else {
            home_without_documents();
        }
        if (*c.answered_before) {
            make_folder_at("elsewhere");
            // The file is missing: the load fails without a message and
            // without remembering it as a fund file.
            load_dialog_line(path(c.answered_before));
            ASSERT_TRUE(fund_file_state().last_folder.empty());
        }
        EXPECT_NE(load_dialog_line("").find(offered(path(c.expected_folder), "")), std::string::npos)
            << script_log().back();
    }
}

// The first load of a user without a fund folder finds a copy of the
// installed sample fund in the new folder and loads that copy; a user who
// has a fund folder, even an empty one, gets no copy.
TEST_F(DialogFolder, FirstLoadOffersACopyOfTheSampleFund) {
    make_folder_at("share");
    const std::string sample = path("share/DAX_____.001");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(std::string(TESSARO_SOURCE_DIR) + "/packaging/sample/DAX_____.001"),
                            QString::fromStdString(sample)));
    const QByteArray sample_bytes = [&] {
        QFile f(QString::fromStdString(sample));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    set_installed_data_folder(path("share"));
    make_folder_at("home");
    qputenv("HOME", QByteArray::fromStdString(path("home")));

    const std::string copy = path("home/Documents/Tessaro/DAX_____.001");
    const std::string line = load_dialog_line(copy);
    EXPECT_NE(line.find(offered(path("home/Documents/Tessaro"), "")), std::string::npos) << line;
    QFile copied(QString::fromStdString(copy));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << "no copy in the new fund folder";
    EXPECT_EQ(copied.readAll(), sample_bytes);
    EXPECT_EQ(fund_file_state().loaded_file, copy) << "the copy is loaded, not the installed file";
    EXPECT_EQ(fund().lead_name.substr(0, 3), "DAX");

    // A fund folder there already (emptied by the user): nothing is copied.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(copy)));
    start_screen_test();
    fund_file_state() = FundFileState{};
    load_dialog_line("");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(copy)));
    set_installed_data_folder("");
}

TEST_F(DialogFolder, HomeMissingTooOpensTheRootFolder) {
    make_file("not-a-folder");
    qputenv("HOME", QByteArray::fromStdString(path("not-a-folder/home")));
    EXPECT_NE(load_dialog_line("").find(offered("/", "")), std::string::npos) << script_log().back();
}

TEST_F(DialogFolder, SaveKeepsTheFundsFileNameInTheFallbackFolder) {
    home_without_documents();
    fund() = FundRecord{};
    fund().file_name = "DAX_____.004";
    load_script("file\nredraw\n");
    wait_event();
    EXPECT_FALSE(save_fund());
    ASSERT_FALSE(script_log().empty());
    const std::string& line = script_log().back();
    EXPECT_EQ(line.rfind("FILE-SAVE", 0), 0u) << line;
    EXPECT_NE(line.find(offered(path("home"), "DAX_____.005")), std::string::npos) << line;
}

}  // namespace
