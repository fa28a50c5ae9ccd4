// The printed fund report: one A4 page with both pictures at the size the
// print size asks for, the day's record cleared only after a print that
// reached its end, and the main screen given back as it was.

#include "main/fund_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "accounts/settlement.h"
#include "main/run_commands.h"
#include "evaluation/run.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/expiry_calendar.h"
#include "pricing/warrants.h"
#include "ui/colors.h"
#include "main/main_state.h"
#include "storage/fund_file.h"
#include "test_support.h"

using namespace platform;

namespace {

// The page as PNG is also left here to be looked at.
const QString look_folder = test_qpath("tools");

// The bounds of the page's ink (anything darker than light grey).
struct Ink {
    int left = -1, top = -1, right = -1, bottom = -1;
};
Ink ink_of(const QImage& image, int from_y = 0, int to_y = -1) {
    Ink ink;
    if (to_y < 0) to_y = image.height() - 1;
    for (int y = from_y; y <= to_y; ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 100) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    return ink;
}

// A US index fund at 400 with a committed trial of the day, the graph on.
class FundReport : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(look_folder);
        ASSERT_TRUE(work.isValid());
        open_us_index_fund_at_400();
        FundRecord& f = fund();
        f.file_name = "SP500___.007";
        f.start_date = "02.01.2026";
        f.start_amount = 1000000;
        f.net_deposits = 25000;
        f.zone_shift_total = -5000;
        f.slot_quantity[1] = 100;
        f.working_balance = 250000;
        f.preferences[0] = 300;
        f.fund_puts_held[80][6] = 5;  // 5 written June puts at 400
        f.fund_puts_held[0][6] = 1;
        start_runs_on_15_march();
        reset_day_record();
        run_state().edited_trial = 2;
        run_state().comparison_set = 1;
        main_screen().graph_on = true;
        evaluate_all(run_inputs());

        // A warrant on the lead value and a reference value in use, as their
        // valuation left them.
        f.slot_active[2] = 1;
        f.security_name[2] = "Ca95";
        f.slot_active[ref1_slot] = 1;
        f.security_name[ref1_slot] = "BASF";
        WarrantState& w = warrant_state();
        w.time_to_expiry[2] = 1.25;
        w.warrant_opn[2] = 22;
        w.annual_yield[2] = 0.0834;
        w.price_factor[ref1_slot] = 4.0;
        w.annual_yield[ref1_slot] = 0.025;

        DayRecord& day = day_record();
        day.last_transaction_amount = 1234;
        day.committed_row_count = 1;
        day.committed_rows[0].count = 5;
        day.committed_rows[0].kind = OrderKind::sell_put;
        day.committed_rows[0].count_text = "   5";
        trial_orders().rows[0][0].count = 3;

        fill_rect(0, 0, area_width - 1, area_height - 1, colors::teal);
        main_screen().main_picture = grab(0, 0, 637, 454);
    }

    // The dialog's answer, read as the menu command that opens it would be.
    static void queue_print(const std::string& line) {
        load_script(line + "\nredraw\n");
        wait_event();
    }
    std::string pdf_path(const char* name) const { return work.filePath(QString(name) + ".pdf").toStdString(); }

    QTemporaryDir work;  // this test's own files, whatever runs beside it
};

TEST_F(FundReport, OneA4PageWithBothPicturesAtThePrintSize) {
    const std::string pdf = pdf_path("report");
    queue_print("print " + pdf);
    ASSERT_TRUE(print_fund_report());
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));

    // The day's record is closed, and the main screen is back as it was.
    EXPECT_EQ(last_transaction_amount(), 0);
    EXPECT_EQ(day_record().committed_row_count, 0);
    EXPECT_EQ(trial_orders().rows[0][0].count, 0);
    EXPECT_EQ(run_state().edited_trial, 2);
    EXPECT_EQ(run_state().comparison_set, 1);
    EXPECT_EQ(get_pixel(300, 300), colors::teal);

    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    const QString stem = work.filePath("report-page");
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "300", "-png", QString::fromStdString(pdf), stem}), 0);
    const QStringList pages = QDir(work.path()).entryList({"report-page*.png"});
    ASSERT_EQ(pages.size(), 1) << "one page";
    const QString png = work.filePath(pages[0]);
    QFile::remove(look_folder + "/report-page.png");
    QFile::copy(png, look_folder + "/report-page.png");
    const QImage page(png);
    EXPECT_NEAR(page.width(), 2480, 2);   // A4 at 300 dots per inch
    EXPECT_NEAR(page.height(), 3508, 2);

    // Print size 300: three dots per screen pixel, 200 dots from the left of
    // the printable area (which the PDF writer starts a small margin inside
    // the paper, the same on every side). The main picture's black outline
    // spans 638 pixels, so 1911 dots, and 453 rows, 1359 dots; the balance
    // picture starts 40 dots below it and is 400 rows, 1200 dots, high.
    const Ink all = ink_of(page);
    const int margin = all.left - 200;
    EXPECT_GE(margin, 0);
    EXPECT_LT(margin, 100);
    EXPECT_NEAR(all.right - all.left + 1, 1911, 4);
    EXPECT_LT(all.top, margin + 3 * 19) << "the header above the screen";
    const int main_bottom = margin + 1359, balance_top = main_bottom + 40;
    EXPECT_EQ(ink_of(page, main_bottom + 2, balance_top - 2).left, -1) << "a blank gap between the pictures";
    const Ink balance = ink_of(page, balance_top - 2);
    EXPECT_LT(balance.top, balance_top + 60);  // its first text line
    EXPECT_LE(balance.bottom, balance_top + 1200);
    EXPECT_GT(balance.bottom, balance_top + 1100);  // the line of raw values near its foot
    EXPECT_EQ(balance.left, all.left);  // both pictures start at the same x
    EXPECT_LT(balance.right, all.right);
}

