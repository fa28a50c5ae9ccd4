// The Run's model: orders applied to the fund's positions with exposure,
// payoff, cash and fees; the overflow refusals and the emptied trial; the
// positions a trial starts from.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "accounts/settlement.h"
#include "accounts/settlement_screen.h"
#include "main/run_commands.h"
#include "evaluation/dump.h"
#include "evaluation/order_fees.h"
#include "fund/order_rows.h"
#include "evaluation/run.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "ui/colors.h"
#include "main/main_screen.h"
#include "main/main_state.h"
#include "test_support.h"

namespace {

constexpr int june = 6;

// A US index fund (strike step 5, top strike 1000), contract size 100 (the
// contract size factor 10 turns count x price into tens of currency units),
// lead at 400, no fees, evaluated on 15 March.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        open_us_index_fund_at_400();
        without_fees();
        fund().unlimited_buying = 1;
        start_runs_on_15_march();
    }

    // The fund holds `count` options of a class (positive written); its
    // payoff table is left as it is.
    static void hold(bool put, int strike, int month, int count) {
        FundRecord& f = fund();
        auto& held = put ? f.fund_puts_held : f.fund_calls_held;
        held[size_t(strike)][size_t(month)] = int16_t(count);
        held[0][size_t(month)] = 1;
    }
    static OrderRow& row(int set, int r) { return trial_orders().rows[size_t(set)][size_t(r)]; }
    static void order(int set, int r, OrderKind kind, int count, int strike, int month_slot, int price = 0) {
        OrderRow& o = row(set, r);
        o.kind = kind;
        o.count = int16_t(count);
        o.strike_position = int16_t(strike);
        o.month_slot = int16_t(month_slot);
        o.price_whole = int16_t(price);
        o.price = price;
    }
    // The main screen's entry with the trial's entries: every set evaluated,
    // then the refusals shown.
    static void run_trial(int set) {
        set_result(set).has_entries = 1;
        evaluate_all(run_inputs());
        show_entry_refusals();
    }
    static int alerts_with(const std::string& text) {
        const auto& log = platform::script_log();
        return int(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.rfind("ALERT", 0) == 0 && line.find(text) != std::string::npos;
        }));
    }
    static int alerts() { return alerts_with(""); }
    // A set's payoff at a strike price, as its evaluation kept it.
    static int32_t payoff_at(int price, int set = 1) {
        const FundRecord& f = fund();
        for (int j = 0; j <= f.strike_count; ++j)
            if (f.strike_value[size_t(j)] == price) return set_result(set).payoff_by_position[size_t(j)];
        ADD_FAILURE() << "no strike " << price;
        return 0;
    }
};

TEST_F(RunTest, ExposureCountsOnlyWrittenContracts) {
    struct Case { bool put; int held; OrderKind kind; int count; int change_in_contracts; };
    const Case cases[] = {
        {false, 5, OrderKind::sell_call, 10, +10},
        {false, 10, OrderKind::buy_call, 7, -7},
        {false, 10, OrderKind::buy_call, 12, -10},   // the bought surplus is no exposure
        {false, -4, OrderKind::sell_call, 6, +2},    // 4 bought first closed, 2 written
        {true, 10, OrderKind::buy_put, 12, -10},
        {true, 0, OrderKind::sell_put, 3, +3},
    };
    for (const Case& c : cases) {
        SetUp();
        hold(c.put, us_index_at_400, june, c.held);
        order(1, 0, c.kind, c.count, us_index_at_400, june);
        run_trial(1);
        // Per contract: 400 (lead price for calls, strike for puts) x 10.
        const int32_t change = set_result(1).exposure_by_month[june] - set_result(0).exposure_by_month[june];
        EXPECT_EQ(change, c.change_in_contracts * 4000) << c.held << " " << c.count;
        EXPECT_EQ(set_result(0).exposure_by_month[june], std::max(c.held, 0) * 4000);
    }
}

// The lead price as the price entry leaves it after two steps down from 400
// (held just below 399.8): 10 calls are 10 x 399.8 x 10 = 39980 tens, held
// by the fund and sold in a trial alike.
TEST_F(RunTest, ExposureAtALeadPriceSteppedInTenths) {
    double stepped = 400.0;
    for (int i = 0; i < 2; ++i) stepped -= 0.1;
    fund().lead_option_price = stepped;
    hold(false, us_index_at_400, june, 10);
    order(1, 0, OrderKind::sell_call, 10, us_index_at_400, june);
    run_trial(1);
    EXPECT_EQ(set_result(0).exposure_by_month[june], 39980);
    EXPECT_EQ(set_result(1).exposure_by_month[june], 2 * 39980);
}

TEST_F(RunTest, WrittenOptionsPayoffAtExpiry) {
    order(1, 0, OrderKind::sell_call, 2, us_index_at_400, june);
    order(1, 1, OrderKind::sell_put, 1, 78, june);   // K 390
    set_result(1).has_entries = 1;
    evaluate_all(run_inputs());
    // Calls: -(p - 400) x 2 x 10 above the strike; puts: -(390 - p) x 10 below it.
    EXPECT_EQ(payoff_at(400), 0);
    EXPECT_EQ(payoff_at(405), -100);
    EXPECT_EQ(payoff_at(1000), -12000);
    EXPECT_EQ(payoff_at(390), 0);
    EXPECT_EQ(payoff_at(385), -50);
    EXPECT_EQ(payoff_at(0), -3900);
    // The fund's own payoff is untouched by the trial.
    EXPECT_EQ(payoff_at(1000, 0), 0);
}

