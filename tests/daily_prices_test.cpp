// The prices of the day: the clamps that tie the index, its certificate and
// the other slots together, the option price fields with their carries, and
// the three screens driven by scripted clicks.
#include "pricing/daily_prices_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "shell/fund_state.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/name_entry_screen.h"
#include "ui/steppers.h"
#include "test_support.h"

namespace {

// A new fund of the market and kind, on 15 March 1995. German index funds
// have strikes 25..5000 in steps of 25; US share funds 2.5..450 in tenths.
void new_fund(Market market, bool share) {
    platform::script_reset();
    fill_text_tables();
    fund() = FundRecord{};
    reset_fund_state(true);
    FundRecord& f = fund();
    f.market_code = market;
    f.lead_is_share = share ? 1 : 0;
    if (share) f.lead_name = "BASF    ";
    build_market_tables(true);
    current_date() = CurrentDate{15, 3, 1995};
    compute_expiry_times();
    day_prices() = DayPrices{};
}

void run_script(const std::string& clicks) {
    std::string error;
    ASSERT_TRUE(platform::script_load(clicks, error)) << error;
}

// A click as the screens see it: direction and step size.
void click_with(int direction, int step) {
    shell().step_direction = direction;
    step_selector().step_size = step;
}

TEST(DailyPrices, IndexAndCertificateHoldEachOther) {
    struct Case {
        const char* what;
        double index, certificate;
        int changed;
        double index_after, certificate_after;
    };
    const Case cases[] = {
        {"certificate above index / 9", 1000, 120, 1, 1000, 111},
        {"certificate below index / 11", 1000, 80, 1, 1000, 90},
        {"certificate within the band stays", 1000, 95.5, 1, 1000, 95.5},
        {"a missing certificate is a tenth of the index", 1000, 0, 0, 1000, 100},
        {"index below 10", 4, 1, 0, 10, 1},
        {"index above the highest strike", 6000, 700, 0, 5000, 555},
        {"index at the highest strike stays", 5000, 500, 0, 5000, 500},
        {"certificate at least 1", 10, 0.5, 1, 10, 1},
        {"another slot changed: the band still holds", 1000, 150, 5, 1000, 111},
    };
    for (const Case& c : cases) {
        new_fund(Market::germany, false);
        FundRecord& f = fund();
        f.slot_price[0] = c.index;
        f.slot_price[1] = c.certificate;
        f.slot_price[5] = 20;
        hold_day_prices(c.changed);
        EXPECT_EQ(f.slot_price[0], c.index_after) << c.what;
        EXPECT_EQ(f.slot_price[1], c.certificate_after) << c.what;
    }
}

TEST(DailyPrices, ShareIsCappedByTheGridAndNoPriceFallsBelowATenth) {
    new_fund(Market::usa, true);  // strikes in tenths: the top 4500 is a price of 450
    FundRecord& f = fund();
    EXPECT_EQ(lead_price_cap(), 450);
    f.slot_price[1] = 455;
    hold_day_prices(1);
    EXPECT_EQ(f.slot_price[1], 450);
    f.slot_price[0] = 2;  // slot 0 of a share fund follows the share: no index floor
    hold_day_prices(1);
    EXPECT_EQ(f.slot_price[0], 2);

    struct Case {
        const char* what;
        double price;
        int direction, step;
        bool whole_part;
    };
    const Case lowered[] = {
        {"tenth below 0.1", 0.1, -1, 1, false},
        {"whole part below 0", 0.5, -1, 1, true},
        {"large step", 3, -1, 100, true},
    };
    for (const Case& c : lowered) {
        f.slot_price[ref1_slot] = c.price;
        click_with(c.direction, c.step);
        step_slot_price(ref1_slot, c.whole_part);
        EXPECT_EQ(f.slot_price[ref1_slot], min_slot_price) << c.what;
    }
}

// A price outside its own bounds or its tie before the click (a reference
// value's 0 while unused, a file's share above the grid, a certificate off
// its band round the index) never moves against the click.
TEST(DailyPrices, APriceOutsideItsBoundsNeverMovesAgainstTheClick) {
    struct Case {
        const char* what;
        Market market;
        bool share;
        int slot;
        double lead, price;  // the lead value's price (slot 0 or 1), then the stepped slot's
        int direction, step;
        bool whole_part;
        double after;
    };
    const Case cases[] = {
        {"unused reference value lowered by a tenth: stays 0", Market::germany, false, ref1_slot, 1000, 0, -1, 1,
         false, 0},
        {"unused reference value lowered by the step: stays 0", Market::germany, false, ref2_slot, 1000, 0, -1, 10,
         true, 0},
        {"unused reference value raised by 10: 10", Market::germany, false, ref1_slot, 1000, 0, +1, 10, true, 10},
        {"share above the cap of 450 raised: stays", Market::usa, true, 1, 455, 455, +1, 1, true, 455},
        {"share above the cap lowered by a tenth: the cap", Market::usa, true, 1, 455, 455, -1, 1, false, 450},
        {"index below 10 lowered: stays", Market::germany, false, 0, 4, 4, -1, 1, true, 4},
        {"index below 10 raised by one: 10", Market::germany, false, 0, 4, 4, +1, 1, true, 10},
        {"certificate above index / 9 raised: stays", Market::germany, false, 1, 1000, 120, +1, 1, false, 120},
        {"certificate above index / 9 lowered: into the band", Market::germany, false, 1, 1000, 120, -1, 1, false,
         111},
        {"certificate below index / 11 lowered: stays", Market::germany, false, 1, 1000, 80, -1, 1, false, 80},
    };
    for (const Case& c : cases) {
        new_fund(c.market, c.share);
        FundRecord& f = fund();
        f.slot_price[c.share ? 1 : 0] = c.lead;
        if (!c.share) f.slot_price[1] = c.lead / 10;
        f.slot_price[c.slot] = c.price;
        click_with(c.direction, c.step);
        step_slot_price(c.slot, c.whole_part);
        EXPECT_DOUBLE_EQ(f.slot_price[c.slot], c.after) << c.what;
    }
    // An index level that the click leaves keeps its certificate too.
    new_fund(Market::germany, false);
    fund().slot_price[0] = 4;
    fund().slot_price[1] = 0.4;
    click_with(-1, 1);
    step_slot_price(0, true);
    EXPECT_DOUBLE_EQ(fund().slot_price[0], 4);
    EXPECT_DOUBLE_EQ(fund().slot_price[1], 0.4);
}

TEST(DailyPrices, SteppingTheIndexResetsItsCertificate) {
    new_fund(Market::germany, false);
    FundRecord& f = fund();
    f.slot_price[0] = 1000;
    f.slot_price[1] = 95;
    click_with(+1, 10);
    step_slot_price(0, true);
    EXPECT_EQ(f.slot_price[0], 1010);
    EXPECT_EQ(f.slot_price[1], 101);
    click_with(-1, 50);
    step_slot_price(1, false);  // the tenths ignore the step size
    EXPECT_DOUBLE_EQ(f.slot_price[1], 100.9);
    step_slot_price(0, false);
    EXPECT_DOUBLE_EQ(f.slot_price[0], 1009.9);
    EXPECT_DOUBLE_EQ(f.slot_price[1], 100.9);  // only a whole-part step resets it
}

TEST(DailyPrices, ConfirmingSetsTheLeadPriceTextsAndReferenceValues) {
    new_fund(Market::germany, false);
    FundRecord& f = fund();
    f.slot_price[0] = 12345.6;
    f.slot_price[1] = 1234;
    f.slot_price[ref1_slot] = 0.1;
    f.slot_price[ref2_slot] = 0;
    f.slot_active[ref2_slot] = 1;
    confirm_day_prices();
    EXPECT_EQ(f.lead_option_price, 12345.6);
    EXPECT_EQ(f.slot_price[0], 12345.6);
    EXPECT_EQ(f.slot_active[ref1_slot], 1);
    EXPECT_EQ(f.slot_active[ref2_slot], 0);
    EXPECT_EQ(day_prices().price_text[0], "12345.6");  // 7 digits from 10000 on
    EXPECT_EQ(day_prices().price_text[1], "1234.0");
    EXPECT_EQ(day_prices().price_text[ref1_slot], format_number(0.1, 6, 1));
    EXPECT_EQ(day_prices().lead_display_name, "DAX-Index");

    new_fund(Market::usa, true);
    fund().slot_price[0] = 50;
    fund().slot_price[1] = 61.5;
    confirm_day_prices();
    EXPECT_EQ(fund().lead_option_price, 61.5);
    EXPECT_EQ(fund().slot_price[0], 61.5);
    EXPECT_EQ(day_prices().price_text[0], format_number(61.5, 6, 1));
    EXPECT_EQ(day_prices().lead_display_name, "BASF");  // without the padding blanks
}

// A reference value has no cap: a price of a million and more keeps its
// leading digits and gives up its decimal instead (123456.7 is "123457").
TEST(DailyPrices, WidePriceTextsKeepTheirDigits) {
    new_fund(Market::germany, false);
    FundRecord& f = fund();
    struct Case { double price; std::string text; };
    const Case cases[] = {
        {9999.9, format_number(9999.9, 6, 1)},
        {99999.9, "99999.9"},
        {123456.7, format_number(123457, 7, 0)},
        {12345678.0, "*******"},
    };
    for (const Case& c : cases) {
        f.slot_price[ref1_slot] = c.price;
        confirm_day_prices();
        EXPECT_EQ(day_prices().price_text[ref1_slot], c.text) << c.price;
    }
}

TEST(DailyPrices, OptionPriceFieldsCarryAndBorrow) {
    struct Case {
        const char* what;
        Market market;  // tenths (Germany), sixteenths (USA) or quarters (Britain)
        bool fraction_part;
        int direction, step;
        int16_t whole, fraction;
        int16_t whole_after, fraction_after;
    };
    const Case cases[] = {
        {"tenths: 9 plus one carries", Market::germany, true, +1, 1, 3, 9, 4, 0},
        {"tenths: 0 minus one borrows", Market::germany, true, -1, 1, 4, 0, 3, 9},
        {"tenths: 0.0 minus one stays", Market::germany, true, -1, 1, 0, 0, 0, 0},
        {"tenths: the step size does not apply", Market::germany, true, +1, 50, 3, 4, 3, 5},
        {"sixteenths: 15 plus one carries", Market::usa, true, +1, 1, 2, 15, 3, 0},
        {"sixteenths: 0 minus one borrows", Market::usa, true, -1, 1, 2, 0, 1, 15},
        {"quarters: 3 plus one carries", Market::great_britain, true, +1, 1, 1, 3, 2, 0},
        {"quarters: 0 minus one borrows", Market::great_britain, true, -1, 1, 1, 0, 0, 3},
        {"no carry past 9999", Market::germany, true, +1, 1, 9999, 9, 9999, 9},
        {"whole part by the step", Market::germany, false, +1, 10, 3, 4, 13, 4},
        {"whole part down to 0 keeps the fraction", Market::germany, false, -1, 5, 5, 4, 0, 4},
        {"whole part below 0 drops the fraction", Market::germany, false, -1, 10, 5, 4, 0, 0},
        {"whole part held at 9999", Market::germany, false, +1, 100, 9950, 4, 9999, 4},
        // A theoretical price may lie above the entry's 9999: a raise leaves it.
        {"whole part above 9999 raised: stays", Market::germany, false, +1, 1, 12000, 4, 12000, 4},
        {"whole part above 9999 lowered: 9999", Market::germany, false, -1, 10, 12000, 4, 9999, 4},
        {"no carry above 9999", Market::usa, true, +1, 1, 12000, 15, 12000, 15},
    };
    for (const Case& c : cases) {
        new_fund(c.market, false);
        click_with(c.direction, c.step);
        int16_t whole = c.whole, fraction = c.fraction;
        if (c.fraction_part) step_option_fraction(whole, fraction);
        else step_option_whole(whole, fraction);
        EXPECT_EQ(whole, c.whole_after) << c.what;
        EXPECT_EQ(fraction, c.fraction_after) << c.what;
    }
}

TEST(DailyPrices, FractionsCountAsTenthsOrTicks) {
    new_fund(Market::germany, false);
    EXPECT_DOUBLE_EQ(option_price_value(12, 3), 12.3);
    new_fund(Market::usa, false);
    EXPECT_DOUBLE_EQ(option_price_value(12, 6), 12.375);
    new_fund(Market::great_britain, false);
    EXPECT_DOUBLE_EQ(option_price_value(12, 3), 12.75);

    EXPECT_TRUE(at_or_below_parity(false, 1500, 101, 1601));   // 1601 <= 1601
    EXPECT_FALSE(at_or_below_parity(false, 1500, 101.1, 1601));
    EXPECT_TRUE(at_or_below_parity(true, 1700, 99, 1601));     // 1601 >= 1601
    EXPECT_FALSE(at_or_below_parity(true, 1700, 99.5, 1601));
}

// ---------------------------------------------------------------------------
// Screens

// Rows of the price screen: whole part and tenths of the price box, at row y + 5.
std::string price_click(int row_y, bool whole_part, bool right = false) {
    return "click " + std::to_string(whole_part ? 380 : 430) + " " + std::to_string(row_y + 5) +
           (right ? " right\n" : "\n");
}
const std::string price_ok = click_line(prices_ok_rect);
constexpr const char* step_10 = "click 560 240\n";  // fourth box of the selector at (535, 150)

TEST(DailyPricesScreen, ClicksStepThePricesAndRenameAReferenceValue) {
    new_fund(Market::germany, false);
    FundRecord& f = fund();
    f.slot_price[0] = 1000;
    f.slot_price[1] = 100;
    f.slot_price[ref1_slot] = 0;
    f.slot_price[ref2_slot] = 40;
    f.slot_price[2] = 5;  // an inactive warrant: no row, no clicks
    f.slot_active[2] = 0;
    const std::string rename = "click 120 297\nclick 415 211\nclick 541 211\n" + click_line(name_entry_ok_rect);
    run_script(std::string(step_10) + price_click(90, true) + price_click(90, true) +  // 1020, certificate 102
               price_click(130, false, true) +                                          // certificate 101.9
               price_click(290, false) + price_click(290, false) +                      // Ref1 0.1, 0.2
               price_click(170, true) +                                                 // nothing
               price_click(380, true, true) +                                           // Ref2 30
               rename + price_ok);
    price_screen();

    EXPECT_EQ(shell().step_outcome, StepOutcome::go_on);
    EXPECT_EQ(f.slot_price[0], 1020);
    EXPECT_DOUBLE_EQ(f.slot_price[1], 101.9);
    EXPECT_DOUBLE_EQ(f.slot_price[ref1_slot], 0.2);
    EXPECT_EQ(f.slot_price[ref2_slot], 30);
    EXPECT_EQ(f.slot_price[2], 5);
    EXPECT_EQ(f.security_name[ref1_slot], "RX");
    EXPECT_TRUE(name_entry().entered_name.empty());
    EXPECT_EQ(f.lead_option_price, 1020);
    EXPECT_EQ(f.slot_active[ref1_slot], 1);
    EXPECT_EQ(f.slot_active[ref2_slot], 1);
    EXPECT_EQ(step_selector().step_size, 10);
    // The screen drawn again after the name entry shows the new name in the frame.
    EXPECT_EQ(platform::get_pixel(78, 295), colors::dark_red);
}

TEST(DailyPricesScreen, ConfirmedWithoutAClickTheCertificateIsATenthOfTheIndex) {
    struct Case {
        const char* what;
        bool share;
        double index, certificate;  // as the screen opens
        double certificate_after;
    };
    const Case cases[] = {
        {"a new index fund has no certificate price yet", false, 1600, 0, 160},
        {"an odd level rounds down", false, 1234.5, 0, 123},
        {"a certificate price outside the band is left until a click", false, 1000, 150, 150},
        {"a share fund has no certificate", true, 0, 61.5, 61.5},
    };
    for (const Case& c : cases) {
        new_fund(c.share ? Market::usa : Market::germany, c.share);
        FundRecord& f = fund();
        f.slot_price[0] = c.index;
        f.slot_price[1] = c.certificate;
        run_script(price_ok);
        price_screen();
        EXPECT_EQ(f.slot_price[1], c.certificate_after) << c.what;
    }
}

TEST(DailyPricesScreen, SourceChoiceSetsTheOutcomeAndClearsPricesForTheAutomaticPath) {
    struct Case {
        const char* what;
        std::string click;
        StepOutcome outcome;
        uint8_t automatic;
        bool cleared;
    };
    const Case cases[] = {
        {"manual market prices", click_line(source_manual_rect), StepOutcome::second_branch, 0, false},
        {"automatic theoretical prices", click_line(source_automatic_rect), StepOutcome::go_on, 1, true},
        {"back", click_line(source_back_rect), StepOutcome::back, 7, false},
    };
    for (const Case& c : cases) {
        new_fund(Market::germany, false);
        FundRecord& f = fund();
        day_prices().automatic_prices = 7;  // a value no button leaves
        f.call_price_whole[64][6] = 12;
        f.call_price_fraction[64][6] = 3;
        f.put_price_whole[200][12] = 1;
        f.put_below_parity[200][12] = 1;
        run_script(std::string("click 400 200\n") + c.click);  // a click beside the buttons first
        choose_price_source();
        EXPECT_EQ(shell().step_outcome, c.outcome) << c.what;
        EXPECT_EQ(day_prices().automatic_prices, c.automatic) << c.what;
        EXPECT_EQ(f.call_price_whole[64][6] == 0 && f.call_price_fraction[64][6] == 0, c.cleared) << c.what;
        EXPECT_EQ(f.put_price_whole[200][12] == 0 && f.put_below_parity[200][12] == 0, c.cleared) << c.what;
    }
}

// A field of the manual price list: call rows at x 166..258, put rows at 426..518,
// row r from y 129 + 17 r.
std::string field_click(bool put, int row, bool fraction_part, bool right = false) {
    const int x = put ? (fraction_part ? 500 : 450) : (fraction_part ? 240 : 190);
    return "click " + std::to_string(x) + " " + std::to_string(136 + 17 * row) + (right ? " right\n" : "\n");
}
platform::Color field_paper(bool put, int row) { return platform::get_pixel(put ? 517 : 257, 130 + 17 * row); }

TEST(DailyPricesScreen, ManualPricesListHeldOptionsAndMarkPricesBelowParity) {
    new_fund(Market::germany, false);
    FundRecord& f = fund();
    f.lead_option_price = 1601;
    auto hold = [](SeriesTable<int16_t>& held, int strike, int month) {
        held[strike][month] = 2;
        held[0][month] = 1;
    };
    // Strike position 60 is 1500, 66 is 1650. The current month is March.
    hold(f.fund_calls_held, 60, 1);   // January: listed after December
    hold(f.fund_calls_held, 66, 6);
    hold(f.fund_calls_held, 60, 6);
    hold(f.fund_puts_held, 66, 3);
    f.call_price_whole[60][6] = 101;   // 1500 + 101.0 <= 1601: below parity
    f.call_price_theoretical[60][6] = 1;
    f.call_price_whole[66][6] = 5;
    f.call_price_whole[60][1] = 120;
    f.put_price_whole[66][3] = 49;     // 1650 - 49.0 >= 1601: below parity
    f.call_price_whole[70][6] = 8;     // not held: cleared
    f.call_below_parity[70][6] = 1;

    run_script(field_click(false, 0, true) + field_click(false, 0, true) +    // June 1500: 101.2
               field_click(true, 0, true) +                                    // March 1650 put: 49.1
               field_click(false, 2, false, true) + field_click(false, 5, false) +  // January 119; row 5: none
               click_line(manual_prices_ok_rect));
    manual_option_prices();

    EXPECT_EQ(shell().step_outcome, StepOutcome::go_on);
    EXPECT_EQ(f.call_price_whole[60][6], 101);
    EXPECT_EQ(f.call_price_fraction[60][6], 2);
    EXPECT_EQ(f.call_price_theoretical[60][6], 0);  // listed here, it counts as entered
    EXPECT_EQ(f.call_below_parity[60][6], 0);
    EXPECT_EQ(field_paper(false, 0), colors::white);
    EXPECT_EQ(f.call_below_parity[66][6], 0);
    EXPECT_EQ(f.put_price_fraction[66][3], 1);
    EXPECT_EQ(f.put_below_parity[66][3], 0);
    EXPECT_EQ(f.call_price_whole[60][1], 119);
    EXPECT_EQ(f.call_price_whole[70][6], 0);
    EXPECT_EQ(f.call_below_parity[70][6], 0);

    // Back at the prices that were below parity: black fields with the mark set.
    f.call_price_fraction[60][6] = 0;
    f.put_price_fraction[66][3] = 0;
    run_script(click_line(manual_prices_back_rect));
    manual_option_prices();
    EXPECT_EQ(shell().step_outcome, StepOutcome::back);
    EXPECT_EQ(f.call_below_parity[60][6], 1);
    EXPECT_EQ(f.put_below_parity[66][3], 1);
    EXPECT_EQ(field_paper(false, 0), colors::black);
    EXPECT_EQ(field_paper(true, 0), colors::black);
    EXPECT_EQ(field_paper(false, 1), colors::white);
}

}  // namespace
