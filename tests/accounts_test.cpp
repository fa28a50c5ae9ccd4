// The accounts screen and its booking dialogs, driven by scripted clicks:
// whole pounds in pence funds, the transfer pairs and their limits, the
// rates, the restore button, every kind of booking and the open interest.
#include "accounts/accounts_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "shell/fund_state.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "test_support.h"

using namespace platform;

namespace {

// Click lines at the screen's regions.
const std::string ok = click_line(accounts_ok_rect);
const std::string restore = click_line(accounts_restore_rect);
// Both booking buttons lead to a selection of three kinds. For book_in these are 1 deposit, 2
// credit interest and 3 income, which asks again for 1 dividend or 2 other income. For book_out
// they are 1 withdrawal, 2 debit interest and 3 expense.
const std::string book_in = "click 420 200\n";
const std::string book_out = "click 420 270\n";
// Each click moves one step of the screen's selector, 1000 unless a script picks another. repay
// takes from the working balance to reduce the debt; draw_credit does the reverse.
const std::string repay = "click 150 168\n";
const std::string draw_credit = "click 300 168\n";
// The second transfer pair, between the yield account and the working balance. It is independent
// of the credit pair, so one transfer of each can stand at the same time.
const std::string from_yield = "click 150 304\n";
const std::string to_yield = "click 300 304\n";
const std::string step_1 = "click 570 160\n";      // the screen's selector at (530, 140)
// Selector rows are 24 pixels apart and the first lies 20 below the selector's top, so from 140
// the step 1 is at 160 and the step 100 at 140 + 68 = 208.
const std::string step_100 = "click 570 208\n";
// The kind selection's "Ja" buttons and every dialog's "Irrtum, zurück".
const std::string choice_1 = click_line(accounts_yes_rects[0]), choice_2 = click_line(accounts_yes_rects[1]),
                  choice_3 = click_line(accounts_yes_rects[2]);
const std::string back = click_line(accounts_back_rect);
// Plus and minus boxes of the first and second field of a dialog, and its OK.
const std::string plus_1 = "click 400 173\n", minus_1 = "click 440 173\n";
// The second field exists in the dividend and credit interest dialogs, where the first field is
// the cash and the second the tax credit.
const std::string plus_2 = "click 400 243\n", minus_2 = "click 440 243\n";
// An interest booking needs this click twice: once for the amount dialog and once for the dialog
// on the open interest that follows it.
const std::string dialog_ok = click_line(accounts_dialog_ok_rect);
// "STEP 1" on the dialog selectors at (510, 240), (520, 140) and (510, 260).
const std::string dialog_step_1_low = "click 550 260\n";
// The credit interest dialog has its selector higher up than the dialogs with a single amount, so
// the two step constants can't be exchanged. The selector at (510, 260) belongs to the open
// interest dialog.
const std::string dialog_step_1_high = "click 560 160\n";
const std::string dialog_step_1_open = "click 550 280\n";

// Repeats a script line n times; n = 0 gives an empty string, which adds no click.
std::string times(int n, const std::string& line) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line;
    return s;
}

// Must name the same day as the clock line in SetUp, since interest bookings are expected to stamp
// this date.
constexpr const char* today = "22.12.2026";

// The converted fields as one comparable row.
std::vector<int32_t> account_fields() {
    // The row follows the order of converted_account_fields: working, yield and credit balance,
    // tax credit, income total, open debit and credit interest, net deposits, zone base. Literal
    // rows compared with it depend on that order.
    std::vector<int32_t> row;
    for (auto field : converted_account_fields) row.push_back(fund().*field);
    return row;
}