TEST_F(RunTest, OptionRowsBookTheirCashAfterFeesAndTheOrderFee) {
    FundRecord& f = fund();
    f.fee_option_base = 2;
    f.fee_class_base = 10;
    f.fee_order_base = 25;
    order(1, 0, OrderKind::sell_call, 2, us_index_at_400, june, 5);   // 2 x 500 - 2 x 2 - 10 = 986
    order(1, 1, OrderKind::buy_put, 1, 78, june, 3);         // -(300) - 2 - 10 = -312
    order(1, 2, OrderKind::sell_put, 4, 76, june, 0);        // no price: counted, no cash
    run_trial(1);
    EXPECT_EQ(set_result(1).trial_cash, 986 - 312 - 25);
    EXPECT_EQ(set_result(1).has_entries, 1);
    EXPECT_EQ(set_result(1).put_count[76][june], 4);
}

TEST_F(RunTest, RowsPricedInTenthsBookTheirWholeValue) {
    // A German index fund, contract size 100, no fees: a row priced 4.1 is
    // worth 410 a contract (4.1 x 100 in binary floating point is 409.99...).
    open_test_fund(Market::germany, false);
    FundRecord& f = fund();
    f.contract_size = 100;
    f.slot_price[0] = f.lead_option_price = 1600.0;
    f.fee_tier.fill(0);
    f.fee_option_flat = f.fee_option_base = f.fee_class_base = f.fee_order_base = 0;
    build_market_tables(false);
    compute_expiry_times();
    constexpr int at_1600 = 64;
    struct Case { OrderKind kind; int16_t whole, tenths; int32_t cash; };
    const Case cases[] = {
        {OrderKind::sell_call, 4, 1, 2 * 410},
        {OrderKind::sell_put, 2, 3, 2 * 230},
        {OrderKind::buy_call, 8, 7, -2 * 870},
    };
    for (const Case& c : cases) {
        reset_run_state();
        reset_trial_orders();
        run_state().edited_trial = 1;
        order(1, 0, c.kind, 2, at_1600, june, c.whole);
        row(1, 0).price_fraction = c.tenths;
        run_trial(1);
        EXPECT_EQ(set_result(1).trial_cash, c.cash) << c.whole << "." << c.tenths;
    }
}

TEST_F(RunTest, SecurityTradesAloneAreEntriesWithTheShareFee) {
    FundRecord& f = fund();
    f.fee_stock_pct = 15;                 // 1.5 %
    f.slot_price[1] = 12.5;
    f.slot_quantity[1] = 300;
    f.slot_price[5] = 80.0;
    f.slot_active[5] = 1;
    f.slot_quantity[5] = 100;
    auto& trades = trial_orders().trades[1];
    trades[1] = {100, uint8_t(SecurityTradeKind::buy)};    // -100 x 12.5 x 1015 / 1000 = -1268.75
    trades[5] = {40, uint8_t(SecurityTradeKind::sell)};    // 40 x 80 x 985 / 1000 = 3152
    run_trial(1);
    const SetResult& r = set_result(1);
    EXPECT_EQ(r.has_entries, 1);
    EXPECT_EQ(r.trial_cash, -1268 + 3152);
    EXPECT_EQ(set_result(1).holdings[1], 400);
    EXPECT_EQ(set_result(1).holdings[5], 60);
    EXPECT_EQ(f.slot_quantity[1], 300);   // the fund keeps its holdings
    // No option rows: no base fee per order.
    f.fee_order_base = 50;
    run_trial(1);
    EXPECT_EQ(set_result(1).trial_cash, -1268 + 3152);
}

TEST_F(RunTest, A10000ContractClassEmptiesTheTrial) {
    hold(false, us_index_at_400, june, 9999);
    order(1, 0, OrderKind::sell_call, 1, us_index_at_400, june, 5);
    order(1, 1, OrderKind::sell_put, 3, 78, june, 4);
    trial_orders().trades[1][1] = {10, uint8_t(SecurityTradeKind::buy)};
    run_trial(1);
    EXPECT_EQ(alerts_with("Max 9999 Calls je Callklasse"), 1);
    EXPECT_EQ(alerts(), 1);
    const SetResult& r = set_result(1);
    EXPECT_EQ(r.has_entries, 0);
    EXPECT_EQ(r.trial_cash, 0);
    EXPECT_EQ(r.call_count[us_index_at_400][june], 9999);
    EXPECT_EQ(r.put_count[78][june], 0);
    EXPECT_EQ(set_result(1).holdings[1], fund().slot_quantity[1]);
    for (const OrderRow& o : trial_orders().rows[1]) EXPECT_EQ(o.count, 0);
    EXPECT_EQ(trial_orders().trades[1][1].quantity, 0);
    EXPECT_TRUE(r.refusals.overflow());
    EXPECT_EQ(r.exposure_by_month[june], set_result(0).exposure_by_month[june]);
}

