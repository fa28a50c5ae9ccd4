// The main screen's click regions: which region each point hits (inside, on
// the borders, just outside), the pause after each region's click for every
// button combination, iso mode's exact restore and the set-number steppers.
#include "shell/fund_state.h"
#include "main/main_clicks.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "main/run_commands.h"
#include "fund/order_rows.h"
#include "evaluation/run.h"
#include "evaluation/set_result.h"
#include "fund/fund_record.h"
#include "ui/colors.h"
#include "main/main_layout.h"
#include "main/main_screen.h"
#include "main/main_state.h"
#include "main/menus.h"
#include "tests/test_support.h"
#include "ui/steppers.h"

using namespace platform;
using R = MainRegion;

namespace {

// A click point with the region it must hit while the graph is off and while it is on. The two
// differ only in the bar from x 217 to 318, where the graph's four arrows exist only with the
// graph on; with it off the same pixels count as plain bar.
struct Point {
    int x, y;
    R graph_off, graph_on;
};

// Points per region: inside, on each border, just outside. Bounds are strict
// except the order area's columns and rows (inclusive edges).
const Point points[] = {
    // Order area: x > 320, 229 < y < 435.
    {321, 230, R::order_count, R::order_count},
    {320, 240, R::none, R::none},                     // on the left edge
    {330, 229, R::none, R::none},                     // on the top edge
    {374, 366, R::order_count, R::order_count},
    {375, 300, R::order_kind, R::order_kind},
    {459, 300, R::order_kind, R::order_kind},
    {460, 300, R::order_strike, R::order_strike},
    {521, 300, R::order_strike, R::order_strike},
    {522, 300, R::order_month, R::order_month},
    {559, 300, R::order_month, R::order_month},
    {560, 300, R::order_price_whole, R::order_price_whole},
    {596, 300, R::order_price_whole, R::order_price_whole},
    {597, 300, R::order_price_fraction, R::order_price_fraction},
    {639, 366, R::order_price_fraction, R::order_price_fraction},
    {330, 367, R::security_trade, R::security_trade},
    {366, 400, R::security_trade, R::security_trade},
    {367, 400, R::security_trade_kind, R::security_trade_kind},
    {399, 434, R::security_trade_kind, R::security_trade_kind},
    {400, 400, R::order_area_other, R::order_area_other},
    {478, 400, R::order_area_other, R::order_area_other},
    {479, 400, R::security_trade, R::security_trade},
    {522, 400, R::security_trade, R::security_trade},
    {523, 400, R::security_trade_kind, R::security_trade_kind},
    {558, 400, R::security_trade_kind, R::security_trade_kind},
    {559, 400, R::order_area_other, R::order_area_other},
    {350, 435, R::none, R::none},                     // below the outline: no slot
    {350, 474, R::none, R::none},
    // The button column 199 < x < 244, its bands strict.
    {200, 226, R::auto_button, R::auto_button},
    {243, 249, R::auto_button, R::auto_button},
    {199, 237, R::none, R::none},
    {244, 237, R::none, R::none},
    {220, 225, R::none, R::none},
    {220, 250, R::none, R::none},
    {220, 260, R::graph_button, R::graph_button},
    {220, 290, R::unlimited_button, R::unlimited_button},
    {220, 312, R::iso_button, R::iso_button},
    {220, 326, R::info1_button, R::info1_button},
    {220, 350, R::info1_button, R::info1_button},
    {220, 351, R::info2_button, R::info2_button},
    {220, 374, R::info2_button, R::info2_button},
    {220, 375, R::none, R::none},
    {220, 390, R::help_button, R::help_button},
    {220, 410, R::fast_button, R::fast_button},
    {220, 425, R::none, R::none},
    // Between the bands the column goes on to the tests below it: the graph's
    // zoom-up arrow, and the bar, where any click switches "Auto" off.
    {220, 210, R::bar, R::graph_zoom_up},
    {210, 210, R::bar, R::bar},
    {220, 100, R::none, R::none},
    // "R u n".
    {251, 226, R::run_key, R::run_key},
    {312, 265, R::run_key, R::run_key},
    {250, 240, R::none, R::none},
    {313, 240, R::none, R::none},
    {280, 225, R::none, R::none},
    {280, 266, R::none, R::none},
    // The price column 320 < x < 424, 0 < y < 219.
    {321, 1, R::price_column, R::price_column},
    {423, 218, R::price_column, R::price_column},
    {320, 100, R::none, R::none},
    {424, 100, R::none, R::none},
    {350, 0, R::none, R::none},
    {350, 219, R::bar, R::bar},                      // the price column's edge, still the bar
    // The step selector column: y > 271, 256 < x < 305.
    {257, 272, R::step_selector, R::step_selector},
    {304, 430, R::step_selector, R::step_selector},
    {256, 300, R::none, R::none},
    {305, 300, R::none, R::none},
    {280, 271, R::none, R::none},
    // The bar 200 < y < 220: graph controls (graph on), steppers, the rest.
    {217, 201, R::bar, R::graph_zoom_up},             // in the button column
    {242, 219, R::bar, R::graph_zoom_up},
    {243, 210, R::bar, R::graph_zoom_down},
    {267, 210, R::bar, R::graph_zoom_down},
    {268, 210, R::bar, R::graph_shift_left},
    {292, 210, R::bar, R::graph_shift_left},
    {293, 210, R::bar, R::graph_shift_right},
    {318, 210, R::bar, R::graph_shift_right},
    {319, 210, R::bar, R::bar},
    {216, 210, R::bar, R::bar},                       // in the column, left of the arrows
    {245, 210, R::bar, R::graph_zoom_down},
    {136, 201, R::comparison_up, R::comparison_up},
    {155, 219, R::comparison_up, R::comparison_up},
    {135, 210, R::bar, R::bar},
    {156, 210, R::bar, R::bar},
    {176, 210, R::comparison_down, R::comparison_down},
    {195, 210, R::comparison_down, R::comparison_down},
    {196, 210, R::bar, R::bar},
    {561, 210, R::edited_up, R::edited_up},
    {580, 210, R::edited_up, R::edited_up},
    {560, 210, R::bar, R::bar},
    {601, 210, R::edited_down, R::edited_down},
    {620, 210, R::edited_down, R::edited_down},
    {621, 210, R::bar, R::bar},
    {50, 200, R::none, R::none},
    {50, 220, R::none, R::none},
    {10, 201, R::bar, R::bar},                       // on a label: still the bar
    // Elsewhere: nothing.
    {100, 100, R::none, R::none},
    {100, 300, R::none, R::none},
};

// Checks main_region_at alone, without a screen or a fund: the graph state goes in as an argument,
// so each point is tried both ways.
TEST(MainRegions, EachPointHitsItsRegion) {
    for (const Point& p : points) {
        // The regions are compared as int so that a failure prints two readable numbers, and the
        // message adds the point and the graph state.
        EXPECT_EQ(int(main_region_at(p.x, p.y, false)), int(p.graph_off)) << p.x << ", " << p.y << " graph off";
        EXPECT_EQ(int(main_region_at(p.x, p.y, true)), int(p.graph_on)) << p.x << ", " << p.y << " graph on";
    }
}

// Tests the second step of a hit: main_region_at names the column, these two functions turn the
// height into a row or slot.
TEST(MainRegions, OrderRowsAndSecuritySlotsByBand) {
    // Both ends of a band are listed, since an error of one pixel shows only there. From row 1 on
    // a row n begins at y = 231 + 17 * n: row 1 at 248, row 2 at 265, row 7 at 350. Row 0 begins
    // one pixel earlier, at 230, the first y inside the order area.
    const std::pair<int, int> rows[] = {{230, 0}, {247, 0}, {248, 1}, {264, 1}, {265, 2}, {349, 6}, {350, 7}, {366, 7}};
    for (auto [y, row] : rows) EXPECT_EQ(order_row_at(y), row) << y;
    // Four bands of 17 pixels from y = 367, slots 1 to 4 on the left and 5 to 8 on the right. For
    // (500, 400) the offset is 33, which lies in the second band; on the right side that is slot 4
    // + 2 = 6.
    const std::tuple<int, int, int> slot_cases[] = {{330, 367, 1}, {330, 383, 1}, {330, 384, 2}, {330, 400, 2},
                                               {330, 401, 3}, {330, 417, 3}, {330, 418, 4}, {330, 434, 4},
                                               {500, 367, 5}, {500, 400, 6}, {540, 417, 7}, {540, 434, 8}};
    for (auto [x, y, slot] : slot_cases) EXPECT_EQ(security_slot_at(x, y), slot) << x << ", " << y;
}

// Sends single clicks straight to handle_main_click, without the screen's event loop. The fixture
// therefore does the loop's part itself: it draws the layout, chooses the trial and stores the
// mouse position before the handler runs.
class MainClicks : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        reset_fund_state(true);
        open_test_fund(Market::germany, false);
        draw_main_layout();
        // The edited trial and the current set must name the same trial, as the clicks on order
        // rows are expected to change the trial whose results the tests then read.
        run_state().edited_trial = 1;
        run_state().current_set = 1;
        // The selector has to be open for the clicks at (280, 300) and (280, 390) to have a step
        // box to hit.
        open_step_selector(StepKind::narrow, main_selector_x, main_selector_y, 1);
    }
    // A click held at (x, y) with the buttons given; returns the ticks the
    // click handling let pass.
    int64_t click(int x, int y, const char* buttons) {
        // Builds one script line, for example "press 220 410 left". The button stays down until
        // the release below, because the handler acts only while a button is held.
        load_script("press " + std::to_string(x) + " " + std::to_string(y) + " " + buttons + "\n");
        const Event e = wait_event();
        // handle_main_click takes no arguments and finds the click through the shell, so the
        // event's position must be there before the call.
        shell().mouse_x = e.x;
        shell().mouse_y = e.y;
        // Read after the press has been taken from the script, so that only the time spent in the
        // handler counts.
        const int64_t before = tick_count_ms();
        handle_main_click();
        const int64_t waited = tick_count_ms() - before;
        // The release must be consumed here; otherwise it would still be waiting when the next
        // click loads its script, or the button would still count as held.
        load_script("release\n");
        wait_event();
        return waited;
    }
};

