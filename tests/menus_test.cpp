// The main screen's menus and command path: the menu table, the refusals in
// iso and what-if mode, the question before commands that lose the trials,
// the watches of the dispatched commands with the question whether to save,
// "Derivate" going on as "Kurse", the info box and the clipboard copy.
#include "shell/fund_state.h"
#include "main/main_pictures.h"
#include "main/menus.h"
#include "main/risk_panel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>
#include <cstdio>
#include <string>
#include <vector>

#include "fund/order_rows.h"
#include "evaluation/set_result.h"
#include "fund/fund_record.h"
#include "pricing/warrants.h"
#include "ui/colors.h"
#include "main/main_screen.h"
#include "main/main_state.h"
#include "tests/test_support.h"
#include "ui/date_entry_screen.h"

using namespace platform;

namespace {

// Every identifier of the menus, with the separators as 0.
const std::vector<int> file_ids{100, 0, 102, 103, 0, 105, 106, 111, 0, 108, 0, 110};
const std::vector<int> data_ids{115, 123, 116, 117, 118, 119, 120, 121, 122};
const std::vector<int> work_ids{125, 126, 127, 128, 129, 130, 131, 136, 0, 133, 137, 138};

// Separators are kept as 0, so a comparison with the lists above also checks where they stand.
std::vector<int> ids_of(const Menu& m) {
    std::vector<int> ids;
    for (const MenuItem& item : m.items) ids.push_back(item.id);
    return ids;
}

// The boxes shown since the last script_reset(), in the order they came up. Tests index into the
// result, so they check its size with ASSERT_EQ first.
std::vector<std::string> alerts() {
    std::vector<std::string> out;
    for (const std::string& line : script_log())
        if (line.rfind("ALERT", 0) == 0) out.push_back(line);
    return out;
}

// Answers and switches for boxes that come before the next wait for input.
void queue(const std::string& text) {
    // Lines such as "answer" or "file" take effect only when the script is read, and a command may
    // show its box before it waits for any input. The added redraw gives wait_event() something to
    // return with, and by then the lines before it have been read.
    load_script(text + "redraw\n");
    wait_event();
}

const char* save_question = "text=\"Änderungen speichern ?\"";
const char* trials_question = "text=\"Achtung:  Bei Betätigung der|folgenden Funktion werden|alle Versuchseingaben gelöscht !\"";

class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is shared by the whole program, so it is built up in order for each test: the
        // screen, an empty fund, the German index fund, its prices, then the menus, which must be
        // built before they are attached.
        start_screen_test();
        reset_fund_state(true);
        open_test_fund(Market::germany, false);
        fund().slot_price[0] = 1600.0;
        fund().slot_price[1] = 160.0;
        fund().market_rate = 50;
        fund().call_opn = fund().put_opn = 20;
        build_menus();
        attach_main_menus();
        // Tests tell from this value whether a command changed the fund, so it is set last, after
        // the steps that prepare the fund.
        shell().screen_state = ScreenState::unchanged;
    }
    // The attached menu bar would otherwise outlive the test that put it up.
    void TearDown() override { detach_main_menus(); }
    void clear_revalue() { warrant_state().revalue = {}; }
    // True only if exactly the given slots are flagged. A slot flagged too many fails just like a
    // missing one, and an empty list asks that nothing is to be valued again.
    bool revalued(std::initializer_list<int> flagged) {
        for (int slot = 2; slot <= last_slot; ++slot) {
            const bool expected = std::find(flagged.begin(), flagged.end(), slot) != flagged.end();
            if ((warrant_state().revalue[size_t(slot)] != 0) != expected) return false;
        }
        return true;
    }
};