TEST_F(RunTest, AFourteenthClassEmptiesTheTrial) {
    for (int k = 0; k < max_classes; ++k) hold(false, 70 + k, june, 1);
    order(1, 0, OrderKind::sell_call, 1, 90, june, 5);
    run_trial(1);
    EXPECT_EQ(alerts_with("Max. 13 verschiedene Calls"), 1);
    EXPECT_EQ(alerts(), 1);
    EXPECT_EQ(set_result(1).has_entries, 0);
    EXPECT_EQ(set_result(1).calls.class_count, max_classes);
    EXPECT_EQ(set_result(1).trial_cash, 0);
    EXPECT_EQ(trial_orders().rows[1][0].count, 0);
    EXPECT_EQ(set_result(1).call_count[90][june], 0);
}

TEST_F(RunTest, APutClassOverflowStopsBeforeTheNextOrder) {
    hold(true, us_index_at_400, june, 9999);
    fund().contract_size = 10000;   // would push the next row's calls beyond 32 bits
    build_market_tables(false);
    order(1, 0, OrderKind::sell_put, 1, us_index_at_400, june);
    order(1, 1, OrderKind::sell_call, 9999, 1, june);
    run_trial(1);
    EXPECT_EQ(alerts_with("Max 9999 Puts je Putklasse"), 1);
    EXPECT_EQ(alerts(), 1);
    EXPECT_EQ(set_result(1).has_entries, 0);
}

TEST_F(RunTest, PayoffOverflowIsRefusedInBothDirections) {
    // Contract size 10000: one contract moves the payoff by 1000 per point.
    fund().contract_size = 10000;
    build_market_tables(false);
    struct Case { OrderKind kind; int strike; const char* alert; };
    const Case cases[] = {
        {OrderKind::sell_put, 200, "Zu viele Puts"},     // -9999 x 1000 x 1000 at price 0
        {OrderKind::buy_put, 200, "Zu viele Puts"},      // the same upwards
        {OrderKind::sell_call, 1, "Zu viele Calls"},     // -9999 x 1000 x 995 at the top
        {OrderKind::buy_call, 1, "Zu viele Calls"},
    };
    for (const Case& c : cases) {
        start_screen_test();
        reset_trial_orders();
        order(1, 0, c.kind, 9999, c.strike, june);
        run_trial(1);
        EXPECT_EQ(alerts_with(c.alert), 1) << int(c.kind);
        EXPECT_EQ(set_result(1).has_entries, 0);
        EXPECT_EQ(payoff_at(0), 0);
        EXPECT_EQ(payoff_at(1000), 0);
    }
}

TEST_F(RunTest, LargeOrdersWithinRangeDoNotAlert) {
    fund().contract_size = 1000;   // factor 100: 9999 puts at 400 give -399,960,000 at 0
    build_market_tables(false);
    order(1, 0, OrderKind::sell_put, 9999, us_index_at_400, june);
    order(1, 1, OrderKind::buy_call, 5000, us_index_at_400, june);
    run_trial(1);
    EXPECT_EQ(alerts(), 0);
    EXPECT_EQ(set_result(1).has_entries, 1);
    EXPECT_EQ(set_result(1).put_count[us_index_at_400][june], 9999);
}

// A trial whose cash, or the result base it makes with the zone base, leaves
// the 32-bit range is refused, not held at its end: in a CAC 40 fund of
// contract size 400 at 3000.2, 9999 deep calls at 25 priced 2975.5 are worth
// 9999 x 400 x 2975.5 = 11,900,809,800; at 500.0 they are worth 1,999,800,000,
// which fits alone but not with a zone base of 200,000,000.
TEST_F(RunTest, ATrialWorthMoreThan32BitsIsRefused) {
    struct Case { OrderKind kind; int16_t whole, tenths; int32_t zone_base; bool refused; int32_t cash; };
    const Case cases[] = {
        {OrderKind::sell_call, 2975, 5, 0, true, 0},
        {OrderKind::buy_call, 2975, 5, 0, true, 0},
        {OrderKind::sell_call, 500, 0, 200000000, true, 0},
        {OrderKind::sell_call, 500, 0, 0, false, 1999800000},
        {OrderKind::sell_call, 500, 0, -200000000, false, 1999800000},
        {OrderKind::buy_call, 500, 0, -200000000, true, 0},
    };
    constexpr int at_25 = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " at " << c.whole << "." << c.tenths << ", zone base "
                                        << c.zone_base);
        start_screen_test();
        open_test_fund(Market::france, false);
        FundRecord& f = fund();
        f.contract_size = 400;
        f.slot_price[0] = f.lead_option_price = 3000.2;
        f.fee_tier.fill(0);
        f.fee_option_flat = f.fee_option_base = f.fee_class_base = f.fee_order_base = 0;
        f.zone_base = c.zone_base;
        f.working_balance = 50000;
        build_market_tables(false);
        start_runs_on_15_march();
        ASSERT_EQ(f.strike_value[at_25], 25);
        order(1, 0, c.kind, 9999, at_25, june, c.whole);
        row(1, 0).price_fraction = c.tenths;
        run_trial(1);
        const SetResult& r = set_result(1);
        EXPECT_EQ(alerts_with("Zu viele Optionen"), c.refused ? 1 : 0);
        EXPECT_EQ(alerts(), c.refused ? 1 : 0);
        EXPECT_EQ(r.trial_cash, c.cash);
        EXPECT_EQ(r.has_entries, c.refused ? 0 : 1);
        EXPECT_EQ(row(1, 0).count, c.refused ? 0 : 9999);
        EXPECT_EQ(r.call_count[at_25][june], c.refused ? 0 : 9999);
        EXPECT_EQ(r.refusals.overflow(), c.refused);
        // The fund is left as it was.
        EXPECT_EQ(f.zone_base, c.zone_base);
        EXPECT_EQ(f.working_balance, 50000);
        // An emptied trial's curve is the fund's: the zone base alone.
        if (c.refused) {
            EXPECT_EQ(r.curve[0], set_result(0).curve[0]);
        }
    }
}

