// The class pass over a set's grid and the Calls and Puts tables as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "evaluation/position_tables.h"
#include "main/result_panels.h"
#include "evaluation/run.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/steppers.h"
#include "test_support.h"

namespace {

constexpr int june = 6;

class PositionTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        open_us_index_fund_at_400();
        on_date(15, 3);
        reset_run_state();
    }
    static void on_date(int day, int month) {
        current_date() = {int16_t(day), int16_t(month), 2026};
        compute_expiry_times();
    }
    static SetResult& set(int s) { return set_result(s); }
    static int alerts_with(const std::string& text) {
        const auto& log = platform::script_log();
        return int(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.rfind("ALERT", 0) == 0 && line.find(text) != std::string::npos;
        }));
    }
};

TEST_F(PositionTablesTest, ThirteenClassesOfEachKindFitAndAFourteenthIsRefused) {
    SetResult& r = set(1);
    for (int j = 1; j <= 13; ++j) {
        r.call_count[size_t(j)][june] = 1;
        r.put_count[size_t(j)][june] = -1;
    }
    EXPECT_TRUE(build_class_tables(1));
    EXPECT_EQ(r.calls.class_count, 13);
    EXPECT_EQ(r.puts.class_count, 13);
    EXPECT_EQ(r.calls.total, 13);
    EXPECT_EQ(r.puts.total, -13);
    EXPECT_EQ(r.refusals.count, 0);

    // The fourteenth class is refused in the result; the pass shows nothing itself.
    r.call_count[20][june] = 2;
    EXPECT_FALSE(build_class_tables(1));
    ASSERT_EQ(r.refusals.count, 1);
    EXPECT_EQ(texts().main_screen[size_t(r.refusals.entry[0].text)], "Zahlenüberlauf:|Max. 13 verschiedene Calls möglich !");
    EXPECT_EQ(alerts_with("Zahlen"), 0);

    r.refusals = Refusals{};
    r.call_count[20][june] = 0;
    r.put_count[20][june] = 2;
    EXPECT_FALSE(build_class_tables(1));
    ASSERT_EQ(r.refusals.count, 1);
    EXPECT_EQ(texts().main_screen[size_t(r.refusals.entry[0].text)], "Zahlenüberlauf:|Max. 13 verschiedene Put möglich !");
}

TEST_F(PositionTablesTest, MonthsRunFromTheCurrentOneIntoNextYearAfterMarch) {
    SetResult& r = set(2);
    r.call_count[90][1] = 4;     // January: next year's once the current month is April or later
    r.call_count[70][12] = 2;
    r.put_count[60][4] = -1;     // April
    on_date(10, 3);
    build_class_tables(2);
    EXPECT_EQ(r.calls.class_count, 1);   // January is not walked in March
    EXPECT_EQ(r.latest_expiry_slot, 12);

    on_date(10, 4);
    build_class_tables(2);
    ASSERT_EQ(r.calls.class_count, 2);
    EXPECT_EQ(r.calls.entry[1].month_slot, 12);
    EXPECT_EQ(r.calls.entry[2].month_slot, 13);
    EXPECT_EQ(r.calls.entry[2].strike, 90);
    EXPECT_EQ(r.latest_expiry_slot, 13);
    EXPECT_EQ(r.puts.front_count, 1);    // April is the current month
    EXPECT_EQ(r.calls.front_count, 0);
    EXPECT_EQ(r.calls.entry[2].text, format_number(4, 5, 0) + " Jan " + fund().strike_text[90]);
    EXPECT_EQ(r.puts.entry[1].bought, 1);
    EXPECT_EQ(r.calls.entry[1].bought, 0);
}

TEST_F(PositionTablesTest, ClassesInAMonthByRisingStrikeAndAClosedClassDropsOut) {
    SetResult& r = set(1);
    r.call_count[84][june] = 3;
    r.call_count[80][june] = 1;
    r.call_count[82][june] = -2;
    build_class_tables(1);
    ASSERT_EQ(r.calls.class_count, 3);
    EXPECT_EQ(r.calls.entry[1].strike, 80);
    EXPECT_EQ(r.calls.entry[3].strike, 84);
    r.call_count[82][june] = 0;
    build_class_tables(1);
    ASSERT_EQ(r.calls.class_count, 2);
    EXPECT_EQ(r.calls.entry[2].strike, 84);
    // The row that moved up shows its own class, not the one that closed.
    EXPECT_EQ(r.calls.entry[2].text, format_class_text(3, june, 84));
    EXPECT_EQ(r.calls.entry[2].bought, 0);
    // A grid whose strike at that position changed (a split) writes the text anew.
    fund().strike_value[84] = int16_t(fund().strike_value[84] + 1);
    fund().strike_text[84] = "  9999";
    build_class_tables(1);
    EXPECT_EQ(r.calls.entry[2].text, format_class_text(3, june, 84));
    EXPECT_NE(r.calls.entry[2].text.find("9999"), std::string::npos);
}