TEST_F(Commands, MenusAreBuiltAsTheTableGivesThem) {
    const std::vector<Menu>& menus = main_menus();
    // The lines below index into the three menus, so a wrong count has to stop the test here.
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].title, "Datei/Druck   ");
    EXPECT_EQ(menus[1].title, "Daten   ");
    EXPECT_EQ(menus[2].title, "Arbeiten   ");
    EXPECT_EQ(ids_of(menus[0]), file_ids);
    EXPECT_EQ(ids_of(menus[1]), data_ids);
    EXPECT_EQ(ids_of(menus[2]), work_ids);
    EXPECT_EQ(menus[0].items[0].text, "Eingabe fixieren");
    EXPECT_EQ(menus[0].items[7].text, "Export (CSV)…");
    EXPECT_EQ(menus[0].items[11].text, "Ende");
    EXPECT_EQ(menus[1].items[1].text, "Kurse aus Datei…");
    EXPECT_EQ(menus[1].items[3].text, "Derivate");
    EXPECT_EQ(menus[2].items[4].text, "Was-wäre-wenn");
    EXPECT_EQ(menus[2].items[7].text, "Steuerguthaben");
    EXPECT_EQ(menus[2].items[9].text, "Info");
    EXPECT_EQ(menus[2].items[10].text, "Risiko");
    EXPECT_EQ(menus[2].items[11].text, "Kurve heute");
    for (const Menu& m : menus)
        for (const MenuItem& item : m.items) {
            // A separator is known by its identifier 0 alone and must not carry a text.
            if (item.id == 0) {
                EXPECT_TRUE(item.text.empty());
            }
        }
    EXPECT_TRUE(menu_bar_attached());
}

// Every menu and item has its Alt letter, found in its text, unique among
// its neighbours (Alt and the letter do not tell case apart); the shortcuts
// go to the commands they usually mean and no other item has one.
TEST_F(Commands, MenusHaveUniqueLettersAndTheUsualShortcuts) {
    const std::vector<Menu>& menus = main_menus();
    // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
    // the cast before the call.
    auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    // The titles are compared across all menus, while the letters of the items start anew in each
    // menu. The same letter may therefore serve in two different menus.
    std::string titles;
    for (const Menu& m : menus) {
        ASSERT_NE(m.mnemonic, 0) << m.title;
        EXPECT_NE(m.title.find(m.mnemonic), std::string::npos) << m.title;
        EXPECT_EQ(titles.find(lower(m.mnemonic)), std::string::npos) << m.title;
        titles += lower(m.mnemonic);
        std::string letters;
        for (const MenuItem& item : m.items) {
            if (item.id == 0) continue;
            ASSERT_NE(item.mnemonic, 0) << item.text;
            EXPECT_NE(item.text.find(item.mnemonic), std::string::npos) << item.text;
            EXPECT_EQ(letters.find(lower(item.mnemonic)), std::string::npos) << item.text << " in " << m.title;
            letters += lower(item.mnemonic);
        }
    }
    std::vector<std::pair<int, std::string>> shortcuts;
    for (const Menu& m : menus)
        for (const MenuItem& item : m.items)
            if (!item.shortcut.empty()) shortcuts.emplace_back(item.id, item.shortcut);
    // The pairs are collected menu by menu from top to bottom, so this list has to keep the order
    // of the menus too.
    const std::vector<std::pair<int, std::string>> expected{
        {102, "Ctrl+O"}, {103, "Ctrl+S"}, {105, "Ctrl+P"}, {108, "Ctrl+N"}, {110, "Ctrl+Q"}, {133, "F1"}};
    EXPECT_EQ(shortcuts, expected);
}

// Free memory in whole megabytes of 1024 x 1024 bytes, grouped by ",":
// 22681423872 bytes are 21630 MB and 724992 bytes over.
TEST(InfoBoxMemory, FreeMemoryInGroupedMegabytes) {
    struct Case { int64_t bytes; const char* text; };
    // Bytes are rounded down, so one byte short of a megabyte is 0 MB, and a negative amount is
    // shown as 0. INT64_MAX would be 8,796,093,022,207 MB, but the number stops at 2,147,483,647.
    constexpr Case cases[] = {
        {22681423872, "21,630 MB"}, {0, "0 MB"},          {1048575, "0 MB"},   {1048576, "1 MB"},
        {1048576LL * 999, "999 MB"}, {1048576LL * 1000, "1,000 MB"}, {-5, "0 MB"},
        {INT64_MAX, "2,147,483,647 MB"},
    };
    for (const Case& c : cases) EXPECT_EQ(free_memory_text(c.bytes), c.text) << c.bytes;
}

