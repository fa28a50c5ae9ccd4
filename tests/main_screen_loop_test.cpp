// The main screen's event loop driven by scripts from the day's screens on:
// a commit enters the screen anew in full without asking to save, and a
// simulated run that prints first goes on with the date and the prices.
#include "pricing/daily_sequence_screen.h"
#include "shell/fund_state.h"
#include "main/main_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "accounts/settlement_screen.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/fund_record.h"
#include "pricing/warrants.h"
#include "main/main_state.h"
#include "main/menus.h"
#include "pricing/what_if_screen.h"
#include "tests/test_support.h"
#include "fund/fund_date_screen.h"
#include "ui/date_entry_screen.h"

using namespace platform;

namespace {

class MainScreenLoop : public ::testing::Test {
protected:
    void SetUp() override {
        open_dax_fund_at_1600();
        FundRecord& f = fund();
        f.working_balance = 100000;
        f.yield_balance = 50000;
        f.file_name = "DAX_____.001";
        path = test_path("tessaro_loop.002");
    }
    void TearDown() override { std::remove(path.c_str()); }
    // The date, the prices of the day and the OPN screen confirmed, then the
    // main screen until the script is used up.
    void run(const std::string& on_main_screen) {
        load_script("clock 22.12.2026 09:30:00\nclick 320 372\nclick 570 387\nclick 515 402\n" + on_main_screen);
        enter_fund_date();
        daily_sequence();
        draw_main_layout();
        shell().screen_state = ScreenState::first_entry;
        EXPECT_THROW(main_screen_loop(), ScriptExhausted);
    }
    std::string path;
};

TEST_F(MainScreenLoop, CommitEntersTheScreenAnewWithoutAskingToSave) {
    run(order_click(0, OrderColumn::kind) +    // row 0: sell put
        order_click(0, OrderColumn::count) +   // count 1
        "answer 1\nmenu 100\n"                 // "Eingabe fixieren", "Ja"
        "file " + path + "\nanswer 2\n" +      // the save after the commit, no backup copy
        click_line(settlement_confirm_rect));
    EXPECT_EQ(count_logged("FILE-SAVE"), 1);
    EXPECT_EQ(count_logged("Änderungen speichern ?"), 0);
    EXPECT_EQ(fund().put_class_count, 1);
    EXPECT_FALSE(main_screen().unsaved_changes);
    EXPECT_EQ(shell().screen_state, ScreenState::unchanged) << "entered anew and drawn";
    EXPECT_EQ(run_state().edited_trial, 1);
    EXPECT_EQ(trial_orders().rows[1][0].count, 0) << "the trials start afresh";
}

TEST_F(MainScreenLoop, SimulatedRunPrintsFirstThenTakesTheDateAndThePrices) {
    run(click_line(graph_button) + order_click(0, OrderColumn::kind) +  // "Graph" on, a proposal row in trial 1
        "answer 3\nprint\nmenu 130\n"     // "Simulierter Lauf", "Drucken"; the print dialog cancelled
        "click 320 372\nclick 570 387\n"  // the date, the prices
        "answer 2\nclick 515 402\n");     // the OPN screen; not saved
    EXPECT_EQ(count_logged("answer=\"\""), 1);
    EXPECT_EQ(count_logged("Änderungen speichern ?"), 1);
    EXPECT_FALSE(main_screen().simulated_run_pending);
    EXPECT_FALSE(main_screen().graph_on) << "the trials were reset with the graph";
    EXPECT_EQ(trial_orders().rows[1][0].kind, OrderKind::none);
    EXPECT_TRUE(main_screen().unsaved_changes);
    EXPECT_TRUE(menu_bar_attached());
}

TEST_F(MainScreenLoop, MenuLinesReachTheScreenOnlyWhileItsBarIsAttached) {
    load_script("menu 133\n");
    EXPECT_THROW(wait_event(), ScriptExhausted);
    EXPECT_EQ(count_logged("MENU-IGNORED 133"), 1);
    script_reset();
    run("menu 133\n" + click_line(info_box_ok));
    EXPECT_EQ(count_logged("MENU-IGNORED"), 0);
    EXPECT_TRUE(menu_bar_attached());
}

}  // namespace

