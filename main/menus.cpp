// The menu bar, the dispatch of menu commands with their watches, the info
// box and the clipboard copy.

#include "main/menus.h"

#include <array>
#include <cmath>
#include <string>

#include "accounts/accounts_screen.h"
#include "accounts/daily_balance_screen.h"
#include "accounts/expiry_settlement_screen.h"
#include "accounts/tax_credit_screen.h"
#include "evaluation/position_tables.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/expiry_cycle_screen.h"
#include "evaluation/order_fees.h"
#include "fund/fees_screen.h"
#include "fund/fund_record.h"
#include "fund/margin_settings_screen.h"
#include "fund/preferences_screen.h"
#include "pricing/dividends_screen.h"
#include "pricing/warrant_screen.h"
#include "pricing/warrants.h"
#include "pricing/what_if_scenario.h"
#include "ui/colors.h"
#include "pricing/daily_sequence_screen.h"
#include "main/main_pictures.h"
#include "main/main_state.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "main/profit_graph.h"
#include "main/risk_panel.h"
#include "main/run_commands.h"
#include "pricing/what_if_screen.h"
#include "storage/csv_export.h"
#include "main/fund_report.h"
#include "storage/fund_file.h"
#include "storage/load_control_screen.h"
#include "storage/price_file.h"
#include "tools/stock_split_screen.h"
#include "main/zone_manipulation_screen.h"
#include "ui/date_entry_screen.h"
#include "ui/steppers.h"

using namespace platform;