// Iso mode lets only the clipboard, "Ende", what-if, the info box, the risk
// panel and the curves today through; what-if mode also the daily balance
// and the fund info.
TEST_F(Commands, IsoAndWhatIfModesRefuseTheOtherCommands) {
    std::vector<int> all;
    for (const auto* ids : {&file_ids, &data_ids, &work_ids})
        for (int id : *ids)
            if (id != 0) all.push_back(id);
    // These two lists are the rule under test. A new command that may run in one of the modes has
    // to be entered here, or the loop below expects it to be refused.
    const std::vector<int> iso_allowed{106, 110, 129, 133, 137, 138};
    const std::vector<int> what_if_allowed{129, 110, 106, 126, 127, 133, 137, 138};
    auto allowed = [](const std::vector<int>& list, int id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    // Only the refusals are tried. Allowed commands are skipped, since they would open their own
    // screens and need clicks.
    for (int id : all) {
        for (int mode = 0; mode < 2; ++mode) {
            const bool iso = mode == 0;
            if (allowed(iso ? iso_allowed : what_if_allowed, id)) continue;
            script_reset();
            attach_main_menus();
            // Just one of the two modes is on in each round, so the text of the box shows which of
            // them refused the command.
            main_screen().iso_mode = iso;
            warrant_state().what_if_mode = iso ? 0 : 1;
            // A refusal goes back to the event loop with the menu bar still attached, and it shows
            // exactly one box.
            EXPECT_EQ(run_menu_command(id), CommandEnd::event_loop) << id;
            ASSERT_EQ(alerts().size(), 1u) << id;
            const std::string text = iso ? "text=\"Bitte erst <ISO> ausschalten !\""
                                         : "text=\"Bitte erst die Orginalwerte bei|<Was-wäre-wenn> restaurieren !\"";
            EXPECT_NE(alerts()[0].find("ALERT symbol=3 default=1"), std::string::npos) << id;
            EXPECT_NE(alerts()[0].find(text), std::string::npos) << id << alerts()[0];
            EXPECT_TRUE(menu_bar_attached()) << id;
            // The chosen command is recorded even when it is refused.
            EXPECT_EQ(main_screen().menu_command, id);
        }
    }
    main_screen().iso_mode = false;
    warrant_state().what_if_mode = 0;
}

// The risk panel and the curves today only show: no refusal in either mode,
// the panel closes on its "OK", and each "Kurve heute" turns the curves
// today on or off again without touching the fund.
TEST_F(Commands, RiskPanelAndCurvesTodayRunInEveryMode) {
    // Mode 0 is the normal state, 1 is iso and 2 is what-if.
    for (int mode = 0; mode < 3; ++mode) {
        script_reset();
        attach_main_menus();
        main_screen().iso_mode = mode == 1;
        warrant_state().what_if_mode = mode == 2 ? 1 : 0;
        main_screen().unsaved_changes = false;
        // One click is enough for both commands: the risk panel waits for its "OK", while the
        // switch of the curves asks for nothing.
        load_script(click_line(risk_ok));
        EXPECT_EQ(run_menu_command(menu_id::risk), CommandEnd::event_loop) << mode;
        const bool before = main_screen().today_curves;
        EXPECT_EQ(run_menu_command(menu_id::today_curves), CommandEnd::event_loop) << mode;
        // The comparison is with the value before the call and not with a fixed one, because the
        // switch carries over from one round to the next.
        EXPECT_NE(main_screen().today_curves, before) << mode;
        // GoogleTest evaluates the streamed message only when the check fails. Then there is at
        // least one alert, so alerts()[0] is never read from an empty list.
        EXPECT_TRUE(alerts().empty()) << mode << alerts()[0];
        EXPECT_FALSE(main_screen().unsaved_changes) << mode;
    }
    main_screen().iso_mode = false;
    warrant_state().what_if_mode = 0;
    // The choice outlives a new fund's screen state.
    main_screen().today_curves = true;
    reset_main_screen();
    EXPECT_TRUE(main_screen().today_curves);
    // reset_main_screen() leaves this switch alone, as the check above shows, so it has to be
    // turned off by hand for the tests that follow.
    main_screen().today_curves = false;
}

TEST_F(Commands, CommandsThatLoseTheTrialsAskFirstAndZurueckChangesNothing) {
    for (int id : {102, 108, 115, 117, 118, 131}) {
        script_reset();
        attach_main_menus();
        // The trial number serves as a marker. It must still be 2 after "Zurück", which shows that
        // nothing was reset before the question was answered.
        run_state().edited_trial = 2;
        queue("answer 2\n");
        EXPECT_EQ(run_menu_command(id), CommandEnd::event_loop) << id;
        ASSERT_EQ(alerts().size(), 1u) << id;
        // "Zurück" is the second button and also the default, so confirming the box without a
        // choice keeps the trials.
        EXPECT_NE(alerts()[0].find("symbol=3 default=2 answer=2"), std::string::npos) << alerts()[0];
        EXPECT_NE(alerts()[0].find(trials_question), std::string::npos) << alerts()[0];
        EXPECT_NE(alerts()[0].find("buttons=\" Weiter | Zurück \""), std::string::npos);
        EXPECT_EQ(shell().screen_state, ScreenState::unchanged);
        EXPECT_EQ(run_state().edited_trial, 2);
        EXPECT_TRUE(menu_bar_attached());
    }
}

TEST_F(Commands, DateiLadenAndNeuerFondsLeaveForTheStartScreen) {
    for (int id : {102, 108}) {
        script_reset();
        attach_main_menus();
        // The picture is taken first so that the check for an empty one below means something:
        // leaving the fund has to give the picture up.
        grab_main_picture();
        shell().screen_state = ScreenState::unchanged;
        queue("answer 1\n");
        EXPECT_EQ(run_menu_command(id), CommandEnd::leave) << id;
        EXPECT_EQ(shell().screen_state, ScreenState::leave);
        EXPECT_FALSE(menu_bar_attached());
        EXPECT_TRUE(main_screen().main_picture.empty());
        EXPECT_FALSE(logged(save_question)) << "nothing unsaved, nothing asked";
    }
}

// Changes not saved are offered the save before the fund is left: by
// "Datei Laden", "Neuer Fonds", "Ende" and the window's close request.
TEST_F(Commands, LeavingWithUnsavedChangesAsksToSaveFirst) {
    for (int id : {102, 108}) {
        script_reset();
        attach_main_menus();
        main_screen().unsaved_changes = true;
        // The first answer is "Weiter" to the question about the trials, the second accepts the
        // save. The "file" line without a path cancels the file box. The command still leaves the
        // fund, and the changes stay marked as unsaved.
        queue("answer 1\nanswer 1\nfile\n");
        EXPECT_EQ(run_menu_command(id), CommandEnd::leave) << id;
        ASSERT_EQ(alerts().size(), 2u);
        EXPECT_NE(alerts()[1].find(save_question), std::string::npos) << alerts()[1];
        EXPECT_TRUE(logged("FILE-SAVE"));
        EXPECT_TRUE(main_screen().unsaved_changes) << "the save was cancelled";
    }
    script_reset();
    attach_main_menus();
    // The loop above has left the screen state at leave, so it is put back before "Ende" is tried.
    shell().screen_state = ScreenState::unchanged;
    main_screen().unsaved_changes = true;
    // Both questions are declined, first the save and then the end of the program. "Ende"
    // therefore returns to the main screen, which is entered anew.
    queue("answer 2\nanswer 2\n");
    EXPECT_EQ(run_menu_command(110), CommandEnd::enter_anew);
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_NE(alerts()[0].find(save_question), std::string::npos);
    EXPECT_NE(alerts()[1].find("Programm beenden ?"), std::string::npos);
    EXPECT_TRUE(menu_bar_attached()) << "\"Ende\" keeps the menu bar while it asks";
}

TEST_F(Commands, DividendChangeAsksToSaveAndRevaluesItsSlots) {
    clear_revalue();
    fund().expected_dividend[1] = 25;
    // The first click raises the dividend from 25 to 35, the last one closes the screen. The
    // answer between them is for the save question, which comes after the screen has closed, and
    // declines it.
    load_script("click 370 160\nanswer 2\nclick 400 387\n");
    dispatch_command(menu_id::dividends);
    EXPECT_EQ(fund().expected_dividend[1], 35);
    EXPECT_EQ(shell().screen_state, ScreenState::changed);
    // The changed entry 1 flags slots 2 to 4 and no others. Tests of this kind clear the flags
    // first, so that only the command can have set them.
    EXPECT_TRUE(revalued({2, 3, 4}));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_NE(alerts()[0].find(std::string("symbol=2 default=1 answer=2 ") + save_question), std::string::npos)
        << alerts()[0];
    EXPECT_TRUE(main_screen().unsaved_changes);

    // Unchanged: no question, the screen state stays.
    script_reset();
    // The second half runs the same command with nothing but the closing click. It must leave no
    // trace: no question, no flags and the screen state as it was.
    clear_revalue();
    shell().screen_state = ScreenState::unchanged;
    load_script("click 400 387\n");
    dispatch_command(menu_id::dividends);
    EXPECT_EQ(shell().screen_state, ScreenState::unchanged);
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(revalued({}));
}

TEST_F(Commands, AccountsWatchTheirRatesAndTheYieldRateRevaluesTheWarrants) {
    clear_revalue();
    fund().credit_rate = 120;
    // One click moves the rate by 1, from 120 to 121.
    load_script("click 90 110\nanswer 2\nclick 570 388\n");
    dispatch_command(menu_id::accounts);
    EXPECT_EQ(fund().credit_rate, 121);
    EXPECT_EQ(shell().screen_state, ScreenState::changed);
    // The credit rate has no part in the value of the warrants, so a change to it asks for the
    // save but flags no slot.
    EXPECT_TRUE(revalued({}));
    EXPECT_EQ(count_logged(save_question), 1);

    // The screen is closed at once here. The watch compares the rates before and after, so merely
    // opening the accounts is not a change.
    script_reset();
    shell().screen_state = ScreenState::unchanged;
    load_script("click 570 388\n");
    dispatch_command(menu_id::accounts);
    EXPECT_EQ(shell().screen_state, ScreenState::unchanged);
    EXPECT_FALSE(logged(save_question));
}

TEST_F(Commands, SavingAfterAChangeClearsTheUnsavedMark) {
    fund().expected_dividend[1] = 25;
    // The mark starts out false, so the dividend change has to set it before the question and the
    // finished save has to clear it again.
    main_screen().unsaved_changes = false;
    const std::string path = test_path("tessaro_menus_save.042");
    // Answer 1 accepts the save, and the "file" line names the file for the box that follows. The
    // click that closes the dividend screen comes last, so that the answers are already there when
    // the boxes appear.
    load_script("click 370 160\nanswer 1\nfile " + path + "\nanswer 2\nclick 400 387\n");
    dispatch_command(menu_id::dividends);
    EXPECT_TRUE(logged("FILE-SAVE"));
    EXPECT_TRUE(file_exists(path));
    EXPECT_FALSE(main_screen().unsaved_changes);
    // A file left behind would make the file_exists() check of the next run pass without any save.
    std::remove(path.c_str());
}

TEST_F(Commands, ChangedDateResetsTheTrials) {
    clear_revalue();
    // Everything the reset has to clear is first given a value it would not have afterwards: a
    // comparison set, a trial with five orders, the automatic run, the graph, limited buying and
    // holdings in set 2.
    run_state().comparison_set = 2;
    run_state().edited_trial = 3;
    trial_orders().rows[3][0].count = 5;
    trial_orders().auto_run = 1;
    main_screen().graph_on = true;
    fund().preferences[1] = 1;
    fund().unlimited_buying = 0;
    set_result(2).holdings[3] = 7;
    // The clock fixes the starting day, so the result does not depend on the day of the test. One
    // click moves it on to 23.12.2026, and the last click closes the date screen.
    load_script("clock 22.12.2026 09:30:00\nclick 50 215\nanswer 2\nclick 320 372\n");
    dispatch_command(menu_id::date);
    EXPECT_EQ(date_text(now()), "23.12.2026");
    EXPECT_EQ(shell().screen_state, ScreenState::changed);
    // Slots 5 and 7 must stay unflagged in this set-up, while the other slots from 2 to 8 are
    // valued again.
    EXPECT_TRUE(revalued({2, 3, 4, 6, 8}));
    EXPECT_EQ(run_state().comparison_set, 0);
    EXPECT_EQ(run_state().edited_trial, 0);
    EXPECT_EQ(trial_orders().rows[3][0].count, 0);
    EXPECT_EQ(trial_orders().auto_run, 0);
    EXPECT_FALSE(main_screen().graph_on);
    // The reset turns unlimited buying on; this is the one value here that goes back to 1 and not
    // to 0.
    EXPECT_EQ(fund().unlimited_buying, 1);
    EXPECT_EQ(set_result(2).holdings[3], 0);
    EXPECT_EQ(count_logged(save_question), 1);
}

// A changed warrant is valued again, and the command goes on as "Kurse":
// the price screen, the OPN screen, the layout drawn anew, the trials reset,
// and one question whether to save.
TEST_F(Commands, DerivateWithAChangedWarrantGoesOnAsKurse) {
    clear_revalue();
    run_state().edited_trial = 2;
    main_screen().layout_rebuild = false;
    load_script("click 100 200\n"     // slot 4's expiry day 0 -> 1
                "click 450 412\n"     // the warrant screen's "OK und weiter"
                "click 570 387\n"     // the price screen's "OK und weiter"
                "answer 2\n"
                "click 515 402\n");  // the OPN screen's "OK und weiter"
    // A single call passes through three screens in turn. The flag of slot 4 is set on the first,
    // and the price and OPN screens follow only because of that change.
    dispatch_command(menu_id::warrants);
    EXPECT_EQ(fund().warrant_expiry_day[4], 1);
    EXPECT_EQ(shell().screen_state, ScreenState::changed);
    EXPECT_TRUE(main_screen().layout_rebuild);
    EXPECT_EQ(warrant_state().revalue[4], 1);
    EXPECT_EQ(run_state().edited_trial, 0);
    // Two commands run one after the other here, but the save question must come once, at the end
    // of both.
    EXPECT_EQ(count_logged(save_question), 1);
    // At most one event may be left over, so the clicks meant for the price and OPN screens were
    // really used there.
    EXPECT_LE(script_pending(), 1);

    // Unchanged: no prices asked for.
    script_reset();
    shell().screen_state = ScreenState::unchanged;
    main_screen().layout_rebuild = false;
    // The only click closes the warrant screen. Had the command gone on to the prices, the script
    // would have run out there.
    load_script("click 450 412\n");
    dispatch_command(menu_id::warrants);
    EXPECT_EQ(shell().screen_state, ScreenState::unchanged);
    EXPECT_FALSE(main_screen().layout_rebuild);
    EXPECT_FALSE(logged(save_question));
}

TEST_F(Commands, KurseRevaluesWhatMovedAndResetsTheTrials) {
    struct Case {
        const char* what;
        const char* clicks;  // on the price screen before its "OK und weiter"
        std::vector<int> flags;
    };
    // A move of the lead level concerns every warrant from slot 2 to 8, a move of Ref1 only slots
    // 5 and 6.
    const Case cases[] = {
        {"nothing moved", "", {}},
        {"the lead level moved", "click 380 95\n", {2, 3, 4, 5, 6, 7, 8}},
        {"Ref1 moved", "click 430 295\n", {5, 6}},
    };
    for (const Case& c : cases) {
        script_reset();
        clear_revalue();
        // The clicks of the case before have changed these prices, so both are set back to keep
        // the cases independent of each other.
        fund().slot_price[0] = 1600.0;
        fund().slot_price[ref1_slot] = 0.0;
        main_screen().layout_rebuild = false;
        run_state().edited_trial = 2;
        load_script(std::string(c.clicks) + "click 575 387\nanswer 2\nclick 515 402\n");
        dispatch_command(menu_id::prices);
        // Unlike "Derivate", "Kurse" counts as a change even when no price has moved: the layout
        // is rebuilt, the trials are reset and the save is offered, while the flags alone depend
        // on what moved.
        EXPECT_EQ(shell().screen_state, ScreenState::changed) << c.what;
        EXPECT_TRUE(main_screen().layout_rebuild) << c.what;
        for (int slot = 2; slot <= last_slot; ++slot) {
            const bool expected = std::find(c.flags.begin(), c.flags.end(), slot) != c.flags.end();
            EXPECT_EQ(warrant_state().revalue[size_t(slot)] != 0, expected) << c.what << " slot " << slot;
        }
        EXPECT_EQ(run_state().edited_trial, 0) << c.what;
        EXPECT_EQ(count_logged(save_question), 1) << c.what;
    }
}

TEST_F(Commands, FundInfoChangesNothingAndTakesTheMenuBarAway) {
    grab_main_picture();
    load_script("click 520 337\n");
    // The fund info takes over the whole window, so the main screen has to be entered anew
    // although the fund is unchanged.
    EXPECT_EQ(run_menu_command(menu_id::fund_info), CommandEnd::enter_anew);
    EXPECT_FALSE(menu_bar_attached()) << "attached again when the screen is entered anew";
    EXPECT_EQ(shell().screen_state, ScreenState::unchanged);
    EXPECT_FALSE(logged(save_question));
}

TEST_F(Commands, SimulatedRunThatPrintsFirstNeedsTheGraph) {
    main_screen().graph_on = false;
    // The buttons count from 1, so answer 3 is "Drucken". Printing needs the graph, which is off,
    // and the run is refused before any date or price is asked for.
    queue("answer 3\n");
    EXPECT_EQ(run_menu_command(menu_id::simulated_run), CommandEnd::event_loop);
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_NE(alerts()[0].find("buttons=\"Abbruch|Speichern|Drucken|Beides|Weiter\""), std::string::npos);
    EXPECT_NE(alerts()[1].find("text=\"Bitte erst Graphik einschalten !\""), std::string::npos);
    // A refused run must not stay pending, or it would start later without having been asked for.
    EXPECT_FALSE(main_screen().simulated_run_pending);
    EXPECT_EQ(shell().screen_state, ScreenState::unchanged) << "no date entry, no prices";

    script_reset();
    attach_main_menus();
    // Answer 1 is "Abbruch". It ends the command at the first box, so the hint about the graph
    // does not come up.
    queue("answer 1\n");
    EXPECT_EQ(run_menu_command(menu_id::simulated_run), CommandEnd::event_loop);
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(Commands, InfoBoxWaitsForItsOkAndPutsTheScreenBack) {
    // A plain white screen is the background, and the picture is taken of it before the box opens.
    // The box restores from that picture when it closes, so a white pixel afterwards shows that
    // the restoring worked.
    fill_rect(0, 0, 639, 474, colors::white);
    grab_main_picture();
    // A click beside the box, one on the left border of "OK" (x 145), then "OK".
    load_script("click 300 300\nclick 145 372\n" + click_line(info_box_ok));
    show_info_box();
    // Three clicks are sent but only two tones are expected: the border does not belong to the
    // button, and the click that hits "OK" stays silent.
    EXPECT_EQ(count_logged("TONE 700 55"), 2) << "a click beside and one on the border of OK";
    EXPECT_EQ(get_pixel(300, 300), colors::white) << "the main picture is back";
    EXPECT_TRUE(shell().saved_screen.empty());
    EXPECT_TRUE(script_used_up());
}

TEST_F(Commands, InfoBoxAsDrawn) {
    fill_rect(0, 0, 639, 474, colors::white);
    grab_main_picture();
    // show_info_box() does not return before "OK" is clicked, so the script itself takes the
    // picture while the box is open. The line break after the file name ends the "shot" line and
    // keeps the click a line of its own.
    load_script("shot " + test_path("tessaro_info_box.png\n") + click_line(info_box_ok));
    // Sample the box while it waits: the frame, the panel and "OK".
    show_info_box();
    QImage shot(QString::fromStdString(test_path("tessaro_info_box.png")));
    // Reading pixels of an image that could not be loaded is not valid, so the test stops here if
    // the file is missing.
    ASSERT_FALSE(shot.isNull());
    auto at = [&](int x, int y) {
        const QRgb c = shot.pixel(x, y);
        return Color{uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))};
    };
    // x 137 is the first column of the frame and 144 the last, which makes eight. The columns on
    // either side, 136 and 145, are checked as white below.
    EXPECT_EQ(at(137, 90), colors::grey);
    EXPECT_EQ(at(144, 200), colors::grey);    // the frame is 8 pixels wide
    EXPECT_EQ(at(145, 300), colors::white);
    EXPECT_EQ(at(136, 200), colors::white);   // outside the box: the screen under it
    EXPECT_EQ(at(300, 180), colors::face);    // the raised panel
    EXPECT_EQ(at(150, 365), colors::face);    // "OK"
}

