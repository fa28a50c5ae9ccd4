// The order row operations: kind, strike and month stepping with their
// defaults and bounds, the automatic price and the price field.
#include "evaluation/trial_orders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "pricing/pricing.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/steppers.h"
#include "tests/test_support.h"

namespace {

// Index of the trial rows in `trial_orders().rows`. Index 0 holds the market price rows, which
// take the same step calls but leave the automatic run on.
constexpr int trial = 1;

// A DAX fund on 15 March 1995 (strikes 25 apart, cycle March - June -
// September - December, default month September) with the lead at 1612:
// the default strike is 1600 (position 64), the one above 1625 (65).
constexpr int at_1600 = 64, at_1625 = 65, at_1650 = 66, at_1700 = 68;
// Month slots as the rows store them: the month's number, with 0 for no month. The fund's date is
// in March, so slots 1 and 2 mean January and February of next year and come after December in the
// order of expiry.
constexpr int march = 3, june = 6, september = 9;

// The fixture has the same name as the program's row type, so inside it and its tests a plain
// `OrderRow` means the fixture. The row type has to be written `::OrderRow`.
class OrderRow : public ::testing::Test {
protected:
    // Every test starts from the DAX fund with the lead at 1612. Tests that need another market or
    // lead call `make_fund` again, and must do so before they fill rows or add holdings.
    void SetUp() override { make_fund(Market::germany, false, 1612.0); }

    static void make_fund(Market market_code, bool share, double lead) { open_order_rows_fund(market_code, share, lead); }


    // Returns a reference into the shared trial orders, so what a test writes here is what the
    // step functions read, and their results show up in the same place.
    static ::OrderRow& row(int r) { return trial_orders().rows[trial][r]; }

    // Sets only the direction, +1 or -1; nothing moves until a step function is called. The
    // direction stays set, so several steps may follow one click.
    static void click(int direction) { shell().step_direction = direction; }