// One click delay in milliseconds, the unit of tick_count_ms. The expected times in the tests are
// whole multiples of it.
constexpr int delay_ms = 3 * tick_ms;

// Measures each click twice: by the time that passed, which includes delays inside the action, and
// by last_click_pause, which holds only the pause after it.
TEST_F(MainClicks, PausesByRegionForEveryButtonCombination) {
    struct Case {
        const char* what;
        int x, y;
        int pause;      // click delays after the region's action
        // Kept apart from the pause because it shows in the elapsed time only. For "R u n" the
        // click takes 0 + 1 delays, while last_click_pause must still be 0.
        int check = 0;  // the completeness check's own delay within the action
    };
    // The order matters, as the clicks act on one shared screen. "Graph" must be on before the
    // graph control is clicked: with it off, (230, 210) is plain bar and would give 2 delays
    // instead of 0. The region alone does not fix the pause either: (350, 100) and (350, 210) both
    // hit the price column, but the second lies in the bar as well and takes 2.
    const Case cases[] = {
        {"nothing", 100, 100, 0},
        {"the bar off the steppers", 50, 210, 2},
        {"the step selector", 280, 300, 1},
        {"a security slot not in use", 500, 420, 0},
        {"beside the slots", 420, 400, 1},
        {"\"Fast\"", 220, 410, 2},
        {"\"Iso.\"", 220, 312, 1},
        {"\"Unl.\"", 220, 290, 2},
        {"\"Hilfe\"", 220, 390, 0},
        {"\"R u n\"", 280, 245, 0, 1},
        {"the price column", 350, 100, 0},
        {"the price column in the bar", 350, 210, 2},
        {"an order row's kind", 400, 240, 2},
        {"an order row's month", 540, 257, 2},
        {"\"Graph\" on", 220, 260, 1},
        {"a graph control", 230, 210, 0},
        {"\"Graph\" off", 220, 260, 1},
    };
    for (const char* buttons : {"left", "right", "both"}) {
        for (const Case& c : cases) {
            // Read before the click, so that the check below can ask for a change whichever state
            // the previous round left.
            const bool iso = main_screen().iso_mode;
            EXPECT_EQ(click(c.x, c.y, buttons), (c.pause + c.check) * delay_ms) << c.what << " " << buttons;
            EXPECT_EQ(last_click_pause(), c.pause) << c.what;
            // Picks the "Iso." row of the table by its coordinates; moving that point in the table
            // without changing this line would silently drop the check.
            if (c.x == 220 && c.y == 312) {
                EXPECT_NE(main_screen().iso_mode, iso) << buttons;
            }
        }
        // Only the right button by itself steps backwards. Both buttons together count as
        // forwards, like the left one.
        EXPECT_EQ(shell().step_direction, std::string(buttons) == "right" ? -1 : 1) << buttons;
        // "Auto": switched on (the empty trial passes the check, which takes
        // its own delay) two delays, off again one.
        EXPECT_EQ(click(220, 237, buttons), (2 + 1) * delay_ms) << buttons;
        // The third delay measured above belongs to the completeness check, so it must not appear
        // in the pause.
        EXPECT_EQ(last_click_pause(), 2);
        EXPECT_EQ(trial_orders().auto_run, 1);
        EXPECT_EQ(click(220, 237, buttons), 1 * delay_ms) << buttons;
        EXPECT_EQ(last_click_pause(), 1);
        // Each round ends with "Auto" off, which gives the next button combination the same
        // starting point for its table.
        EXPECT_EQ(trial_orders().auto_run, 0);
    }
    // The table toggles iso once per round, and three rounds are an odd number, so iso ends
    // opposite to how it began. Switching it off puts the fund's own values back.
    if (main_screen().iso_mode) toggle_iso();
}