// Gives each test a German fund with known balances. GoogleTest calls SetUp before a test; the
// table-driven tests call it again, or use_market, for each case so that no booking carries over
// into the next one.
class Accounts : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        reset_fund_state(true);
        use_market(Market::germany, 0);
        std::string error;
        // The clock is set once here. The scripts that run() loads have no clock line of their
        // own, yet their bookings are expected to carry this day.
        ASSERT_TRUE(script_load("clock 22.12.2026 09:30:00\n", error)) << error;
    }
    static void use_market(Market market, uint8_t share) {
        FundRecord& f = fund();
        // Market and lead kind go in before build_market_tables, which gets neither as an
        // argument. The tests on pence funds rely on the amount factor that results from it.
        f.market_code = market;
        f.lead_is_share = share;
        f.contract_size = 100;
        build_market_tables(true);
        // Amounts are in the fund's smallest unit: 10000 is 10000 whole units in the German fund,
        // but 100 pounds in a pence fund. Debts and debit interest are negative.
        f.working_balance = 10000;
        f.yield_balance = 90000;
        f.credit_balance = -20000;
        // Rates are in tenths of a percent, so 120 means 12.0 %.
        f.credit_rate = 120;
        f.working_credit_rate = 25;
        f.working_debit_rate = 120;
        f.yield_rate = 70;
        f.tax_credit = 300;
        f.income_total = 400;
        f.net_deposits = 5000;
        f.zone_base = -500;
        f.open_debit_interest = -1500;
        f.open_credit_interest = 2500;
        f.last_debit_interest_date = "01.02.2026";
        f.last_credit_interest_date = "03.04.2026";
        f.include_dividends = 0;
    }
    // Runs the screen through the clicks and its OK.
    static void run(const std::string& clicks) {
        std::string error;
        ASSERT_TRUE(script_load(clicks + ok, error)) << error;
        // Set to the opposite of the expected result, so that go_on afterwards can come only from
        // this visit's OK and not from an earlier run.
        shell().step_outcome = StepOutcome::back;
        show_accounts();
        EXPECT_EQ(shell().step_outcome, StepOutcome::go_on);
    }
};

// ---------------------------------------------------------------------------
// Pence funds: the screen works in whole pounds and gives the pence back

TEST_F(Accounts, PenceFieldsComeBackExactlyAfterOpenAndOk) {
    use_market(Market::great_britain, 1);
    // Without a factor of 100 there would be no pence to split off, and the comparisons below
    // would hold without testing anything.
    ASSERT_EQ(fund().amount_factor, 100);
    FundRecord& f = fund();
    f.working_balance = 12345;
    f.yield_balance = 90067;
    f.credit_balance = -20099;
    f.tax_credit = 101;
    // Less than one pound and negative: in whole pounds this is 0, so the sign survives only if
    // the pence are kept with it. The zone base of -7 below is the same case.
    f.income_total = -55;
    f.open_debit_interest = -1234;
    f.open_credit_interest = 999;
    f.net_deposits = 12345;
    f.zone_base = -7;
    const std::vector<int32_t> before = account_fields();
    // No clicks but the OK, so any difference would come from converting to pounds and back.
    run("");
    EXPECT_EQ(account_fields(), before);
    run(restore);  // the restore button keeps the pence too
    EXPECT_EQ(account_fields(), before);
}

TEST_F(Accounts, PenceDepositOfOnePoundAddsHundredPence) {
    struct Case {
        int32_t working;       // pence
        int pounds;            // deposited
        int32_t expected;
    };
    // A pound adds exactly 100 pence whatever the sign: -12345 + 100 = -12245, and -45 + 100 = 55
    // crosses zero. Three pounds on 99 pence give 399.
    const Case cases[] = {{12345, 1, 12445}, {-12345, 1, -12245}, {-45, 1, 55}, {99, 3, 399}};
    for (const Case& c : cases) {
        // Enough to reset a case here, because it rewrites both the working balance and the net
        // deposits of 5000 that the second check starts from.
        use_market(Market::great_britain, 1);
        fund().working_balance = c.working;
        run(book_in + choice_1 + dialog_step_1_low + times(c.pounds, plus_1) + dialog_ok);
        EXPECT_EQ(fund().working_balance, c.expected) << c.working;
        EXPECT_EQ(fund().net_deposits, 5000 + 100 * c.pounds) << c.working;
    }
}

TEST_F(Accounts, PenceRepaymentStopsAtTheDebtInWholePounds) {
    use_market(Market::great_britain, 1);
    fund().credit_balance = -15050;  // 150.50 pounds owed: 150 can be repaid
    fund().working_balance = 100000;
    // The first click repays 100 pounds; the second would make 200 and is held at the 150 whole
    // pounds owed. So 15000 pence leave the working balance and 50 pence of debt remain.
    run(step_100 + repay + repay);
    EXPECT_EQ(fund().credit_balance, -50);
    EXPECT_EQ(fund().working_balance, 85000);
}

