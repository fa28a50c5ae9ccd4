// Every way the program saves a fund, in every mode that puts stand-in values
// into the fund record: the file read back holds the fund's real holdings,
// balances, zone base and market rate, and the mode is still on afterwards.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <string>

#include "fund/fund_record.h"
#include "pricing/warrants.h"
#include "main/main_state.h"
#include "shell/program.h"
#include "storage/fund_file.h"
#include "test_support.h"

namespace {

std::string corpus_file(const char* name) {
    return (QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fuzz/corpus/" + name).toStdString();
}

std::unique_ptr<FundRecord> loaded(const std::string& path) {
    fund() = FundRecord{};
    reset_fund();
    EXPECT_EQ(load_fund_file(path), LoadStatus::loaded) << path;
    return std::make_unique<FundRecord>(fund());
}

// From the start screen to the main screen of the loaded fund, then "Kurse"
// gone through and not saved, so that leaving asks "Änderungen speichern ?".
std::string to_main_screen_with_changes(const std::string& original) {
    return "clock 22.12.2026 09:30:00\n" + load_to_main_screen_lines(original) +
           "answer 1\n"           // "Kurse" loses the trials: Weiter
           "answer 2\n"           // "Änderungen speichern ?": Nein
           "menu 115\n" +
           click_line(prices_ok_rect) + click_line(source_automatic_rect) + click_line(opn_ok_rect);
}

enum class Mode { plain, iso, what_if };

std::string mode_on(Mode mode) {
    switch (mode) {
    case Mode::plain: return "";
    case Mode::iso: return "click 220 312\n";  // "Iso."
    case Mode::what_if:
        return "menu 129\n"
               "click 470 163\n"   // market rate one percent up
               "click 500 347\n";  // "OK, Rechnen"
    }
    return "";
}

struct SavePath {
    const char* what;
    std::string (*lines)(const std::string& saved, const std::string& backup);
    bool backup;
    bool refused_in_a_mode;  // a command that iso and what-if mode refuse
};

const SavePath save_paths[] = {
    {"close, Ja",
     [](const std::string& saved, const std::string&) {
         return "answer 1\nfile " + saved + "\nanswer 2\nanswer 2\nclose\n";
     },
     false, false},
    {"Ende, Ja",
     [](const std::string& saved, const std::string&) {
         return "answer 1\nfile " + saved + "\nanswer 2\nanswer 2\nmenu 110\n";
     },
     false, false},
    {"close, Ja, with a backup copy",
     [](const std::string& saved, const std::string& backup) {
         return "answer 1\nfile " + saved + "\nanswer 1\nfile " + backup + "\nanswer 2\nanswer 2\nclose\n";
     },
     true, false},
    {"Datei Speichern",
     [](const std::string& saved, const std::string&) { return "file " + saved + "\nanswer 2\nmenu 103\n"; },
     false, true},
    {"Eingabe fixieren with nothing entered, Speichern",
     [](const std::string& saved, const std::string&) {
         return "answer 1\nanswer 2\nfile " + saved + "\nanswer 2\nmenu 100\n";
     },
     false, true},
};

void expect_real_values(const FundRecord& file, const FundRecord& original, const std::string& what) {
    SCOPED_TRACE(what);
    for (int slot = 1; slot <= last_slot; ++slot)
        EXPECT_EQ(file.slot_quantity[size_t(slot)], original.slot_quantity[size_t(slot)]) << "slot " << slot;
    EXPECT_EQ(file.zone_base, original.zone_base);
    EXPECT_EQ(file.working_balance, original.working_balance);
    EXPECT_EQ(file.yield_balance, original.yield_balance);
    EXPECT_EQ(file.open_credit_interest, original.open_credit_interest);
    EXPECT_EQ(file.open_debit_interest, original.open_debit_interest);
    EXPECT_EQ(file.tax_credit, original.tax_credit);
    EXPECT_EQ(file.market_rate, original.market_rate);
}

TEST(SavePaths, EverySaveWritesTheRealValuesInEveryMode) {
    const std::string original = test_path("DAX_____.001");
    QFile::remove(QString::fromStdString(original));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(corpus_file("DAX_____.001")), QString::fromStdString(original)));
    start_screen_test();
    const std::unique_ptr<FundRecord> before = loaded(original);
    // The corpus fund's values that iso mode replaces.
    ASSERT_EQ(before->slot_quantity[2], 500);
    ASSERT_EQ(before->zone_base, 95000);
    ASSERT_EQ(before->working_balance, 10000);
    ASSERT_EQ(before->yield_balance, 90000);

    for (Mode mode : {Mode::plain, Mode::iso, Mode::what_if}) {
        for (const SavePath& p : save_paths) {
            const std::string what = std::string(p.what) +
                                     (mode == Mode::iso ? " in iso mode" : mode == Mode::what_if ? " in what-if mode" : "");
            SCOPED_TRACE(what);
            const std::string saved = test_path("DAX_____.002"), backup = test_path("backup.002");
            QFile::remove(QString::fromStdString(saved));
            QFile::remove(QString::fromStdString(backup));
            start_screen_test();
            clear_loaded_file_mark();
            load_script(to_main_screen_with_changes(original) + mode_on(mode) + p.lines(saved, backup));
            EXPECT_THROW(run_program(), platform::ScriptExhausted);

            // The mode is on as it was: its stand-in values are live again.
            if (mode == Mode::iso) {
                EXPECT_TRUE(main_screen().iso_mode);
                EXPECT_EQ(fund().zone_base, 0);
            }
            if (mode == Mode::what_if) {
                EXPECT_EQ(warrant_state().what_if_mode, 1);
                EXPECT_EQ(fund().market_rate, before->market_rate + 10);
            }
            if (mode != Mode::plain && p.refused_in_a_mode) {
                EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(saved))) << "the command is refused";
                EXPECT_EQ(count_logged("text=\"Bitte erst "), 1);
                continue;
            }
            EXPECT_EQ(count_logged("text=\"Speichern fehlgeschlagen"), 0);
            expect_real_values(*loaded(saved), *before, what);
            if (p.backup) expect_real_values(*loaded(backup), *before, what + ", backup copy");
        }
    }
    warrant_state().what_if_mode = 0;
    main_screen().iso_mode = false;
}

}  // namespace
