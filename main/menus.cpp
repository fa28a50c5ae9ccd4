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
#include "storage/csv_export.h"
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
constexpr std::string_view ok_button = "    OK    ";

// Main-screen texts used here.
constexpr int text_save_changes = 26;   // "Änderungen speichern ?"

// One item of a pop-up menu: its identifier, its entry of the menu texts,
// the letter that chooses it with Alt (unique in its menu) and its shortcut;
// a separator has its identifier and no entry. A shortcut goes the same way
// as a click on the item: the refusals and questions of the command path.
struct MenuEntry {
    int id;
    int text;  // -1 for a separator
    char mnemonic = 0;
    const char* shortcut = "";
};

// The letters of the three titles: "Datei/Druck   ", "Daten   ", "Arbeiten   ".
constexpr char title_mnemonic[] = {'D', 't', 'A'};

constexpr MenuEntry file_menu[] = {
    {menu_id::commit, 4, 'f'},              {101, -1},
    {menu_id::load_file, 5, 'L', "Ctrl+O"}, {menu_id::save_file, 6, 'S', "Ctrl+S"}, {104, -1},
    {menu_id::print, 7, 'D', "Ctrl+P"},     {menu_id::clipboard, 8, 'C'},           {menu_id::export_csv, 28, 'x'},
    {107, -1},
    {menu_id::new_fund, 9, 'N', "Ctrl+N"},  {109, -1},
    {menu_id::end, 10, 'E', "Ctrl+Q"},
};
constexpr MenuEntry data_menu[] = {
    {menu_id::prices, 11, 'K'},   {menu_id::prices_from_file, 29, 'u'}, {menu_id::dividends, 12, 'D'},
    {menu_id::warrants, 13, 'e'}, {menu_id::date, 14, 'a'},             {menu_id::accounts, 15, 'o'},
    {menu_id::fees, 16, 'S'},     {menu_id::margin, 17, 'M'},           {menu_id::expiry_cycle, 18, 'p'},
};
constexpr MenuEntry work_menu[] = {
    {menu_id::zone, 19, 'G'},          {menu_id::daily_balance, 20, 'T'}, {menu_id::fund_info, 21, 'F'},
    {menu_id::preferences, 22, 'V'},   {menu_id::what_if, 23, 'W'},       {menu_id::simulated_run, 24, 'S'},
    {menu_id::split, 25, 'A'},         {menu_id::tax_credit, 27, 'u'},    {132, -1},
    {menu_id::info, 26, 'I', "F1"},    {menu_id::risk, 30, 'R'},          {menu_id::today_curves, 31, 'K'},
};

std::vector<Menu>& menus() {
    static std::vector<Menu> built;
    return built;
}

template <std::size_t n>
Menu make_menu(int title, const MenuEntry (&entries)[n]) {
    const TextTables& t = texts();
    Menu menu{t.menu[size_t(title)], {}, title_mnemonic[size_t(title)]};
    for (const MenuEntry& e : entries) {
        if (e.text < 0) menu.items.push_back(MenuItem{0, ""});  // the platform's separator
        else menu.items.push_back(MenuItem{e.id, t.menu[size_t(e.text)], e.mnemonic, e.shortcut});
    }
    return menu;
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
        alert(AlertSymbol::stop, price_refusal_text(check), 1, ok_button);
        return;
    }
    const DayPricesBefore before = note_day_prices();
    const int count = apply_price_lines(check.prices);
    day_prices_changed(before);
    alert(AlertSymbol::information, std::to_string(count) + (count == 1 ? " Kurs" : " Kurse") + " aus der Datei übernommen.",
          1, ok_button);
}

// "Export (CSV)…": the sets as the screen shows them into a CSV file; the
// fund file is not touched.
void export_csv_command() {
    const std::string path = file_save_dialog(csv_filters, fund_folder() + "/" + csv_export_file_name());
    if (path.empty()) return;
    set_pointer(Pointer::hourglass);
    const bool written = write_lines(path, csv_export_lines());
    set_pointer(Pointer::arrow);
    if (!written) alert(AlertSymbol::exclamation, write_failed_text, 1, ok_button);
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
    if (f.preferences[7] != before[7]) set_revalue(warrant_slots);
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

}  // namespace

// ---------------------------------------------------------------------------

const std::vector<Menu>& main_menus() { return menus(); }

void build_menus() {
    menus() = {make_menu(menu_title_file, file_menu), make_menu(menu_title_data, data_menu),
               make_menu(menu_title_work, work_menu)};
}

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
    f.unlimited_buying = f.preferences[1] != 0 ? 1 : 0;
    RunState& run = run_state();
    run.comparison_set = 0;
    run.edited_trial = 0;
}

void dispatch_command(int id) {
    switch (id) {
    case menu_id::load_file:
    case menu_id::new_fund: leave_command(); return;
    case menu_id::end: end_command(); return;
    case menu_id::prices: prices_command(); break;
    case menu_id::prices_from_file: prices_from_file_command(); break;
    case menu_id::export_csv: export_csv_command(); break;
    case menu_id::dividends: dividends_command(); break;
    case menu_id::warrants: warrants_command(); break;
    case menu_id::date: date_command(); break;
    case menu_id::accounts: accounts_command(); break;
    case menu_id::fees: fees_command(); break;
    case menu_id::margin: margin_command(); break;
    case menu_id::expiry_cycle: expiry_cycle_command(); break;
    case menu_id::fund_info: show_load_control(LoadControlOccasion::fund_info); break;
    case menu_id::preferences: preferences_command(); break;
    case menu_id::simulated_run: simulated_run_command(); break;
    case menu_id::daily_balance: show_daily_balance(); break;
    case menu_id::tax_credit: tax_credit_command(); break;
    case menu_id::zone: zone_command(); break;
    case menu_id::split: split_command(); break;
    default: break;
    }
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
    "Alle Eingaben mit der Maus, Texte auf Deutsch.",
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
        alert(AlertSymbol::exclamation, t.message[msg_low_memory], 1, "    OK    ");
        set_pointer(Pointer::arrow);
        return;
    }
    set_pen(colors::frame);
    set_brush_hollow();
    draw_rect(0, 0, 637, area_height - 1);
    copy_to_clipboard(grab(0, 0, area_width - 1, area_height - 1));
    set_pointer(Pointer::arrow);
}
