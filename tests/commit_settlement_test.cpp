// A trial committed through the settlement dialog: the corrected settlement
// value booked and saved, the saved file read back; and a cancelled
// settlement that leaves the fund and the screen as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "accounts/settlement.h"
#include "main/run_commands.h"
#include "fund/order_rows.h"
#include "evaluation/run.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "main/main_state.h"
#include "storage/fund_file.h"
#include "test_support.h"
#include "ui/date_entry_screen.h"
#include "ui/steppers.h"

namespace {

constexpr int june = 6;

// A US index fund (strike step 5), contract size 100, lead at 400, no fees;
// trial 1 sells one June 400 call at 10: 1000 dollars after fees.
class CommitSettlement : public ::testing::Test {
protected:
    void SetUp() override {
        open_us_index_fund_at_400();
        without_fees();
        FundRecord& f = fund();
        f.file_name = "SP500___.004";
        f.start_date = f.last_credit_interest_date = f.last_debit_interest_date = "02.01.2026";
        f.expiry_cycle = 3;
        f.cover_bonds_pct = f.cover_stocks_pct = 50;
        f.call_opn = f.put_opn = 20;
        f.market_rate = 50;
        f.working_balance = 50000;
        f.zone_base = 7000;
        f.cumulated_transactions = 300;
        build_market_tables(false);
        start_runs_on_15_march();
        reset_day_record();
        clear_loaded_file_mark();
        RunState& rs = run_state();
        rs.edited_trial = 1;
        OrderRow& o = trial_orders().rows[1][0];
        o.kind = OrderKind::sell_call;
        o.count = 1;
        o.strike_position = us_index_at_400;
        o.month_slot = june;
        o.price_whole = 10;
        o.price = 10;
        set_result(1).has_entries = 1;
        evaluate_all(run_inputs());
        rs.current_set = 1;
        // The main screen as the commit finds it.
        platform::fill_rect(0, 0, 639, 474, platform::Color{0, 120, 150});
        main_screen().main_picture = platform::grab(0, 0, 637, 454);
        step_selector() = StepSelector{1, 250, 271};
        ASSERT_TRUE(dir.isValid());
    }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // "Eingabe fixieren" chosen on the main screen, with the answers and
    // clicks that follow queued behind it; the commit then runs.
    static void commit_from_menu(const std::string& script) {
        platform::attach_menu_bar({platform::Menu{"Datei/Druck   ", {platform::MenuItem{100, "Eingabe fixieren"}}}});
        load_script(script);
        ASSERT_EQ(platform::wait_event().kind, platform::EventKind::menu);
        commit_trial();
        platform::remove_menu_bar();
    }
    QTemporaryDir dir;
};

TEST_F(CommitSettlement, CorrectedValueIsBookedSavedAndReadBack) {
    ASSERT_EQ(set_result(1).trial_cash, 1000);
    const std::string saved = path("SP500___.005");
    commit_from_menu("answer 1\n"          // "Sollen die ... übernommen werden ?": Ja
                "menu 100\n"
                "click 40 155\n"           // step 100
                "click 235 145\n"          // minus: 900 as the broker settled it
                "file " + saved + "\n"
                "answer 2\n"               // no backup copy
                "click 235 197\n");        // "Eingabe"
    const FundRecord& f = fund();
    EXPECT_EQ(f.working_balance, 50900);
    EXPECT_EQ(f.zone_base, 7900);
    EXPECT_EQ(f.cumulated_transactions, 1200);
    EXPECT_EQ(last_transaction_amount(), 900);
    EXPECT_EQ(day_record().committed_row_count, 1);

    // The file as saved, read into a fresh record.
    fund() = FundRecord{};
    reset_fund();
    ASSERT_EQ(load_fund_file(saved), LoadStatus::loaded) << platform::script_log().back();
    const FundRecord& back = fund();
    EXPECT_EQ(back.working_balance, 50900);
    EXPECT_EQ(back.zone_base, 7900);
    EXPECT_EQ(back.cumulated_transactions, 1200);
    EXPECT_EQ(back.call_class_count, 1);
    EXPECT_EQ(back.call_class_text[1], format_class_text(1, june, us_index_at_400));
    EXPECT_EQ(back.fund_calls_held[us_index_at_400][june], 1);
    // One written call: nothing at or below the strike, -(p - 400) x 100 / 10 above it.
    EXPECT_EQ(back.fund_payoff_by_position[us_index_at_400], 0);
    EXPECT_EQ(back.fund_payoff_by_position[us_index_at_400 - 10], 0);
    EXPECT_EQ(back.fund_payoff_by_position[us_index_at_400 + 1], -50);
    EXPECT_EQ(back.fund_payoff_by_position[us_index_at_400 + 20], -1000);
}

TEST_F(CommitSettlement, CancelledSettlementLeavesFundAndScreenAsTheyWere) {
    const std::vector<std::string> before = fund_file_lines("", "");
    const platform::Picture screen = main_screen().main_picture;
    commit_from_menu("answer 1\n"
                     "menu 100\n"
                     "click 165 145\n"     // plus: 1001, then cancelled
                     "click 85 197\n");    // "Abbruch"
    EXPECT_EQ(fund_file_lines("", ""), before);
    EXPECT_EQ(platform::grab(0, 0, 637, 454).pixels, screen.pixels);
    EXPECT_EQ(step_selector().x0, 250);
    EXPECT_EQ(step_selector().y0, 271);
    EXPECT_EQ(last_transaction_amount(), 0);
    EXPECT_EQ(fund_file_state().loaded_file, "");
    for (const std::string& line : platform::script_log()) EXPECT_EQ(line.rfind("FILE-SAVE", 0), std::string::npos);
}

}  // namespace
