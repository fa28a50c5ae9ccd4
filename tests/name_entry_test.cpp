// The security name entry screen, driven by scripted clicks on its letter bar.
#include "ui/name_entry_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"

namespace {

// A click in the middle of the cell of c on the letter bar.
std::string key(char c) {
    // The bar has two rows with a pitch of 21 pixels, so 'A' is clicked at x 58 and 'Z' at 58 + 21
    // * 25 = 583; '9' lies in the lower row at 58 + 21 * 9 = 247.
    if (c >= 'A' && c <= 'Z') return "click " + std::to_string(58 + 21 * (c - 'A')) + " 211\n";
    if (c >= '0' && c <= '9') return "click " + std::to_string(58 + 21 * (c - '0')) + " 233\n";
    return "click 267 233\n";  // "_"
}
std::string keys(std::string_view text) {
    std::string script;
    for (char c : text) script += key(c);
    return script;
}
constexpr const char* ok = "click 555 372\n";
constexpr const char* clear = "click 85 372\n";

// The script has to end with an accepted "OK", because enter_name throws ScriptExhausted when the
// clicks run out first. A failed ASSERT leaves just this helper, and the calling test goes on.
void run_name_entry(int max_length, const std::string& clicks) {
    platform::script_reset();
    fill_text_tables();
    name_entry() = NameEntry{"", static_cast<uint8_t>(max_length)};
    std::string error;
    ASSERT_TRUE(platform::script_load(clicks, error)) << error;
    enter_name();
}

// rfind with start 0 matches at the beginning of a line alone, so the word ALERT further inside a
// line is not counted.
int alerts_logged() {
    int n = 0;
    for (const std::string& line : platform::script_log()) n += line.rfind("ALERT", 0) == 0;
    return n;
}

TEST(NameEntryScreen, BuildsTheNameFromTheLetterBar) {
    struct Case {
        const char* what;
        int max_length;
        std::string clicks;  // before the final "OK"
        std::string name;
    };
    // The rule for the first character holds again after a clear: in "XY", clear, "9CD" the 9
    // meets an empty name and is dropped, which leaves "CD".
    const Case cases[] = {
        {"a plain name", 8, keys("DAX"), "DAX"},
        {"all characters after a letter", 8, keys("Z09_AB"), "Z09_AB"},
        {"no digit or _ first", 8, keys("1_") + keys("B_7"), "B_7"},
        {"at most the maximum length", 4, keys("ABCDE"), "ABCD"},
        {"at most 8", 8, keys("SIEMENSAG"), "SIEMENSA"},
        {"clear and start again", 8, keys("XY") + clear + keys("9CD"), "CD"},
        {"clearing an empty name", 4, std::string(clear) + keys("QQ"), "QQ"},
        {"clicks beside the bar do nothing", 8, "click 30 211\nclick 300 233\nclick 320 300\n" + keys("AB"), "AB"},
    };
    for (const Case& c : cases) {
        run_name_entry(c.max_length, c.clicks + ok);
        EXPECT_EQ(name_entry().entered_name, c.name) << c.what;
        // Characters that are refused or exceed the length are dropped silently; the one message
        // this screen is tested for belongs to "OK".
        EXPECT_EQ(alerts_logged(), 0) << c.what;
    }
}

TEST(NameEntryScreen, RefusesANameShorterThanTwo) {
    // "OK" comes three times, with zero, one and two characters entered. The K survives its
    // refusal, so the O completes the name to "KO".
    run_name_entry(8, std::string(ok) + key('K') + ok + key('O') + ok);
    EXPECT_EQ(name_entry().entered_name, "KO");
    // This must be an ASSERT: the next check reads the first log entry, which an empty log would
    // not have.
    ASSERT_EQ(alerts_logged(), 2);  // empty, then one character
    EXPECT_EQ(platform::script_log()[0],
              "ALERT symbol=1 default=1 answer=1 text=\"Bitte mindestens 2 Zeichen eingeben !\" buttons=\"  OK  \"");
}

TEST(NameEntryScreen, StaysOpenAfterTheRefusal) {
    // One letter and "OK": the alert shows, the screen waits for more clicks.
    platform::script_reset();
    fill_text_tables();
    name_entry() = NameEntry{"", 8};
    std::string error;
    ASSERT_TRUE(platform::script_load(key('K') + ok, error)) << error;
    // The exception is the proof that the screen is still open: it asked for another click after
    // the alert, and the script had none left.
    EXPECT_THROW(enter_name(), platform::ScriptExhausted);
    EXPECT_EQ(name_entry().entered_name, "K");
    EXPECT_EQ(alerts_logged(), 1);
    // "OK" is raised again: its face is light grey, not red.
    EXPECT_EQ(platform::get_pixel(495, 365), colors::face);
}

TEST(NameEntryScreen, ARedrawShowsTheNameAsEntered) {
    platform::script_reset();
    fill_text_tables();
    name_entry() = NameEntry{"", 8};
    std::string error;
    ASSERT_TRUE(platform::script_load(keys("AB") + "redraw\n", error)) << error;
    // Without an "OK" the screen ends by the exception and leaves its picture standing, which the
    // comparison below needs.
    EXPECT_THROW(enter_name(), platform::ScriptExhausted);

    platform::select_font(shell().font_normal);
    // The picture is taken before the reference text is drawn over the same place. A redraw that
    // lost, moved or recoloured the name would make the two differ.
    const platform::Picture shown = platform::grab(240, 148, 400, 169);
    draw_text_colored(270, 151, "AB", colors::yellow, colors::black);
    EXPECT_EQ(platform::grab(240, 148, 400, 169).pixels, shown.pixels);
}

TEST(NameEntryBar, ClickLimitsOfTheCells) {
    struct Case {
        int x, y;
        bool empty;
        char c;
    };
    // A '\0' means that no character was hit. The first cell, x 48 to 67, is one pixel narrower
    // than the next, 68 to 88. With an empty name the letters still answer, but the digit and "_"
    // cells give '\0'.
    const Case cases[] = {
        {47, 211, false, '\0'}, {48, 211, false, 'A'},  {67, 211, false, 'A'},  {68, 211, false, 'B'},
        {88, 211, false, 'B'},  {89, 211, false, 'C'},  {592, 211, false, 'Z'}, {594, 211, false, '\0'},
        {100, 200, false, '\0'}, {100, 201, true, 'C'}, {100, 221, true, 'C'},  {100, 222, false, '\0'},
        {48, 233, false, '0'},  {67, 233, false, '0'},  {68, 233, false, '1'},  {256, 233, false, '9'},
        {258, 233, false, '_'}, {274, 233, false, '_'}, {275, 233, false, '\0'}, {100, 244, false, '\0'},
        {48, 233, true, '\0'},  {258, 233, true, '\0'}, {100, 243, false, '2'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(name_char_at(c.x, c.y, c.empty), c.c) << c.x << "," << c.y << (c.empty ? " empty" : "");
}

}  // namespace
