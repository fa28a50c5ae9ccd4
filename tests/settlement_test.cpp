// Settlement dialog: the corrected settlement value, "Eingabe" and
// "Abbruch", the tone on stray clicks and menu commands, what a cancelled
// dialog leaves on screen; and the day's record of a committed trial.
#include "accounts/settlement.h"
#include "accounts/settlement_screen.h"

#include <gtest/gtest.h>

#include <QImage>

#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "main/main_state.h"
#include "test_support.h"
#include "ui/steppers.h"

namespace {

class Settlement : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        open_test_fund(Market::germany, false);
        reset_run_state();
        reset_main_screen();
        reset_day_record();
        run_state().edited_trial = 2;
        set_result(2).trial_cash = 250;
        // A main screen to draw over: a plain colour, its selector at (250, 271) with step 5.
        platform::fill_rect(0, 0, 639, 474, platform::Color{0, 120, 150});
        main_screen().main_picture = platform::grab(0, 0, 637, 454);
        step_selector() = StepSelector{5, 250, 271};
    }
    static int tones() {
        int n = 0;
        for (const std::string& line : platform::script_log()) n += line.rfind("TONE 700", 0) == 0;
        return n;
    }
};

const std::string plus = click_line(settlement_plus_box), minus = click_line(settlement_minus_box);
const std::string confirm = click_line(settlement_confirm_rect);

// Narrow selector at (20, 14): boxes at y 24..43 (1), 48..67 (2), 72..91 (5),
// 96..115 (10), 120..139 (50), 144..163 (100).
TEST_F(Settlement, MinusBoxStepsThroughZeroAndEingabeConfirms) {
    load_script(
        "click 40 155\n"           // step 100
        + minus + click_line(settlement_minus_box, "right")  // 150, then whichever button: 50
        + minus                                                // -50
        + "shot " + test_path("tessaro-settlement.png") + "\n" + confirm);
    EXPECT_TRUE(settle_transactions(main_screen().main_picture));
    EXPECT_TRUE(script_used_up());
    EXPECT_EQ(set_result(2).trial_cash, -50);
    EXPECT_EQ(step_selector().step_size, 5);
    EXPECT_EQ(step_selector().x0, 250);
    EXPECT_EQ(step_selector().y0, 271);
    EXPECT_EQ(tones(), 0);
}

TEST_F(Settlement, PenceShowWholePoundsAndStepByHundred) {
    open_test_fund(Market::great_britain, true);  // a new fund: the run state starts afresh
    run_state().edited_trial = 2;
    set_result(2).trial_cash = 12345;
    load_script(
        plus  // step 1: one pound
        + "shot " + test_path("tessaro-settlement-pence.png") + "\n" + confirm);
    EXPECT_TRUE(settle_transactions(main_screen().main_picture));
    EXPECT_EQ(set_result(2).trial_cash, 12445);
}

TEST_F(Settlement, StrayClicksAndMenuCommandsOnlySoundTheTone) {
    // The commit keeps the main screen's menu bar while the dialog is up.
    platform::attach_menu_bar({platform::Menu{"Datei/Druck   ", {platform::MenuItem{103, "Datei Speichern"}}}});
    load_script(
        "click 400 100\n"          // beside the dialog: tone
        "click 100 300\n"          // below it: tone
        "menu 103\n"               // a menu command: tone, nothing else
        + plus + confirm);          // 251
    EXPECT_TRUE(settle_transactions(main_screen().main_picture));
    platform::remove_menu_bar();
    EXPECT_EQ(tones(), 3);
    EXPECT_EQ(set_result(2).trial_cash, 251);
}

TEST_F(Settlement, CancelledSettlementPutsTheMainScreenBack) {
    const platform::Picture main = main_screen().main_picture;
    load_script(
        plus  // 251, in memory only
        + click_line(settlement_cancel_rect));
    EXPECT_FALSE(settle_transactions(main_screen().main_picture));
    EXPECT_EQ(set_result(2).trial_cash, 251);
    EXPECT_EQ(platform::grab(0, 0, 637, 454).pixels, main.pixels);
    EXPECT_EQ(step_selector().step_size, 5);
    EXPECT_EQ(step_selector().x0, 250);
    EXPECT_EQ(step_selector().y0, 271);
    EXPECT_EQ(day_record().last_transaction_amount, 0);
}

TEST_F(Settlement, BookingSumsAreHeldWithinThirtyTwoBits) {
    set_result(2).trial_cash = 2147483600;
    load_script(
        "click 40 155\n"           // step 100
        + plus + confirm);          // held at the top of the range
    EXPECT_TRUE(settle_transactions(main_screen().main_picture));
    EXPECT_EQ(set_result(2).trial_cash, 2147483647);
}

TEST_F(Settlement, DayRecordKeepsTheCommittedRowsAndCash) {
    TrialOrders& t = trial_orders();
    t.rows[2][0].count = 3;
    t.rows[2][0].kind = OrderKind::sell_call;
    t.rows[2][2].count = 0;
    t.rows[2][3].count = 7;
    t.rows[2][3].kind = OrderKind::buy_put;
    t.trades[2][3].quantity = 40;
    t.trades[2][3].kind = 1;
    set_result(2).trial_cash = 999;
    record_committed_trial(trial_orders().rows[2], trial_orders().trades[2], set_result(2).trial_cash);
    const DayRecord& d = day_record();
    EXPECT_EQ(d.last_transaction_amount, 999);
    ASSERT_EQ(d.committed_row_count, 2);
    EXPECT_EQ(d.committed_rows[0].count, 3);
    EXPECT_EQ(d.committed_rows[1].kind, OrderKind::buy_put);
    EXPECT_EQ(d.committed_trades[3].quantity, 40);
    EXPECT_EQ(d.committed_trades[4].quantity, 0);
    // The option market price screen empties set 0's rows; the record stays.
    for (OrderRow& row : t.rows[0]) clear_order_row(row);
    EXPECT_EQ(day_record().committed_row_count, 2);
    clear_day_record();
    EXPECT_EQ(last_transaction_amount(), 0);
    EXPECT_EQ(day_record().committed_row_count, 0);
    reset_trial_orders();
}

}  // namespace