// The handler must look at the button state and not only at the position.
TEST_F(MainClicks, NoButtonDownDoesNothing) {
    // Set to a known value first, because the position below is on "Fast", where a click with a
    // button down would toggle it.
    main_screen().fast_mode = false;
    shell().mouse_x = 220;
    shell().mouse_y = 410;
    const int64_t before = tick_count_ms();
    handle_main_click();
    EXPECT_EQ(tick_count_ms(), before);
    EXPECT_FALSE(main_screen().fast_mode);
}

TEST_F(MainClicks, InAutomaticRunModeACountClickRunsTheTrial) {
    const int trial = run_state().edited_trial;
    evaluate_all(run_inputs());           // as the screen's entry: the default strike and month
    // Chosen again after evaluate_all, so that the order clicks below meet the edited trial
    // whatever set the evaluation ended with.
    run_state().current_set = trial;
    click(400, 240, "left");  // row 0's kind: a sold put with its defaults and price
    // x = 340 is in the count column. This is the same click as the one after "Auto" is set, so
    // the two results differ by the mode alone.
    click(340, 240, "left");
    EXPECT_EQ(set_result(trial).evaluated, 0) << "no Run without Auto";

    // Set directly instead of by the button, which leaves the count click as the only action
    // between the two checks of evaluated.
    trial_orders().auto_run = 1;
    click(340, 240, "left");
    EXPECT_EQ(set_result(trial).evaluated, 1);
    EXPECT_EQ(set_result(trial).has_entries, 1);
    // The automatic run leaves the mode on, so that the next count click runs the trial again.
    EXPECT_EQ(trial_orders().auto_run, 1);
}