// A DAX fund holding only 3 bought September calls at 1700 (index formula):
// the options are worth something at both interval ends, so both values are
// below 0, yet the margin shown, dumped and weighed against the cover is 0.
TEST(RunMargin, OnlyBoughtOptionsRequireNoMargin) {
    open_dax_fund_at_1600();
    FundRecord& f = fund();
    f.lead_option_price = 1600.0;
    f.working_balance = 10000;
    build_market_tables(false);
    start_runs_on_15_march();
    ASSERT_EQ(f.margin_formula, MarginFormula::index);
    constexpr int september = 9, at_1700 = 68;
    hold_fund_class(false, -3, september, at_1700, 30);
    evaluate_all(run_inputs());
    const SetResult& s = set_result(0);
    EXPECT_LT(s.margin.margin_up, 0);
    EXPECT_LT(s.margin.margin_down, 0);
    EXPECT_EQ(s.margin.margin, 0);
    EXPECT_EQ(s.figures.margin_shown, 0);
    EXPECT_EQ(s.figures.cover_ratio, 99999);   // a positive cover against no margin
    EXPECT_EQ(s.panel.margin.substr(s.panel.margin.find_first_not_of(' ')), "0.00");
    const QJsonObject set0 = QJsonDocument::fromJson(QByteArray::fromStdString(dump_json()))
                                 .object()["sets"].toArray()[0].toObject();
    EXPECT_EQ(set0["margin"].toObject()["margin"].toInt(), 0);
    EXPECT_LT(set0["margin"].toObject()["margin_down"].toInt(), 0);
    EXPECT_EQ(set0["figures"].toObject()["margin_shown"].toInt(), 0);
}

TEST_F(RunTest, TrialsStartFromTheFundInEveryMonthAndEmptyInIsoMode) {
    // February has expired on 15 March and is not traded; its position stays.
    hold(false, 70, 2, 3);
    hold(true, 90, 12, -2);
    fund().fund_payoff_by_position[10] = 777;
    const int at_50 = 10;
    for (const bool iso : {false, true}) {
        reset_run_state();
        set_result(2).has_entries = 1;
        evaluate_all(RunInputs{iso});
        const SetResult& r = set_result(2);
        EXPECT_EQ(r.call_count[70][2], iso ? 0 : 3);
        EXPECT_EQ(r.put_count[90][12], iso ? 0 : -2);
        EXPECT_EQ(r.payoff_by_position[at_50], iso ? 0 : 777);
        // The fund itself is never emptied.
        EXPECT_EQ(set_result(0).call_count[70][2], 3);
        EXPECT_EQ(set_result(0).payoff_by_position[at_50], 777);
    }
}

TEST_F(RunTest, EvaluatingATrialAgainAppliesItsOrdersOnce) {
    hold(false, us_index_at_400, june, 5);
    order(1, 0, OrderKind::sell_call, 2, us_index_at_400, june, 5);
    run_trial(1);
    evaluate_trial(1, run_inputs());
    evaluate_trial(1, run_inputs());
    EXPECT_EQ(set_result(1).call_count[us_index_at_400][june], 7);
    EXPECT_EQ(set_result(1).exposure_by_month[june], 7 * 4000);
    EXPECT_EQ(payoff_at(405), -2 * 5 * 10);   // the fund's own payoff table is empty here
}

TEST_F(RunTest, StoreFundPayoffWritesTheSetsPayoff) {
    set_result(1).payoff_by_position[0] = -5;
    set_result(1).payoff_by_position[us_index_at_400] = 123;
    set_result(1).payoff_by_position[200] = -9;
    store_fund_payoff(1);
    EXPECT_EQ(fund().fund_payoff_by_position[0], -5);
    EXPECT_EQ(fund().fund_payoff_by_position[us_index_at_400], 123);
    EXPECT_EQ(fund().fund_payoff_by_position[200], -9);
}