    // A row of the given kind, defaults filled in as a kind click leaves them.
    static void make_row(int r, OrderKind kind) {
        // Puts the row one kind before the wanted one, going round at the start, so that the
        // upward step below lands on it and fills in the defaults. For the first kind the
        // predecessor is the last: (0 + count - 1) % count. A buy kind with nothing to close is
        // stepped over here too, so callers must hold options or allow unlimited buying first.
        row(r).kind = static_cast<OrderKind>((static_cast<int>(kind) + order_kind_count - 1) % order_kind_count);
        click(+1);
        step_order_kind(trial, r);
    }
};

// The two strikes enclose the lead: sold puts start from the lower one and sold calls from the
// upper one.
TEST_F(OrderRow, DefaultStrikesFollowTheLeadPrice) {
    struct Case {
        const char* what;
        Market market;
        bool share;
        double lead;
        int16_t default_strike, strike_above;
    };
    // Positions count strikes from 1, so 1612 gives 1612 / 25 = 64.48, hence 64 and 65. At 1624.6
    // the lead is rounded to 1625 before the search, so both are 65. The lower bound of 2 holds
    // for the default strike alone, which is why it lies above `strike_above` for a lead of 10.
    const Case cases[] = {
        {"between two strikes", Market::germany, false, 1612.0, at_1600, at_1625},
        {"on a strike: both the same", Market::germany, false, 1625.0, at_1625, at_1625},
        {"rounded to the nearest whole price first", Market::germany, false, 1624.6, at_1625, at_1625},
        {"below the grid: at least position 2", Market::germany, false, 10.0, 2, 1},
        {"above the grid: the last strike", Market::germany, false, 6000.0, 200, 200},
        {"tenth-scale grid: 52.34 is 523 tenths, between 50.0 and 55.0", Market::usa, true, 52.34, 15, 16},
    };
    for (const Case& c : cases) {
        make_fund(c.market, c.share, c.lead);
        EXPECT_EQ(trial_orders().default_strike, c.default_strike) << c.what;
        EXPECT_EQ(trial_orders().strike_above, c.strike_above) << c.what;
    }
}

// The kinds go round in the order none, sell put, sell call, buy put, buy call. A buy kind counts
// as closable when the fund has written options of that type, or when unlimited buying is on.
TEST_F(OrderRow, KindStepsRoundAndSkipsBuyKindsWithNothingToClose) {
    struct Case {
        const char* what;
        bool calls_held, puts_held, unlimited;
        OrderKind from;
        int direction;
        OrderKind to;
    };
    // The skip runs forward even on a downward click. Without puts, going down from buy call
    // reaches buy put, which turns into buy call again, so the row stays where it was.
    const Case cases[] = {
        {"up from none", true, true, false, OrderKind::none, +1, OrderKind::sell_put},
        {"up from buy call wraps to none", true, true, false, OrderKind::buy_call, +1, OrderKind::none},
        {"down from none wraps to buy call", true, true, false, OrderKind::none, -1, OrderKind::buy_call},
        {"no puts held: buy put skipped", true, false, false, OrderKind::sell_call, +1, OrderKind::buy_call},
        {"nothing held: both buy kinds skipped", false, false, false, OrderKind::sell_call, +1, OrderKind::none},
        // Buy put becomes buy call and buy call becomes none, whichever way the click went.
        {"no calls held: down from none, buy call becomes none", false, true, false, OrderKind::none, -1,
         OrderKind::none},
        {"no puts held: down from buy call, buy put becomes buy call", true, false, false, OrderKind::buy_call, -1,
         OrderKind::buy_call},
        {"nothing held: down from none stays none", false, false, false, OrderKind::none, -1, OrderKind::none},
        {"no calls held: up from sell call to buy put", false, true, false, OrderKind::sell_call, +1,
         OrderKind::buy_put},
        {"unlimited buying: buy put without puts held", false, false, true, OrderKind::sell_call, +1,
         OrderKind::buy_put},
    };
    for (const Case& c : cases) {
        // A new fund for each case, since options held for the case before would make a buy kind
        // closable that this case expects to be skipped.
        make_fund(Market::germany, false, 1612.0);
        if (c.calls_held) hold_call(at_1700, june, 5);
        if (c.puts_held) hold_put(at_1600, june, 5);
        fund().unlimited_buying = c.unlimited ? 1 : 0;
        row(0).kind = c.from;
        click(c.direction);
        step_order_kind(trial, 0);
        EXPECT_EQ(row(0).kind, c.to) << c.what;
    }
}

// Each further row of the same kind moves one strike away from the lead: puts go down 1600, 1575,
// 1550, and calls go up 1625, 1650. The rows are filled in order because each proposal depends on
// the rows already there.
TEST_F(OrderRow, SellKindsProposeStrikesAroundTheLeadAndAvoidDuplicates) {
    for (int r = 0; r < 3; ++r) make_row(r, OrderKind::sell_put);
    for (int r = 3; r < 5; ++r) make_row(r, OrderKind::sell_call);
    const int expected_strike[] = {at_1600, at_1600 - 1, at_1600 - 2, at_1625, at_1625 + 1};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(row(r).strike_position, expected_strike[r]) << "row " << r;
        EXPECT_EQ(row(r).month_slot, september) << "row " << r;
        EXPECT_EQ(row(r).strike_text, fund().strike_text[expected_strike[r]] + " ") << "row " << r;
    }
    EXPECT_EQ(row(0).kind_text, texts().order_type[order_type_sell_put]);
    EXPECT_EQ(row(3).kind_text, texts().order_type[order_type_sell_call]);
}

// Count, price, strike and month belong to the old kind, so none of them may survive a change, not
// even one that ends at no kind.
TEST_F(OrderRow, AKindChangeStartsCountAndPriceAfresh) {
    make_row(0, OrderKind::sell_call);
    row(0).count = 7;
    row(0).count_text = "    7";
    click(+1);
    step_order_kind(trial, 0);  // sell call -> buy put: nothing to close, so on to buy call, then none
    EXPECT_EQ(row(0).kind, OrderKind::none);
    EXPECT_EQ(row(0).count, 0);
    EXPECT_TRUE(row(0).count_text.empty());
    EXPECT_EQ(row(0).price_whole, 0);
    EXPECT_EQ(row(0).strike_position, 0);
    EXPECT_EQ(row(0).month_slot, 0);
}

