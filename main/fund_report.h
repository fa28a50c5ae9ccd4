// The printed fund report: one page with the main screen of the fund itself
// (set 0), an information block and the daily balance, stretched onto the
// printer by the print size preference. A report that reached its end closes
// the day's transaction record.
#pragma once

#include <string>

#include "storage/report_placement.h"

#include <cstdint>

#include "fund/preferences_screen.h"


// "Drucken": the print dialog and, when confirmed, the report. A print size of
// 0 or less is first replaced by 400 and stored. A cancelled dialog changes
// nothing; a print that fails is reported and clears nothing. Returns true
// when the report reached its end (the day's record is then cleared).
// Afterwards the current and comparison sets are as before and the main
// screen's picture is back on the window.
bool print_fund_report();

// The PDF file the print dialog proposes: the fund file's stem without its
// fill characters, "_" and the date as DD-MM-YYYY, in the fund's folder
// ("DAX_22-12-2026.pdf").
std::string proposed_report_pdf();
// The printed document's title: "Tessaro – " lead value " – " date.
std::string report_title();