namespace {

// Entries of the menu texts.
constexpr int menu_title_file = 0;      // "Datei/Druck   "
constexpr int menu_title_data = 1;      // "Daten   "
constexpr int menu_title_work = 2;      // "Arbeiten   "

// The dialogs of the price file and of the export.
constexpr std::string_view price_file_filters = "CSV-Dateien (*.csv *.txt);;Alle Dateien (*)";
constexpr std::string_view csv_filters = "CSV-Dateien (*.csv);;Alle Dateien (*)";

// Main-screen texts used here.
constexpr int text_save_changes = 26;      // "Änderungen speichern ?"
constexpr int text_trials_lost = 27;       // "Achtung: ... alle Versuchseingaben gelöscht !"
constexpr int text_go_on_back = 28;        // " Weiter | Zurück "
constexpr int text_simulated_run = 29;     // "Achtung: ... Vorher Drucken oder Speichern ?"
constexpr int text_simulated_choice = 30;  // "Abbruch|Speichern|Drucken|Beides|Weiter"
constexpr int text_iso_first = 57;         // "Bitte erst <ISO> ausschalten !"
constexpr int text_what_if_first = 58;     // "Bitte erst die Orginalwerte bei|<Was-wäre-wenn> restaurieren !"
// Message texts used here.
constexpr int msg_graph_first = 26;        // "Bitte erst Graphik einschalten !"
constexpr int msg_memory_tight = 27;       // "Speicher knapp ! ..."
constexpr int msg_go_on_cancel = 28;       // "Weiter|Abbruch"

std::vector<Menu>& menus() {
    static std::vector<Menu> built;
    return built;
}

ShellState& sh() { return shell(); }
void mark_changed() { shell().screen_state = ScreenState::changed; }
bool changed() { return shell().screen_state == ScreenState::changed; }

void set_revalue(std::initializer_list<int> slots) {
    for (int slot : slots) warrant_state().revalue[size_t(slot)] = 1;
}
constexpr auto warrant_slots = {2, 3, 4, 6, 8};

// A price compared in tenths, the fraction cut off.
int64_t tenths(double value) {
    const double t = std::trunc(value * 10.0);
    return std::isfinite(t) ? int64_t(std::fmax(-9.0e18, std::fmin(9.0e18, t))) : 0;
}

// ---------------------------------------------------------------------------
// The commands and what they watch

// What "Kurse" notes before the prices of the day change: the slot prices in
// tenths and the market rate.
struct DayPricesBefore {
    SlotTable<int64_t> tenths_of_slot{};
    int32_t market_rate = 0;
};
DayPricesBefore note_day_prices() {
    const FundRecord& f = fund();
    DayPricesBefore before;
    for (int slot = 0; slot < slot_count; ++slot) before.tenths_of_slot[size_t(slot)] = tenths(f.slot_price[size_t(slot)]);
    before.market_rate = f.market_rate;
    return before;
}

// After new prices of the day: what changed is valued again; the trials
// start empty.
void day_prices_changed(const DayPricesBefore& before) {
    const FundRecord& f = fund();
    mark_changed();
    main_screen().layout_rebuild = true;
    auto moved = [&](int slot) { return tenths(f.slot_price[size_t(slot)]) != before.tenths_of_slot[size_t(slot)]; };
    if (moved(0)) set_revalue({2, 3, 4, 5, 6, 7, 8});
    for (int slot : warrant_slots)
        if (moved(slot)) set_revalue({slot});
    if (moved(5)) set_revalue({5, 6});
    if (moved(7)) set_revalue({7, 8});
    if (f.market_rate != before.market_rate) set_revalue(warrant_slots);
    reset_trials_and_modes();
}

// "Kurse": the day's prices again.
void prices_command() {
    const DayPricesBefore before = note_day_prices();
    daily_sequence();
    day_prices_changed(before);
}

// "Kurse aus Datei…": the day's prices from a price file, checked whole
// before any is set; a refused file changes nothing.
void prices_from_file_command() {
    const std::string path = file_open_dialog(price_file_filters, fund_folder());
    if (path.empty()) return;
    set_pointer(Pointer::hourglass);
    const PriceFileCheck check = check_price_file(path);
    set_pointer(Pointer::arrow);
    if (!check.faults.empty()) {
        alert(AlertSymbol::stop, price_refusal_text(check), 1, alert_ok);
        return;
    }
    const DayPricesBefore before = note_day_prices();
    const int count = apply_price_lines(check.prices);
    day_prices_changed(before);
    alert(AlertSymbol::information, std::to_string(count) + (count == 1 ? " Kurs" : " Kurse") + " aus der Datei übernommen.",
          1, alert_ok);
}

// "Export (CSV)…": the sets as the screen shows them into a CSV file; the
// fund file is not touched.
void export_csv_command() {
    const std::string path = file_save_dialog(csv_filters, fund_folder() + "/" + csv_export_file_name());
    if (path.empty()) return;
    set_pointer(Pointer::hourglass);
    const bool written = write_lines(path, csv_export_lines());
    set_pointer(Pointer::arrow);
    if (!written) alert(AlertSymbol::exclamation, write_failed_text, 1, alert_ok);
}

void dividends_command() {
    const FundRecord& f = fund();
    const auto before = f.expected_dividend;
    dividend_screen();
    // A dividend slot that changed, and the slots valued on it.
    auto watch = [&](int slot, std::initializer_list<int> valued) {
        if (f.expected_dividend[size_t(slot)] == before[size_t(slot)]) return;
        mark_changed();
        set_revalue(valued);
    };
    watch(1, {2, 3, 4});
    watch(5, {5, 6});
    watch(7, {7, 8});
}

// What "Derivate" watches of one warrant slot.
struct WarrantTerms {
    int16_t day, month, year;
    int64_t strike, ratio;  // in tenths
    WarrantKind kind;
    bool operator==(const WarrantTerms&) const = default;
};
WarrantTerms warrant_terms(int slot) {
    const FundRecord& f = fund();
    const size_t s = size_t(slot);
    return {f.warrant_expiry_day[s], f.warrant_expiry_month[s], f.warrant_expiry_year[s],
            tenths(f.warrant_strike[s]), tenths(f.warrant_ratio[s]), f.warrant_kind[s]};
}

// "Derivate": a changed warrant is valued again, and then the prices of the
// day are asked for as by "Kurse".
void warrants_command() {
    SlotTable<WarrantTerms> before{};
    for (int slot : warrant_slots) before[size_t(slot)] = warrant_terms(slot);
    warrant_screen();
    for (int slot : warrant_slots) {
        if (warrant_terms(slot) == before[size_t(slot)]) continue;
        mark_changed();
        set_revalue({slot});
    }
    if (changed()) prices_command();
}

// A settlement of expired options leaves the fund different from its file.
void note_settlement(ExpiryOutcome outcome) {
    if (outcome == ExpiryOutcome::settled) main_screen().unsaved_changes = true;
}

void date_command() {
    const std::string before = date_text(now());
    note_settlement(enter_date_and_settle());
    if (date_text(now()) == before) return;
    mark_changed();
    set_revalue(warrant_slots);
    reset_trials_and_modes();
}

// What "Konto" watches.
struct AccountTerms {
    int32_t working, yield, credit;
    int16_t credit_rate, working_credit_rate, working_debit_rate, yield_rate;
    int32_t tax_credit, income_total, open_debit, open_credit;
    bool operator==(const AccountTerms&) const = default;
};
AccountTerms account_terms() {
    const FundRecord& f = fund();
    return {f.working_balance,     f.yield_balance,      f.credit_balance, f.credit_rate,
            f.working_credit_rate, f.working_debit_rate, f.yield_rate,     f.tax_credit,
            f.income_total,        f.open_debit_interest, f.open_credit_interest};
}

void accounts_command() {
    const AccountTerms before = account_terms();
    show_accounts();
    const AccountTerms after = account_terms();
    if (!(after == before)) mark_changed();
    if (after.yield_rate != before.yield_rate) set_revalue(warrant_slots);
}

// Every fee field counts, the share fee and the order base fee included:
// each one changes what a trial costs.
struct FeeTerms {
    int16_t stock, flat, option_base, class_base, order_base;
    std::array<int16_t, fee_tier_count> tiers;
    bool operator==(const FeeTerms&) const = default;
};
FeeTerms fee_terms() {
    const FundRecord& f = fund();
    return {f.fee_stock_pct, f.fee_option_flat, f.fee_option_base, f.fee_class_base, f.fee_order_base, f.fee_tier};
}

void fees_command() {
    const FeeTerms before = fee_terms();
    fee_setup();
    if (!(fee_terms() == before)) mark_changed();
}

struct MarginTerms {
    MarginFormula formula;
    int16_t normal, min_otm, smaller_side, bonds, stocks;
    uint8_t credit_usable, indirect_only;
    bool operator==(const MarginTerms&) const = default;
};
MarginTerms margin_terms() {
    const FundRecord& f = fund();
    return {f.margin_formula,  f.margin_normal_pct, f.margin_min_otm_pct,     f.margin_smaller_side_pct,
            f.cover_bonds_pct, f.cover_stocks_pct,  f.credit_usable_as_cover, f.indirect_cover_only};
}

void margin_command() {
    const MarginTerms before = margin_terms();
    margin_setup();
    if (!(margin_terms() == before)) mark_changed();
}

void expiry_cycle_command() {
    const uint8_t before = fund().expiry_cycle;
    choose_expiry_cycle();
    if (fund().expiry_cycle != before) mark_changed();
}

void preferences_command() {
    const FundRecord& f = fund();
    const auto before = f.preferences;
    const int16_t yield_before = f.surplus_yield;
    preferences_screen();
    if (f.preferences != before || f.surplus_yield != yield_before) mark_changed();
    if (f.preferences[pref::shortening] != before[pref::shortening]) set_revalue(warrant_slots);
}

// "Steuerguthaben": a conversion changes the tax credit, the working account
// and the income total together, so the tax credit alone is watched.
void tax_credit_command() {
    const int32_t before = fund().tax_credit;
    tax_credit_screen();
    if (fund().tax_credit != before) mark_changed();
}

// "Simulierter Lauf": a new date, then the prices of the day as by "Kurse".
void simulated_run_command() {
    note_settlement(enter_date_and_settle());
    prices_command();
}

// "GZ-Manipulieren": watched through the zone base.
void zone_command() {
    const int32_t before = fund().zone_base;
    zone_manipulation_screen();
    if (fund().zone_base != before) mark_changed();
}

// "Aktiensplit": the ratio, the preview and, once the split is carried out,
// the warrants, the prices of the day and the dividends restated by the user;
// every valued slot is valued again. After the preview the trials start empty.
void split_command() {
    if (split_screen() == PageOutcome::forward) sh().screen_state = split_preview();
    if (sh().screen_state == ScreenState::first_entry) {
        warrant_screen();
        daily_sequence();
        dividend_screen();
        set_revalue({2, 3, 4, 5, 6, 7, 8});
        mark_changed();
    }
    if (sh().screen_state == ScreenState::unchanged) return;
    reset_trials_and_modes();
    main_screen().layout_rebuild = true;
}

// "Datei Laden" and "Neuer Fonds" leave the main screen for the start screen;
// a fund with changes not saved is offered the save first.
void leave_command() {
    ask_save_before_leaving();
    sh().screen_state = ScreenState::leave;
}

void end_command() {
    ask_save_before_leaving();
    confirm_exit();
}

// ---------------------------------------------------------------------------
// The commands the main screen carries out itself, with the menu bar in place

// "Eingabe fixieren". A completed commit has moved the trial into the fund,
// emptied the trials, saved (keeping the unsaved mark when the save did not
// happen) and marked the screen changed: it is then drawn anew in full,
// without the question whether to save.
CommandEnd commit_command() {
    sh().screen_state = ScreenState::unchanged;
    commit_trial();
    return changed() ? CommandEnd::enter_anew : CommandEnd::event_loop;
}

CommandEnd save_command() {
    save_fund_now();
    return CommandEnd::event_loop;
}

CommandEnd clipboard_command() {
    copy_screen_to_clipboard();
    return CommandEnd::event_loop;
}

// "Was-wäre-wenn": the scenario changes the right panel, so the picture a
// redraw puts back is taken after its Run.
CommandEnd what_if_command() {
    what_if_panel();
    run_button(RunCall::internal);
    grab_main_picture();
    return CommandEnd::event_loop;
}

CommandEnd info_command() {
    show_info_box();
    return CommandEnd::event_loop;
}

CommandEnd risk_command() {
    show_risk_panel();
    return CommandEnd::event_loop;
}

// "Kurve heute": the curves today over the expiry curves, or away again. A
// graph on the screen is drawn anew at once and the screen's picture taken
// again, so that a redraw shows the graph as it now is.
CommandEnd today_curves_command() {
    MainScreen& m = main_screen();
    m.today_curves = !m.today_curves;
    if (!m.graph_on) return CommandEnd::event_loop;
    draw_graph();
    grab_main_picture();
    return CommandEnd::event_loop;
}

// The dispatched commands: the menu bar goes while a sub-screen runs (a
// command that keeps it excepted), and the screen is entered anew afterwards
// or left.
CommandEnd dispatch_and_return(int id, bool keep_menu_bar) {
    if (!keep_menu_bar) detach_main_menus();
    dispatch_command(id);
    if (sh().screen_state != ScreenState::leave) return CommandEnd::enter_anew;
    MainScreen& m = main_screen();
    m.main_picture = Picture{};
    m.main_picture_valid = false;
    release_layout_pictures();
    detach_main_menus();
    return CommandEnd::leave;
}

// "Drucken", needing the graph and warning when memory is tight. Returns
// false when the print was refused or given up before its dialog.
bool print_report() {
    const TextTables& t = texts();
    if (!main_screen().graph_on) {
        alert(AlertSymbol::stop, t.message[msg_graph_first], 1, alert_ok);
        return false;
    }
    if (free_memory_bytes() < 4 * picture_bytes(area_width, area_height) &&
        alert(AlertSymbol::exclamation, t.message[msg_memory_tight], 1, t.message[msg_go_on_cancel]) != 1)
        return false;
    print_fund_report();
    put_main_picture();
    return true;
}

// "Drucken"; a simulated run that asked to print first goes on once the
// print is done.
CommandEnd print_command() {
    MainScreen& m = main_screen();
    if (!print_report()) {
        // A simulated run waits for its print; one given up before the
        // dialog drops it rather than surprise a later print.
        m.simulated_run_pending = false;
        return CommandEnd::event_loop;
    }
    if (!m.simulated_run_pending) return CommandEnd::event_loop;
    m.simulated_run_pending = false;
    return dispatch_and_return(menu_id::simulated_run, false);
}

// "Simulierter Lauf": the trials go, so the user may save or print first.
CommandEnd simulated_run_entry() {
    const TextTables& t = texts();
    MainScreen& m = main_screen();
    switch (alert(AlertSymbol::stop, t.main_screen[text_simulated_run], 1, t.main_screen[text_simulated_choice])) {
    case 2: save_fund_now(); return dispatch_and_return(menu_id::simulated_run, false);
    case 3: m.simulated_run_pending = true; return print_command();
    case 4:
        save_fund_now();
        m.simulated_run_pending = true;
        return print_command();
    case 5: return dispatch_and_return(menu_id::simulated_run, false);
    default: return CommandEnd::event_loop;
    }
}

// ---------------------------------------------------------------------------
// The command table

// What a command may not do and what it costs, as bits of a row's rules.
enum CommandRule : uint8_t {
    no_rule = 0,
    refused_in_iso = 1,       // "Bitte erst <ISO> ausschalten !"
    refused_in_what_if = 2,   // "Bitte erst die Orginalwerte bei|<Was-wäre-wenn> restaurieren !"
    loses_trials = 4,         // asks " Weiter | Zurück " first
    keeps_menu_bar = 8,       // the menu bar stays while it runs
};
constexpr uint8_t refused_in_modes = refused_in_iso | refused_in_what_if;

enum class MenuTitle : uint8_t { file, data, work };

// One menu command, or a separator (no entry of the menu texts, no rules,
// no handler). `on_screen` carries out a command that the main screen
// handles itself; `dispatched` one that dispatch_command runs with the menu
// bar away. The rows of a menu stand in the order of its items; the Alt
// letter is unique in its menu, and a shortcut goes the same way as a click
// on the item, through the refusals and questions of the command path.
struct Command {
    int id;
    MenuTitle menu;
    int text;  // entry of the menu texts, -1 for a separator
    char mnemonic;
    const char* shortcut;
    uint8_t rules;
    CommandEnd (*on_screen)();
    void (*dispatched)();
};

void fund_info_command() { show_load_control(LoadControlOccasion::fund_info); }

using enum MenuTitle;
constexpr Command commands[] = {
    {menu_id::commit, file, 4, 'f', "", refused_in_modes, commit_command, nullptr},
    {101, file, -1, 0, "", no_rule, nullptr, nullptr},
    {menu_id::load_file, file, 5, 'L', "Ctrl+O", refused_in_modes | loses_trials, nullptr, leave_command},
    {menu_id::save_file, file, 6, 'S', "Ctrl+S", refused_in_modes, save_command, nullptr},
    {104, file, -1, 0, "", no_rule, nullptr, nullptr},
    {menu_id::print, file, 7, 'D', "Ctrl+P", refused_in_modes, print_command, nullptr},
    {menu_id::clipboard, file, 8, 'C', "", no_rule, clipboard_command, nullptr},
    {menu_id::export_csv, file, 28, 'x', "", refused_in_modes, nullptr, export_csv_command},
    {107, file, -1, 0, "", no_rule, nullptr, nullptr},
    {menu_id::new_fund, file, 9, 'N', "Ctrl+N", refused_in_modes | loses_trials, nullptr, leave_command},
    {109, file, -1, 0, "", no_rule, nullptr, nullptr},
    {menu_id::end, file, 10, 'E', "Ctrl+Q", keeps_menu_bar, nullptr, end_command},

    {menu_id::prices, data, 11, 'K', "", refused_in_modes | loses_trials, nullptr, prices_command},
    {menu_id::prices_from_file, data, 29, 'u', "", refused_in_modes | loses_trials, nullptr, prices_from_file_command},
    {menu_id::dividends, data, 12, 'D', "", refused_in_modes, nullptr, dividends_command},
    {menu_id::warrants, data, 13, 'e', "", refused_in_modes | loses_trials, nullptr, warrants_command},
    {menu_id::date, data, 14, 'a', "", refused_in_modes | loses_trials, nullptr, date_command},
    {menu_id::accounts, data, 15, 'o', "", refused_in_modes, nullptr, accounts_command},
    {menu_id::fees, data, 16, 'S', "", refused_in_modes, nullptr, fees_command},
    {menu_id::margin, data, 17, 'M', "", refused_in_modes, nullptr, margin_command},
    {menu_id::expiry_cycle, data, 18, 'p', "", refused_in_modes, nullptr, expiry_cycle_command},

    {menu_id::zone, work, 19, 'G', "", refused_in_modes, nullptr, zone_command},
    {menu_id::daily_balance, work, 20, 'T', "", refused_in_iso, nullptr, show_daily_balance},
    {menu_id::fund_info, work, 21, 'F', "", refused_in_iso, nullptr, fund_info_command},
    {menu_id::preferences, work, 22, 'V', "", refused_in_modes, nullptr, preferences_command},
    {menu_id::what_if, work, 23, 'W', "", no_rule, what_if_command, nullptr},
    {menu_id::simulated_run, work, 24, 'S', "", refused_in_modes, simulated_run_entry, simulated_run_command},
    {menu_id::split, work, 25, 'A', "", refused_in_modes | loses_trials, nullptr, split_command},
    {menu_id::tax_credit, work, 27, 'u', "", refused_in_modes, nullptr, tax_credit_command},
    {132, work, -1, 0, "", no_rule, nullptr, nullptr},
    {menu_id::info, work, 26, 'I', "F1", no_rule, info_command, nullptr},
    {menu_id::risk, work, 30, 'R', "", no_rule, risk_command, nullptr},
    {menu_id::today_curves, work, 31, 'K', "", no_rule, today_curves_command, nullptr},
};

// A command the table does not know: refused in both modes, and otherwise
// dispatched to nothing (the screen is entered anew).
constexpr Command unknown_command{0, file, -1, 0, "", refused_in_modes, nullptr, nullptr};

const Command& command(int id) {
    for (const Command& c : commands)
        if (c.id == id && c.text >= 0) return c;
    return unknown_command;
}

// The letters of the three titles: "Datei/Druck   ", "Daten   ", "Arbeiten   ".
constexpr char title_mnemonic[] = {'D', 't', 'A'};
constexpr int title_text[] = {menu_title_file, menu_title_data, menu_title_work};

Menu make_menu(MenuTitle title) {
    const TextTables& t = texts();
    const size_t n = size_t(title);
    Menu menu{t.menu[size_t(title_text[n])], {}, title_mnemonic[n]};
    for (const Command& c : commands) {
        if (c.menu != title) continue;
        if (c.text < 0) menu.items.push_back(MenuItem{0, ""});  // the platform's separator
        else menu.items.push_back(MenuItem{c.id, t.menu[size_t(c.text)], c.mnemonic, c.shortcut});
    }
    return menu;
}

void refuse(int text) { alert(AlertSymbol::stop, texts().main_screen[size_t(text)], 1, alert_ok); }

}  // namespace