// A positive holding is a written position, which buying can close; a negative one is bought.
// Proposals take the nearest expiry first and the highest strike within it: June 1700, June 1650,
// then February 1600. A class already used by another row is not offered again.
TEST_F(OrderRow, BuyKindsProposeTheClassesTheFundCanClose) {
    hold_call(at_1700, june, 5);
    hold_call(at_1650, june, 3);
    hold_call(at_1625, june, -2);  // bought: nothing to close
    hold_call(at_1600, 2, 4);      // February: next year's, after December
    const int expected_strike[] = {at_1700, at_1650, at_1600};
    const int expected_month[] = {june, june, 2};
    for (int r = 0; r < 3; ++r) {
        make_row(r, OrderKind::buy_call);
        EXPECT_EQ(row(r).kind, OrderKind::buy_call) << "row " << r;
        EXPECT_EQ(row(r).strike_position, expected_strike[r]) << "row " << r;
        EXPECT_EQ(row(r).month_slot, expected_month[r]) << "row " << r;
    }
    make_row(3, OrderKind::buy_call);  // every written class is taken
    EXPECT_EQ(row(3).kind, OrderKind::none);
}

// With unlimited buying and no written puts there is no class to propose, so the row gets the
// default month and leaves the strike to the user.
TEST_F(OrderRow, UnlimitedBuyingProposesTheDefaultMonthWithoutStrike) {
    fund().unlimited_buying = 1;
    make_row(0, OrderKind::buy_put);
    EXPECT_EQ(row(0).month_slot, september);
    EXPECT_EQ(row(0).strike_position, 0);
    click(+1);
    step_order_strike(trial, 0);  // an empty strike starts above the lead
    EXPECT_EQ(row(0).strike_position, at_1625);
}

// Positions run from 1 to 200, and 0 means no strike. A sell row stepped up from empty starts at
// position 1, unlike the unlimited buy row above, which starts near the lead.
TEST_F(OrderRow, StrikeStaysOnTheGrid) {
    struct Case {
        const char* what;
        int16_t from;
        int direction;
        int16_t to;
    };
    const Case cases[] = {
        {"up from the last strike", 200, +1, 200},
        {"down from the first strike empties it", 1, -1, 0},
        {"down from empty stays empty", 0, -1, 0},
        {"up from empty is the first strike", 0, +1, 1},
        {"inside the grid", at_1600, -1, at_1600 - 1},
    };
    for (const Case& c : cases) {
        make_row(0, OrderKind::sell_put);
        row(0).strike_position = c.from;
        click(c.direction);
        step_order_strike(trial, 0);
        EXPECT_EQ(row(0).strike_position, c.to) << c.what;
    }
}

// The nearest month decides before the strike: June 1650 is proposed although September has the
// higher 1700. Steps then pass over 1625, which is only bought, and 1700, which is not written for
// June.
TEST_F(OrderRow, BuyStrikesMoveBetweenWrittenClassesOfTheMonth) {
    hold_put(at_1600, june, 4);
    hold_put(at_1650, june, 2);
    hold_put(at_1625, june, -1);    // bought
    hold_put(at_1700, september, 3);  // another month
    make_row(0, OrderKind::buy_put);
    ASSERT_EQ(row(0).strike_position, at_1650);
    struct Step {
        int direction;
        int16_t to;
    };
    // Past either end the strike is empty; from empty only a left click
    // finds a strike again, the lowest written one.
    const Step steps[] = {{-1, at_1600}, {-1, 0}, {-1, 0}, {+1, at_1600}, {+1, at_1650}, {+1, 0}};
    for (const Step& s : steps) {
        click(s.direction);
        step_order_strike(trial, 0);
        EXPECT_EQ(row(0).strike_position, s.to);
        EXPECT_EQ(row(0).month_slot, june);
    }
}

