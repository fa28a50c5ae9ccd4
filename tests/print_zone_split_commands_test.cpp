// The tools through the main screen's menu: "Drucken" prints the fund and
// gives the screen back, "GZ-Manipulieren" is watched through the zone base,
// "Aktiensplit" restates the fund and passes the warrants, the prices of the
// day and the dividends before the screen is drawn anew.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "accounts/settlement.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/expiry_calendar.h"
#include "main/main_screen.h"
#include "main/main_state.h"
#include "main/zone_manipulation_screen.h"
#include "pricing/dividends_screen.h"
#include "test_support.h"

using namespace platform;

namespace {

std::string shot(const std::string& name) { return shot_line(name); }

// A German share fund at 400 with written and bought calls and written puts,
// shares and money, on 15 March 2026; the main screen about to be entered.
class PrintZoneSplitCommands : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        open_test_fund(Market::germany, true, 50);
        apply_share_name("SIEMENS");
        FundRecord& f = fund();
        f.file_name = "SIEMENS_.012";
        f.start_date = "02.01.2026";
        f.start_amount = 500000;
        f.slot_price[0] = f.slot_price[1] = f.lead_option_price = 400.0;
        f.slot_quantity[1] = 1000;
        f.working_balance = 150000;
        f.yield_balance = 50000;
        f.zone_base = 20000;
        f.expected_dividend[1] = 120;
        f.expiry_cycle = 3;
        f.call_opn = 25;
        f.put_opn = 27;
        f.market_rate = 60;
        f.preferences[0] = 300;
        build_market_tables(false);
        hold(false, 10, 6, 440, 12, 5);
        hold(false, -4, 6, 380, 31, 0);
        hold(true, 6, 9, 360, 14, 2);
        current_date() = {15, 3, 2026};
        compute_expiry_times();
        f.last_week_processed = int16_t(expiry_calendar().current_week);
        reset_run_state();
        reset_trial_orders();
        reset_main_screen();
        reset_day_record();
        shell().screen_state = ScreenState::first_entry;
    }

    static void hold(bool put, int count, int month, int strike_code, int whole, int fraction) {
        hold_fund_class(put, count, month, strike_position_of(strike_code), whole, fraction);
    }

    // Runs the main screen on the script until the script is used up.
    static void run_main_screen(const std::string& script) {
        load_script(script);
        EXPECT_THROW(main_screen_loop(), ScriptExhausted);
    }
};

const std::string graph_click = click_line(graph_button);

// The zone screen's zoom-down arrow, from 30 down to 0.1 (by 1 to 5, then by 0.1).
const std::string zoom_down_to_the_least = repeat(click_line(zone_zoom_down_region), 80);

TEST_F(PrintZoneSplitCommands, PrintWithTheGraphOnPrintsAndGivesTheScreenBack) {
    QTemporaryDir work;
    const std::string pdf = work.filePath("fund.pdf").toStdString();
    day_record().last_transaction_amount = 777;
    run_main_screen("wait 1\n" + graph_click + "wait 1\n" + shot("main-graph-on") + "print " + pdf +
                    "\nmenu 105\nwait 1\n" + shot("main-after-print"));
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
    EXPECT_EQ(last_transaction_amount(), 0);
    EXPECT_TRUE(main_screen().graph_on);

    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    const QString png = QString::fromStdString(tool_shot_folder) + "/main-report";
    EXPECT_EQ(QProcess::execute("pdftoppm", {"-r", "100", "-png", "-singlefile", QString::fromStdString(pdf), png}), 0);
}

TEST_F(PrintZoneSplitCommands, PrintWithTheGraphOffIsRefused) {
    run_main_screen("wait 1\nprint " + test_path("never.pdf") + "\nmenu 105\n");
    EXPECT_TRUE(logged("Bitte erst Graphik einschalten !"));
    EXPECT_FALSE(logged("PRINT "));
}

TEST_F(PrintZoneSplitCommands, ZoneShiftIsWatchedAndOfferedForSaving) {
    const int32_t base = fund().zone_base;
    // Step 1000, raise twice, OK; "Änderungen speichern ?" answered "Nein".
    run_main_screen("wait 1\n" + graph_click + "menu 125\nwait 1\nclick 480 377\n" + repeat(click_line(zone_raise_rect), 2) +
                    shot("zone-from-menu") + zoom_down_to_the_least + shot("zone-zoomed-out") + "answer 2\n" +
                    click_line(zone_ok_rect) + "wait 1\n" + shot("main-after-zone"));
    EXPECT_EQ(fund().zone_base, base + 2000);
    EXPECT_EQ(fund().zone_shift_total, 2000);
    EXPECT_TRUE(logged("Änderungen speichern ?"));
    EXPECT_TRUE(main_screen().graph_on);
}

TEST_F(PrintZoneSplitCommands, SplitPassesTheWarrantsPricesAndDividendsAndEmptiesTheTrials) {
    trial_orders().rows[1][0].count = 5;
    // "Weiter" to the question that the trials go; ratio 1 : 2; "OK splitten !";
    // then the warrant screen, the prices of the day, automatic option prices,
    // the OPN screen and the dividends, each confirmed; "Nein" to saving.
    run_main_screen("wait 1\nanswer 1\nmenu 131\nclick 560 387\n" + shot("split-from-menu") +
                    "click 550 412\nclick 465 412\n" + shot("split-prices") +
                    click_line(prices_ok_rect) + click_line(source_automatic_rect) + click_line(opn_ok_rect) +
                    shot("split-dividends") +
                    "answer 2\n" + click_line(dividends_ok_rect) + "wait 1\n" + shot("main-after-split"));
    const FundRecord& f = fund();
    EXPECT_EQ(f.slot_quantity[1], 2000);
    EXPECT_DOUBLE_EQ(f.slot_price[1], 200.0);
    EXPECT_EQ(f.fund_calls_held[size_t(strike_position_of(220))][6], 20);
    EXPECT_EQ(f.fund_calls_held[size_t(strike_position_of(190))][6], -8);
    EXPECT_EQ(f.fund_puts_held[size_t(strike_position_of(180))][9], 12);
    EXPECT_EQ(f.expected_dividend[1], 60);
    EXPECT_EQ(trial_orders().rows[1][0].count, 0);
    EXPECT_TRUE(main_screen().layout_rebuild || f.call_class_count == 2);
    EXPECT_TRUE(logged("Änderungen speichern ?"));
}

TEST_F(PrintZoneSplitCommands, SplitLeftUnsplitStillEmptiesTheTrials) {
    trial_orders().rows[1][0].count = 5;
    run_main_screen("wait 1\nanswer 1\nmenu 131\nclick 560 387\nanswer 2\nclick 87 412\nwait 1\n");
    EXPECT_EQ(fund().slot_quantity[1], 1000);
    EXPECT_EQ(trial_orders().rows[1][0].count, 0);
}

TEST_F(PrintZoneSplitCommands, SplitLeftByZurueckChangesNothing) {
    trial_orders().rows[1][0].count = 5;
    run_main_screen("wait 1\nanswer 1\nmenu 131\nclick 560 162\nwait 1\n");
    EXPECT_EQ(fund().slot_quantity[1], 1000);
    EXPECT_EQ(trial_orders().rows[1][0].count, 5);
    EXPECT_FALSE(logged("Änderungen speichern ?"));
}

}  // namespace