// The Run books nothing into the fund, even with a week to process; the
// weekly update does, before the Run, from set 0's interest. 100000 at 5 %
// earn 5000 a year: 2 of 52 weeks are 192.
TEST_F(RunTest, TheRunLeavesTheFundAndTheWeeklyUpdateBooksBeforeIt) {
    FundRecord& f = fund();
    f.working_balance = 100000;
    f.working_credit_rate = 50;
    f.yield_balance = f.credit_balance = 0;
    f.open_credit_interest = 0;
    ASSERT_EQ(expiry_calendar().current_week, 10);   // 15 March
    f.last_week_processed = 8;
    f.last_week_year = 2026;
    hold(false, us_index_at_400, june, 5);
    f.fund_payoff_by_position[us_index_at_400] = -77;
    order(1, 0, OrderKind::sell_call, 2, us_index_at_400, june, 5);
    run_trial(1);
    EXPECT_EQ(f.last_week_processed, 8);
    EXPECT_EQ(f.open_credit_interest, 0);
    EXPECT_EQ(f.working_balance, 100000);
    EXPECT_EQ(f.fund_calls_held[us_index_at_400][june], 5);
    EXPECT_EQ(f.fund_payoff_by_position[us_index_at_400], -77);

    book_weekly_update(run_inputs());
    EXPECT_EQ(f.last_week_processed, 10);
    EXPECT_EQ(f.open_credit_interest, 192);
    book_weekly_update(run_inputs());   // nothing more to book in the same week
    EXPECT_EQ(f.open_credit_interest, 192);
}

TEST_F(RunTest, EvaluateAllKeepsTheSetsAsTheyWereAndCollectsTheWarning) {
    run_state().comparison_set = 2;
    run_state().current_set = 1;
    fund().fee_option_flat = 100;                          // a sale at 1 (100 per contract) nets 0
    order(1, 0, OrderKind::sell_put, 2, 78, june, 2);      // nets 2 x (200 - 100): no warning
    order(1, 1, OrderKind::sell_call, 1, us_index_at_400, june, 1);
    run_trial(1);
    EXPECT_EQ(run_state().comparison_set, 2);
    EXPECT_EQ(run_state().current_set, 1);
    // The entry keeps the warning quiet; the result holds it, with the row and its amount.
    EXPECT_EQ(alerts(), 0);
    const Refusals& r = set_result(1).refusals;
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.entry[0].kind, RefusalKind::negative_income);
    EXPECT_EQ(r.entry[0].row.strike_position, us_index_at_400);
    EXPECT_EQ(r.entry[0].amount, 0);
    EXPECT_EQ(set_result(1).call_count[us_index_at_400][june], 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// The dump of tessaro-script

namespace {

TEST_F(RunTest, DumpIsJsonWithTheFundAndEverySet) {
    fund().working_balance = 123456;
    hold(false, us_index_at_400, june, 3);
    order(1, 0, OrderKind::sell_call, 2, us_index_at_400, june, 5);
    run_trial(1);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(dump_json()), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = doc.object();
    EXPECT_EQ(root["fund"].toObject()["working_balance"].toInt(), 123456);
    EXPECT_EQ(root["fund"].toObject()["contract_size"].toInt(), 100);
    const QJsonArray sets = root["sets"].toArray();
    ASSERT_EQ(sets.size(), 4);
    const QJsonObject trial = sets[1].toObject();
    EXPECT_EQ(trial["has_entries"].toInt(), 1);
    EXPECT_EQ(trial["trial_cash"].toInt(), 1000);
    const QJsonArray calls = trial["classes"].toObject()["calls"].toArray();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].toObject()["count"].toInt(), 5);
    EXPECT_EQ(calls[0].toObject()["strike"].toInt(), 400);
    EXPECT_EQ(calls[0].toObject()["month_slot"].toInt(), june);
    EXPECT_EQ(trial["exposure_by_month"].toArray()[june - 1].toInt(), 5 * 4000);
    EXPECT_TRUE(trial["margin"].toObject().contains("cover_shares"));
    EXPECT_TRUE(trial["figures"].toObject().contains("cover_ratio"));
}

}  // namespace

// ---------------------------------------------------------------------------
// "Eingabe fixieren"

namespace {

constexpr int at_420 = 84;

class CommitTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        FundRecord& f = fund();
        f.file_name = "SP500___.004";
        f.working_balance = 100000;
        f.zone_base = 50000;
        f.cumulated_transactions = 700;
        f.slot_quantity[1] = 20;
        // The fund: 5 written June calls at 400 and their payoff.
        hold(false, us_index_at_400, june, 5);
        for (int j = us_index_at_400; j <= 200; ++j) f.fund_payoff_by_position[size_t(j)] = -(5 * j - 400) * 5 * 10;
        order(1, 0, OrderKind::sell_call, 2, at_420, june, 5);   // +1000
        order(1, 1, OrderKind::buy_call, 2, us_index_at_400, june, 3);    // -600
        trial_orders().trades[1][1] = {100, uint8_t(SecurityTradeKind::buy)};   // -4000
        run_trial(1);
        path = test_path("run_commit_test.005");
        std::filesystem::remove(path);
    }
    // Answers and file names are taken up when the program next waits for
    // input: a click is queued behind them and waited for, and the clicks
    // the screens wait for follow.
    static void queue(const std::string& answers, const std::string& clicks = "") {
        load_script(answers + "click 1 1\n" + clicks);
        platform::wait_event();
    }
    std::string path;
};