namespace {

// The first redraw after the picture was taken only repaints it; the next
// one also draws the button states, the Run and the order rows again, and
// both leave the screen as it was.
TEST_F(MainScreenLoop, RedrawsPutTheScreenBackAsItWas) {
    run(order_click(0, OrderColumn::kind) + "shot " + test_path("tessaro_loop_before.png\nredraw\nredraw\nshot ") +
        test_path("tessaro_loop_after.png\n"));
    EXPECT_FALSE(main_screen().main_picture_valid);
    // Beside the button column (whose buttons, drawn one by one, share their
    // frame lines) the screen is exactly the picture taken after the click.
    const Picture& kept = main_screen().main_picture;
    for (int y = 0; y <= 454; y += 3)
        for (int x : {5, 100, 190, 260, 300, 330, 400, 450, 500, 570, 620, 636}) {
            const uint32_t expected = kept.pixels[size_t(y) * size_t(kept.width) + size_t(x)];
            const Color c = get_pixel(x, y);
            ASSERT_EQ((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b, expected) << x << ", " << y;
        }
}

}  // namespace

namespace {

// The window's close request with changes not saved asks to save first,
// then whether to end; "Nein" to both leaves the screen as it was.
TEST_F(MainScreenLoop, CloseRequestWithUnsavedChangesAsksToSaveFirst) {
    main_screen().unsaved_changes = true;
    run("answer 2\nanswer 2\nclose\n");
    int save = -1, end = -1, i = 0;
    for (const std::string& line : script_log()) {
        if (line.find("Änderungen speichern ?") != std::string::npos) save = i;
        if (line.find("Programm beenden ?") != std::string::npos) end = i;
        ++i;
    }
    EXPECT_GE(save, 0);
    EXPECT_GT(end, save);
    EXPECT_TRUE(main_screen().unsaved_changes);
}

// A count click on a row without a price runs the completeness check once:
// one beep for the unpriced row.
TEST_F(MainScreenLoop, CountClickChecksTheTrialOnce) {
    run(order_click(0, OrderColumn::kind));  // row 0: sell put, priced automatically
    OrderRow& row = trial_orders().rows[1][0];
    ASSERT_EQ(row.kind, OrderKind::sell_put);
    row.price = 0;
    row.price_whole = 0;
    row.price_fraction = 0;
    load_script(order_click(0, OrderColumn::count));
    EXPECT_THROW(main_screen_loop(), ScriptExhausted);
    EXPECT_EQ(row.count, 1);
    EXPECT_EQ(count_logged("BEEP"), 1);
}

}  // namespace

namespace {

// Pixels of one colour in a rectangle of the window.
int pixels_of(Color colour, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const Color c = get_pixel(x, y);
            n += c.r == colour.r && c.g == colour.g && c.b == colour.b;
        }
    return n;
}

// A what-if scenario applied shows the right panel's price column in red;
// the first redraw afterwards, which only repaints the main picture, keeps it.
TEST_F(MainScreenLoop, RedrawAfterWhatIfKeepsTheScenarioOnScreen) {
    const Color red{245, 0, 0};
    run(order_click(0, OrderColumn::kind) + order_click(0, OrderColumn::count) +  // a sold put in trial 1
        "menu 129\n" + click_line(what_if_rate_field, Half::left) +  // "Was-wäre-wenn": the market rate one step up
        click_line(what_if_apply_rect) + "redraw\n");
    ASSERT_TRUE(warrant_state().what_if_mode);
    EXPECT_GT(pixels_of(red, 322, 90, 423, 215), 0) << "the scenario's red column after the redraw";
}

}  // namespace

namespace {

// A second redraw runs the Run, whose right panel covers the price table's
// popup: the popup counts as closed, so that the next click in its column
// opens it afresh on a white field instead of writing over the panel.
TEST_F(MainScreenLoop, RedrawThatRunsTheRunClosesThePriceTable) {
    const Color black{0, 0, 0};
    const std::string price_click = click_line(price_column);
    run(order_click(0, OrderColumn::kind) + order_click(0, OrderColumn::count) +  // a sold put in trial 1
        price_click + price_click +  // the price table opened and scrolled
        "redraw\nredraw\n" + price_click);  // and opened again
    EXPECT_TRUE(main_screen().price_table_shown);
    // The right panel's thick lines under the popup's right edge are covered.
    EXPECT_EQ(pixels_of(black, 417, 93, 423, 95), 0);
    EXPECT_EQ(pixels_of(black, 417, 124, 423, 126), 0);
}

}  // namespace
