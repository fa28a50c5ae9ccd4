// The market section of a new fund, driven through its screens by scripted
// clicks: market and kind, exercise style, contract size, share name or fund
// number, and the way back to the start screen.
#include "fund/market_selection_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/name_entry_screen.h"
#include "ui/steppers.h"
#include "test_support.h"

namespace {

// Clicks in the middle of the regions of the screens.
std::string index_entry(int row) { return click_line(market_entry_rect(row, false)); }
std::string share_entry(int row) { return click_line(market_entry_rect(row, true)); }
// The rows count from 0 down the market screen. The loop over all rows further down ties each
// number to its market, so a change in the order of the rows breaks both.
constexpr int row_gb = 0, row_usa = 1, row_d = 2, row_ch = 3;
const std::string restart = click_line(market_restart_rect);

const std::string american = click_line(style_american_rect);
const std::string european = click_line(style_european_rect);
const std::string style_ok = click_line(style_ok_rect);

const std::string plus = click_line(value_plus_rect);
const std::string minus = click_line(value_minus_rect);
const std::string size_ok = click_line(contract_size_ok_rect);
const std::string number_ok = click_line(fund_number_ok_rect);

// Letters on the name entry's letter bar, then its "OK".
std::string name(std::string_view letters) {
    // Only capitals from A to Z have a place on the bar. The letters stand 21 pixels apart from x
    // 58: 'C' is clicked at 58 + 21 * 2 = 100 and 'Z' at 583.
    std::string script;
    for (char c : letters) script += "click " + std::to_string(58 + 21 * (c - 'A')) + " 211\n";
    return script + click_line(name_entry_ok_rect);
}

// A fresh program state at the first step of a new fund, with the script queued.
void prepare(const std::string& script) {
    // The fund, the market tables, the shell and the script are shared by all tests in the
    // program, so each one is put back before the new script is loaded. ASSERT_TRUE compiles only
    // in a function that returns void, which is why the tests get no result from here.
    platform::script_reset();
    fill_text_tables();
    fund() = FundRecord{};  // as at program start: no market chosen yet
    reset_market_tables();
    shell().start_mode = StartMode::new_fund;
    std::string error;
    ASSERT_TRUE(platform::script_load(script, error)) << error;
}

// The whole section; every queued click must have been used when it ends
// (only the release of the last click may still wait).
void run(const std::string& script) {
    // select_market() works through all its screens before it returns. A script with too few
    // clicks ends in platform::ScriptExhausted, and one with too many leaves events pending, so a
    // wrong number of screens fails either way.
    prepare(script);
    select_market();
    EXPECT_LE(platform::script_pending(), 1);
}

TEST(MarketSelection, DaxIndexFund) {
    // An index fund passes four screens: market, exercise style, contract size and fund number. A
    // share fund has the name entry in place of the last one.
    run(index_entry(row_d) + style_ok + size_ok + number_ok);
    const FundRecord& f = fund();
    EXPECT_EQ(shell().start_mode, StartMode::new_fund);
    EXPECT_EQ(f.market_code, Market::germany);
    EXPECT_EQ(f.lead_is_share, 0);
    EXPECT_EQ(f.market_label, "D  -  Index :  DAX");
    EXPECT_EQ(f.lead_name, "DAX-Index");
    // The stem of the file name is filled up with underscores to eight characters: "DAX" and five
    // of them.
    EXPECT_EQ(f.file_name, "DAX_____.000");
    EXPECT_EQ(f.security_name[1], "Cert");
    EXPECT_EQ(f.contract_size, 10);
    // The factor is the contract size divided by 10, so the 10 of the DAX gives 1.0.
    EXPECT_DOUBLE_EQ(market().contract_size_factor, 1.0);
    EXPECT_EQ(f.exercise_style, ExerciseStyle::european);
    EXPECT_EQ(f.expiry_cycle, 3);
    EXPECT_EQ(f.margin_formula, MarginFormula::index);
    ASSERT_EQ(f.strike_count, 200);
    EXPECT_EQ(market().strike_step, 25);
    // Strikes count from 1 and entry 0 stays 0. With a step of 25, strike 200 is 5000, the value
    // whose text is checked below. ASSERT_EQ stops at the first wrong strike instead of reporting
    // up to 200 of them.
    for (int k = 1; k <= 200; ++k) ASSERT_EQ(f.strike_value[k], 25 * k) << k;
    EXPECT_EQ(f.strike_value[0], 0);
    EXPECT_EQ(f.strike_text[200], format_number(5000, 4, 0));
    EXPECT_EQ(f.slot_price[0], 1600);
}

TEST(MarketSelection, BritishShareWithATwoLetterName) {
    // Two letters are the short case for the fixed widths: the lead name is padded with blanks to
    // eight characters, the security name to four, and the file stem with underscores to eight.
    run(share_entry(row_gb) + style_ok + size_ok + name("BP"));
    const FundRecord& f = fund();
    EXPECT_EQ(f.market_code, Market::great_britain);
    EXPECT_EQ(f.lead_is_share, 1);
    EXPECT_EQ(f.market_label, "GB  -  Aktie");
    EXPECT_EQ(f.lead_name, "BP      ");
    EXPECT_EQ(f.security_name[1], "BP  ");
    EXPECT_EQ(f.file_name, "BP______.000");
    // The entry buffer is shared state. It has to be empty again once the name has been taken over
    // into the fund.
    EXPECT_TRUE(name_entry().entered_name.empty());
    // Money in pence.
    EXPECT_EQ(f.amount_factor, 100);
    EXPECT_EQ(market().bracket_limit[0], 10000);
    EXPECT_EQ(f.working_balance, 1000000);
    EXPECT_EQ(f.yield_balance, 9000000);
    EXPECT_EQ(market().fraction_mode, 3);
    EXPECT_DOUBLE_EQ(market().fraction_value[1], 0.25);
    EXPECT_EQ(f.contract_size, 1000);
    EXPECT_EQ(f.strike_count, 95);
    EXPECT_EQ(f.exercise_style, ExerciseStyle::american);
    EXPECT_EQ(f.slot_price[1], 300);
}

TEST(MarketSelection, UsaShareHoldsStrikesInTenths) {
    // The style click has to come before the "OK" of the style screen. Here it replaces the
    // American default.
    run(share_entry(row_usa) + european + style_ok + size_ok + name("IBM"));
    const FundRecord& f = fund();
    EXPECT_EQ(f.market_code, Market::usa);
    EXPECT_EQ(f.lead_is_share, 1);
    EXPECT_EQ(market().tenth_scale, 1);
    ASSERT_EQ(f.strike_count, 95);
    // Strikes are whole numbers, so 2.5 can only be held as 25 tenths. The text beside it shows
    // the real value with one decimal, and by the same scale the 300 below stands for 30.0.
    EXPECT_EQ(f.strike_value[1], 25);
    EXPECT_EQ(f.strike_text[1], format_number(2.5, 4, 1));
    EXPECT_EQ(f.strike_value[11], 300);
    EXPECT_EQ(f.strike_grid_top, 450);
    EXPECT_EQ(f.exercise_style, ExerciseStyle::european);  // American by default, changed on the screen
    EXPECT_EQ(market().fraction_mode, 15);
    EXPECT_EQ(f.lead_name, "IBM     ");
    EXPECT_EQ(f.file_name, "IBM_____.000");
}

TEST(MarketSelection, ExerciseStyleScreen) {
    struct Case {
        const char* what;
        std::string market_click;
        std::string clicks;
        ExerciseStyle style;
    };
    // The last case clicks just outside the boxes. The inside of the American box runs from x 221
    // to 429 and y 161 to 179, so x 219, x 430 and y 160 all miss it, and y 185 falls between it
    // and the European box. The default must survive all five clicks.
    const Case cases[] = {
        {"DAX keeps its European default", index_entry(row_d), "", ExerciseStyle::european},
        {"DAX made American", index_entry(row_d), american, ExerciseStyle::american},
        {"there and back", index_entry(row_d), american + european, ExerciseStyle::european},
        {"FT-SE-100 is American by default", index_entry(row_gb), "", ExerciseStyle::american},
        {"between and beside the boxes",
         index_entry(row_d), "click 325 185\nclick 219 170\nclick 430 170\nclick 325 160\nclick 325 210\n",
         ExerciseStyle::european},
    };
    for (const Case& c : cases) {
        // run() starts from a fresh fund each time, so a style chosen in one case cannot reach the
        // next.
        run(c.market_click + c.clicks + style_ok + size_ok + number_ok);
        EXPECT_EQ(fund().exercise_style, c.style) << c.what;
    }
}

TEST(MarketSelection, ChosenStyleIsShownBlackWithYellowText) {
    // The screen stays open when the script ends after the click.
    prepare(index_entry(row_d) + american);
    // The script ends while the style screen waits for its "OK", so the wait throws. The pixels
    // drawn so far stay and can be read below. run() would not do here, as it expects the section
    // to finish.
    EXPECT_THROW(select_market(), platform::ScriptExhausted);
    // Both points lie just inside a corner of their box, clear of the text in the middle.
    EXPECT_EQ(platform::get_pixel(222, 162), colors::black);
    EXPECT_EQ(platform::get_pixel(222, 192), colors::white);
    // Its text is yellow: some pixel of the box has the yellow of the palette.
    const platform::Color y = colors::yellow;
    // The pixels of a Picture are compared as whole numbers with red in the highest of three
    // bytes, then green, then blue. Packed in any other order, the colour would not be found.
    const uint32_t yellow = uint32_t{y.r} << 16 | uint32_t{y.g} << 8 | y.b;
    const platform::Picture american_box = platform::grab(221, 161, 429, 179);
    EXPECT_NE(std::find(american_box.pixels.begin(), american_box.pixels.end(), yellow), american_box.pixels.end());
}

TEST(MarketSelection, FundNumberOnTheFileStem) {
    struct Case {
        const char* what;
        int row;
        std::string clicks;
        const char* file_name;
    };
    // The number runs through eleven states: none, then 0 to 9, then none again. Four clicks on
    // plus therefore give 3, eleven lead back to none, and one on minus from none gives 9. The
    // digit takes the eighth place of the stem.
    const Case cases[] = {
        {"3 on FT-SE-100", row_gb, repeat(plus, 4), "FTSE_103.000"},
        {"3 on SP-500", row_usa, repeat(plus, 4), "SP500__3.000"},
        {"none", row_d, "", "DAX_____.000"},
        {"minus from none gives 9", row_d, minus, "DAX____9.000"},
        {"two down from none", row_d, repeat(minus, 2), "DAX____8.000"},
        {"minus from 0 gives none", row_d, plus + minus, "DAX_____.000"},
        {"back to none after 9", row_d, repeat(plus, 11), "DAX_____.000"},
        {"the right button also adds on plus", row_ch, click_line(value_plus_rect, "right"), "SMI____0.000"},
    };
    for (const Case& c : cases) {
        run(index_entry(c.row) + style_ok + size_ok + c.clicks + number_ok);
        EXPECT_EQ(fund().file_name, c.file_name) << c.what;
    }
}

TEST(MarketSelection, ContractSizeSteps) {
    // The cases hold references to these two strings, so they must be declared before the table
    // and live as long as it does.
    const std::string index_tail = number_ok;
    const std::string share_tail = name("XY");
    struct Case {
        const char* what;
        std::string market_click;
        std::string clicks;
        const std::string& tail;  // what the fund's kind asks after the contract size
        int16_t size;
    };
    // The start value and the step depend on the market. The DAX goes from 10 in steps of 10, so
    // two clicks give 30; a British share goes from 1000 to 970 in three. The Swiss share starts
    // at 5 and steps by 1. The lower limits are 10 for the DAX and 1 for the SMI, and clicks
    // beyond them change nothing.
    const Case cases[] = {
        {"DAX up by 10", index_entry(row_d), repeat(plus, 2), index_tail, 30},
        {"DAX stays at least 10", index_entry(row_d), minus, index_tail, 10},
        {"either button on minus lowers", index_entry(row_d), plus + plus + click_line(value_minus_rect, "right"),
         index_tail, 20},
        {"SMI steps by 1 down to 1", index_entry(row_ch), repeat(minus, 6), index_tail, 1},
        {"SMI share up by 1", share_entry(row_ch), plus, share_tail, 6},
        {"GB share from 1000", share_entry(row_gb), repeat(minus, 3), share_tail, 970},
        {"clicks on the box borders do nothing", index_entry(row_d),
         "click 280 155\nclick 310 155\nclick 295 140\nclick 355 170\nclick 325 155\n", index_tail, 10},
    };
    for (const Case& c : cases) {
        run(c.market_click + style_ok + c.clicks + size_ok + c.tail);
        EXPECT_EQ(fund().contract_size, c.size) << c.what;
        // The factor must follow each change of the size, not only the default: a size of 6 gives
        // 0.6, and 970 gives 97.
        EXPECT_DOUBLE_EQ(market().contract_size_factor, c.size / 10.0) << c.what;
    }
}

TEST(MarketSelection, ContractSizeStaysWithinTenThousand) {
    // GB shares start at 1000; 901 steps of 10 would pass 10000.
    run(share_entry(row_gb) + style_ok + repeat(plus, 901) + size_ok + name("XY"));
    EXPECT_EQ(fund().contract_size, 10000);
}

TEST(MarketSelection, RedrawShowsTheContractSizeAsSet) {
    // One click on plus makes the size 20, and the redraw then has to show the 20 and not the
    // default of 10.
    prepare(index_entry(row_d) + style_ok + plus + "redraw\n");
    EXPECT_THROW(select_market(), platform::ScriptExhausted);
    const platform::Picture shown = platform::grab(260, 110, 390, 130);
    // The expected picture is drawn over the same area with the same font and colours, after the
    // area is cleared. Comparing the whole area also finds remains of an older number beside the
    // new one.
    platform::fill_rect(260, 110, 390, 130, colors::black);
    platform::select_font(shell().font_normal);
    draw_text_colored(300, 112, format_number(20, 6, 0), colors::yellow, colors::black);
    EXPECT_EQ(platform::grab(260, 110, 390, 130).pixels, shown.pixels);
}

TEST(MarketSelection, RestartAbandonsThePath) {
    // The restart click is the whole script. If a further screen were opened, it would wait for
    // input and the run would end in an exception.
    run(restart);
    EXPECT_EQ(shell().start_mode, StartMode::restart);
    EXPECT_EQ(fund().market_code, Market::none);
    EXPECT_TRUE(fund().file_name.empty());
    EXPECT_EQ(fund().contract_size, 0);
    // No further screen was shown: the restart button is drawn pressed.
    EXPECT_EQ(platform::get_pixel(75, 380), colors::red);
}

TEST(MarketSelection, MarketScreenClickLimits) {
    // Clicks on the borders of the entries, between the columns, between the
    // rows and beside the restart button choose nothing; the final click does.
    const std::string misses =
        "click 70 82\nclick 290 82\nclick 180 70\nclick 180 95\nclick 320 82\n"
        "click 460 100\nclick 350 117\nclick 570 117\nclick 180 375\nclick 290 387\n"
        "click 460 387\nclick 180 300\n";
    // If one of the misses did choose something, the clicks after it would land on the next
    // screens and the results below would differ. The valid click takes the share column, so the
    // German share size of 50 is expected and not the 10 of the index.
    run(misses + share_entry(row_d) + style_ok + size_ok + name("SIE"));
    EXPECT_EQ(shell().start_mode, StartMode::new_fund);
    EXPECT_EQ(fund().market_code, Market::germany);
    EXPECT_EQ(fund().lead_is_share, 1);
    EXPECT_EQ(fund().market_label, "D  -  Aktie");
    EXPECT_EQ(fund().contract_size, 50);
}

TEST(MarketSelection, EveryRowAndColumnGivesItsMarket) {
    struct Case {
        int row;
        Market market;
    };
    const Case cases[] = {{0, Market::great_britain}, {1, Market::usa},    {2, Market::germany},
                          {3, Market::switzerland},   {4, Market::france}, {5, Market::netherlands}};
    for (const Case& c : cases) {
        run(index_entry(c.row) + style_ok + size_ok + number_ok);
        EXPECT_EQ(fund().market_code, c.market) << c.row;
        EXPECT_EQ(fund().lead_is_share, 0) << c.row;
        // The label table has the index labels from entry 1 and the share labels from entry 7,
        // both in the order of the rows. Row 2 is thus checked against entries 3 and 9.
        EXPECT_EQ(fund().market_label, texts().market[1 + c.row]) << c.row;
        run(share_entry(c.row) + style_ok + size_ok + name("AB"));
        EXPECT_EQ(fund().market_code, c.market) << c.row;
        EXPECT_EQ(fund().lead_is_share, 1) << c.row;
        EXPECT_EQ(fund().market_label, texts().market[7 + c.row]) << c.row;
    }
}

TEST(MarketSelection, CloseRequestAnsweredNoStaysOnTheScreen) {
    // The answer stands before the close request because the question comes up while that request
    // is handled. Answer 2 is "no", and the clicks after it must still find the market screen
    // waiting.
    run("answer 2\nclose\n" + index_entry(row_d) + style_ok + size_ok + number_ok);
    ASSERT_FALSE(platform::script_log().empty());
    EXPECT_NE(platform::script_log()[0].find("Programm beenden ?"), std::string::npos);
    EXPECT_EQ(fund().market_code, Market::germany);
}

}  // namespace