TEST_F(CommitTest, CommitBooksTheCashAndMovesPositionsAndPayoffIntoTheFund) {
    ASSERT_EQ(set_result(1).trial_cash, 1000 - 600 - 4000);
    queue("answer 1\nfile " + path + "\n", click_line(settlement_confirm_rect));
    commit_trial();
    const FundRecord& f = fund();
    EXPECT_EQ(f.zone_base, 50000 - 3600);
    EXPECT_EQ(f.working_balance, 100000 - 3600);
    EXPECT_EQ(f.cumulated_transactions, 700 - 3600);
    EXPECT_EQ(last_transaction_amount(), -3600);
    EXPECT_EQ(f.slot_quantity[1], 120);
    EXPECT_EQ(f.fund_calls_held[us_index_at_400][june], 3);
    EXPECT_EQ(f.fund_calls_held[at_420][june], 2);
    EXPECT_EQ(f.fund_calls_held[0][june], 1);
    // -10 x (3 x (p - 400) + 2 x (p - 420)) above the strikes
    EXPECT_EQ(f.fund_payoff_by_position[82], -10 * (3 * 10));
    EXPECT_EQ(f.fund_payoff_by_position[86], -10 * (3 * 30 + 2 * 10));
    EXPECT_EQ(f.fund_payoff_by_position[200], -10 * (3 * 600 + 2 * 580));
    EXPECT_EQ(f.fund_payoff_by_position[79], 0);

    // Trial 0 shows the committed orders; the trials start afresh.
    const auto& shown = trial_orders().rows[0];
    EXPECT_EQ(shown[0].kind, OrderKind::sell_call);
    EXPECT_EQ(shown[0].count, 2);
    EXPECT_EQ(shown[1].kind, OrderKind::buy_call);
    EXPECT_EQ(shown[2].count, 0);
    EXPECT_EQ(trial_orders().trades[0][1].quantity, 100);
    for (const OrderRow& o : trial_orders().rows[1]) EXPECT_EQ(o.count, 0);
    EXPECT_EQ(trial_orders().trades[1][1].quantity, 0);
    EXPECT_EQ(set_result(1).has_entries, 0);
    EXPECT_EQ(run_state().comparison_set, 0);

    // Set 0 is the new fund; an empty trial is the same as the fund.
    EXPECT_EQ(set_result(0).calls.class_count, 2);
    EXPECT_EQ(set_result(0).calls.total, 5);
    EXPECT_EQ(set_result(1).calls.total, 5);
    EXPECT_EQ(f.call_class_count, 2);
    EXPECT_EQ(set_result(1).holdings[1], 120);

    // Saved, and the file holds the new classes.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(f.call_class_text[2]), std::string::npos);
    EXPECT_FALSE(main_screen().unsaved_changes);
    EXPECT_EQ(shell().screen_state, ScreenState::changed);
    std::filesystem::remove(path);
}

TEST_F(CommitTest, PositionsInMonthsNotTradedSurviveACommit) {
    // February has expired on 15 March: not walked, not traded, but held.
    hold(true, 70, 2, -4);
    run_trial(1);
    queue("answer 1\nfile " + path + "\n", click_line(settlement_confirm_rect));
    commit_trial();
    EXPECT_EQ(fund().fund_puts_held[70][2], -4);
    EXPECT_EQ(fund().fund_puts_held[0][2], 1);
    EXPECT_EQ(fund().fund_calls_held[at_420][june], 2);
    std::filesystem::remove(path);
}

TEST_F(CommitTest, IsoModeIsRefused) {
    main_screen().iso_mode = true;
    queue("answer 1\n", click_line(settlement_confirm_rect));
    commit_trial();
    EXPECT_EQ(alerts_with("ISO"), 1);
    EXPECT_EQ(fund().working_balance, 100000);
    EXPECT_EQ(fund().fund_calls_held[us_index_at_400][june], 5);
}

TEST_F(CommitTest, NoAnswerNoSettlementNoBooking) {
    const FundRecord before = fund();
    queue("answer 2\n");
    commit_trial();                                  // "Nein"
    queue("answer 1\n", click_line(settlement_cancel_rect));
    commit_trial();                                  // "Abbruch" in the settlement
    EXPECT_EQ(fund().working_balance, before.working_balance);
    EXPECT_EQ(fund().zone_base, before.zone_base);
    EXPECT_EQ(fund().fund_calls_held[at_420][june], 0);
    EXPECT_EQ(fund().fund_payoff_by_position, before.fund_payoff_by_position);
    EXPECT_EQ(trial_orders().rows[1][0].count, 2);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The working payoff is the fund's again.
    EXPECT_EQ(payoff_at(1000, 0), before.fund_payoff_by_position[200]);
}

TEST_F(CommitTest, AnEmptyTrialOffersOnlySaving) {
    for (OrderRow& o : trial_orders().rows[1]) o.count = 0;
    trial_orders().trades[1][1] = {};
    queue("answer 1\nanswer 1\n");
    commit_trial();
    EXPECT_EQ(alerts_with("Keine Eingabe erfolgt"), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    queue("answer 1\nanswer 2\nfile " + path + "\n");
    commit_trial();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(fund().working_balance, 100000);
    std::filesystem::remove(path);
}

}  // namespace

// ---------------------------------------------------------------------------
// "R u n"

namespace {

class RunButtonTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        draw_main_layout();
        evaluate_all(run_inputs());
    }
};

TEST_F(RunButtonTest, AnIncompleteTrialIsNotEvaluated) {
    order(1, 0, OrderKind::sell_call, 2, us_index_at_400, 0, 5);   // no month
    run_button();
    EXPECT_EQ(alerts_with("Unvollständige Eingabe"), 1);
    EXPECT_EQ(set_result(1).evaluated, 0);
    EXPECT_EQ(set_result(1).calls.class_count, 0);
    // The key is drawn raised again: no red pressed face left.
    EXPECT_FALSE(any_pixel(colors::pressed, 252, 227, 311, 264));
}