TEST_F(MainClicks, BarClickSwitchesAutoOffAndFastToggles) {
    trial_orders().auto_run = 1;
    click(10, 205, "left");
    EXPECT_EQ(trial_orders().auto_run, 0);
    // The right button switches on and the left one off: the toggle does not depend on which
    // button is used.
    click(220, 410, "right");
    EXPECT_TRUE(main_screen().fast_mode);
    EXPECT_EQ(get_pixel(202, 403), colors::red) << "\"Fast\" drawn pressed";
    click(220, 410, "left");
    EXPECT_FALSE(main_screen().fast_mode);
    EXPECT_EQ(get_pixel(206, 406), colors::face);
}

TEST_F(MainClicks, StepSelectorPicksTheStepAndTheMainPictureStaysCurrent) {
    click(280, 390, "left");  // fifth box of the selector at (250, 271), 376 < y < 397
    EXPECT_EQ(step_selector().step_size, 50);
    // A redraw after the click shows what the click drew.
    const Picture now = grab(0, 0, 637, 454);
    // Compares every pixel of the kept picture with the screen. A click that drew without updating
    // the picture would have its drawing wiped by the next redraw, which repaints from it.
    EXPECT_EQ(main_screen().main_picture.pixels, now.pixels);
}

TEST_F(MainClicks, PriceTableOpensInItsColumnAndClosesOutsideIt) {
    // A blue mark inside the price column, around the point (335, 105) read below. It shows both
    // that the table covers the column and that closing brings back what was there.
    fill_rect(330, 100, 340, 110, colors::blue);
    click(350, 100, "left");
    EXPECT_TRUE(main_screen().price_table_shown);
    EXPECT_EQ(get_pixel(335, 105), colors::white) << "opened white";
    // By the strict bounds of main_region_at this point is outside the price column, since x = 424
    // is excluded and y = 219 belongs to the bar. The open table uses inclusive bounds of its own,
    // so the click must not close it.
    click(424, 219, "left");  // on the column's inclusive edge: stays open
    EXPECT_TRUE(main_screen().price_table_shown);
    click(100, 100, "left");
    EXPECT_FALSE(main_screen().price_table_shown);
    EXPECT_EQ(get_pixel(335, 105), colors::blue) << "what it covered is back";
    // An empty background means nothing is left to put back, so a later close cannot paint an old
    // picture over the screen.
    EXPECT_TRUE(main_screen().popup_background.empty());
}