// The fields of a row build on each other: kind first, then month for a buy strike, and the strike
// before the price. A step on a field whose predecessor is empty leaves the row as it was.
TEST_F(OrderRow, FieldsThatNeedAMissingOneChangeNothing) {
    click(+1);
    step_order_strike(trial, 0);
    step_order_month(trial, 0);
    step_order_price(trial, 0, false);
    EXPECT_EQ(row(0).strike_position, 0);
    EXPECT_EQ(row(0).month_slot, 0);
    EXPECT_EQ(row(0).price_whole, 0);
    // The kind field is marked in red.
    bool red = false;
    // Looks for at least one red pixel within the height of the first row, so the test does not
    // depend on the exact shape of the mark.
    for (int x = 383; x < 400; ++x)
        for (int y = order_row_y(0); y < order_row_y(0) + 15; ++y) red |= platform::get_pixel(x, y) == colors::red;
    EXPECT_TRUE(red);

    fund().unlimited_buying = 1;
    make_row(1, OrderKind::buy_call);
    row(1).month_slot = 0;
    step_order_strike(trial, 1);  // a buy strike needs the month first
    EXPECT_EQ(row(1).strike_position, 0);

    make_row(2, OrderKind::sell_call);
    row(2).strike_position = 0;
    // The automatic price was filled in along with the kind, so the test compares with that value
    // instead of 0.
    const int16_t whole = row(2).price_whole;
    step_order_price(trial, 2, false);  // a price needs the strike
    EXPECT_EQ(row(2).price_whole, whole);
}

// The window counts the current month: ten months from March end at 3 + 9 = 12, and France's seven
// at 3 + 6 = 9. A step past the end is held there, while a step below the current month empties
// the field.
TEST_F(OrderRow, SellMonthsRunFromTheCurrentMonthToTheTradedWindow) {
    struct Case {
        const char* what;
        Market market;
        int16_t from;
        int direction;
        int16_t to;
    };
    const Case cases[] = {
        {"empty, up: the current month", Market::germany, 0, +1, march},
        {"empty, down: stays empty", Market::germany, 0, -1, 0},
        {"current month, down: empty", Market::germany, march, -1, 0},
        {"up to the end of the window", Market::germany, 11, +1, 12},
        {"ten months: held at current + 9", Market::germany, march + 9, +1, march + 9},
        {"seven months in France: held at current + 6", Market::france, march + 6, +1, march + 6},
        {"seven months in France: below the end", Market::france, march + 5, +1, march + 6},
    };
    for (const Case& c : cases) {
        make_fund(c.market, false, 1612.0);
        make_row(0, OrderKind::sell_call);
        // Overwrites the default month that `make_row` filled in, so that the step starts from the
        // case's own slot.
        row(0).month_slot = c.from;
        click(c.direction);
        step_order_month(trial, 0);
        EXPECT_EQ(row(0).month_slot, c.to) << c.what;
    }
}

// Unlike the sell months, these go round without an empty place between. With June and January
// written, a step in either direction leads to the other. The strike is kept only if it is written
// in the new month too.
TEST_F(OrderRow, BuyMonthsGoRoundToMonthsWithWrittenOptions) {
    hold_call(at_1700, june, 5);
    hold_call(at_1650, 1, 2);  // January of next year
    make_row(0, OrderKind::buy_call);
    ASSERT_EQ(row(0).month_slot, june);
    ASSERT_EQ(row(0).strike_position, at_1700);
    click(+1);
    step_order_month(trial, 0);  // on round the year to January; 1700 is not held there
    EXPECT_EQ(row(0).month_slot, 1);
    EXPECT_EQ(row(0).strike_position, 0);
    step_order_month(trial, 0);
    EXPECT_EQ(row(0).month_slot, june);
    click(-1);
    step_order_month(trial, 0);
    EXPECT_EQ(row(0).month_slot, 1);
}

