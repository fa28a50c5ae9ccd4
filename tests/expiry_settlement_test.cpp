// Expired options: when a class has expired, its cash at intrinsic value,
// the booking with the payoff table and the curve, the settlement price's
// bounds, the weekly update across years, and the whole program over a
// chain of working days, each loading what the day before saved.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/expiry_settlement.h"
#include "accounts/expiry_settlement_screen.h"
#include "accounts/interest.h"
#include "accounts/settlement.h"
#include "main/run_commands.h"
#include "evaluation/dump.h"
#include "evaluation/run.h"
#include "evaluation/run_scratch.h"
#include "fund/expiry_calendar.h"
#include "platform/overdraw_watch.h"
#include "platform/script.h"
#include "shell/program.h"
#include "storage/fund_file.h"
#include "overdraw_support.h"
#include "test_support.h"

namespace {

// Strike positions of the DAX grid (steps of 25).
constexpr int at_1400 = 56, at_1500 = 60, at_1550 = 62, at_1600 = 64, at_1650 = 66, at_1700 = 68, at_1800 = 72;
constexpr int april = 4, june = 6, july = 7, january = 1;

DayMonthYear date(int day, int month, int year) { return DayMonthYear{day, month, year}; }

TEST(ExpiryDates, ClassYearsFollowTheListedDateAndExpiryFollowsTheWeek) {
    // A class's year from the date its list was right at.
    EXPECT_EQ(class_year(june, date(30, 6, 2027)), 2027);
    EXPECT_EQ(class_year(january, date(30, 6, 2027)), 2028);
    EXPECT_EQ(class_year(12, date(15, 3, 2027)), 2027);

    struct Case {
        int month, year;
        DayMonthYear today;
        bool expired;
        const char* what;
    };
    const Case cases[] = {
        {june, 2027, date(20, 6, 2027), false, "20.06 is week 24, June's expiry week: still trading"},
        {june, 2027, date(25, 6, 2027), true, "25.06 is week 25, past the expiry week"},
        {june, 2027, date(30, 6, 2027), true, "the last day of June"},
        {june, 2027, date(1, 7, 2027), true, "a later month"},
        {june, 2027, date(31, 5, 2027), false, "an earlier month"},
        {june, 2028, date(6, 9, 2027), false, "June of the next year"},
        {june, 2027, date(20, 6, 2028), true, "a later year, before June"},
        {12, 2027, date(31, 12, 2027), true, "31.12 is week 52, past week 50"},
        {12, 2027, date(10, 12, 2027), false, "10.12 is week 49"},
        {january, 2028, date(21, 1, 2028), false, "21.01 is week 3, January's expiry week"},
        {january, 2028, date(28, 1, 2028), true, "28.01 is week 4"},
    };
    for (const Case& c : cases) EXPECT_EQ(class_expired(c.month, c.year, c.today), c.expired) << c.what;
}

// ---------------------------------------------------------------------------
// The model on a German index fund: contract size 10, so a contract moves
// 10 money units per index point and the payoff (tens) 1 per point.

// The expiry value of one class at a lead price, in tens of money units, as
// the payoff table holds it: written options count negative.
int32_t class_payoff(bool put, int count, int strike, int price) {
    const int k = fund().strike_value[size_t(strike)];
    const int intrinsic = std::max(0, put ? k - price : price - k);
    return -count * intrinsic * fund().contract_size / 10;
}

struct HeldClass {
    bool put;
    int count, month, strike;
};

// The fund holds the classes, with their payoff in its table.
void hold_classes(const std::vector<HeldClass>& classes) {
    FundRecord& f = fund();
    for (const HeldClass& c : classes) {
        hold_fund_class(c.put, c.count, c.month, c.strike, 10, 0);
        for (int j = 0; j <= f.strike_count; ++j)
            f.fund_payoff_by_position[size_t(j)] += class_payoff(c.put, c.count, c.strike, f.strike_value[size_t(j)]);
    }
}

class ExpirySettlement : public ::testing::Test {
protected:
    void SetUp() override {
        open_dax_fund_at_1600();
        FundRecord& f = fund();
        f.lead_option_price = 1600.0;
        f.working_balance = 10000;
        f.zone_base = 500;
        f.cumulated_transactions = 70;
        current_date() = {26, 4, 2027};
        compute_expiry_times();
        reset_run_state();
        reset_trial_orders();
        reset_main_screen();
        // April (expired on 26.04.2027) and July classes.
        hold_classes({{false, 3, april, at_1550},
                      {true, -2, april, at_1650},
                      {true, 4, april, at_1500},
                      {false, -2, april, at_1700},
                      {false, 5, july, at_1700},
                      {true, 2, july, at_1650}});
    }
    static ExpiryPlan april_plan() { return find_expired_classes(date(12, 4, 2027), date(26, 4, 2027)); }
};

TEST_F(ExpirySettlement, FindsOnlyTheExpiredClassesWithOneDatePerExpiry) {
    const ExpiryPlan plan = april_plan();
    ASSERT_EQ(plan.class_count, 4);
    ASSERT_EQ(plan.expiry_count, 1);
    EXPECT_EQ(plan.expiries[0].month, april);
    EXPECT_EQ(plan.expiries[0].year, 2027);
    EXPECT_EQ(plan.expiries[0].price_tenths, 16000);  // the lead value's last price
    for (int i = 0; i < plan.class_count; ++i) EXPECT_EQ(plan.classes[size_t(i)].month, april);

    // The day before, in the expiry week, nothing has expired; in August the
    // July classes have too, each expiry with its own price.
    EXPECT_EQ(find_expired_classes(date(12, 4, 2027), date(19, 4, 2027)).class_count, 0);
    const ExpiryPlan later = find_expired_classes(date(12, 4, 2027), date(2, 8, 2027));
    EXPECT_EQ(later.class_count, 6);
    EXPECT_EQ(later.expiry_count, 2);
}

TEST_F(ExpirySettlement, CashIsTheIntrinsicValueWrittenPaysBoughtReceives) {
    const ExpiryPlan plan = april_plan();
    // In the plan's order: call 1550 (+3), put 1500 (+4), put 1650 (-2), call 1700 (-2).
    struct Case {
        int32_t price_tenths;
        int32_t total;
        const char* what;
    };
    const Case cases[] = {
        // 3 x 10 x 50.3 = 1509 paid; 2 x 10 x 49.7 = 994 received; the rest out of the money.
        {16003, -1509 + 994, "1600.3"},
        // 3 x 10 x 250 paid, 2 x 10 x 100 received for the bought calls; the puts out of the money.
        {18000, -7500 + 2000, "1800"},
        // 4 x 10 x 100 paid for the written puts, 2 x 10 x 250 received; calls out of the money.
        {14000, -4000 + 5000, "1400"},
        // Exactly at the strikes 1550 and 1650 nothing is in the money but the puts 1650: 2 x 10 x 100.
        {15500, 2000, "1550"},
    };
    for (const Case& c : cases) {
        ExpiryPlan p = plan;
        p.expiries[0].price_tenths = c.price_tenths;
        EXPECT_EQ(settlement_total(p), c.total) << c.what;
    }
}

TEST_F(ExpirySettlement, BookingMovesTheAccountsAndLeavesOnlyTheLivingPayoff) {
    ExpiryPlan plan = april_plan();
    plan.expiries[0].price_tenths = 16003;
    settle_expired_classes(plan);
    const FundRecord& f = fund();
    const int32_t cash = -1509 + 994;
    EXPECT_EQ(f.working_balance, 10000 + cash);
    EXPECT_EQ(f.zone_base, 500 + cash);
    EXPECT_EQ(f.cumulated_transactions, 70 + cash);
    EXPECT_EQ(day_transaction_amount(), cash);

    // Only the July classes remain: in the per-series tables, the class
    // lists and the payoff table, which is now theirs alone.
    EXPECT_EQ(f.call_class_count, 1);
    EXPECT_EQ(f.put_class_count, 1);
    EXPECT_EQ(f.fund_calls_held[0][april], 0);
    EXPECT_EQ(f.fund_puts_held[0][april], 0);
    EXPECT_EQ(f.fund_calls_held[at_1550][april], 0);
    EXPECT_EQ(f.call_price_whole[at_1550][april], 0);
    EXPECT_EQ(f.fund_calls_held[0][july], 1);
    OptionClass left;
    ASSERT_TRUE(parse_class_text(f.call_class_text[1], left));
    EXPECT_EQ(left.month, july);
    EXPECT_EQ(left.strike, at_1700);
    for (int j = 0; j <= f.strike_count; ++j) {
        const int p = f.strike_value[size_t(j)];
        EXPECT_EQ(f.fund_payoff_by_position[size_t(j)],
                  class_payoff(false, 5, at_1700, p) + class_payoff(true, 2, at_1650, p))
            << "at " << p;
    }
    // A trial committed later the same day keeps the settlement in the day's amount.
    reset_trial_orders();
    set_result(1).trial_cash = 300;
    record_committed_trial(trial_orders().rows[1], trial_orders().trades[1], set_result(1).trial_cash);
    EXPECT_EQ(day_transaction_amount(), cash + 300);
}

TEST_F(ExpirySettlement, TheCurveAtTheSettlementPriceStaysAndLosesTheHockeyStickElsewhere) {
    const int prices[] = {1400, 1550, 1600, 1650, 1800};
    for (const int price : prices) {
        SetUp();
        evaluate_fund_set(run_inputs());
        const std::array<int32_t, curve_cells> before = set_result(0).curve;
        ExpiryPlan plan = april_plan();
        plan.expiries[0].price_tenths = price * 10;
        const int32_t cash = settlement_total(plan);
        settle_expired_classes(plan);
        evaluate_fund_set(run_inputs());
        const std::array<int32_t, curve_cells>& after = set_result(0).curve;
        EXPECT_EQ(after[size_t(price)], before[size_t(price)]) << "settled at " << price;
        // Elsewhere the expired classes' payoff is gone and their cash is in.
        for (int p = 1000; p <= 2200; p += 25) {
            int32_t expired = 0;
            for (int i = 0; i < plan.class_count; ++i) {
                const ExpiredClass& c = plan.classes[size_t(i)];
                expired += class_payoff(c.put, c.count, c.strike, p);
            }
            EXPECT_EQ(after[size_t(p)], before[size_t(p)] - expired + cash / 10) << price << " at " << p;
        }
    }
}

TEST_F(ExpirySettlement, SettlementPriceStopsAtItsBounds) {
    const int32_t top = settlement_price_ceiling();
    EXPECT_EQ(top, 50000);  // the top strike of the DAX grid, 5000
    struct Case {
        int32_t price;
        int64_t whole;
        int tenths;
        int32_t after;
    };
    const Case cases[] = {
        {5, -1, 0, 0},          // a whole step down from 0.5 stops at 0
        {0, 0, -1, 0},          // the tenths never go below 0
        {0, 100, 0, 1000},
        {49995, 1, 0, top},     // up to the top strike, no further
        {top, 0, 1, top},
        {top, -100, 0, top - 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepped_settlement_price(c.price, c.whole, c.tenths), c.after) << c.price;

    // At the bounds the classes settle at their whole value: at 0 a put pays
    // its strike, at the top a call the distance to it.
    ExpiryPlan plan = april_plan();
    plan.expiries[0].price_tenths = 0;
    EXPECT_EQ(settlement_total(plan), -4 * 10 * 1500 + 2 * 10 * 1650);
    plan.expiries[0].price_tenths = top;
    EXPECT_EQ(settlement_total(plan), -3 * 10 * (5000 - 1550) + 2 * 10 * (5000 - 1700));
}

// ---------------------------------------------------------------------------
// The weekly update across years

TEST(WeeksAcrossYears, CountedFromFullDates) {
    struct Case {
        const char* saved;
        int processed;
        DayMonthYear today;
        int weeks;
        const char* what;
    };
    const Case cases[] = {
        {"11.01.2027", 1, date(18, 1, 2028), 53, "a year and a week"},
        {"11.01.2027", 1, date(18, 1, 2027), 1, "a week"},
        {"11.01.2027", 1, date(11, 1, 2028), 52, "the same week a year later"},
        {"05.01.2027", 52, date(5, 1, 2027), 0, "processed on 31.12., saved on 05.01., opened the same day"},
        {"05.01.2027", 52, date(12, 1, 2027), 1, "and a week later"},
        {"17.12.2026", 50, date(14, 1, 2027), 4, "across the year end"},
        {"15.03.2024", 10, date(15, 3, 2027), 156, "three years"},
        {"", 50, date(14, 1, 2027), 4, "never saved: one turn of the year"},
    };
    for (const Case& c : cases) {
        start_screen_test();
        reset_fund_state(true);
        FundRecord& f = fund();
        f.last_save_date = c.saved;
        f.last_week_processed = int16_t(c.processed);
        current_date() = {int16_t(c.today.day), int16_t(c.today.month), int16_t(c.today.year)};
        compute_expiry_times();
        interest().annual_credit_interest = 5200;
        EXPECT_EQ(weeks_since_processed(), c.weeks) << c.what;
        if (c.weeks != 0) {
            EXPECT_TRUE(weekly_update_due()) << c.what;
        }
        weekly_update();
        EXPECT_EQ(f.open_credit_interest, 100 * c.weeks) << c.what;
        // The stored week is the current one; nothing is left to do.
        EXPECT_EQ(f.last_week_processed, expiry_calendar().current_week) << c.what;
        EXPECT_FALSE(weekly_update_due()) << c.what;
    }
}

TEST(WeeksAcrossYears, TheTimeTargetAndZoneBaseMoveByTheRealWeeks) {
    start_screen_test();
    reset_fund_state(true);
    FundRecord& f = fund();
    f.last_save_date = "11.01.2027";
    f.last_week_processed = 1;
    f.yield_target_control = 1;
    f.time_target = 19;
    f.zone_base = 10000;
    current_date() = {18, 1, 2028};
    compute_expiry_times();
    interest().weekly_target = 10;
    weekly_update();
    EXPECT_EQ(f.time_target, 0);
    EXPECT_EQ(f.zone_base, 10000 - 53 * 10);
    // A date moved back in the session counts no week.
    current_date() = {4, 1, 2028};
    compute_expiry_times();
    EXPECT_EQ(weeks_since_processed(), 0);
}

// ---------------------------------------------------------------------------
// The whole program over working days

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_fund(const std::string& path, const std::string& save_date) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : fund_file_lines(save_date, "17:00:00")) out << line << "\r\n";
}

