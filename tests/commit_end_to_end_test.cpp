// The whole program from its start screen: a fund loaded, one call sold on
// the main screen, "Eingabe fixieren" settled with a corrected value, and the
// saved file read back: balances, class text and payoff lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include "accounts/settlement.h"
#include "accounts/settlement_screen.h"
#include "fund/fund_record.h"
#include "shell/program.h"
#include "storage/fund_file.h"
#include "test_support.h"

namespace {

std::string corpus_file(const char* name) {
    return (QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fuzz/corpus/" + name).toStdString();
}

// The fund as a file holds it.
FundRecord loaded(const std::string& path) {
    fund() = FundRecord{};
    reset_fund();
    EXPECT_EQ(load_fund_file(path), LoadStatus::loaded) << path;
    return fund();
}

TEST(CommitEndToEnd, SoldCallSettledSavedAndReadBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string original = dir.filePath("DAX_____.001").toStdString();
    const std::string saved = dir.filePath("DAX_____.002").toStdString();
    ASSERT_TRUE(QFile::copy(QString::fromStdString(corpus_file("DAX_____.001")), QString::fromStdString(original)));
    start_screen_test();
    const FundRecord before = loaded(original);

    // Order row 0: the kind clicked twice gives "Verk.Call" with its default
    // strike, month and price; the count one up; "R u n".
    load_script("clock 22.12.2026 09:30:00\n" + load_to_main_screen_lines(original) +
                order_click(0, OrderColumn::kind) + order_click(0, OrderColumn::kind) +
                order_click(0, OrderColumn::count) + click_line(run_key) +
                "answer 1\n"
                "menu 100\n" +         // "Eingabe fixieren": Ja
                click_line(settlement_minus_box) +  // the settlement value one lower
                "file " + saved + "\n"
                "answer 2\n" +         // no backup copy
                click_line(settlement_confirm_rect));
    EXPECT_THROW(run_program(), platform::ScriptExhausted);
    const int32_t booked = last_transaction_amount();

    const FundRecord after = loaded(saved);
    // The sold call brings its premium less fees, as settled; the same amount
    // reaches the working account, the zone base and the cumulated transactions.
    EXPECT_GT(booked, 0);
    EXPECT_EQ(after.working_balance, before.working_balance + booked);
    EXPECT_EQ(after.zone_base, before.zone_base + booked);
    EXPECT_EQ(after.cumulated_transactions, before.cumulated_transactions + booked);

    // One class more, the new call at the default strike above the lead price.
    ASSERT_EQ(after.call_class_count, before.call_class_count + 1);
    int strike = 0, month = 0;
    for (int i = 1; i <= after.call_class_count; ++i) {
        OptionClass c;
        ASSERT_TRUE(parse_class_text(after.call_class_text[size_t(i)], c));
        bool known = false;
        for (int k = 1; k <= before.call_class_count; ++k)
            known = known || after.call_class_text[size_t(i)] == before.call_class_text[size_t(k)];
        if (known) continue;
        EXPECT_EQ(c.count, 1);
        strike = c.strike;
        month = c.month;
    }
    ASSERT_GT(strike, 0);
    EXPECT_EQ(after.fund_calls_held[size_t(strike)][size_t(month)], 1);

    // The payoff loses one written call's value above its strike: contract
    // size 10 over tens of money units, a slope of 1 per index point.
    const double k = after.strike_value[size_t(strike)];
    for (int j = 0; j <= after.strike_count; ++j) {
        const double p = after.strike_value[size_t(j)];
        const int32_t change = after.fund_payoff_by_position[size_t(j)] - before.fund_payoff_by_position[size_t(j)];
        EXPECT_EQ(change, p > k ? -int32_t(p - k) : 0) << "strike " << p;
    }
}

}  // namespace