TEST_F(PositionTablesTest, FundClassPricesAndOpenOptionBalance) {
    FundRecord& f = fund();
    SetResult& r = set(0);
    r.call_count[84][june] = 3;
    r.put_count[76][june] = -2;
    f.call_price_whole[84][june] = 12;
    f.call_price_fraction[84][june] = 8;   // 12 8/16: premium 1250
    f.put_price_whole[76][june] = 4;       // 4.0: premium 400
    build_class_tables(0);
    EXPECT_EQ(f.call_class_price_whole[1], 12);
    EXPECT_EQ(f.call_class_price_fraction[1], 8);
    EXPECT_EQ(f.put_class_price_whole[1], 4);
    EXPECT_EQ(r.open_option_balance, 3 * 1250 - 2 * 400);
    EXPECT_EQ(f.call_class_count, 1);

    f.call_price_whole[84][june] = 20;
    update_fund_class_prices();
    EXPECT_EQ(f.call_class_price_whole[1], 20);
}

TEST_F(PositionTablesTest, PremiumsOfPricesInTenthsAreExact) {
    // A German index fund, contract size 100: a price in tenths times 100 is a
    // whole amount (4.1 x 100 = 410), though in binary floating point the
    // product of 4.1 and 100 falls just short of it.
    open_test_fund(Market::germany, false);
    FundRecord& f = fund();
    f.contract_size = 100;
    f.slot_price[0] = f.lead_option_price = 1600.0;
    build_market_tables(false);
    on_date(15, 3);
    // Strike index that stands for 1600 in this fund.
    constexpr int at_1600 = 64;
    struct Case { int16_t whole, tenths; int32_t premium; };
    const Case cases[] = {{4, 1, 410}, {2, 3, 230}, {8, 7, 870}, {42, 1, 4210}, {0, 0, 0}};
    // Cutting the product to a whole number would turn 4.1 into 409 and the balance for three
    // contracts into 1227 instead of 1230. The last case checks that a price of zero gives a
    // balance of zero.
    for (const Case& c : cases) {
        reset_run_state();
        SetResult& r = set(0);
        r.call_count[at_1600][june] = 3;
        f.call_price_whole[at_1600][june] = c.whole;
        f.call_price_fraction[at_1600][june] = c.tenths;
        build_class_tables(0);
        EXPECT_EQ(r.open_option_balance, 3 * c.premium) << c.whole << "." << c.tenths;
    }
}

TEST_F(PositionTablesTest, HeadersKeepTheirSign) {
    EXPECT_EQ(class_table_header(-3, true), format_number_fitted(-3, 6, 0) + "  Calls");
    const std::string big = class_table_header(-129987, false);
    // The last six characters are the two blanks and the word Puts, and what precedes them is the
    // number field. -129987 has seven characters, one more than the field of six used for -3.
    EXPECT_EQ(big.substr(big.size() - 6), "  Puts");
    const std::string number = big.substr(0, big.size() - 6);
    // Either the whole number with its sign or the field's stars, never a cut number.
    const bool whole = number.find("-129987") != std::string::npos;
    const bool stars = number.find('*') != std::string::npos && number.find_first_of("0123456789") == std::string::npos;
    EXPECT_TRUE(whole || stars) << number;
}

TEST_F(PositionTablesTest, NegativeTotalsAndBoughtClassesAreRed) {
    SetResult& r = set(1);
    r.call_count[80][june] = -3;   // only bought calls: total -3
    r.put_count[76][june] = 2;
    build_class_tables(1);
    // These two settings make the right panel show set 1, the one filled above.
    run_state().edited_trial = 1;
    run_state().comparison_set = 0;
    platform::fill_rect(321, 0, 637, 219, colors::white);
    draw_position_tables(Panel::right);
    // Calls take columns 425 to 520 and puts 531 to 630, with the header in rows 0 to 14 and the
    // first class in rows 17 to 31.
    EXPECT_TRUE(any_pixel(colors::red, 425, 0, 520, 14));    // Calls header
    EXPECT_FALSE(any_pixel(colors::red, 531, 0, 630, 14));   // Puts header, total 2
    EXPECT_TRUE(any_pixel(colors::red, 425, 17, 520, 31));   // the bought class row
    EXPECT_FALSE(any_pixel(colors::red, 531, 17, 630, 31));  // a written put row
    // Black pixels prove that the put row was drawn at all. Without them the missing red would
    // also fit an empty row.
    EXPECT_TRUE(any_pixel(colors::black, 531, 17, 630, 31));
}

TEST_F(PositionTablesTest, FrontMonthRowsAreWhiteOnBlack) {
    SetResult& r = set(0);
    r.call_count[80][3] = 1;    // March, the current month
    r.call_count[80][june] = 1;
    build_class_tables(0);
    EXPECT_EQ(r.calls.front_count, 1);
    // The panel is filled with the face colour first, so that white found afterwards comes from
    // the table. In the June row no face pixel may remain, which shows that its background is
    // painted as well.
    platform::fill_rect(0, 0, 320, 219, colors::face);
    draw_position_tables(Panel::left);
    EXPECT_TRUE(any_pixel(colors::white, 1, 17, 100, 31));
    EXPECT_TRUE(any_pixel(colors::black, 1, 17, 100, 31));
    EXPECT_FALSE(any_pixel(colors::face, 1, 34, 60, 46));   // the June row on white
}

}  // namespace
