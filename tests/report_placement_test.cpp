// Placement of the printed report on the page: the print size at the
// printer's resolution, and smaller where it would run off the paper.

#include "storage/report_placement.h"

#include <gtest/gtest.h>

namespace {

// A4 at 300 and at 1200 dots per inch (the printable area of a PDF page).
constexpr platform::PageSize a4_300{2480, 3508, 300};
constexpr platform::PageSize a4_1200{9920, 14032, 1200};

TEST(ReportPlacement, PrintSizeCountsUnitsOfA300DotPrinter) {
    struct Case { int size; platform::PageSize page; int left, main_w, main_h, balance_top, balance_w, balance_h; };
    const Case cases[] = {
        // 100: one unit per pixel; the balance starts 453 + 40 units down.
        {100, a4_300, 200, 637, 453, 493, 617, 400},
        {300, a4_300, 200, 1911, 1359, 1399, 1851, 1200},
        // The same page size on a 1200-dot device: four times the dots.
        {300, a4_1200, 800, 7644, 5436, 5596, 7404, 4800},
    };
    for (const Case& c : cases) {
        const ReportPlacement p = place_report(c.size, c.page);
        EXPECT_EQ(p.left, c.left) << c.size;
        EXPECT_EQ(p.main_width, c.main_w) << c.size;
        EXPECT_EQ(p.main_height, c.main_h) << c.size;
        EXPECT_EQ(p.balance_top, c.balance_top) << c.size;
        EXPECT_EQ(p.balance_width, c.balance_w) << c.size;
        EXPECT_EQ(p.balance_height, c.balance_h) << c.size;
    }
}

TEST(ReportPlacement, LargePrintSizesStayOnThePage) {
    for (const platform::PageSize& page : {a4_300, a4_1200}) {
        for (int size : {400, 700, 1000}) {
            const ReportPlacement p = place_report(size, page);
            EXPECT_LE(p.left + p.main_width, page.width) << size;
            EXPECT_LE(p.left + p.balance_width, page.width) << size;
            EXPECT_LE(p.balance_top + p.balance_height, page.height) << size;
            EXPECT_GT(p.main_width, 0);
        }
    }
    // 400 runs 268 dots past A4's width at 300 dots: the width decides.
    const ReportPlacement p = place_report(400, a4_300);
    EXPECT_NEAR(p.scale, (2480.0 - 200.0) / 637.0, 1e-9);
    EXPECT_EQ(p.left + p.main_width, 2480);
}

TEST(ReportPlacement, UnknownPageKeepsThePrintSize) {
    const ReportPlacement p = place_report(400, platform::PageSize{});
    EXPECT_EQ(p.main_width, 2548);
    EXPECT_EQ(p.left, 200);
}

}  // namespace