// ---------------------------------------------------------------------------

const std::vector<Menu>& main_menus() { return menus(); }

void build_menus() { menus() = {make_menu(MenuTitle::file), make_menu(MenuTitle::data), make_menu(MenuTitle::work)}; }

void attach_main_menus() {
    if (menus().empty()) build_menus();
    attach_menu_bar(menus());
}

void detach_main_menus() {
    if (menu_bar_attached()) remove_menu_bar();
}

void reset_trials_and_modes() {
    clear_trial_positions();
    TrialOrders& orders = trial_orders();
    for (int set = 1; set < set_count; ++set) {
        for (OrderRow& row : orders.rows[size_t(set)]) clear_order_row(row);
        orders.trades[size_t(set)] = {};
        set_result(set).has_entries = 0;
    }
    orders.auto_run = 0;
    MainScreen& m = main_screen();
    m.graph_on = false;
    FundRecord& f = fund();
    f.unlimited_buying = f.preferences[pref::locked] != 0 ? 1 : 0;
    RunState& run = run_state();
    run.comparison_set = 0;
    run.edited_trial = 0;
}

bool command_refused(int id) {
    const Command& c = command(id);
    if (main_screen().iso_mode && (c.rules & refused_in_iso)) {
        refuse(text_iso_first);
        return true;
    }
    if (warrant_state().what_if_mode && (c.rules & refused_in_what_if)) {
        refuse(text_what_if_first);
        return true;
    }
    return false;
}

