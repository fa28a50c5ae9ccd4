// The printed fund report: one page with the main screen of the fund itself
// (set 0), an information block and the daily balance, stretched onto the
// printer by the print size preference. A report that reached its end closes
// the day's transaction record.
#pragma once

#include "platform/platform.h"

// The two pictures of the report, in screen pixels.
constexpr int report_main_width = 637, report_main_height = 453;
constexpr int report_balance_width = 617, report_balance_height = 400;

// Where the two pictures go on the page, in printer pixels.
struct ReportPlacement {
    double scale = 0.0;                    // printer pixels per screen pixel
    int left = 0;                          // both pictures
    int main_width = 0, main_height = 0;   // at the top
    int balance_top = 0;                   // 40 units below the main picture
    int balance_width = 0, balance_height = 0;
};

// The placement for a print size (printer units per screen pixel x 100 on a
// 300-dots-per-inch printer) on a page of the given size and resolution:
// scaled by resolution / 300, and made smaller where the print size would run
// off the page, so that both pictures stay whole on it.
ReportPlacement place_report(int print_size, const platform::PageSize& page);

// "Drucken": the print dialog and, when confirmed, the report. A print size of
// 0 or less is first replaced by 400 and stored. A cancelled dialog changes
// nothing; a print that fails is reported and clears nothing. Returns true
// when the report reached its end (the day's record is then cleared).
// Afterwards the current and comparison sets are as before and the main
// screen's picture is back on the window.
bool print_fund_report();
