// The edited trial's order entry: the count field with its limits, the
// completeness check and its alert, the "Hilfe" proposal with and without
// holdings, the security trades, and the "Auto" and "Unl." toggles.
#include "evaluation/trial_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "tests/test_support.h"
#include "ui/steppers.h"

namespace {

// The same index serves the rows, the trades and the set result. It must also be the edited trial,
// since step_order_count and propose_trial are not told which trial they work on.
constexpr int trial = 1;

// A DAX fund on 15 March 1995 (strikes 25 apart, cycle March - June -
// September - December, default month September) with the lead at 1612:
// the default strike is 1600 (position 64), the one above 1625 (65).
constexpr int at_1575 = 63, at_1600 = 64, at_1625 = 65, at_1650 = 66, at_1700 = 68;
constexpr int june = 6, september = 9;
// The text is looked for in the log exactly as written here, including the '|' characters.
const std::string incomplete_text =
    "Unvollständige Eingabe! Bitte entweder|Zeile vervollständigen, oder Anzahl auf|Null setzen.";

// The tests call the order functions directly instead of scripting clicks. They set up the global
// fund, trial and step state, call one function, and read back the rows, the log and the pixels.
class OrderEntry : public ::testing::Test {
protected:
    void SetUp() override { make_fund(1612.0); }

    // The edited trial is set last, after the run state has been reset, so that the reset cannot
    // undo it. Tests that need another lead or a fresh fund for each case call this again.
    static void make_fund(double lead) {
        open_order_rows_fund(Market::germany, false, lead);
        reset_run_state();
        run_state().edited_trial = trial;
    }


    static ::OrderRow& row(int r) { return trial_orders().rows[trial][r]; }

    // A click with the given direction and step size.
    static void click(int direction, int32_t step = 1) {
        shell().step_direction = direction;
        step_selector().step_size = step;
    }

    // A row of the given kind with the defaults a kind click leaves.
    static void make_row(int r, OrderKind kind) {
        // The row first gets the kind before the wanted one, so that a single step forward lands
        // on it and fills in the defaults. Adding order_kind_count before the modulo keeps the
        // value from going negative for kind 0. The prepared click is left at +1 with step 1.
        row(r).kind = static_cast<OrderKind>((static_cast<int>(kind) + order_kind_count - 1) % order_kind_count);
        click(+1);
        step_order_kind(trial, r);
    }

