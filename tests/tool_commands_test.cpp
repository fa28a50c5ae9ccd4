// The tools of this program reached through the main screen's command path:
// the what-if values applied by their panel and what they refuse until they
// are restored, the daily balance allowed meanwhile, and the tax credit
// conversion with its watch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QTemporaryDir>

#include "accounts/daily_balance_screen.h"
#include "accounts/tax_credit_screen.h"
#include "evaluation/set_result.h"
#include "shell/fund_state.h"
#include "storage/fund_file.h"
#include "pricing/warrants.h"
#include "pricing/what_if_scenario.h"
#include "main/main_screen.h"
#include "main/main_state.h"
#include "main/menus.h"
#include "pricing/what_if_screen.h"
#include "test_support.h"

using namespace platform;

namespace {

const char* what_if_refusal = "text=\"Bitte erst die Orginalwerte bei|<Was-wäre-wenn> restaurieren !\"";
const char* save_question = "text=\"Änderungen speichern ?\"";

class ToolCommands : public ::testing::Test {
protected:
    void SetUp() override {
        open_dax_fund_at_1600();
        FundRecord& f = fund();
        f.tax_credit = 5000;
        apply_preferences();
        build_menus();
        attach_main_menus();
        shell().screen_state = ScreenState::unchanged;
    }
    void TearDown() override {
        detach_main_menus();
        warrant_state().what_if_mode = 0;
    }
};

TEST_F(ToolCommands, WhatIfValuesRefuseCommandsUntilRestored) {
    load_script(click_line(what_if_target_field, Half::left)  // time target + 1 week
                + click_line(what_if_apply_rect));
    EXPECT_EQ(run_menu_command(129), CommandEnd::event_loop);
    ASSERT_EQ(warrant_state().what_if_mode, 1);
    EXPECT_EQ(fund().time_target, 1);

    // "Steuerguthaben" and "Kurse" are refused; the fund stays as it is.
    script_reset();
    attach_main_menus();
    EXPECT_EQ(run_menu_command(136), CommandEnd::event_loop);
    EXPECT_EQ(run_menu_command(115), CommandEnd::event_loop);
    EXPECT_EQ(count_logged(what_if_refusal), 2);
    EXPECT_EQ(fund().tax_credit, 5000);

    // "Tagesbilanz" is allowed: the balance shows until its OK.
    load_script(click_line(daily_balance_ok_rect));
    EXPECT_NE(run_menu_command(126), CommandEnd::event_loop);
    EXPECT_EQ(count_logged(what_if_refusal), 2);
    EXPECT_EQ(count_logged(save_question), 0);

    // Restored and applied again: what-if mode is off and the commands go through.
    attach_main_menus();
    load_script(click_line(what_if_restore_rect) + click_line(what_if_apply_rect));
    EXPECT_EQ(run_menu_command(129), CommandEnd::event_loop);
    EXPECT_EQ(warrant_state().what_if_mode, 0);
    EXPECT_EQ(fund().time_target, 0);
    attach_main_menus();
    load_script(click_line(tax_credit_ok_rect));  // tax credit screen: "OK und weiter" at once
    run_menu_command(136);
    EXPECT_EQ(count_logged(what_if_refusal), 2);
}

TEST_F(ToolCommands, TaxCreditConversionAsksToSaveOnlyWhenItChanged) {
    load_script(click_line(tax_credit_ok_rect));  // nothing converted
    run_menu_command(136);
    EXPECT_EQ(count_logged(save_question), 0);
    EXPECT_EQ(fund().tax_credit, 5000);

    attach_main_menus();
    load_script("answer 2\n"           // the question whether to save: "Nein"
                + click_line(tax_credit_plus_box)  // plus: 1 (step 1)
                + click_line(tax_credit_ok_rect));
    run_menu_command(136);
    EXPECT_EQ(count_logged(save_question), 1);
    EXPECT_EQ(fund().tax_credit, 4999);
    EXPECT_TRUE(main_screen().unsaved_changes);
}

TEST_F(ToolCommands, SavingDuringAScenarioKeepsTheRealMarketRate) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("DAX_____.001").toStdString();
    fund().file_name = "DAX_____.000";
    load_script(click_line(what_if_rate_field, Half::left)  // market rate 5.0 -> 6.0 %
                + click_line(what_if_apply_rect));
    run_menu_command(129);
    ASSERT_EQ(warrant_state().what_if_mode, 1);
    ASSERT_EQ(fund().market_rate, 60);

    load_script("file " + path + "\nanswer 2\nredraw\n");
    while (wait_event().kind != EventKind::redraw) {
    }
    ASSERT_TRUE(save_fund_now()) << script_log().back();
    EXPECT_EQ(fund().market_rate, 60);  // the scenario is live again
    std::vector<std::string> written;
    ASSERT_TRUE(read_lines(path, written));
    const FundRecord& f = fund();
    EXPECT_NE(written, fund_file_lines(f.last_save_date, f.last_save_time));
    const RealWhatIfInputs real;
    EXPECT_EQ(f.market_rate, 50);
    EXPECT_EQ(written, fund_file_lines(f.last_save_date, f.last_save_time));
}

}  // namespace
