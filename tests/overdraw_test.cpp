// No text on a screen loses ink to a line or frame drawn over it, no frame
// or line is notched by a text, and no text runs out of the box it sits in:
// the overdraw watch checks every picture that the setup and daily screens
// show while scripts walk through them in every market.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>
#include <string>
#include <vector>

#include "accounts/accounts_screen.h"
#include "fund/expiry_cycle_screen.h"
#include "fund/fees_screen.h"
#include "fund/market_selection_screen.h"
#include "fund/margin_settings_screen.h"
#include "fund/preferences_screen.h"
#include "fund/setup_overview_screen.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/dividends_screen.h"
#include "pricing/opn_screen.h"
#include "storage/load_control_screen.h"
#include "platform/overdraw_watch.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/name_entry_screen.h"
#include "shell/program.h"
#include "overdraw_support.h"
#include "test_support.h"

using namespace platform;

namespace {

// ---------------------------------------------------------------------------
// The watch itself, on small drawings whose faults are known.

void text_at(int x, int y, std::string_view text, Color ink, Color background) {
    select_font(FontId::normal);
    set_text_color(ink);
    set_background_color(background);
    draw_text(x, y, text);
}

void black_line(int x1, int y1, int x2, int y2) {
    set_pen(colors::black);
    draw_line(x1, y1, x2, y2);
}

TEST(OverdrawWatch, ReportsEachKindOfFaultAndNothingElse) {
    const OverdrawCase cases[] = {
        {"a line through the middle of a text",
         [] {
             fill_rect(0, 0, 300, 200, colors::face);
             text_at(100, 100, "Hallo", colors::text, colors::face);
             black_line(95, 107, 160, 107);
         },
         "text \"Hallo\" at (100, 100) loses pixels to line (95, 107)-(160, 107)"},
        {"a text cell over a frame's top row",
         [] {
             set_pen(colors::black, 2);
             set_brush_solid(colors::white);
             draw_rect(90, 90, 200, 120);
             text_at(100, 91, "Hallo", colors::black, colors::white);
         },
         "frame (90, 90)-(200, 120) loses pixels to text \"Hallo\" at (100, 91)"},
        {"a value running out of its black box",
         [] {
             fill_rect(0, 0, 300, 200, colors::face);
             fill_rect(100, 100, 130, 120, colors::black);
             text_at(103, 103, "123456", colors::yellow, colors::black);
         },
         "text \"123456\" at (103, 103) spills out of its box"},
        {"a fill over one side of a frame",
         [] {
             set_pen(colors::black, 3);
             set_brush_solid(colors::white);
             draw_rect(90, 90, 200, 120);
             fill_rect(91, 91, 199, 119, colors::white);
         },
         "frame (90, 90)-(200, 120) is cut by a fill"},
        {"a frame replaced as a whole by a fill, a text on it",
         [] {
             set_pen(colors::black, 3);
             set_brush_solid(colors::white);
             draw_rect(90, 90, 200, 120);
             fill_rect(0, 0, 300, 200, colors::face);
             text_at(100, 90, "Hallo", colors::text, colors::face);
         },
         ""},
        {"a value inside its box, a frame and a line clear of a text",
         [] {
             fill_rect(0, 0, 300, 200, colors::face);
             fill_rect(100, 100, 180, 120, colors::black);
             text_at(103, 103, "12", colors::yellow, colors::black);
             set_pen(colors::black, 2);
             set_brush_solid(colors::white);
             draw_rect(10, 10, 90, 40);
             text_at(15, 14, "Ja", colors::black, colors::white);
             black_line(15, 30, 80, 30);
         },
         ""},
        {"a line over a text, then the area cleared and drawn anew",
         [] {
             fill_rect(0, 0, 300, 200, colors::face);
             text_at(100, 100, "Hallo", colors::text, colors::face);
             black_line(95, 107, 160, 107);
             fill_rect(0, 0, 300, 200, colors::face);
             text_at(100, 100, "Hallo", colors::text, colors::face);
         },
         ""},
        {"a line of the text's own colour along its edge, not through ink",
         [] {
             fill_rect(0, 0, 300, 200, colors::face);
             text_at(100, 100, "Hallo", colors::text, colors::face);
             set_pen(colors::text);
             draw_line(100, 100, 140, 100);
         },
         ""},
    };
    expect_overdraw_cases(cases);
}

// ---------------------------------------------------------------------------
// Walks through the program with the watch on.

const std::string shot_folder = test_path("pixels");

std::string shot(const std::string& name) { return overdraw_shot(shot_folder, name); }

struct MarketWalk {
    const char* name;
    int row;          // of the market screen, top to bottom: GB, USA, D, CH, F, NL
    bool share;
    bool universal;   // an index fund whose margin starts on the universal formula
};
constexpr MarketWalk market_walks[] = {
    {"gb", 0, false, true}, {"us", 1, false, true}, {"de", 2, false, false}, {"ch", 3, false, false},
    {"fr", 4, false, false}, {"nl", 5, false, false},
    {"gb-share", 0, true, true}, {"us-share", 1, true, true}, {"de-share", 2, true, true},
    {"ch-share", 3, true, true}, {"fr-share", 4, true, true}, {"nl-share", 5, true, true},
};

// The setup of a new fund from the start screen to the overview, with a few
// clicks on the values of every screen before its "OK und weiter" (so that
// every screen is checked as first drawn and after a change), a shot of each
// screen, and from the overview the preferences and the day's prices once
// more.
std::string new_fund_walk(const MarketWalk& m) {
    const std::string n = m.name;
    std::string s = click_line(start_new_fund_rect);
    s += click_line(market_entry_rect(m.row, m.share));
    s += click_line(style_american_rect) + click_line(style_european_rect) + shot(n + "-style") +
         click_line(style_ok_rect);
    s += repeat(click_line(value_plus_rect), 2) + click_line(value_minus_rect) + shot(n + "-contract") +
         click_line(contract_size_ok_rect);
    if (m.share)
        s += repeat("click 60 211\n", 4) + "click 90 233\n" + shot(n + "-name") + click_line(name_entry_ok_rect);
    else s += repeat(click_line(value_plus_rect), 2) + shot(n + "-number") + click_line(fund_number_ok_rect);
    s += "click 480 179\nclick 480 179\nclick 580 179 right\nclick 580 209 right\nclick 580 209 right\n"
         "click 580 361\nclick 480 79\nclick 580 119\nclick 480 249\nclick 580 319\n";
    s += shot(n + "-preferences") + click_line(preferences_ok_rect);
    s += "click 50 220\nclick 140 220\nclick 400 220\n" + click_line(date_entry_next_month_rect) + shot(n + "-date") +
         click_line(date_entry_ok_rect);
    s += "click 380 97\nclick 430 97\nclick 380 137\n" + shot(n + "-prices") + click_line(prices_ok_rect);
    s += "click 225 157\nclick 225 207 right\nclick 225 257\n" + shot(n + "-opn") + click_line(opn_ok_rect);
    s += "click 370 167\nclick 420 167\n" + shot(n + "-dividends") + click_line(dividends_ok_rect);
    s += "click 300 140\n" + shot(n + "-cycle") + click_line(expiry_cycle_ok_rect);
    s += repeat(click_line(fee_share_plus_rect), 2) + shot(n + "-fee-share") + click_line(fee_share_ok_rect);
    s += "click 415 215\nclick 415 315\nclick 415 415\n" + shot(n + "-fee-option") + click_line(fee_option_ok_rect);
    s += "click 99 175\nclick 487 335\n" + shot(n + "-fee-scale") + click_line(fee_scale_end_rect);
    if (m.share) s += shot(n + "-margin-direct") + "click 490 387\n";
    else s += shot(n + "-margin-formula") + "click 460 387\n";
    if (m.universal) {
        s += "click 85 205\n" + shot(n + "-margin-universal") + "click 560 387\n";
        s += shot(n + "-margin-smaller") + "click 490 362\n";
    } else {
        s += "click 295 155\n" + shot(n + "-margin-interval") + "click 490 362\n";
    }
    s += "click 85 205\nclick 135 385\n" + shot(n + "-margin-cover") + "click 560 387\n";
    s += shot(n + "-margin-credit") + "click 490 387\n";
    s += shot(n + "-accounts") + click_line(accounts_ok_rect);
    s += shot(n + "-overview") + "click 100 420\n" + shot(n + "-overview-preferences") +
         click_line(preferences_ok_rect);
    s += shot(n + "-overview-again") + "click 100 95\n" + shot(n + "-overview-prices") + click_line(prices_ok_rect);
    s += shot(n + "-overview-opn") + click_line(opn_ok_rect) + shot(n + "-overview-after-prices");
    return s;
}

class OverdrawWalk : public ::testing::TestWithParam<MarketWalk> {};

TEST_P(OverdrawWalk, NewFundSetup) {
    const std::vector<std::string> faults = faults_of_walk(new_fund_walk(GetParam()));
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

INSTANTIATE_TEST_SUITE_P(EveryMarket, OverdrawWalk, ::testing::ValuesIn(market_walks),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

// The start screen with the info viewer scrolled to its end, a fund loaded
// through the load control, the date, the day's prices, the manual option
// prices and the OPN screen; then the main screen's warrant screen and fund
// info.
std::string load_walk_to_opn() {
    std::string s = "file " + corpus_file("DAX_____.001") + "\n";
    s += click_line(start_info_rect) + shot("load-info") + repeat(click_line(start_info_rect), 60) +
         shot("load-info-end");
    s += "click 300 300\n" + shot("load-start");  // under the text box: closes the viewer
    s += click_line(start_existing_fund_rect) + shot("load-control");
    s += click_line(load_control_ok_rect) + shot("load-date");
    s += click_line(date_entry_ok_rect) + shot("load-prices");
    // Ref1's framed name opens the name entry: "AA" and OK.
    s += "click 120 297\n" + repeat("click 60 211\n", 2) + shot("load-ref-name") + click_line(name_entry_ok_rect);
    s += shot("load-prices-renamed") + click_line(prices_ok_rect) + shot("load-source");
    s += click_line(source_manual_rect) + shot("load-manual-prices");
    s += click_line(manual_prices_ok_rect) + shot("load-opn");
    return s;
}

TEST(OverdrawWalk, LoadAndDailySequence) {
    std::string s = load_walk_to_opn();
    s += click_line(opn_ok_rect) + shot("load-main");
    s += "answer 1\nmenu 117\n" + shot("load-warrants");  // "Weiter": the trials are cleared
    // The second warrant on the lead value filled in; a changed warrant asks
    // for the day's prices again, then the theoretical option prices.
    s += "click 105 176\nclick 145 176\nclick 185 176\nclick 280 176\nclick 370 176\nclick 495 176\n";
    s += shot("load-warrants-stepped") + "click 465 412\n" + shot("load-warrant-prices");
    s += click_line(prices_ok_rect) + click_line(source_automatic_rect) + click_line(opn_ok_rect) + "menu 127\n" +
         shot("load-fund-info");
    s += click_line(load_control_ok_rect) + shot("load-main-again");
    const std::vector<std::string> faults = faults_of_walk(s);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The option market price screen's raised panel runs past the drawing
// area's right edge, over the background's outline, because its table takes
// the area's full width up to x 639; that cut is the only one on the screen,
// after the OPN screen and on its way back to it.
TEST(OverdrawWalk, OptionMarketPrices) {
    std::string s = load_walk_to_opn();
    s += "click 435 202\n" + shot("load-market-prices");
    s += "click 600 240\nclick 500 240 right\n" + shot("load-market-prices-stepped");
    s += "click 70 387\n" + shot("load-opn-again");
    const std::vector<std::string> faults = faults_of_walk(s);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_EQ(faults[0].rfind("frame (0, 0)-(637, 453) is cut by a fill", 0), 0u) << joined(faults);
}

// Setup screens with their values at the ends of their ranges, in the
// pence market (the widest money texts) and the German one: every value
// keeps to its box, and no frame or line is cut.
TEST(OverdrawLimits, SetupScreensWithTheirWidestValues) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> screen;
    };
    const Case cases[] = {
        {"preferences",
         [] {
             FundRecord& f = fund();
             f.preferences[5] = f.preferences[7] = 520;
             f.surplus_yield = -999;
             f.preferences[0] = 1000;
         },
         preferences_screen},
        {"share-fee", [] { fund().fee_stock_pct = 999; }, [] { share_fee_screen(); }},
        {"fee-scale",
         [] {
             for (int16_t& tier : fund().fee_tier) tier = 100;
         },
         [] { fee_scale_screen(); }},
        {"margin-interval", [] { fund().margin_normal_pct = 100; }, [] { margin_interval_page(); }},
        {"margin-universal",
         [] { fund().margin_normal_pct = fund().margin_min_otm_pct = 100; },
         [] { universal_margin_page(); }},
        {"margin-smaller", [] { fund().margin_smaller_side_pct = 100; }, [] { smaller_side_page(); }},
        {"margin-cover", [] { fund().cover_bonds_pct = fund().cover_stocks_pct = 100; }, [] { cover_page(); }},
        {"accounts",
         [] {
             FundRecord& f = fund();
             f.credit_balance = -2000000000;
             f.working_balance = 2000000000;
             f.yield_balance = -2000000000;
             f.credit_rate = f.working_credit_rate = f.working_debit_rate = f.yield_rate = 1000;
         },
         show_accounts},
        {"overview",
         [] {
             FundRecord& f = fund();
             f.credit_balance = -2000000000;
             f.working_balance = 2000000000;
             f.yield_balance = -2000000000;
             f.credit_rate = f.working_credit_rate = f.working_debit_rate = f.yield_rate = 1000;
             f.expected_dividend[1] = 30000;
         },
         [] { setup_overview(); }},
        {"prices",
         [] {
             FundRecord& f = fund();
             f.slot_price[0] = f.slot_price[1] = 9999.9;
             f.slot_price[ref1_slot] = 123456.7;
             f.slot_price[ref2_slot] = 99999.9;
         },
         price_screen},
        {"dividends",
         [] {
             for (int16_t& d : fund().expected_dividend) d = 30000;
         },
         dividend_screen},
        {"opn",
         [] {
             FundRecord& f = fund();
             f.call_opn = f.put_opn = max_opn;
             f.market_rate = max_market_rate;
         },
         base_data_screen},
        {"load-control",
         [] {
             FundRecord& f = fund();
             f.start_amount = -2000000000;
             f.credit_balance = -2000000000;
             f.working_balance = 2000000000;
             f.yield_balance = -2000000000;
             f.surplus_yield = -999;
             f.credit_rate = f.working_credit_rate = f.working_debit_rate = f.yield_rate = 1000;
             f.slot_price[ref1_slot] = 12345678.9;
         },
         [] { show_load_control(LoadControlOccasion::after_load); }},
    };
    for (const MarketWalk& m : {market_walks[0], market_walks[2], market_walks[6]}) {
        for (const Case& c : cases) {
            start_screen_test();
            open_test_fund(market_by_row[size_t(m.row)], m.share);
            fund().lead_name = m.share ? "AAAA    " : "DAX-Index";
            c.set();
            overdraw_watch(true);
            load_script(shot(std::string(m.name) + "-limits-" + c.name));
            EXPECT_THROW(c.screen(), ScriptExhausted);
            const std::vector<std::string> faults = overdraw_faults();
            overdraw_watch(false);
            EXPECT_TRUE(faults.empty()) << m.name << " " << c.name << joined(faults);
        }
    }
}

// The accounts screen's booking dialogs: the choice of a deposit, its amount
// stepped up, booked; the choice of a withdrawal and its amount dialog.
TEST(OverdrawWalk, AccountBookingDialogs) {
    for (const MarketWalk& m : {market_walks[2], market_walks[6]}) {
        start_screen_test();
        open_test_fund(market_by_row[size_t(m.row)], m.share);
        const std::string n = std::string(m.name) + "-booking-";
        std::string s = "click 430 200\n" + shot(n + "in-choice");
        s += click_line(accounts_yes_rects[0]) + shot(n + "deposit");
        s += repeat("click 400 175\n", 3) + shot(n + "deposit-stepped");
        s += click_line(accounts_dialog_ok_rect) + shot(n + "accounts");
        s += "click 430 270\n" + shot(n + "out-choice");
        s += click_line(accounts_yes_rects[0]) + shot(n + "withdrawal");
        s += click_line(accounts_dialog_ok_rect) + shot(n + "accounts-after");
        overdraw_watch(true);
        load_script(s);
        EXPECT_THROW(show_accounts(), ScriptExhausted);
        const std::vector<std::string> faults = overdraw_faults();
        overdraw_watch(false);
        EXPECT_TRUE(faults.empty()) << m.name << joined(faults);
    }
}

// The overview's heading underline stays whole, with one blank row between
// it and the hint under it, whose "(Ä" keeps its ink.
TEST(OverdrawOverview, HeadingLineAndHintStayApart) {
    start_screen_test();
    open_test_fund(Market::germany, false);
    load_script("");
    EXPECT_THROW(setup_overview(), ScriptExhausted);
    for (int x = 15; x <= 160; ++x) {
        EXPECT_EQ(get_pixel(x, 25), colors::black) << x;
        EXPECT_EQ(get_pixel(x, 26), colors::face) << x;
    }
    EXPECT_TRUE(any_pixel(colors::text, 15, 27, 17, 37));   // "("
    EXPECT_TRUE(any_pixel(colors::text, 18, 27, 24, 28));   // the dots of the "Ä"
}

// The option fee page with the widest values in every market's money text:
// each value stays inside its black box (400, y)-(480, y + 20), its digits
// whole, and in the pence market "Pence" in the small font beside them.
TEST(OverdrawFees, OptionFeeValuesStayInsideTheirBoxesInEveryMarket) {
    const std::array<int16_t, 4> values{32000, 0, 5, 999};
    for (const MarketWalk& m : market_walks) {
        start_screen_test();
        open_test_fund(market_by_row[size_t(m.row)], m.share);
        for (size_t i = 0; i < values.size(); ++i) option_fee_field(OptionFee(i)) = values[i];
        overdraw_watch(true);
        load_script(click_line(fee_share_ok_rect) + shot(std::string(m.name) + "-fee-values"));
        EXPECT_THROW(fee_setup(), ScriptExhausted);
        overdraw_check_now();
        const std::vector<std::string> faults = overdraw_faults();
        overdraw_watch(false);
        EXPECT_TRUE(faults.empty()) << m.name << joined(faults);
        for (int top : {50, 150, 250, 350}) {
            EXPECT_FALSE(any_pixel(colors::yellow, 381, top + 11, 399, top + 88)) << m.name << " " << top;
            EXPECT_FALSE(any_pixel(colors::yellow, 481, top + 11, 499, top + 88)) << m.name << " " << top;
            EXPECT_TRUE(any_pixel(colors::yellow, 403, top + 23, 477, top + 37)) << m.name << " " << top;
        }
    }
}

}  // namespace