TEST_F(Accounts, PenceOfTheOpenInterestStayUnlessABookingClearedTheRest) {
    // 12.34 pounds of debit and of credit interest open; the screen shows 12.
    struct Case {
        const char* what;
        std::string clicks;
        int32_t open_debit, open_credit;
    };
    // The pence stay open as long as the booking does not exceed the pounds shown: 1234 - 1200 =
    // 34. One pound more covers them and leaves 0, not a negative rest. In the case with the
    // second visit, the amount goes from 1000 pounds down by 99 x 10 to 10, so 1234 - 1000 = 234
    // stay open.
    const Case cases[] = {
        {"both dialogs passed without a booking", book_out + choice_2 + dialog_ok + dialog_ok + book_in + choice_2 +
         dialog_ok + dialog_ok, -1234, 1234},
        {"12 pounds of debit interest booked: 34 pence stay open",
         book_out + choice_2 + dialog_step_1_low + times(12, plus_1) + dialog_ok + dialog_ok, -34, 1234},
        {"13 pounds of debit interest booked: nothing stays open",
         book_out + choice_2 + dialog_step_1_low + times(13, plus_1) + dialog_ok + dialog_ok, 0, 1234},
        {"12 pounds of credit interest booked: 34 pence stay open",
         book_in + choice_2 + dialog_step_1_high + times(12, plus_1) + dialog_ok + dialog_ok, -1234, 34},
        {"13 pounds of cash and tax credit booked: nothing stays open",
         book_in + choice_2 + dialog_step_1_high + times(12, plus_1) + plus_2 + dialog_ok + dialog_ok, -1234, 0},
        {"a later booking that no longer clears the rest gives the pence back",
         book_out + choice_2 + plus_1 + dialog_ok + dialog_ok + book_out + choice_2 + "click 550 284\n" +  // step 10
         times(99, minus_1) + dialog_ok + dialog_ok, -234, 1234},
        {"the restore button gives the pence back", book_out + choice_2 + plus_1 + dialog_ok + dialog_ok + restore,
         -1234, 1234},
    };
    for (const Case& c : cases) {
        SetUp();
        // Has to follow SetUp, which puts the German market back, and to precede the two open
        // amounts, which it would overwrite.
        use_market(Market::great_britain, 1);
        fund().open_debit_interest = -1234;
        fund().open_credit_interest = 1234;
        run(c.clicks);
        EXPECT_EQ(fund().open_debit_interest, c.open_debit) << c.what;
        EXPECT_EQ(fund().open_credit_interest, c.open_credit) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Transfers

TEST_F(Accounts, TransferPairsAreExclusive) {
    struct Case {
        const char* what;
        std::string clicks;
        int32_t working, credit, yield;
    };
    // A click on one side of a pair sets its partner to 0 first. Draw, draw, repay thus ends with
    // a repayment of 1000 alone: 10000 - 1000 = 9000 and -20000 + 1000 = -19000. With repay and
    // from_yield together the working balance loses and gains 1000 and stays at 10000.
    const Case cases[] = {
        {"repay, then draw: the repayment is dropped", repay + draw_credit, 11000, -21000, 90000},
        {"draw, then repay: the drawing is dropped", draw_credit + draw_credit + repay, 9000, -19000, 90000},
        {"to yield, then from yield", to_yield + to_yield + from_yield, 11000, -20000, 89000},
        {"from yield, then to yield", from_yield + to_yield, 9000, -20000, 91000},
        {"a right click on the partner at 0 still clears the other", repay + "click 300 168 right\n", 10000, -20000,
         90000},
        {"both pairs at once", repay + from_yield, 10000, -19000, 89000},
    };
    for (const Case& c : cases) {
        SetUp();
        run(c.clicks);
        EXPECT_EQ(fund().working_balance, c.working) << c.what;
        EXPECT_EQ(fund().credit_balance, c.credit) << c.what;
        EXPECT_EQ(fund().yield_balance, c.yield) << c.what;
    }
}

TEST_F(Accounts, TransfersStopAtTheBalancesOfScreenEntry) {
    // A reference to the live record: it sets the start values here and reads the results after
    // each run. The second run starts from what the first one left.
    FundRecord& f = fund();
    f.credit_balance = -1500;
    f.yield_balance = 2500;
    // Three steps would repay 3000 but only 1500 is owed; four would fetch 4000 but the yield
    // account holds 2500.
    run(times(3, repay) + times(4, from_yield));
    EXPECT_EQ(f.credit_balance, 0);  // never positive through this screen
    EXPECT_EQ(f.yield_balance, 0);
    EXPECT_EQ(f.working_balance, 10000 - 1500 + 2500);

    // Without a debt there is nothing to repay; right clicks stop at 0.
    run(repay + "click 150 304 right\n" + "click 300 304 right\n");
    EXPECT_EQ(f.credit_balance, 0);
    EXPECT_EQ(f.yield_balance, 0);
}

// ---------------------------------------------------------------------------
// Rates

TEST_F(Accounts, RatesStepByWholeOrTenthPercentAndStayInRange) {
    struct Case {
        const char* what;
        // A pointer to member lets each case name the rate it sets and checks, so one loop serves
        // all four rates.
        int16_t FundRecord::*rate;
        int16_t start;
        std::string clicks;
        int16_t expected;
    };
    // Left of the decimal point a click changes the rate by 10 (1 %), right of it by 1 (0.1 %); a
    // right click subtracts. The ends are held: 995 + 10 stops at 1000 and 5 - 10 at 0.
    const Case cases[] = {
        {"credit account, left of the point", &FundRecord::credit_rate, 120, "click 40 110\n", 130},
        {"credit account, right of the point", &FundRecord::credit_rate, 120, "click 90 110\n", 121},
        {"working credit rate, right click", &FundRecord::working_credit_rate, 25, "click 40 214 right\n", 15},
        {"working debit rate, fine right click", &FundRecord::working_debit_rate, 120, "click 90 258 right\n", 119},
        {"yield rate up to 100 %", &FundRecord::yield_rate, 995, "click 40 360\n", 1000},
        {"not below 0", &FundRecord::yield_rate, 5, "click 40 360 right\n", 0},
        {"the label above the value counts too", &FundRecord::credit_rate, 120, "click 40 96\n", 130},
        {"the band's edge does nothing", &FundRecord::credit_rate, 120, "click 40 126\n", 120},
    };
    for (const Case& c : cases) {
        SetUp();
        fund().*c.rate = c.start;
        run(c.clicks);
        EXPECT_EQ(fund().*c.rate, c.expected) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Restore

TEST_F(Accounts, RestoreBringsBackTheEntryValuesAndDropsTheVisit) {
    // A copy, not a reference, so it keeps the entry values while the screen changes the record.
    const FundRecord before = fund();
    // Touches both transfer pairs, two rates and both interest dates along with the bookings, so
    // that each kind of value has something to restore.
    const std::string changes = repay + to_yield + "click 40 110\n" + "click 90 360 right\n" +  // transfers, rates
                                book_in + choice_1 + plus_1 + dialog_ok +                   // a deposit
                                book_in + choice_3 + choice_1 + plus_1 + plus_2 + dialog_ok +  // a dividend
                                book_out + choice_2 + plus_1 + dialog_ok + minus_1 + dialog_ok +  // debit interest
                                book_in + choice_2 + plus_1 + dialog_ok + dialog_ok;           // credit interest
    run(changes + restore);
    const FundRecord& f = fund();
    // The start values from use_market in the order of converted_account_fields; reordering that
    // table means reordering this row.
    EXPECT_EQ(account_fields(), std::vector<int32_t>({10000, 90000, -20000, 300, 400, -1500, 2500, 5000, -500}));
    EXPECT_EQ(f.credit_rate, before.credit_rate);
    EXPECT_EQ(f.working_credit_rate, before.working_credit_rate);
    EXPECT_EQ(f.working_debit_rate, before.working_debit_rate);
    EXPECT_EQ(f.yield_rate, before.yield_rate);
    EXPECT_EQ(f.last_debit_interest_date, "01.02.2026");
    EXPECT_EQ(f.last_credit_interest_date, "03.04.2026");

    // After a restore the screen goes on working from the entry values.
    run(repay + restore + draw_credit);
    // Only the drawing made after the restore counts: -20000 - 1000, with the same 1000 added to
    // the working balance.
    EXPECT_EQ(f.credit_balance, -21000);
    EXPECT_EQ(f.working_balance, 11000);
}

// ---------------------------------------------------------------------------
// Bookings

TEST_F(Accounts, EachBookingMovesItsAccountsAndOkCommitsTheRest) {
    struct Case {
        const char* what;
        std::string clicks;
        bool include_dividends;
        int32_t working, tax_credit, income, net_deposits, zone_base;
    };
    // Deposits and withdrawals change the net deposits and leave income and zone base alone;
    // expenses and other income do the reverse. A dividend adds its cash to the income and its tax
    // credit to the tax credit. Not counted as expected, both also raise the zone base: -500 +
    // 1000 + 2000 = 2500. Counted, the zone base stays at -500. The second visit goes on from 1000
    // and takes off 1, so 999 is booked in all, not 1000 + 999.
    const Case cases[] = {
        {"deposit", book_in + choice_1 + plus_1 + plus_1 + dialog_ok, false, 12000, 300, 400, 7000, -500},
        {"withdrawal", book_out + choice_1 + plus_1 + dialog_ok, false, 9000, 300, 400, 4000, -500},
        {"expense", book_out + choice_3 + plus_1 + dialog_ok, false, 9000, 300, -600, 5000, -1500},
        {"other income", book_in + choice_3 + choice_2 + plus_1 + dialog_ok, false, 11000, 300, 1400, 5000, 500},
        {"dividend, not counted as expected", book_in + choice_3 + choice_1 + plus_1 + plus_2 + plus_2 + dialog_ok,
         false, 11000, 2300, 1400, 5000, 2500},
        {"dividend, counted as expected", book_in + choice_3 + choice_1 + plus_1 + plus_2 + dialog_ok, true, 11000,
         1300, 1400, 5000, -500},
        {"a minus box takes back", book_in + choice_1 + plus_1 + plus_1 + minus_1 + dialog_ok, false, 11000, 300, 400,
         6000, -500},
        {"not below 0", book_out + choice_1 + minus_1 + dialog_ok, false, 10000, 300, 400, 5000, -500},
        {"a second visit to a dialog goes on from its amount",
         book_in + choice_1 + plus_1 + dialog_ok + book_in + choice_1 + dialog_step_1_low + minus_1 + dialog_ok,
         false, 10999, 300, 400, 5999, -500},
    };
    for (const Case& c : cases) {
        SetUp();
        // Set after SetUp, which resets it to 0 through use_market.
        fund().include_dividends = c.include_dividends;
        run(c.clicks);
        const FundRecord& f = fund();
        EXPECT_EQ(f.working_balance, c.working) << c.what;
        EXPECT_EQ(f.tax_credit, c.tax_credit) << c.what;
        EXPECT_EQ(f.income_total, c.income) << c.what;
        EXPECT_EQ(f.net_deposits, c.net_deposits) << c.what;
        EXPECT_EQ(f.zone_base, c.zone_base) << c.what;
        // No case here books interest, so both open sums must keep their start values.
        EXPECT_EQ(f.open_debit_interest, -1500) << c.what;
        EXPECT_EQ(f.open_credit_interest, 2500) << c.what;
    }
}

TEST_F(Accounts, BackButtonsLeaveWithoutBooking) {
    const std::vector<int32_t> before = account_fields();
    // One script for all the back buttons: each must lead to the screen that the next click
    // expects, or the later clicks would meet the wrong dialog.
    run(book_in + back +                                       // kind selection
        book_in + choice_1 + plus_1 + back +                   // amount dialog: the amount is dropped
        book_in + choice_3 + back + back +                     // income kind -> kind selection -> accounts
        book_in + choice_3 + choice_1 + plus_1 + plus_2 + back +  // dividend dialog
        book_out + choice_2 + plus_1 + back);                  // debit interest: no date, no open-interest dialog
    EXPECT_EQ(account_fields(), before);
    // The date is no account field, so the row comparison above does not cover it.
    EXPECT_EQ(fund().last_debit_interest_date, "01.02.2026");

    // Going back from a second visit keeps what the first one booked.
    run(book_in + choice_1 + plus_1 + dialog_ok + book_in + choice_1 + plus_1 + back);
    // The first visit's 1000 stays and the second visit's further 1000 is dropped, so 11000 rather
    // than 12000 or 10000.
    EXPECT_EQ(fund().working_balance, 11000);
}

TEST_F(Accounts, DebitInterestBookingAndWhatStaysOpen) {
    struct Case {
        const char* what;
        std::string clicks;
        int32_t working, income, open_debit;
        const char* date;
    };
    // A booking lowers the working balance and the income by its amount and brings the open debt
    // towards 0: -1500 + 1000 = -500, while 2000 stops at 0. In the dialog that follows, plus and
    // minus act on the size of the debt, so two steps of 1 turn -500 into -502. With nothing
    // booked, minus 1000 leaves -500 and the old date.
    const Case cases[] = {
        {"part of the accrued interest", book_out + choice_2 + plus_1 + dialog_ok + dialog_ok, 9000, -600, -500,
         today},
        {"more than accrued leaves 0 open", book_out + choice_2 + plus_1 + plus_1 + dialog_ok + dialog_ok, 8000,
         -1600, 0, today},
        {"the plus box makes the open debt larger", book_out + choice_2 + plus_1 + dialog_ok + dialog_step_1_open +
         plus_1 + plus_1 + dialog_ok, 9000, -600, -502, today},
        {"the minus box stops at 0", book_out + choice_2 + plus_1 + dialog_ok + minus_1 + dialog_ok, 9000, -600, 0,
         today},
        {"nothing booked: no date, open interest corrected only", book_out + choice_2 + dialog_ok + minus_1 + dialog_ok,
         10000, 400, -500, "01.02.2026"},
    };
    for (const Case& c : cases) {
        SetUp();
        run(c.clicks);
        const FundRecord& f = fund();
        EXPECT_EQ(f.working_balance, c.working) << c.what;
        EXPECT_EQ(f.income_total, c.income) << c.what;
        EXPECT_EQ(f.open_debit_interest, c.open_debit) << c.what;
        EXPECT_EQ(f.last_debit_interest_date, c.date) << c.what;
        // Debit interest must leave the date of the credit interest alone; the two are stamped
        // separately.
        EXPECT_EQ(f.last_credit_interest_date, "03.04.2026") << c.what;
    }
}

TEST_F(Accounts, CreditInterestBookingAndWhatStaysOpen) {
    struct Case {
        const char* what;
        std::string clicks;
        int32_t working, tax_credit, income, open_credit;
        const char* date;
    };
    // Only the cash reaches the working balance and the income; the tax credit goes to its own
    // sum, but both reduce the open interest: 2500 - 1 - 1 = 2498. With 2000 cash and 1000 tax
    // credit the 3000 exceed 2500 and leave 0. Correcting the open sum by +1 +1 -1 gives 2501 and
    // stamps no date.
    const Case cases[] = {
        {"cash and tax credit both come off the open sum",
         book_in + choice_2 + dialog_step_1_high + plus_1 + plus_2 + dialog_ok + dialog_ok, 10001, 301, 401, 2498,
         today},
        {"more than accrued leaves 0 open", book_in + choice_2 + plus_1 + plus_1 + plus_2 + dialog_ok + dialog_ok,
         12000, 1300, 2400, 0, today},
        {"a tax credit alone stamps the date", book_in + choice_2 + plus_2 + dialog_ok + dialog_ok, 10000, 1300, 400,
         1500, today},
        {"the open sum corrected by plus and minus",
         book_in + choice_2 + dialog_ok + dialog_step_1_open + plus_1 + plus_1 + minus_1 + dialog_ok, 10000, 300, 400,
         2501, "03.04.2026"},
    };
    for (const Case& c : cases) {
        SetUp();
        run(c.clicks);
        const FundRecord& f = fund();
        EXPECT_EQ(f.working_balance, c.working) << c.what;
        EXPECT_EQ(f.tax_credit, c.tax_credit) << c.what;
        EXPECT_EQ(f.income_total, c.income) << c.what;
        EXPECT_EQ(f.open_credit_interest, c.open_credit) << c.what;
        EXPECT_EQ(f.last_credit_interest_date, c.date) << c.what;
        EXPECT_EQ(f.open_debit_interest, -1500) << c.what;
    }
}

TEST_F(Accounts, LargeAmountsStayInTheirBoundsWithoutWrapping) {
    // Dialog selectors open at 1.000; this picks 100.000 on the lower one.
    const std::string deposit_500000 = book_in + choice_1 + "click 550 380\n" + times(5, plus_1) + dialog_ok;
    FundRecord& f = fund();
    // Leaves room for 483647 below the largest 32-bit value, less than the 500000 to be deposited.
    f.working_balance = 2147000000;
    run(deposit_500000);
    EXPECT_EQ(f.working_balance, 2147483647);  // held at the top of its range
    // Holding the balance does not cut the deposit itself: 5000 + 500000 are counted in full.
    EXPECT_EQ(f.net_deposits, 505000);

    // In pence the sum fits in pounds but not when it is turned back into pence.
    use_market(Market::great_britain, 1);
    // 21470000 pounds plus 500000 fit easily as pounds, but 21970000 x 100 = 2197000000 pence
    // exceed the 32-bit range, so the limit has to apply when converting back.
    f.working_balance = 2147000000;
    run(deposit_500000);
    EXPECT_EQ(f.working_balance, 2147483647);
    // use_market has set the net deposits back to 5000 pence, and 500000 pounds add 50000000.
    EXPECT_EQ(f.net_deposits, 50005000);
}

}  // namespace