bool trials_may_go(int id) {
    if (!(command(id).rules & loses_trials)) return true;
    const TextTables& t = texts();
    return alert(AlertSymbol::stop, t.main_screen[text_trials_lost], 2, t.main_screen[text_go_on_back]) == 1;
}

CommandEnd carry_out_command(int id) {
    const Command& c = command(id);
    if (c.on_screen) return c.on_screen();
    return dispatch_and_return(id, (c.rules & keeps_menu_bar) != 0);
}

void dispatch_command(int id) {
    if (const Command& c = command(id); c.dispatched) c.dispatched();
    if (changed()) ask_save_changes();
}

bool save_fund_now() {
    // The file keeps set 0's class prices, taken afresh from today's prices,
    // and the real market rate, never a what-if scenario's.
    update_fund_class_prices();
    const RealWhatIfInputs real;
    const bool saved = save_fund();
    if (saved) main_screen().unsaved_changes = false;
    return saved;
}

void ask_save_changes() {
    set_pointer(Pointer::arrow);
    main_screen().unsaved_changes = true;
    const TextTables& t = texts();
    // "Ja" saves and "Nein" discards: neither is a harmless way out, so
    // Escape and the close button leave the question open.
    if (alert(AlertSymbol::question, t.main_screen[text_save_changes], 1, t.message[msg_yes_no],
              AlertEscape::keep_open) == 1)
        save_fund_now();
}