TEST_F(RunButtonTest, ARunEvaluatesTheEditedTrialAndDrawsTheRightPanel) {
    for (const bool fast : {false, true}) {
        main_screen().fast_mode = fast;
        platform::fill_rect(321, 0, 637, 219, colors::blue);
        order(1, 0, OrderKind::sell_call, 2, us_index_at_400, june, 5);
        order(1, 1, OrderKind::buy_put, 1, 78, june, 3);
        run_button();
        const SetResult& r = set_result(1);
        EXPECT_EQ(r.has_entries, 1);
        EXPECT_EQ(r.calls.class_count, 1);
        EXPECT_EQ(r.puts.total, -1);
        EXPECT_EQ(r.trial_cash, 1000 - 300);
        // The panel is drawn from its layout: nothing of the blue is left,
        // the bought put's row is red and the trial's number yellow on grey.
        EXPECT_FALSE(any_pixel(colors::blue, 321, 0, 637, 219)) << fast;
        EXPECT_TRUE(any_pixel(colors::red, 531, 17, 630, 31));
        EXPECT_TRUE(any_pixel(colors::yellow, 586, 201, 600, 215));
        EXPECT_TRUE(any_pixel(colors::shadow, 586, 201, 600, 215));
        EXPECT_FALSE(any_pixel(colors::pressed, 252, 227, 311, 264));
        // The fund's payoff stays; the trial's results are its own.
        EXPECT_EQ(payoff_at(1000, 0), 0);
        EXPECT_EQ(r.exposure_by_month[june], 2 * 4000);
    }
}

// The warning box of a sale that nets nothing comes first, as its row comes
// before the order that overflows; then the overflow alert, and the trial's
// rows are emptied.
TEST_F(RunButtonTest, ARunShowsTheRefusalsOfItsPassAndEmptiesAnOverflowingTrial) {
    fund().fee_option_flat = 100;
    hold(true, us_index_at_400, june, 9999);
    order(1, 0, OrderKind::sell_call, 1, us_index_at_400, june, 1);
    order(1, 1, OrderKind::sell_put, 1, us_index_at_400, june, 5);
    load_script(click_line(warning_box_ok_rect));
    run_button();
    EXPECT_LE(platform::script_pending(), 1);   // the box took its click
    EXPECT_EQ(alerts_with("Max 9999 Puts je Putklasse"), 1);
    EXPECT_EQ(alerts(), 1);
    const Refusals& r = set_result(1).refusals;
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.entry[0].kind, RefusalKind::negative_income);
    EXPECT_EQ(r.entry[1].kind, RefusalKind::overflow);
    EXPECT_EQ(trial_orders().rows[1][1].count, 0);
    EXPECT_EQ(set_result(1).has_entries, 0);
}

TEST_F(RunButtonTest, ASilentRunEvaluatesWithoutDrawing) {
    order(1, 0, OrderKind::sell_put, 3, 78, june, 2);
    set_result(1).has_entries = 1;
    platform::fill_rect(321, 0, 637, 219, colors::blue);
    run_button(RunCall::silent);
    EXPECT_EQ(set_result(1).puts.total, 3);
    EXPECT_FALSE(any_pixel(colors::face, 321, 0, 637, 219));
}

}  // namespace

// ---------------------------------------------------------------------------
// Share funds with strikes in tenths (US shares: position 10 is 25.0,
// 11 is 30.0, 12 is 35.0), contract size 100.