// Iso mode replaces the holdings, the zone base and five account values and
// puts back exactly what was there, extremes included.
TEST_F(MainClicks, IsoOnAndOffRestoresEveryValueExactly) {
    open_test_fund(Market::great_britain, true);
    FundRecord& f = fund();
    // Every slot gets a different value other than 0 (1007, 2007 and so on, the smallest int in
    // slot 8), so a slot that is not cleared, or is restored from its neighbour, is noticed.
    for (int slot = 1; slot <= last_slot; ++slot) f.slot_quantity[size_t(slot)] = slot == 8 ? INT32_MIN : 1000 * slot + 7;
    set_result(2).holdings[3] = 55;  // a trial's holdings are not iso's
    // The largest int rules out a restore by adding and subtracting amounts, which could overflow;
    // the value has to be kept and put back as it is.
    f.zone_base = INT32_MAX;
    f.working_balance = -123456789;
    f.yield_balance = 987654321;
    f.open_credit_interest = 4321;
    f.open_debit_interest = -1234;
    f.tax_credit = 99;
    f.credit_balance = -500;
    // A copy of the record, not a reference like f, so it keeps the old values while iso mode
    // changes the fund.
    const FundRecord before = f;

    toggle_iso();
    EXPECT_TRUE(main_screen().iso_mode);
    for (int slot = 1; slot <= last_slot; ++slot) EXPECT_EQ(f.slot_quantity[size_t(slot)], 0) << slot;
    EXPECT_EQ(f.zone_base, 0);
    // The iso amounts scale with the fund's amount factor: a factor of 10 would give 200000 here
    // and 800000 for the yield balance.
    EXPECT_EQ(f.working_balance, 20000 * f.amount_factor);
    EXPECT_EQ(f.yield_balance, 80000 * f.amount_factor);
    EXPECT_EQ(f.open_credit_interest, 0);
    EXPECT_EQ(f.open_debit_interest, 0);
    EXPECT_EQ(f.tax_credit, 0);
    // The credit balance is not among the values iso mode replaces, so it must come through
    // unchanged.
    EXPECT_EQ(f.credit_balance, -500);
    EXPECT_EQ(set_result(2).holdings[3], 55);
    EXPECT_EQ(get_pixel(202, 303), colors::red) << "\"Iso.\" pressed";

    toggle_iso();
    EXPECT_FALSE(main_screen().iso_mode);
    // Compares the whole array, including index 0, which the loops over the slots leave out.
    EXPECT_EQ(f.slot_quantity, before.slot_quantity);
    EXPECT_EQ(f.zone_base, before.zone_base);
    EXPECT_EQ(f.working_balance, before.working_balance);
    EXPECT_EQ(f.yield_balance, before.yield_balance);
    EXPECT_EQ(f.open_credit_interest, before.open_credit_interest);
    EXPECT_EQ(f.open_debit_interest, before.open_debit_interest);
    EXPECT_EQ(f.tax_credit, before.tax_credit);
    EXPECT_EQ(get_pixel(206, 306), colors::face) << "\"Iso.\" raised";
}