std::string corpus_fund(const char* name) {
    return (QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fuzz/corpus/" + name).toStdString();
}

// The corpus DAX fund at 1600 without options, no yield target, holding the
// classes; saved on `save_date`.
void write_start_file(const std::string& path, const std::string& save_date, const std::vector<HeldClass>& classes) {
    start_screen_test();
    fund() = FundRecord{};
    ASSERT_EQ(load_fund_file(corpus_fund("DAX_____.001")), LoadStatus::loaded);
    FundRecord& f = fund();
    for (const bool put : {false, true}) {
        (put ? f.put_class_count : f.call_class_count) = 0;
        (put ? f.fund_puts_held : f.fund_calls_held) = SeriesTable<int16_t>{};
    }
    f.fund_payoff_by_position.fill(0);
    f.slot_price[0] = 1600.0;
    f.slot_price[1] = 160.0;
    f.preferences[2] = 0;
    f.last_week_processed = calendar_week(std::stoi(save_date.substr(0, 2)), std::stoi(save_date.substr(3, 2)));
    hold_classes(classes);
    write_fund(path, save_date);
}

// One session of the program on `day`: the fund file `from` loaded through
// the start screen, the load control and the date, then `settle` (the
// settlement screen's clicks, when something expired), the day's prices and
// the OPN screen; `then` runs on the main screen.
void run_session(const std::string& day, const std::string& from, const std::string& settle, const std::string& then) {
    start_screen_test();
    platform::script_set_dump_hook(write_dump);
    load_script("clock " + day + " 09:30:00\n"
                "file " + from + "\n"
                "click 150 340\n"    // an existing fund
                "click 520 337\n"    // load control
                "click 320 372\n"    // date
                + settle +
                "click 570 387\n"    // prices of the day
                + then);
    EXPECT_THROW(run_program(), platform::ScriptExhausted) << day;
}

// The main screen's lines after the day's prices: the theoretical option
// prices when options are held, the OPN screen.
std::string to_main(bool options) { return std::string(options ? "click 440 362\n" : "") + "click 515 402\n"; }

// Saves into `to` ("Datei Speichern", no backup copy) and dumps.
std::string save_and_dump(const std::string& to, const std::string& dump) {
    return "file " + to + "\nanswer 2\nmenu 103\ndump " + dump + "\n";
}

class WorkingDays : public ::testing::Test {
protected:
    std::string file(const std::string& name) { return test_path("days-" + name); }

    // One day: load `from`, settle with `settle`, save as `to` and dump; then
    // `to` loaded again the same day must give the same dump.
    void day(const std::string& date_text, const std::string& from, const std::string& settle, bool options_after,
             const std::string& to) {
        run_session(date_text, from, settle, to_main(options_after) + save_and_dump(file(to), file(to + ".json")));
        saved = fund();
        run_session(date_text, file(to), "", to_main(options_after) + "dump " + file(to + "-again.json") + "\n");
        const std::string dumped = read_text(file(to + ".json"));
        ASSERT_NE(dumped.find("\"sets\""), std::string::npos) << date_text;
        EXPECT_EQ(dumped, read_text(file(to + "-again.json"))) << date_text;
    }
    FundRecord saved;
};

// Checks the payoff table against the classes still held.
void expect_payoff_of(const FundRecord& f, const std::vector<HeldClass>& classes, const char* what) {
    for (int j = 0; j <= f.strike_count; ++j) {
        const int p = f.strike_value[size_t(j)];
        int32_t expected = 0;
        for (const HeldClass& c : classes) expected += class_payoff(c.put, c.count, c.strike, p);
        ASSERT_EQ(f.fund_payoff_by_position[size_t(j)], expected) << what << " at " << p;
    }
}

TEST_F(WorkingDays, TwoExpiriesAndAYearEnd) {
    const std::vector<HeldClass> april_classes{{false, 3, april, at_1550},
                                               {true, -2, april, at_1650},
                                               {true, 4, april, at_1500},
                                               {false, -2, april, at_1700}};
    const std::vector<HeldClass> july_classes{{false, 5, july, at_1700}, {false, -1, july, at_1600},
                                              {true, 2, july, at_1650}};
    const std::vector<HeldClass> january_classes{{true, 1, january, at_1400}, {false, -1, january, at_1800}};
    std::vector<HeldClass> all = april_classes;
    all.insert(all.end(), july_classes.begin(), july_classes.end());
    all.insert(all.end(), january_classes.begin(), january_classes.end());
    write_start_file(file("start"), "12.04.2027", all);
    const FundRecord start = fund();

    // 19.04.2027 is April's expiry week: nothing settles yet.
    day("19.04.2027", file("start"), "", true, "DAX_____.101");
    EXPECT_EQ(saved.call_class_count + saved.put_class_count, 9);
    EXPECT_EQ(saved.working_balance, start.working_balance);

    // 26.04.2027: April has expired. The settlement price 1600.0 raised by
    // three tenths: 3 written calls 1550 pay 3 x 10 x 50.3 = 1509, 2 bought
    // puts 1650 receive 2 x 10 x 49.7 = 994, the rest is out of the money.
    day("26.04.2027", file("DAX_____.101"),
        "shot " + file("april-settlement.png") + "\nclick 550 125\nclick 550 125\nclick 550 125\nshot " +
            file("april-settled.png") + "\n" + click_line(expiry_ok_rect),
        true, "DAX_____.102");
    const int32_t april_cash = -1509 + 994;
    EXPECT_EQ(saved.working_balance, start.working_balance + april_cash);
    EXPECT_EQ(saved.cumulated_transactions, start.cumulated_transactions + april_cash);
    std::vector<HeldClass> living = july_classes;
    living.insert(living.end(), january_classes.begin(), january_classes.end());
    expect_payoff_of(saved, living, "after April");
    const FundRecord after_april = saved;

    // 02.08.2027: July has expired; settled at 1625 (step 5, five clicks):
    // the bought call 1600 receives 10 x 25 = 250, the written puts 1650 pay
    // 2 x 10 x 25 = 500, the written calls 1700 are out of the money.
    day("02.08.2027", file("DAX_____.102"),
        "click 595 155\n" + repeat("click 500 125\n", 5) + click_line(expiry_ok_rect), true, "DAX_____.103");
    const int32_t july_cash = 250 - 500;
    EXPECT_EQ(saved.working_balance, after_april.working_balance + july_cash);
    EXPECT_EQ(saved.zone_base, after_april.zone_base + july_cash);
    expect_payoff_of(saved, january_classes, "after July");

    // 03.01.2028: across the year end the January classes are next year's no
    // more but this year's, still trading; 22 weeks from week 30 to week 0.
    const FundRecord after_july = saved;
    day("03.01.2028", file("DAX_____.103"), "", true, "DAX_____.104");
    EXPECT_EQ(saved.working_balance, after_july.working_balance);
    ASSERT_EQ(saved.put_class_count, 1);
    OptionClass put;
    ASSERT_TRUE(parse_class_text(saved.put_class_text[1], put));
    EXPECT_EQ(put.month, january);
    EXPECT_EQ(set_result(0).calls.class_count + set_result(0).puts.class_count, 2);
    EXPECT_EQ(saved.last_week_processed, 0);

    // 31.01.2028: January has expired, both classes out of the money at 1600:
    // the fund holds no option any more and its payoff is 0 everywhere.
    day("31.01.2028", file("DAX_____.104"), click_line(expiry_ok_rect), false, "DAX_____.105");
    EXPECT_EQ(saved.working_balance, after_july.working_balance);
    EXPECT_EQ(saved.call_class_count + saved.put_class_count, 0);
    expect_payoff_of(saved, {}, "after January");
    EXPECT_EQ(set_result(0).calls.class_count + set_result(0).puts.class_count, 0);
}

// A file saved after its classes' expiry week (30.06.2027 with June classes)
// settles them whatever day it is opened, never taking them for next year's.
TEST_F(WorkingDays, ExpiryOnTheDayOfTheLastSaveSettlesWheneverTheFileIsOpened) {
    const std::vector<HeldClass> june_classes{{false, 3, june, at_1550}, {false, 5, june, at_1600}};
    const std::vector<HeldClass> september{{true, 1, 9, at_1500}};
    std::vector<HeldClass> all = june_classes;
    all.insert(all.end(), september.begin(), september.end());
    write_start_file(file("june"), "30.06.2027", all);
    const FundRecord start = fund();
    // At 1600: 3 x 10 x 50 paid; the calls 1600 are at the money.
    for (const char* opened : {"30.06.2027", "01.07.2027", "06.09.2027"}) {
        run_session(opened, file("june"), click_line(expiry_ok_rect), to_main(true));
        EXPECT_EQ(fund().working_balance, start.working_balance - 1500) << opened;
        EXPECT_EQ(fund().call_class_count, 0) << opened;
        EXPECT_EQ(fund().put_class_count, 1) << opened;
        expect_payoff_of(fund(), september, opened);
    }
    // A year later the September put has expired too, with its own date.
    run_session("20.06.2028", file("june"), click_line(expiry_ok_rect), to_main(false));
    EXPECT_EQ(fund().working_balance, start.working_balance - 1500);
    expect_payoff_of(fund(), {}, "a year later");
}

TEST_F(WorkingDays, BackAbandonsTheLoadAndTheDateCommandSettlesToo) {
    write_start_file(file("back"), "12.04.2027", {{false, 3, april, at_1550}, {true, 1, july, at_1500}});
    const FundRecord start = fund();
    // "Zurück" on the load path: the start screen again, nothing settled.
    run_session("26.04.2027", file("back"), click_line(expiry_back_rect), "");
    EXPECT_EQ(shell().start_mode, StartMode::restart);
    EXPECT_EQ(fund().working_balance, start.working_balance);

    // Opened in the expiry week, then "Datum" a week on: the settlement
    // screen; "Zurück" puts the date back, "OK" then settles.
    const std::string date_week_on = "answer 1\nmenu 118\n" + repeat("click 57 217\n", 7) + "click 320 372\n";
    run_session("19.04.2027", file("back"), "",
                to_main(true) + date_week_on + click_line(expiry_back_rect) + "dump " + file("back.json") + "\n");
    EXPECT_EQ(current_date().day, 19);
    EXPECT_EQ(fund().call_class_count, 1);
    run_session("19.04.2027", file("back"), "", to_main(true) + date_week_on + click_line(expiry_ok_rect));
    EXPECT_EQ(current_date().day, 26);
    EXPECT_EQ(fund().call_class_count, 0);
    EXPECT_EQ(fund().working_balance, start.working_balance - 3 * 10 * 50);

    // Settled on opening, the fund is not the file's any more: leaving the
    // main screen asks whether to save it.
    run_session("26.04.2027", file("back"), click_line(expiry_ok_rect), to_main(true));
    EXPECT_TRUE(main_screen().unsaved_changes);
}

// The fullest screen: a share fund (tenth-scale strikes, contract size 100)
// with 13 calls and 13 puts of 9999 contracts over eleven expiries, looked at
// with the overdraw watch, its texts and numbers inside their boxes.
TEST(ExpirySettlementScreen, ElevenExpiriesAndTwentySixClassesOfAShareFund) {
    start_screen_test();
    fund() = FundRecord{};
    ASSERT_EQ(load_fund_file(corpus_fund("IBM_____.001")), LoadStatus::loaded);
    FundRecord& f = fund();
    for (const bool put : {false, true}) {
        (put ? f.put_class_count : f.call_class_count) = 0;
        (put ? f.fund_puts_held : f.fund_calls_held) = SeriesTable<int16_t>{};
    }
    for (int i = 0; i < max_classes; ++i) {
        hold_fund_class(false, i % 2 ? 9999 : -9999, i % 11 + 1, 40 + i);
        hold_fund_class(true, i % 2 ? -9999 : 9999, (i + 5) % 11 + 1, 50 + i);
    }
    f.slot_price[0] = f.slot_price[1] = 1.0;
    const std::string path = test_path("shares.001");
    write_fund(path, "12.01.2026");

    const std::string shots = test_path("expiry-pixels");
    const std::vector<std::string> faults = faults_of_walk(
        "file " + path + "\nclick 150 340\nclick 520 337\nclick 320 372\n" + overdraw_shot(shots, "shares") +
        "click 595 228\nclick 500 125\n" + overdraw_shot(shots, "shares-raised") + click_line(expiry_ok_rect));
    EXPECT_TRUE(faults.empty()) << joined(faults);
    EXPECT_EQ(fund().call_class_count + fund().put_class_count, 0);
}

}  // namespace
