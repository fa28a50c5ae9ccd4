// The main screen's menu bar and what its commands do around the screens
// they open: the watches that tell whether a command changed the fund, the
// revalue flags and trial resets that follow, the question whether to save,
// the program info box and the copy of the screen to the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/screen.h"

// The identifiers of the menu items.
namespace menu_id {
constexpr int commit = 100;            // "Eingabe fixieren"
constexpr int load_file = 102;         // "Datei Laden"
constexpr int save_file = 103;         // "Datei Speichern"
constexpr int print = 105;             // "Drucken"
constexpr int clipboard = 106;         // "Ins Clipboard"
constexpr int export_csv = 111;        // "Export (CSV)…"
constexpr int new_fund = 108;          // "Neuer Fonds"
constexpr int end = 110;               // "Ende"
constexpr int prices = 115;            // "Kurse"
constexpr int prices_from_file = 123;  // "Kurse aus Datei…"
constexpr int dividends = 116;         // "Dividenden"
constexpr int warrants = 117;          // "Derivate"
constexpr int date = 118;              // "Datum"
constexpr int accounts = 119;          // "Konto"
constexpr int fees = 120;              // "Spesen"
constexpr int margin = 121;            // "Margin"
constexpr int expiry_cycle = 122;      // "Options-Zyklen"
constexpr int zone = 125;              // "GZ-Manipulieren"
constexpr int daily_balance = 126;     // "Tagesbilanz"
constexpr int fund_info = 127;         // "Fonds-Info"
constexpr int preferences = 128;       // "Voreinstellungen"
constexpr int what_if = 129;           // "Was-wäre-wenn"
constexpr int simulated_run = 130;     // "Simulierter Lauf"
constexpr int split = 131;             // "Aktiensplit"
constexpr int info = 133;              // "Info"
constexpr int tax_credit = 136;        // "Steuerguthaben"
constexpr int risk = 137;              // "Risiko"
constexpr int today_curves = 138;      // "Kurve heute"
}  // namespace menu_id

// The three pop-up menus with their items and separators, in their order.
const std::vector<platform::Menu>& main_menus();
// Builds the menus from the menu texts (the first entry of the main screen).
void build_menus();
// Attaches the menu bar to the window, or takes it away while a sub-screen runs.
void attach_main_menus();
void detach_main_menus();

// Carries out a command that the main screen's command path does not handle
// itself: notes what the command watches, runs its screen, and marks the
// fund changed (screen state changed) with the revalue flags and trial
// resets that the change calls for; then asks whether to save a change.
void dispatch_command(int id);

// The trials start empty again: their positions, order rows and security
// trades, with "Auto" and the graph off, unlimited buying as the fund's
// preference, comparison set 0 and edited trial 0.
void reset_trials_and_modes();

// Brings set 0's class prices up to date from today's option prices and
// saves the fund. True when the file was written; a written file clears the
// unsaved mark.
bool save_fund_now();

// After a change: "Änderungen speichern ?"; "Ja" saves. A fund left unsaved
// keeps the unsaved mark.
void ask_save_changes();

// Before the main screen is left with changes not saved: the same question.
void ask_save_before_leaving();

// Free memory as the info box shows it: whole megabytes (of 1024 x 1024
// bytes) with "," between groups of three digits, then " MB".
std::string free_memory_text(int64_t bytes);

// The program info box with its "OK" button.
constexpr Button info_box_ok{{145, 360, 190, 385}, "OK"};
void show_info_box();

// "Ins Clipboard": asks, then puts the drawing area on the clipboard.
void copy_screen_to_clipboard();