void ask_save_before_leaving() {
    if (main_screen().unsaved_changes) ask_save_changes();
}

// ---------------------------------------------------------------------------
// The program info box

namespace {

constexpr Rect info_box_area{136, 89, 501, 401};   // what the box covers, its frame included
constexpr Button info_box_panel{{150, 103, 486, 190}, ""};

// The box's notice lines under the version line.
constexpr const char* info_box_notice[2] = {
    "Optionsfonds: Bewertung, Versuche, Buchführung.",
    "Linksklick erhöht, Rechtsklick senkt Werte.",
};

constexpr int text_free_memory = 23;  // message text "Freier Speicher:  "
constexpr int info_box_tone_hz = 700;

}  // namespace

std::string free_memory_text(int64_t bytes) {
    constexpr int64_t mb = 1024 * 1024;
    const int64_t whole = std::clamp<int64_t>(bytes, 0, INT64_MAX) / mb;
    return format_amount(int32_t(std::min<int64_t>(whole, INT32_MAX)), 0) + " MB";
}

namespace {

void draw_info_box() {
    const TextTables& t = texts();
    set_pen(colors::grey, 8);
    set_brush_solid(colors::white);
    draw_rect(137, 90, 500, 400);
    set_pen(colors::frame);
    draw(info_box_panel);
    draw(info_box_ok);

    select_font(sh().font_big);
    draw_text_colored(165, 110, t.start[start_product_name], colors::text, colors::face);
    select_font(sh().font_normal);
    draw_text_colored(165, 130, t.start[start_version] + sh().version_text, colors::text, colors::face);
    draw_text_colored(165, 150, info_box_notice[0], colors::text, colors::face);
    draw_text_colored(165, 170, info_box_notice[1], colors::text, colors::face);
    draw_text_colored(150, 200, t.message[text_free_memory] + free_memory_text(free_memory_bytes()), colors::black,
                      colors::white);
}

}  // namespace