    static int log_count(const std::string& start) {
        const auto& log = platform::script_log();
        return int(std::count_if(log.begin(), log.end(),
                                 [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
    }
    static int incomplete_alerts() {
        const auto& log = platform::script_log();
        return int(std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find(incomplete_text) != std::string::npos;
        }));
    }
    static bool red_at(int x, int y) { return platform::get_pixel(x, y) == colors::red; }
    // Some pixel of the text cell at (x, y) in the given colour.
    static bool ink_in(int x, int y, int width, platform::Color color) {
        // One pixel of the colour is enough, so the check does not depend on the shape of the
        // letters. The cell is 15 pixels high and its right edge is excluded: x 465 with width 40
        // covers 465 to 504.
        for (int dx = 0; dx < width; ++dx)
            for (int dy = 0; dy < 15; ++dy)
                if (platform::get_pixel(x + dx, y + dy) == color) return true;
        return false;
    }
};

TEST_F(OrderEntry, CountStepsWithinItsFieldAndTheWrittenOptionsABuyCloses) {
    struct Case {
        const char* what;
        OrderKind kind;
        int16_t held;  // the fund's count of the row's class (negative: bought)
        bool unlimited;
        int16_t from;
        int direction;
        int32_t step;
        int16_t to;
    };
    // The limits cut the result, not the click: 9990 + 100 becomes 9999, 3 - 5 becomes 0, and a
    // buy of 10 against 5 written options becomes 5. Over the limit, 8 - 1 = 7 is cut to 5, while
    // 8 + 1 stays at 8.
    const Case cases[] = {
        {"sell: by the step size", OrderKind::sell_call, 0, false, 0, +1, 50, 50},
        {"sell: at most 9999", OrderKind::sell_call, 0, false, 9990, +1, 100, 9999},
        {"right click: at least 0", OrderKind::sell_call, 0, false, 3, -1, 5, 0},
        {"buy: at most the written options", OrderKind::buy_call, 5, false, 0, +1, 10, 5},
        {"buy of a bought class: none, never a sale", OrderKind::buy_call, -3, false, 0, +1, 10, 0},
        // Above the limit after "Unl." went off: a click never moves against its direction.
        {"buy over the limit, raised: stays", OrderKind::buy_call, 5, false, 8, +1, 1, 8},
        {"buy over the limit, lowered: down to the limit", OrderKind::buy_call, 5, false, 8, -1, 1, 5},
        {"buy with unlimited buying: free", OrderKind::buy_call, 5, true, 0, +1, 10, 10},
    };
    for (const Case& c : cases) {
        // A new fund for each case keeps the holdings of the case before out of the buying limit.
        make_fund(1612.0);
        // The sell cases run with one written call. Their expected 50 and 9999 show that holdings
        // do not limit a sale.
        hold_call(at_1700, june, c.held == 0 ? 1 : c.held);
        fund().unlimited_buying = c.unlimited ? 1 : 0;
        ::OrderRow& r = row(0);
        // The row is made complete by hand, price included, so that nothing but the count limits
        // decides the outcome.
        r.kind = c.kind;
        r.strike_position = at_1700;
        r.month_slot = june;
        r.price_whole = 12;
        r.price = 12;
        r.count = c.from;
        click(c.direction, c.step);
        step_order_count(0);
        EXPECT_EQ(r.count, c.to) << c.what;
        // A count of zero is shown as an empty text, not as "0".
        EXPECT_EQ(r.count_text, c.to == 0 ? std::string() : format_number(c.to, 5, 0)) << c.what;
    }
}

TEST_F(OrderEntry, CountOfARowWithoutClassMarksWhatIsMissing) {
    row(0).kind = OrderKind::sell_put;  // strike and month missing
    click(+1, 10);
    step_order_count(0);
    // The click of 10 is refused as long as strike or month is missing. The gaps are marked in red
    // on the spot, without the alert of the completeness check.
    EXPECT_EQ(row(0).count, 0);
    EXPECT_TRUE(red_at(465, order_row_y(0)) || ink_in(465, order_row_y(0), 40, colors::red)) << "strike mark";
    EXPECT_TRUE(ink_in(528, order_row_y(0), 20, colors::red)) << "month mark";
    EXPECT_EQ(incomplete_alerts(), 0);
}

TEST_F(OrderEntry, UnpricedRowTakesItsCountAndBeepsOncePerCheck) {
    make_row(0, OrderKind::sell_call);
    make_row(1, OrderKind::sell_put);
    for (int r : {0, 1}) {
        // The price is held twice, as whole and fraction and as one value, so both forms have to
        // be cleared to make the row unpriced.
        row(r).price_whole = row(r).price_fraction = 0;
        row(r).price = 0;
    }
    click(+1, 5);
    step_order_count(0);
    EXPECT_EQ(row(0).count, 5);
    EXPECT_EQ(log_count("BEEP"), 1);
    step_order_count(1);  // both counted rows are unpriced now
    EXPECT_EQ(row(1).count, 5);
    // Each count click checks the whole trial again: the first finds one unpriced row and beeps
    // once, the second finds two and beeps twice more, 1 + 2 = 3.
    EXPECT_EQ(log_count("BEEP"), 3);
    EXPECT_TRUE(ink_in(561, order_row_y(1), 70, colors::red)) << "price mark";
    EXPECT_EQ(incomplete_alerts(), 0);
    EXPECT_EQ(set_result(trial).has_entries, 1);
}

TEST_F(OrderEntry, CountThatRepeatsACountedRowWipesTheClickedRow) {
    make_row(0, OrderKind::sell_call);
    make_row(1, OrderKind::sell_call);
    // The strike is copied together with its text, so that the row shows what it holds.
    row(1).strike_position = row(0).strike_position;  // the same class as row 0
    row(1).strike_text = row(0).strike_text;
    click(+1, 3);
    step_order_count(0);
    // Row 0 must have its count first, because the repeat is tested against a row that is already
    // counted.
    ASSERT_EQ(row(0).count, 3);
    step_order_count(1);
    EXPECT_EQ(row(1).kind, OrderKind::none);
    EXPECT_EQ(row(1).count, 0);
    EXPECT_EQ(row(1).strike_position, 0);
    EXPECT_EQ(row(1).month_slot, 0);
    EXPECT_TRUE(row(1).kind_text.empty());
    EXPECT_EQ(row(0).count, 3) << "the row it repeated stays";
}

TEST_F(OrderEntry, IncompleteTrialGivesOneAlertAndOnePauseAndTheNextCountClickClears) {
    make_row(0, OrderKind::sell_call);
    row(0).count = 4;
    row(0).count_text = format_number(4, 5, 0);
    row(0).month_slot = 0;  // lost its month
    trial_orders().auto_run = 1;

    const int64_t before = platform::tick_count_ms();
    EXPECT_FALSE(check_trial_complete());
    // The difference must match exactly, so a second pause or a longer one would fail here.
    EXPECT_EQ(platform::tick_count_ms() - before, 3 * platform::tick_ms) << "one click delay";
    EXPECT_EQ(incomplete_alerts(), 1);
    EXPECT_EQ(trial_orders().auto_run, 0) << "Auto switched off";
    // An incomplete trial still has entries, because the row's count of 4 is there.
    EXPECT_EQ(set_result(trial).has_entries, 1);

    // The next count click clears the count and checks again: complete now.
    click(+1, 10);
    // This click does not add its 10. After a failed check it sets the count to zero, which makes
    // the trial complete again, so the number of alerts stays at one.
    step_order_count(0);
    EXPECT_EQ(row(0).count, 0);
    EXPECT_TRUE(row(0).count_text.empty());
    EXPECT_EQ(incomplete_alerts(), 1);
    EXPECT_EQ(set_result(trial).has_entries, 0);
    step_order_count(0);  // and then steps as usual (the month is still missing: marked)
    EXPECT_EQ(row(0).count, 0);
}

TEST_F(OrderEntry, CompletenessCountsSecurityTradesAndRefusesAQuantityWithoutKind) {
    EXPECT_TRUE(check_trial_complete());
    EXPECT_EQ(set_result(trial).has_entries, 0);

    // The quantity comes first and the kind second: this is 100 with kind 1, a buy. Below, the
    // same quantity with kind 0 makes the trial incomplete.
    trial_orders().trades[trial][2] = SecurityTrade{100, 1};
    EXPECT_TRUE(check_trial_complete());
    EXPECT_EQ(set_result(trial).has_entries, 1);

    trial_orders().trades[trial][2] = SecurityTrade{100, 0};
    EXPECT_FALSE(check_trial_complete());
    EXPECT_EQ(incomplete_alerts(), 1);
    // The trade lines are 17 pixels apart from y 350, so slot 2 is looked for at y 384.
    EXPECT_TRUE(ink_in(366, 350 + 17 * 2, 30, colors::red)) << "kind column marked";
}

TEST_F(OrderEntry, InAutomaticRunModeACompleteCountClickAsksForTheRun) {
    make_row(0, OrderKind::sell_call);
    click(+1, 2);
    EXPECT_FALSE(step_order_count(0)) << "no Run without Auto";

    trial_orders().auto_run = 1;
    // The return value asks the caller for the run; step_order_count does not evaluate the trial
    // itself.
    EXPECT_TRUE(step_order_count(0));
    EXPECT_EQ(trial_orders().auto_run, 1);
    EXPECT_EQ(set_result(trial).evaluated, 0) << "the caller runs it";
}

TEST_F(OrderEntry, AutoGoesOnOnlyForACompleteTrialAndUnlToggles) {
    toggle_auto_run();
    EXPECT_EQ(trial_orders().auto_run, 1);
    toggle_auto_run();
    EXPECT_EQ(trial_orders().auto_run, 0);

    make_row(0, OrderKind::sell_put);
    row(0).count = 2;
    // A counted row without a strike makes the trial incomplete, so the toggle shows the alert and
    // leaves Auto off.
    row(0).strike_position = 0;
    toggle_auto_run();
    EXPECT_EQ(trial_orders().auto_run, 0);
    EXPECT_EQ(incomplete_alerts(), 1);

    toggle_unlimited_buying();
    EXPECT_EQ(fund().unlimited_buying, 1);
    EXPECT_EQ(platform::get_pixel(205, 280), colors::red) << "Unl. pressed";
    toggle_unlimited_buying();
    EXPECT_EQ(fund().unlimited_buying, 0);
}

TEST_F(OrderEntry, HilfeWithoutHoldingsProposesCallsAboveAndPutsBelowTheLead) {
    trial_orders().auto_run = 1;
    propose_trial();
    const OrderKind c = OrderKind::sell_call, p = OrderKind::sell_put, n = OrderKind::none;
    const OrderKind kinds[] = {c, c, c, c, n, p, p, p};
    // Calls from two strikes below the one above the lead, upwards; puts from
    // one strike above the default, downwards.
    const int strikes[] = {at_1575, at_1600, at_1625, at_1650, 0, at_1625, at_1600, at_1575};
    for (int r = 0; r < order_rows; ++r) {
        EXPECT_EQ(row(r).kind, kinds[r]) << "row " << r;
        EXPECT_EQ(row(r).strike_position, strikes[r]) << "row " << r;
        // The proposal fills in kind, strike, month and price but no count, so it does not yet
        // amount to an entry.
        EXPECT_EQ(row(r).count, 0) << "row " << r;
        if (kinds[r] != n) {
            EXPECT_EQ(row(r).month_slot, september) << "row " << r;
            EXPECT_GE(row(r).price, 1) << "row " << r << " priced";
        }
    }
    // A proposal must leave both default strikes as it found them, here 64 and 65 for the lead at
    // 1612.
    EXPECT_EQ(trial_orders().default_strike, at_1600) << "restored";
    EXPECT_EQ(trial_orders().strike_above, at_1625) << "restored";
    EXPECT_EQ(trial_orders().auto_run, 1) << "Hilfe leaves Auto on";
}

TEST_F(OrderEntry, HilfeWithHoldingsProposesSalesAndTheClassesToClose) {
    hold_put(at_1575, june, 4);
    hold_call(at_1700, june, 5);
    hold_call(at_1650, june, 2);
    propose_trial();
    // With holdings, rows 0 to 3 propose sales and rows 4 to 7 buy back what is written, two rows
    // for puts and two for calls. Just one put class is held, so row 5 stays empty.
    const OrderKind kinds[] = {OrderKind::sell_put,  OrderKind::sell_put, OrderKind::sell_call,
                               OrderKind::sell_call, OrderKind::buy_put,  OrderKind::none,
                               OrderKind::buy_call,  OrderKind::buy_call};
    const int strikes[] = {at_1600, at_1575, at_1625, at_1650, at_1575, 0, at_1700, at_1650};
    for (int r = 0; r < order_rows; ++r) {
        EXPECT_EQ(row(r).kind, kinds[r]) << "row " << r;
        EXPECT_EQ(row(r).strike_position, strikes[r]) << "row " << r;
    }
    // A closing row takes the month of the held class, June, and not the default September.
    EXPECT_EQ(row(4).month_slot, june);

    // Unlimited buying proposes the sell-only rows even with holdings.
    fund().unlimited_buying = 1;
    // The second proposal can replace the first because no row has been given a count.
    propose_trial();
    EXPECT_EQ(row(0).kind, OrderKind::sell_call);
    EXPECT_EQ(row(4).kind, OrderKind::none);
}

TEST_F(OrderEntry, HilfeKeepsItsStrikesOnTheStrikeList) {
    // A position is valid from 1 to strike_count. Both leads lie off the grid, so steps up or down
    // from the default strike would leave the list if they were not held back.
    for (double lead : {6000.0, 10.0}) {  // above the grid's top, below its first strike
        make_fund(lead);
        propose_trial();
        for (int r = 0; r < order_rows; ++r) {
            // An empty row has strike position 0, which would fail the lower limit.
            if (row(r).kind == OrderKind::none) continue;
            EXPECT_GE(row(r).strike_position, 1) << "lead " << lead << " row " << r;
            EXPECT_LE(row(r).strike_position, fund().strike_count) << "lead " << lead << " row " << r;
        }
    }
}

TEST_F(OrderEntry, HilfeOnATrialWithEntriesOnlyShowsItsAlert) {
    make_row(0, OrderKind::sell_call);
    row(0).count = 1;
    // The count was written directly, without a check that would record it, so the flag is set by
    // hand.
    set_result(trial).has_entries = 1;
    propose_trial();
    EXPECT_EQ(log_count("ALERT symbol=1"), 1);
    EXPECT_EQ(row(0).count, 1);
    EXPECT_EQ(row(1).kind, OrderKind::none);
}

TEST_F(OrderEntry, SecurityTradesStepKindAndQuantityWithinHoldingsAndField) {
    FundRecord& f = fund();
    f.slot_active[1] = f.slot_active[5] = 1;
    f.slot_quantity[1] = 100;
    // The reference follows the stored trade, so t shows the new state after each step below.
    const SecurityTrade& t = trial_orders().trades[trial][1];

    click(+1, 10);
    // The second argument picks the column: true steps the kind, false the quantity.
    step_security_trade(1, false);  // no kind yet: marked, stays 0
    EXPECT_EQ(t.quantity, 0);
    EXPECT_TRUE(ink_in(366, 367, 30, colors::red));

    // The step size of 10 is still set, but the kind moves by one, from 0 to 1, a buy. Further
    // clicks lead to 2, a sale, and back to 0.
    step_security_trade(1, true);
    EXPECT_EQ(t.kind, 1);
    click(+1, 50);
    step_security_trade(1, false);
    EXPECT_EQ(t.quantity, 50);
    EXPECT_EQ(set_result(trial).holdings[1], 150) << "buy: holdings plus quantity";

    // Changing the kind drops the quantity of 50, so the resulting holdings fall back from 150 to
    // the 100 held.
    step_security_trade(1, true);  // to a sale: the quantity starts again
    EXPECT_EQ(t.kind, 2);
    EXPECT_EQ(t.quantity, 0);
    EXPECT_EQ(set_result(trial).holdings[1], 100);
    click(+1, 500);
    step_security_trade(1, false);
    EXPECT_EQ(t.quantity, 100) << "a sale at most the holdings";
    EXPECT_EQ(set_result(trial).holdings[1], 0);

    step_security_trade(1, true);
    EXPECT_EQ(t.kind, 0);
    EXPECT_EQ(set_result(trial).holdings[1], 100);

    // Buying: holdings at most 999999, the quantity at most its five digits.
    struct Case {
        int32_t held, step, quantity;
    };
    // The smaller room decides: 999990 held leaves 9 up to 999999, an empty slot takes the full
    // five digits, 99999, and 999999 held leaves nothing.
    for (const Case c : {Case{999990, 100, 9}, Case{0, 100000, 99999}, Case{999999, 1, 0}}) {
        trial_orders().trades[trial][5] = SecurityTrade{0, 1};
        f.slot_quantity[5] = c.held;
        click(+1, c.step);
        step_security_trade(5, false);
        EXPECT_EQ(trial_orders().trades[trial][5].quantity, c.quantity) << "held " << c.held;
        EXPECT_LE(set_result(trial).holdings[5], 999999);
    }

    // A slot not in use takes no click.
    step_security_trade(2, true);
    EXPECT_EQ(trial_orders().trades[trial][2].kind, 0);
}

TEST_F(OrderEntry, TradeKindClickEndsAutoRun) {
    // The slot must be in use, since a click on an unused one is ignored and would not show the
    // effect on Auto.
    fund().slot_active[3] = 1;
    trial_orders().auto_run = 1;
    step_security_trade(3, true);
    EXPECT_EQ(trial_orders().auto_run, 0);
}

}  // namespace
