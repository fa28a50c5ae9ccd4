// Every fixed German text of the program (screen headings, labels, buttons,
// alert texts with their button sets, menus, the info text), held in numbered
// tables that are filled once at start-up. Screens read entry i of a table by
// its fixed number; entries that carry no text are empty strings.
#pragma once

#include <array>
#include <string>

// A text table with entries 0 to upper_bound.
template <int upper_bound>
using TextTable = std::array<std::string, upper_bound + 1>;

struct TextTables {
    TextTable<6> order_type;     // trial order lines on the main screen; option lists of the option market prices
    TextTable<2> buy_sell;       // short buy/sell labels of the trial order lines
    TextTable<14> date;          // date and time entry; entry 7 is the OK button of nearly every screen,
                                 // entries 6 and 11 label dates and times on other screens too
    TextTable<16> start;         // start screen and info text viewer
    TextTable<9> name_entry;     // security name entry
    TextTable<30> message;       // general alerts, button sets and short labels: start-up, main screen,
                                 // setup overview, OPN screen, prices of the day, daily balance, fund file, printing
    TextTable<3> setup_check;    // setup overview; fund loading
    TextTable<55> account;       // accounts, deposits, withdrawals and interest; setup overview, daily balance,
                                 // fund loading, printed report
    TextTable<35> fee;           // fee settings; entry 4 is the back button of many screens
    TextTable<39> margin;        // margin settings; setup overview
    TextTable<30> market;        // market and lead-value selection, exercise style, fund number, contract size,
                                 // expiry cycle
    TextTable<10> warrant;       // warrant entry
    TextTable<6> load_check;     // load check screen (also "Fonds-Info")
    TextTable<35> price;         // prices of the day, choice of option prices, option price entry, OPN screen,
                                 // option market prices for the OPN, daily balance
    TextTable<30> settings;      // tax credit conversion, dividends, preferences, what-if panel, accounts
    TextTable<31> menu;          // menu bar titles and items of the main screen; setup overview
    TextTable<80> main_screen;   // main screen, trial orders, comparisons, run results, what-if panel,
                                 // result panels, settlement, printed report
    TextTable<30> balance;       // daily balance, printed report, stock split
    TextTable<11> profit_zone;   // profit-zone manipulation; printed report
    TextTable<70> info;          // info text viewer of the start screen: entry 0 empty, lines 1 to 68
};

// The one set of tables; it lives for the whole run of the program.
TextTables& texts();

// Sets every entry that carries a text; all others become empty. Called once
// at start-up, before any screen is drawn.
void fill_text_tables();

// While the option market price screen is open, its option lists label the
// kinds "Put" and "Call" in the places of "Verk. Put" and "Verk.Call". The
// swap keeps entries 0 to 5 of the order-type texts aside; restoring puts
// them back. A second swap without a restore keeps the first saved entries.
void swap_in_option_kind_labels();
void restore_option_kind_labels();

// Named entry numbers.
constexpr int order_type_blank = 0;
constexpr int order_type_sell_put = 1;
constexpr int order_type_sell_call = 2;
constexpr int order_type_buy_put = 3;
constexpr int order_type_buy_call = 4;
constexpr int order_type_call = 5;
constexpr int order_type_put = 6;

constexpr int date_ok_button = 7;         // "OK und weiter"
constexpr int fee_back_button = 4;        // "Zurück"

constexpr int start_product_name = 0;     // "Tessaro", also the window title
constexpr int start_info_hint = 6;        // click into the text box for the info text
constexpr int start_new_fund = 7;         // button: set up a new fund
constexpr int start_existing_fund = 8;    // button: run an existing fund
constexpr int start_end = 10;             // button: end the program
constexpr int start_version = 11;         // first part of the version line
constexpr int start_scroll_hint = 16;     // how to scroll and leave the info viewer

constexpr int msg_clipboard_question = 0;
constexpr int msg_expiry_label = 2;       // "Ablauf:"
constexpr int msg_ratio_label = 3;        // "Bezug:"
constexpr int msg_low_memory = 6;         // "Nicht genug Speicher zur Programmausführung !"
constexpr int msg_yes_no = 7;             // button set "    Ja    |  Nein  "
constexpr int msg_exit_question = 8;      // "Programm beenden ?|..."
constexpr int msg_low_resolution = 9;     // "Zu geringe Auflösung; VGA notwendig !"
constexpr int msg_dividend_label = 10;    // "Dividende:"

constexpr int info_end_marker = 68;       // last line of the info text: blanks and "Textende"
