// Where the printed fund report puts its two pictures on the printer's page:
// the print size preference turned into printer pixels for the printer's own
// resolution, kept small enough that both pictures stay whole on the page.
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
