// Option prices in fractions (sixteenths in the US market, quarters in the
// British one): the whole part and its fraction read as two numbers wherever
// a price is shown, never as one ("2" and "13/16" never read "213/16").
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "main/run_commands.h"
#include "main/comparison_display.h"
#include "evaluation/order_fees.h"
#include "fund/order_rows.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/option_market_prices_screen.h"
#include "ui/colors.h"
#include "pricing/daily_sequence_screen.h"
#include "main/main_screen.h"
#include "main/main_state.h"
#include "fund/fund_date_screen.h"
#include "ui/date_entry_screen.h"
#include "tests/test_support.h"
#include "tools/stock_split_screen.h"
#include "ui/steppers.h"

namespace {

// Columns with ink, as runs from left to right: a column has ink when one of
// its pixels in top..bottom differs from the paper.
struct Run {
    int first, last;
};
// The pixels looked at: the drawing area, or a shot a screen saved.
using PixelAt = std::function<platform::Color(int, int)>;
const PixelAt on_screen = [](int x, int y) { return platform::get_pixel(x, y); };

std::vector<Run> ink_runs(const PixelAt& pixel, int left, int top, int right, int bottom, platform::Color paper) {
    std::vector<Run> runs;
    for (int x = left; x <= right; ++x) {
        bool ink = false;
        for (int y = top; y <= bottom && !ink; ++y) ink = pixel(x, y) != paper;
        if (!ink) continue;
        if (!runs.empty() && runs.back().last == x - 1)
            runs.back().last = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// A price of a one-digit whole part and a fraction drawn in the band, in
// the font selected: the whole part is the first run of ink. The eye parts
// the two numbers when the blank columns after the whole part are more than
// the widest gap between the fraction's own glyphs by about a blank's width
// (a blank between two words of running text: its width, less the pixel that
// the glyphs' own side bearings may leave out).
void expect_whole_part_apart(const PixelAt& pixel, int left, int top, int right, int bottom, platform::Color paper,
                             const std::string& what) {
    const std::vector<Run> runs = ink_runs(pixel, left, top, right, bottom, paper);
    ASSERT_GE(runs.size(), 2u) << what;
    int widest_inner = 0;
    for (size_t i = 2; i < runs.size(); ++i)
        widest_inner = std::max(widest_inner, runs[i].first - runs[i - 1].last - 1);
    const int gap = runs[1].first - runs[0].last - 1;
    EXPECT_GE(gap, widest_inner + platform::text_width(" ") - 1)
        << what << ": " << gap << " blank columns after the whole part";
}

// A picture a screen saved, pixel by pixel.
PixelAt pixels_of(const QImage& image) {
    return [&image](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return platform::Color{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
    };
}

std::string price_text(int whole, int code) {
    return std::to_string(whole) + " and \"" + market().fraction_text[size_t(code)] + "\"";
}

// Saves the drawing area as NAME.png in the folder of the test shots, to look at.
void save_shot(const std::string& name) {
    platform::make_folder(tool_shot_folder);
    ASSERT_TRUE(platform::save_area_png(tool_shot_folder + "/" + name + ".png"));
}

constexpr int september = 9;
constexpr int strike_position = 80;

// A US index fund at 400 on 15 March 2026 (the March cycle); its order rows
// are priced from the fund's price grid, where a test enters market prices.
class FractionTexts : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        open_market(Market::usa);
    }
    static void open_market(Market market) {
        open_test_fund(market, false);
        FundRecord& f = fund();
        f.slot_price[0] = f.lead_option_price = 400.0;
        f.call_opn = f.put_opn = 20;
        f.market_rate = 50;
        f.expiry_cycle = 3;
        start_runs_on_15_march();
        mark_cycle_months();
        trial_orders() = TrialOrders{};
        main_screen() = MainScreen{};
    }
    // Row `row` of trial 1: ten written calls at the entered price.
    static void enter_row(int row, int whole, int code) {
        FundRecord& f = fund();
        const int j = strike_position + row;
        f.call_price_whole[size_t(j)][september] = static_cast<int16_t>(whole);
        f.call_price_fraction[size_t(j)][september] = static_cast<int16_t>(code);
        f.call_price_theoretical[size_t(j)][september] = 0;
        OrderRow& r = trial_orders().rows[1][size_t(row)];
        r = OrderRow{};
        r.kind = OrderKind::sell_call;
        r.kind_text = "Verk.Call     ";
        r.strike_position = static_cast<int16_t>(j);
        r.strike_text = f.strike_text[size_t(j)];
        r.month_slot = september;
        r.count = 10;
        r.count_text = format_number(10, 5, 0);
        fill_order_price(1, row);
    }
};

// Every tick text of the markets that quote fractions starts with a blank,
// the one that parts it from the whole part before it.
TEST_F(FractionTexts, EveryTickTextStartsWithABlank) {
    struct Case {
        Market market;
        int ticks;
    };
    for (const Case c : {Case{Market::usa, 15}, Case{Market::great_britain, 3}}) {
        open_market(c.market);
        ASSERT_EQ(market().fraction_mode, c.ticks);
        for (int k = 1; k <= c.ticks; ++k) {
            const std::string& text = market().fraction_text[size_t(k)];
            EXPECT_EQ(text.front(), ' ') << "market " << int(c.market) << " tick " << k << ": \"" << text << "\"";
            EXPECT_NE(text.find('/'), std::string::npos) << k;
        }
    }
}

// The order rows of the main screen: the price field at x 561 to 636, the
// whole part in four digits, the fraction at x 595.
TEST_F(FractionTexts, OrderRowsPartTheWholePartFromEveryFraction) {
    struct Case {
        Market market;
        int ticks;
    };
    for (const Case c : {Case{Market::usa, 15}, Case{Market::great_britain, 3}}) {
        open_market(c.market);
        for (int whole : {0, 2}) {
            for (int first = 1; first <= c.ticks; first += order_rows) {
                platform::fill_rect(0, 0, 639, 474, colors::face);
                for (int row = 0; row < order_rows; ++row) enter_row(row, whole, std::min(first + row, c.ticks));
                draw_order_rows(1);
                for (int row = 0; row < order_rows; ++row) {
                    const int code = std::min(first + row, c.ticks);
                    const int y = order_row_y(row);
                    platform::select_font(shell().font_normal);
                    expect_whole_part_apart(on_screen, 561, y, 636, y + 14, colors::white, price_text(whole, code));
                }
            }
        }
    }
    // A look at the rows: 2 and the odd sixteenths from 9/16.
    open_market(Market::usa);
    platform::fill_rect(0, 0, 639, 474, colors::face);
    for (int row = 0; row < order_rows; ++row) enter_row(row, row < 4 ? 2 : 0, 9 + row % 4 * 2);
    draw_order_rows(1);
    save_shot("fraction_order_rows");
}

// The comparison box in the small font: the fraction at x 170, or moved left
// so that it ends inside the frame, the whole part before it.
TEST_F(FractionTexts, ComparisonBoxPartsTheWholePartFromEveryFraction) {
    run_state().comparison_set = 1;
    run_state().edited_trial = run_state().current_set = 2;
    for (int whole : {0, 2}) {
        for (int first = 1; first <= 15; first += order_rows) {
            for (int row = 0; row < order_rows; ++row) enter_row(row, whole, std::min(first + row, 15));
            platform::fill_rect(0, 0, 639, 474, colors::face);
            draw_comparison_display();
            for (int row = 0; row < order_rows; ++row) {
                const int code = std::min(first + row, 15);
                const int y = 242 + 9 * row;
                // From x 145 on: right of the month name, left of the whole part's digit.
                platform::select_font(shell().font_small);
                expect_whole_part_apart(on_screen, 145, y, 193, y + 8, colors::white, price_text(whole, code));
            }
        }
    }
    for (int row = 0; row < order_rows; ++row) enter_row(row, row < 4 ? 2 : 0, 9 + row % 4 * 2);
    platform::fill_rect(0, 0, 639, 474, colors::face);
    draw_comparison_display();
    save_shot("fraction_comparison_box");
}

// The option market price screen of a US fund: each row's price entered by
// clicks, from 0 up, in its fraction and its whole part.
TEST_F(FractionTexts, OptionMarketPriceScreenPartsTheWholePartFromItsFraction) {
    struct Price {
        int whole, code;
    };
    constexpr std::array<Price, order_rows> prices{
        {{0, 13}, {2, 13}, {2, 11}, {2, 15}, {0, 15}, {2, 1}, {2, 8}, {0, 3}}};
    auto at_row = [](int x, int row, const char* button = "left") {
        return "click " + std::to_string(x) + " " + std::to_string(order_row_y(row) + 8) + " " + button + "\n";
    };
    // Step 100 and two right clicks on every whole part: every price 0; then step 1.
    std::string clicks = "click 75 285\n";
    for (int row = 0; row < order_rows; ++row) clicks += at_row(580, row, "right") + at_row(580, row, "right");
    clicks += "click 75 165\n";
    for (int row = 0; row < order_rows; ++row)
        clicks += repeat(at_row(610, row), prices[size_t(row)].code) +
                  repeat(at_row(580, row), prices[size_t(row)].whole);
    platform::make_folder(tool_shot_folder);
    const std::string shot = tool_shot_folder + "/fraction_option_market_prices.png";
    load_script(clicks + "shot " + shot + "\nclick 60 387\n");
    option_price_screen();
    ASSERT_TRUE(script_used_up());

    const QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull());
    const PixelAt in_shot = pixels_of(image);
    platform::select_font(shell().font_normal);
    for (int row = 0; row < order_rows; ++row) {
        const int y = order_row_y(row);
        expect_whole_part_apart(in_shot, 561, y, 636, y + 14, colors::white,
                                price_text(prices[size_t(row)].whole, prices[size_t(row)].code));
    }
}

// The whole main screen of a US fund: trial 2 edited, trial 1 compared in
// the comparison box, both with prices in sixteenths.
TEST_F(FractionTexts, MainScreenShowsOrderRowsAndComparedOrdersApart) {
    FundRecord& f = fund();
    f.working_balance = 100000;
    f.file_name = "SP500___.001";
    const std::string shot = tool_shot_folder + "/fraction_main_screen.png";
    platform::make_folder(tool_shot_folder);
    load_script("clock 15.03.2026 09:30:00\nclick 320 372\nclick 570 387\nclick 515 402\n"
                // The compared trial's number down and up again, then the edited
                // one's up and down: the orders of trial 1 and the rows of trial 2 are drawn.
                + click_line(comparison_minus_box) + click_line(comparison_plus_box) + click_line(edited_plus_box) +
                click_line(edited_minus_box) + "shot " + shot + "\n");
    enter_fund_date();
    daily_sequence();
    for (int row = 0; row < order_rows; ++row) enter_row(row, row < 4 ? 2 : 0, 9 + row % 4 * 2);
    // Trial 2 holds the same rows: it is the edited trial, trial 1 the compared one.
    trial_orders().rows[2] = trial_orders().rows[1];
    set_result(1).has_entries = set_result(2).has_entries = 1;
    run_state().comparison_set = 1;
    run_state().edited_trial = 2;
    draw_main_layout();
    shell().screen_state = ScreenState::first_entry;
    EXPECT_THROW(main_screen_loop(), platform::ScriptExhausted);

    const QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull());
    for (int row = 0; row < order_rows; ++row) {
        const int whole = row < 4 ? 2 : 0, code = 9 + row % 4 * 2;
        platform::select_font(shell().font_normal);
        const int y = order_row_y(row);
        expect_whole_part_apart(pixels_of(image), 561, y, 636, y + 14, colors::white, price_text(whole, code));
        platform::select_font(shell().font_small);
        const int line_y = 242 + 9 * row;
        expect_whole_part_apart(pixels_of(image), 145, line_y, 193, line_y + 8, colors::white,
                                price_text(whole, code) + " compared");
    }
}