// The row shows the model price cut off, not rounded, to tenths: 12.37 would become 12 and 3. The
// same parts go into the fund's price table, marked as theoretical so that a later proposal may
// replace them.
TEST_F(OrderRow, AutomaticPriceIsTheModelPriceWrittenBackAsTheoretical) {
    make_row(0, OrderKind::sell_call);
    const FundRecord& f = fund();
    const double expected = price_option(1612.0, 1625.0, 0.07, 0.18, expiry_calendar().month_time[september], 0, 0);
    ASSERT_GT(expected, 1.0);
    EXPECT_EQ(row(0).price_whole, static_cast<int16_t>(expected));
    EXPECT_EQ(row(0).price_fraction, static_cast<int16_t>((expected - std::floor(expected)) * 10));
    EXPECT_EQ(f.call_price_whole[at_1625][september], row(0).price_whole);
    EXPECT_EQ(f.call_price_fraction[at_1625][september], row(0).price_fraction);
    EXPECT_EQ(f.call_price_theoretical[at_1625][september], 1);
    EXPECT_EQ(row(0).price, row(0).price_whole);
}

// The theoretical mark decides: the put's 55.3 has none and is taken over unchanged, while the
// call's 999 is marked as computed and gives way to a new model price, in the row and in the
// table.
TEST_F(OrderRow, AutomaticPriceTakesEnteredPricesAndRecomputesTheoreticalOnes) {
    FundRecord& f = fund();
    f.put_price_whole[at_1600][september] = 55;  // entered on the price screen
    f.put_price_fraction[at_1600][september] = 3;
    f.call_price_whole[at_1625][september] = 999;  // computed earlier, at another OPN
    f.call_price_theoretical[at_1625][september] = 1;
    make_row(0, OrderKind::sell_put);
    make_row(1, OrderKind::sell_call);
    EXPECT_EQ(row(0).price_whole, 55);
    EXPECT_EQ(row(0).price_fraction, 3);
    EXPECT_EQ(f.put_price_theoretical[at_1600][september], 0);
    EXPECT_LT(row(1).price_whole, 999);
    EXPECT_EQ(f.call_price_whole[at_1625][september], row(1).price_whole);
}

TEST_F(OrderRow, TheoreticalPriceBelowIntrinsicValueIsMarked) {
    make_row(0, OrderKind::sell_put);
    // Set one position short of 2000, so that the step itself arrives there and computes the
    // price. The intrinsic value is 2000 - 1612 = 388.
    row(0).strike_position = 79;
    click(+1);
    step_order_strike(trial, 0);  // 2000: a European put worth less than 2000 - 1612
    ASSERT_EQ(row(0).strike_position, 80);
    EXPECT_EQ(fund().put_below_parity[80][september], 1);
    // Drawn on a black band, in red as a computed price.
    EXPECT_EQ(platform::get_pixel(636, order_row_y(0) + 1), colors::black);
    // The put at 1600 was priced when the row was made. With the lead above its strike its
    // intrinsic value is 0, so no price can fall below it.
    EXPECT_EQ(fund().put_below_parity[at_1600][september], 0);
}

// A step on the fraction carries into the whole part at 10 or at 16, and the price stays between 0
// and 9999. The result goes into the fund's table as an entered price, which clears the
// theoretical mark left by the automatic one.
TEST_F(OrderRow, PriceFieldCarriesBorrowsAndEntersTheMarketPrice) {
    struct Case {
        const char* what;
        uint8_t fraction_mode_market;  // 0: tenths (Germany), else the US market's sixteenths
        int16_t whole, fraction;
        bool fraction_part;
        int direction;
        int32_t step;
        int16_t to_whole, to_fraction;
    };
    // At the lower bound the fraction is lost too: 12.4 less 50 gives 0.0, not 0.4. At the upper
    // bound it stays: 9990.4 plus 100 gives 9999.4.
    const Case cases[] = {
        {"tenths: 9 carries", 0, 12, 9, true, +1, 1, 13, 0},
        {"tenths: 0 borrows", 0, 12, 0, true, -1, 1, 11, 9},
        {"tenths: 0.0 stays", 0, 0, 0, true, -1, 1, 0, 0},
        {"whole by the step", 0, 12, 4, false, +1, 50, 62, 4},
        {"whole below 0: all parts 0", 0, 12, 4, false, -1, 50, 0, 0},
        {"whole held at 9999", 0, 9990, 4, false, +1, 100, 9999, 4},
        {"sixteenths: 15 carries", 1, 3, 15, true, +1, 1, 4, 0},
        {"sixteenths: 0 borrows 15", 1, 3, 0, true, -1, 1, 2, 15},
    };
    for (const Case& c : cases) {
        if (c.fraction_mode_market)
            make_fund(Market::usa, false, 450.0);
        else
            make_fund(Market::germany, false, 1612.0);
        make_row(0, OrderKind::sell_call);
        ::OrderRow& r = row(0);
        r.price_whole = c.whole;
        r.price_fraction = c.fraction;
        // A count to lose: the two cases that end at 0.0 must clear it, the others must keep it.
        r.count = 3;
        step_selector().step_size = c.step;
        click(c.direction);
        step_order_price(trial, 0, c.fraction_part);
        EXPECT_EQ(r.price_whole, c.to_whole) << c.what;
        EXPECT_EQ(r.price_fraction, c.to_fraction) << c.what;
        // The row stores a slot but the price table is indexed by month, so the slot is converted
        // before the lookup.
        const int month = month_of_slot(r.month_slot);
        EXPECT_EQ(fund().call_price_whole[r.strike_position][month], c.to_whole) << c.what;
        EXPECT_EQ(fund().call_price_theoretical[r.strike_position][month], 0) << c.what;
        EXPECT_EQ(r.count, r.price >= 1 ? 3 : 0) << c.what;  // a row priced 0 loses its count
    }
}

