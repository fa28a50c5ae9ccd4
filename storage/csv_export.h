// The export of what the main screen shows into one CSV file for
// spreadsheets: the fund's head, the day's prices (a section that reads back
// as a price file), and for set 0 and each trial with entries its positions,
// orders, figures, price ladder and result curve. UTF-8 with a byte order
// mark, ";" between fields, "." as decimal mark, texts in double quotes, one
// header row per table and a blank line between tables. Neither draws nor asks.
#pragma once

#include <string>
#include <vector>

// The file's lines without their line ends (the writer ends each with CR LF);
// the first line starts with the byte order mark.
std::vector<std::string> csv_export_lines();

// The name the save dialog offers: the fund's stem without its padding, an
// underscore, the day's date as DD-MM-YYYY and ".csv" ("DAX_22-12-2026.csv").
std::string csv_export_file_name();