// The manual option price screen: held calls listed from y 129, 17 apart,
// the whole part at x 166 in five digits, the fraction at x 216 in the small
// font, the field ending at x 258.
TEST_F(FractionTexts, ManualOptionPricesPartTheWholePartFromItsFraction) {
    FundRecord& f = fund();
    constexpr std::array<int, 6> codes{1, 8, 11, 13, 15, 3};
    for (size_t i = 0; i < codes.size(); ++i) {
        const int j = strike_position + int(i);  // calls above the lead of 400: no field below parity
        f.fund_calls_held[size_t(j)][september] = 2;
        f.call_price_whole[size_t(j)][september] = 2;
        f.call_price_fraction[size_t(j)][september] = static_cast<int16_t>(codes[i]);
    }
    f.fund_calls_held[0][september] = 1;
    const std::string shot = tool_shot_folder + "/fraction_manual_prices.png";
    platform::make_folder(tool_shot_folder);
    load_script("shot " + shot + "\nclick 515 432\n");
    manual_option_prices();
    const QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull());
    platform::select_font(shell().font_small);
    for (size_t i = 0; i < codes.size(); ++i) {
        const int y = 129 + 17 * int(i);
        expect_whole_part_apart(pixels_of(image), 166, y + 1, 258, y + 14, colors::white, price_text(2, codes[i]));
    }
}