void show_info_box() {
    cover_rect(info_box_area.left, info_box_area.top, info_box_area.right, info_box_area.bottom);
    draw_info_box();
    check_memory();
    screen_save(info_box_area.left, info_box_area.top, info_box_area.right, info_box_area.bottom);
    hold_pointer_on(info_box_ok);
    // The box itself comes back from the saved picture after a redraw.
    wait_on_box_button(info_box_ok, [](int) { screen_restore(); }, 0, info_box_tone_hz);
    put_main_picture();
    screen_end();
    release_pointer();
}

// ---------------------------------------------------------------------------
// The clipboard

void copy_screen_to_clipboard() {
    const TextTables& t = texts();
    if (alert(AlertSymbol::question, t.message[msg_clipboard_question], 1, t.message[msg_yes_no]) != 1) return;
    set_pointer(Pointer::hourglass);
    if (free_memory_bytes() < picture_bytes(area_width, area_height)) {
        alert(AlertSymbol::exclamation, t.message[msg_low_memory], 1, alert_ok);
        set_pointer(Pointer::arrow);
        return;
    }
    set_pen(colors::frame);
    set_brush_hollow();
    draw_rect(0, 0, 637, area_height - 1);
    copy_to_clipboard(grab(0, 0, area_width - 1, area_height - 1));
    set_pointer(Pointer::arrow);
}