TEST_F(Commands, ClipboardGetsTheDrawingAreaWithItsOutline) {
    fill_rect(0, 0, 639, 474, colors::white);
    queue("answer 1\n");
    copy_screen_to_clipboard();
    // The copied area has the rows 0 to 474, so it is 475 high, and its columns run from 0 to 639.
    EXPECT_TRUE(logged("CLIPBOARD 640x475"));
    EXPECT_EQ(get_pixel(300, 474), colors::black) << "the outline's bottom is the last row";
    // The right side of the outline is at x 637, and the column beside it keeps the white of the
    // background.
    EXPECT_EQ(get_pixel(637, 450), colors::black);
    EXPECT_EQ(get_pixel(638, 450), colors::white);

    script_reset();
    // Answer 2 declines the copy, and nothing may reach the clipboard.
    queue("answer 2\n");
    copy_screen_to_clipboard();
    EXPECT_FALSE(logged("CLIPBOARD"));

    script_reset();
    // With only 1000 bytes reported as free, the copy is given up with a message, although the
    // question itself was answered with yes.
    queue("memory 1000\nanswer 1\n");
    copy_screen_to_clipboard();
    EXPECT_FALSE(logged("CLIPBOARD"));
    EXPECT_TRUE(logged("Nicht genug Speicher zur Programmausführung !"));
}

}  // namespace