// Sixteenths are shown reduced: 1/16 plus one step is 2/16, written as 1/8.
TEST_F(OrderRow, PriceTextsShowTenthsOrTicks) {
    make_row(0, OrderKind::sell_call);
    row(0).price_whole = 12;
    row(0).price_fraction = 2;
    click(+1);
    step_order_price(trial, 0, true);
    EXPECT_EQ(row(0).fraction_text, ".3");
    EXPECT_EQ(row(0).whole_text, format_number(12, 4, 0));

    make_fund(Market::usa, false, 450.0);
    make_row(0, OrderKind::sell_call);
    row(0).price_whole = 2;
    row(0).price_fraction = 1;
    step_order_price(trial, 0, true);
    EXPECT_EQ(row(0).fraction_text, "  1/8  ");
    // In whole steps of 1 the price goes from 2 1/8 to 1 1/8 to 1/8, and the third step would fall
    // below 0. Both texts are then empty instead of showing a zero.
    click(-1);
    step_order_price(trial, 0, false);
    step_order_price(trial, 0, false);
    step_order_price(trial, 0, false);  // below 0: the price is empty
    EXPECT_TRUE(row(0).whole_text.empty());
    EXPECT_TRUE(row(0).fraction_text.empty());
}

TEST_F(OrderRow, RowChangesEndAutomaticRunOnTrialsOnly) {
    make_row(0, OrderKind::sell_call);
    // Set after `make_row`, because filling the row is itself a change to a trial and could end
    // the run before the step under test.
    trial_orders().auto_run = 1;
    click(+1);
    step_order_month(trial, 0);
    EXPECT_EQ(trial_orders().auto_run, 0);

    trial_orders().auto_run = 1;
    trial_orders().rows[0][0].kind = OrderKind::sell_call;
    step_order_month(0, 0);  // the market price rows are no trial
    EXPECT_EQ(trial_orders().auto_run, 1);
}

// August is within the months that can be sold but outside the March, June, September, December
// cycle, so it can be chosen and only its colour differs.
TEST_F(OrderRow, MonthsOutsideTheCycleAreDrawnGrey) {
    make_row(0, OrderKind::sell_call);
    click(-1);
    step_order_month(trial, 0);  // September -> August
    ASSERT_EQ(row(0).month_slot, 8);
    // Both colours are checked over the whole month field: some grey must be there, and no black,
    // so a text drawn partly in the normal colour fails as well.
    bool grey = false, black = false;
    for (int x = 528; x < 559; ++x) {
        for (int y = order_row_y(0); y < order_row_y(0) + 15; ++y) {
            grey |= platform::get_pixel(x, y) == colors::face;
            black |= platform::get_pixel(x, y) == colors::black;
        }
    }
    EXPECT_TRUE(grey);
    EXPECT_FALSE(black);
}

}  // namespace