TEST_F(FundReport, AFailedPrintClearsNothing) {
    queue_print("print /nonexistent-folder/report.pdf");
    EXPECT_FALSE(print_fund_report());
    EXPECT_EQ(last_transaction_amount(), 1234);
    EXPECT_EQ(day_record().committed_row_count, 1);
    EXPECT_EQ(trial_orders().rows[0][0].count, 3);
    ASSERT_FALSE(script_log().empty());
    EXPECT_NE(script_log().back().find("Der Druck ist fehlgeschlagen !"), std::string::npos);
    EXPECT_EQ(run_state().comparison_set, 1);
    EXPECT_EQ(get_pixel(300, 300), colors::teal);
}

// The text of a PDF Info entry: a literal string of UTF-16 (big-endian,
// with its byte order mark) or of plain bytes, as the writer chose.
std::string pdf_info(const QByteArray& pdf, const char* key) {
    const qsizetype at = pdf.indexOf(QByteArray("/") + key + " ");
    if (at < 0) return "missing";
    qsizetype i = pdf.indexOf('(', at);
    QByteArray raw;
    for (++i; i < pdf.size() && pdf[i] != ')'; ++i) {
        if (pdf[i] == '\\' && i + 1 < pdf.size()) ++i;
        raw += pdf[i];
    }
    if (raw.startsWith("\xfe\xff")) {
        QString text;
        for (qsizetype k = 2; k + 1 < raw.size(); k += 2)
            text += QChar(char16_t(uchar(raw[k]) << 8 | uchar(raw[k + 1])));
        return text.toStdString();
    }
    return raw.toStdString();
}

// The dialog proposes a PDF named by the fund and the day beside the fund's
// file, and the document carries the lead value and the day in its title.
TEST_F(FundReport, PrintProposesADatedPdfBesideTheFundAndTitlesIt) {
    set_now(DateTime{15, 3, 2026, 10, 0, 0});
    fund().lead_name = "S&P 500";
    fund_file_state().loaded_file = work.filePath("SP500___.007").toStdString();
    const std::string proposed = work.filePath("SP500_15-03-2026.pdf").toStdString();
    EXPECT_EQ(proposed_report_pdf(), proposed);
    EXPECT_EQ(report_title(), "Tessaro – S&P 500 – 15.03.2026");

    const std::string pdf = pdf_path("titled");
    queue_print("print " + pdf);
    ASSERT_TRUE(print_fund_report());
    EXPECT_EQ(script_log()[0], "PRINT proposed=\"" + proposed + "\" answer=\"" + pdf + "\"");
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(pdf_info(bytes, "Title"), "Tessaro – S&P 500 – 15.03.2026");
    EXPECT_EQ(pdf_info(bytes, "Creator"), "Tessaro " TESSARO_VERSION_TEXT);

    // A share fund not saved yet: its padded stem and name lose their fill,
    // and the PDF goes into the fund folder.
    fund().file_name = "BP______.000";
    fund().lead_name = "BP      ";
    fund_file_state().loaded_file.clear();
    EXPECT_EQ(proposed_report_pdf(), fund_folder() + "/BP_15-03-2026.pdf");
    EXPECT_EQ(report_title(), "Tessaro – BP – 15.03.2026");
}

TEST_F(FundReport, ACancelledDialogChangesNothing) {
    queue_print("print");
    EXPECT_FALSE(print_fund_report());
    EXPECT_EQ(last_transaction_amount(), 1234);
    ASSERT_EQ(script_log().size(), 1u);  // only the dialog, no alert
    EXPECT_EQ(script_log()[0].rfind("PRINT proposed=", 0), 0u);
    EXPECT_NE(script_log()[0].find(" answer=\"\""), std::string::npos);
    EXPECT_EQ(get_pixel(300, 300), colors::teal);
}

TEST_F(FundReport, AStoredPrintSizeOfZeroPrintsAndStaysAtFourHundred) {
    fund().preferences[0] = 0;
    queue_print("print " + pdf_path("report-size-0"));
    EXPECT_TRUE(print_fund_report());
    EXPECT_EQ(fund().preferences[0], 400);
}

}  // namespace