// While iso is on the record holds the replaced values, and a save would write those to the file
// instead of the fund's own.
TEST_F(MainClicks, SaveIsRefusedWhileIsoIsOn) {
    build_menus();
    attach_main_menus();
    toggle_iso();
    // The command has to end normally and return to the event loop; the refusal itself is visible
    // only in the script log.
    EXPECT_EQ(run_menu_command(menu_id::save_file), CommandEnd::event_loop);
    bool refused = false, saved = false;
    for (const std::string& line : script_log()) {
        refused |= line.find("Bitte erst <ISO> ausschalten !") != std::string::npos;
        // A save is recognised by a log line that begins with FILE-SAVE, whereas the message text
        // above may stand anywhere in its line.
        saved |= line.rfind("FILE-SAVE", 0) == 0;
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(saved);
    // Undone by hand, because neither the iso state nor the attached menus belong to the fixture
    // object that is destroyed after the test.
    toggle_iso();
    detach_main_menus();
}

// The comparison set runs from 0 to 3 and the edited trial from 1 to 3, and the two must never be
// equal. A step jumps over the other's number; if that would leave the range, nothing moves. With
// comparison 2 and trial 3, one step up finds 3 taken and 4 out of range, so it stays at 2.
TEST_F(MainClicks, SetNumberSteppersKeepTheTwoSetsApart) {
    struct Case {
        const char* what;
        bool comparison;
        // Comparison set, edited trial and step direction before the call; the fields after them
        // give both numbers expected afterwards.
        int c, t, d;
        int c_after, t_after;
    };
    const Case cases[] = {
        {"comparison up from 2 with trial 3 edited stays 2", true, 2, 3, +1, 2, 3},
        {"comparison up from 0 skips the edited trial 1", true, 0, 1, +1, 2, 1},
        {"comparison down from 0 stays 0", true, 0, 2, -1, 0, 2},
        {"comparison up from 3 stays 3", true, 3, 1, +1, 3, 1},
        {"edited up from 2 with comparison 3 stays 2", false, 3, 2, +1, 3, 2},
        {"edited down with comparison 1 stays at 2", false, 1, 2, -1, 1, 2},
        {"edited down from 1 with comparison 0 stays 1", false, 0, 1, -1, 0, 1},
        {"edited up from 1 skips comparison 2", false, 2, 1, +1, 2, 3},
        {"edited up from 3 stays 3", false, 0, 3, +1, 0, 3},
    };
    for (const Case& c : cases) {
        RunState& run = run_state();
        run.comparison_set = c.c;
        // Both are set, so that each case starts from a consistent state and not from the trial
        // the previous case ended on.
        run.edited_trial = run.current_set = c.t;
        if (c.comparison) step_comparison_set(c.d);
        else step_edited_trial(c.d);
        // Both numbers are checked after either kind of step, since a stepper must move its own
        // number and leave the other alone.
        EXPECT_EQ(run.comparison_set, c.c_after) << c.what;
        EXPECT_EQ(run.edited_trial, c.t_after) << c.what;
    }
}

}  // namespace