// The stock split's preview in a US share fund: a tick text ends before the
// rule at x 164 (old calls) and the 2-pixel rule at x 318 (new calls), its
// whole part moving left with it, the gap between them kept.
TEST_F(FractionTexts, SplitPreviewKeepsTicksInsideTheirColumnsAndApartFromTheWholePart) {
    open_test_fund(Market::usa, true);
    apply_share_name("IBM");
    FundRecord& f = fund();
    f.slot_price[0] = f.slot_price[1] = f.lead_option_price = 48.5;
    start_runs_on_15_march();
    // June calls, halved by a 1 : 2 split: the wide ticks among the old
    // prices, and old prices whose halves are the wide ticks (3 3/8 gives
    // 1 11/16, 3 5/8 gives 1 13/16, 3 7/8 gives 1 15/16).
    struct Price {
        int whole, code;
    };
    constexpr std::array<Price, 7> prices{{{2, 11}, {2, 13}, {2, 15}, {3, 5}, {3, 6}, {3, 10}, {3, 14}}};
    for (size_t i = 0; i < prices.size(); ++i)
        hold_fund_class(false, 4, 6, 21 + 2 * int(i), prices[i].whole, prices[i].code);
    split_ratio() = SplitRatio{1, 2};
    const std::string shot = tool_shot_folder + "/fraction_split_preview.png";
    platform::make_folder(tool_shot_folder);
    load_script("shot " + shot + "\nclick 87 412\n");
    split_preview();
    const QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull());
    const PixelAt pixel = pixels_of(image);
    for (size_t i = 0; i < prices.size(); ++i) {
        const int y = 37 + 16 * (int(i) + 1);
        platform::select_font(shell().font_small);
        expect_whole_part_apart(pixel, 119, y, 163, y + 15, colors::white,
                                price_text(prices[i].whole, prices[i].code) + ", old");
        expect_whole_part_apart(pixel, 271, y, 317, y + 15, colors::white, "the new price of row " + std::to_string(i));
        for (int row = y; row < y + 16; ++row) {
            EXPECT_EQ(pixel(164, row), colors::black) << "rule after the old calls, y " << row;
            EXPECT_EQ(pixel(318, row), colors::black) << "rule after the new calls, y " << row;
            EXPECT_EQ(pixel(165, row), colors::white) << "nothing of the old price past the rule, y " << row;
        }
    }
}

// The warning of a sale that nets a negative amount names the row's price
// after "zu " at (80, 172), in the normal font.
TEST_F(FractionTexts, NegativeIncomeWarningPartsTheWholePartFromItsFraction) {
    for (int code : {11, 13, 15, 1}) {
        enter_row(0, 2, code);
        const std::string shot = tool_shot_folder + "/fraction_income_warning.png";
        platform::make_folder(tool_shot_folder);
        load_script("shot " + shot + "\n" + click_line(warning_box_ok_rect));
        show_negative_income_warning(trial_orders().rows[1][0], -9);
        const QImage image(QString::fromStdString(shot));
        ASSERT_FALSE(image.isNull());
        platform::select_font(shell().font_normal);
        expect_whole_part_apart(pixels_of(image), 80 + platform::text_width("zu "), 172, 285, 186, colors::white,
                                price_text(2, code));
    }
}

}  // namespace