namespace {

class TenthScaleRunTest : public RunTest {
protected:
    void SetUp() override {
        start_screen_test();
        open_test_fund(Market::usa, true, 100);
        FundRecord& f = fund();
        f.slot_price[0] = f.slot_price[1] = 30.0;
        f.lead_option_price = 30.0;
        f.margin_normal_pct = 20;
        f.margin_min_otm_pct = 10;
        f.margin_smaller_side_pct = 100;
        f.indirect_cover_only = 0;
        f.fee_tier.fill(0);
        f.unlimited_buying = 1;
        f.slot_quantity[1] = 1000;
        f.call_price_whole[11][june] = 2;   // premium 200 per contract
        build_market_tables(false);
        start_runs_on_15_march();
    }
};

TEST_F(TenthScaleRunTest, PayoffAndExposureInPriceUnits) {
    ASSERT_EQ(fund().strike_value[10], 250);
    ASSERT_EQ(fund().strike_value[12], 350);
    order(1, 0, OrderKind::sell_call, 1, 10, june);
    order(1, 1, OrderKind::sell_put, 2, 12, june);
    run_trial(1);
    evaluate_trial(1, run_inputs());
    // One call at 25.0: 100 shares x 5.0 = 500 money units = 50 tens at 30.0.
    EXPECT_EQ(payoff_at(300), -50 - 2 * 50);   // the puts at 35.0 are 5.0 in the money
    EXPECT_EQ(payoff_at(0), -2 * 350);          // 2 x 100 x 35.0 = 7000 money units
    // Exposure: call 1 x 30.0 x 10, puts 2 x 35.0 x 10 (tens).
    EXPECT_EQ(set_result(1).exposure_by_month[june], 300 + 700);
}

TEST_F(TenthScaleRunTest, SharesHeldCoverWrittenCallsDirectly) {
    // Sold at 30.0 (at the money): 20 % of 30.0 per share x 100 + 200 = 800 a contract.
    struct Case { int sold; int32_t call_margin; int32_t cover_shares; };
    const Case cases[] = {
        {5, 0, 500},                       // 500 of the 1000 shares cover them
        {15, 800 * 500 / 100, 0},          // 1500 needed: 500 shares' worth uncovered
    };
    for (const Case& c : cases) {
        order(1, 0, OrderKind::sell_call, c.sold, 11, june);
        run_trial(1);
        const MarginParts& m = set_result(1).margin;
        EXPECT_EQ(m.class_margin_per_contract[1], 800);
        EXPECT_EQ(m.call_margin, c.call_margin) << c.sold;
        EXPECT_EQ(m.margin, c.call_margin) << c.sold;
        EXPECT_EQ(m.cover_shares, c.cover_shares) << c.sold;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The dump of a set's result

namespace {

QJsonObject dumped_set(int set) {
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(dump_json()));
    return doc.object()["sets"].toArray()[set].toObject();
}

// Each key carries its own field: values that differ from field to field, so
// that a row writing the wrong field shows.
TEST_F(RunTest, TheDumpWritesEveryFieldOfASetsResult) {
    fund().fee_option_flat = 100;   // the sale at 1 nets 0: a refusal
    order(1, 0, OrderKind::sell_call, 2, us_index_at_400, june, 5);
    order(1, 1, OrderKind::sell_put, 1, 78, june, 1);
    run_trial(1);
    const SetResult& r = set_result(1);
    const QJsonObject d = dumped_set(1);

    const QJsonObject panel = d["panel"].toObject();
    EXPECT_EQ(panel["account"].toString().toStdString(), r.panel.account);
    EXPECT_EQ(panel["cover_ratio"].toString().toStdString(), r.panel.cover_ratio);
    EXPECT_EQ(panel["zone_high"].toString().toStdString(), r.panel.zone_high);
    EXPECT_EQ(panel["upper_price"].toArray().size(), ladder_steps);
    EXPECT_EQ(panel["lower_result"].toArray()[2].toString().toStdString(), r.panel.lower_result[2]);
    EXPECT_EQ(panel["holding"].toArray()[1].toString().toStdString(), r.panel.holding[1]);
    EXPECT_EQ(panel["account_after_trial"].toInt(), r.panel.account_after_trial);

    const QJsonObject figures = d["figures"].toObject();
    EXPECT_EQ(figures["fund_value"].toInt(), r.figures.fund_value);
    EXPECT_EQ(figures["annual_target_yield"].toInt(), r.figures.annual_target_yield);
    EXPECT_EQ(figures["securities_value"].toInt(), r.figures.securities_value);
    EXPECT_EQ(d["margin"].toObject()["class_written_contracts"].toArray().size(), class_slots);

    const QJsonObject call = d["classes"].toObject()["calls"].toArray()[0].toObject();
    EXPECT_EQ(call["text"].toString().toStdString(), r.calls.entry[1].text);
    EXPECT_EQ(call["count"].toInt(), 2);
    EXPECT_EQ(call["bought"].toInt(), 0);
    const QJsonArray puts = d["positions"].toObject()["puts"].toArray();
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts[0].toArray(), (QJsonArray{78, june, 1}));
    EXPECT_EQ(d["payoff_by_position"].toArray()[0].toInt(), r.payoff_by_position[0]);
    EXPECT_NE(r.payoff_by_position[0], 0);

    const QJsonArray refusals = d["refusals"].toArray();
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals[0].toObject()["kind"].toString(), "negative_income");
    EXPECT_EQ(refusals[0].toObject()["strike_position"].toInt(), 78);
}

// The count the dump's tables are held to.
TEST(DumpFields, FieldCountCountsEveryMemberOnce) {
    struct Three { int a; std::string b; std::array<int, 4> c; };
    struct Nested { Three t; double d; };
    static_assert(field_count<Three>() == 3);
    static_assert(field_count<Nested>() == 2);
    static_assert(field_count<ClassEntry>() == 6);
    SUCCEED();
}

}  // namespace

// ---------------------------------------------------------------------------
// The script's dump line

namespace {

std::string dumped_to;
bool note_dump(const std::string& path) {
    dumped_to = path;
    return path != "unwritable.json";
}

TEST(ScriptDump, TheLineCallsTheWriterAndLogsAFailure) {
    start_screen_test();
    platform::script_set_dump_hook(note_dump);
    load_script("dump sets.json\ndump unwritable.json\nclick 1 1\n");
    platform::wait_event();
    EXPECT_EQ(dumped_to, "unwritable.json");
    const auto& log = platform::script_log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "DUMP-FAILED unwritable.json"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "DUMP-FAILED sets.json"), 0);
    platform::script_set_dump_hook(nullptr);
    start_screen_test();
    load_script("dump sets.json\nclick 1 1\n");
    platform::wait_event();
    EXPECT_EQ(std::count(log.begin(), log.end(), "DUMP-FAILED sets.json"), 1);
    std::string error;
    EXPECT_FALSE(platform::script_load("dump\n", error));
}

}  // namespace