namespace {

// The file keeps set 0's class prices; a save after the option prices have
// changed writes today's, not those of the last class pass.
TEST_F(Commands, SavingTakesTheClassPricesOfToday) {
    // A class names its option by strike and month slot, and the price tables are indexed in the
    // same order. The call class with strike 40 and month slot 6 thus takes its price from
    // call_price_whole[40][6].
    FundRecord& f = fund();
    SetResult& r = set_result(0);
    r.calls.class_count = 1;
    r.calls.entry[1].count = 5;
    r.calls.entry[1].month_slot = 6;
    r.calls.entry[1].strike = 40;
    r.puts.class_count = 1;
    // A negative count must not keep the class from getting its price.
    r.puts.entry[1].count = -3;
    r.puts.entry[1].month_slot = 9;
    r.puts.entry[1].strike = 30;
    f.call_class_count = 1;
    f.put_class_count = 1;
    // 11 and 22 stand for the prices of an earlier class pass. The save has to replace them with
    // 57 and 8 before it writes the file.
    f.call_class_price_whole[1] = 11;
    f.put_class_price_whole[1] = 22;
    f.call_price_whole[40][6] = 57;
    f.call_price_fraction[40][6] = 3;
    f.put_price_whole[30][9] = 8;
    const std::string path = test_path("tessaro_class_prices.042");
    // The lines are queued before the call because save_fund_now() opens its file box without
    // waiting for input first.
    queue("file " + path + "\nanswer 2\n");
    EXPECT_TRUE(save_fund_now());
    EXPECT_EQ(f.call_class_price_whole[1], 57);
    EXPECT_EQ(f.call_class_price_fraction[1], 3);
    EXPECT_EQ(f.put_class_price_whole[1], 8);
    std::vector<std::string> lines;
    ASSERT_TRUE(read_lines(path, lines));
    // The record could be right while the file still held the old price, so the written lines are
    // searched for the new one as well.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "57"), lines.end());
    std::remove(path.c_str());
}

}  // namespace

namespace {

// A window dragged partly off the screen comes back before a command runs,
// and the screen under the command is the main screen as it was.
TEST_F(Commands, CommandPathBringsAMovedWindowBack) {
    fill_rect(0, 0, 639, 474, colors::white);
    grab_main_picture();
    // The window starts 30 pixels beyond the left edge of the screen and 5 above the top; both
    // have to be 0 after the command.
    script_set_window_rect(WindowRect{-30, -5, 646, 500});
    // The click on "OK" is the only input, so moving the window back must not need any event of
    // its own.
    load_script(click_line(info_box_ok));
    EXPECT_EQ(run_menu_command(menu_id::info), CommandEnd::event_loop);
    EXPECT_EQ(window_rect().left, 0);
    EXPECT_EQ(window_rect().top, 0);
    EXPECT_EQ(get_pixel(300, 300), colors::white);
}

}  // namespace
