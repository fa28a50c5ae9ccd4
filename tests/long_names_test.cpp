// Names read from a fund file may hold 256 characters: each screen and the
// printed report cut them at their field's right edge, and the fund keeps
// the whole name, in memory and in the next file it writes.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <string>
#include <vector>

#include "fund/fund_record.h"
#include "platform/overdraw_watch.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "shell/program.h"
#include "ui/screen.h"
#include "overdraw_support.h"
#include "pricing/dividends_screen.h"
#include "test_support.h"

using namespace platform;

namespace {

// The width of a text in the normal font, as the helpers measure it.
int width_of(std::string_view text) { return text_width(text); }

TEST(FittedText, CutsBetweenCharactersAtTheWidth) {
    start_screen_test();
    select_font(shell().font_normal);
    const std::string name = "ÄBCDEFGHIJ";  // "Ä" takes two bytes
    const int whole = width_of(name);
    const struct {
        const char* what;
        int width;
        std::string expected;
    } cases[] = {
        {"room for the whole text", whole, name},
        {"more room than needed", whole + 50, name},
        {"one pixel short: the last character goes", whole - 1, "ÄBCDEFGHI"},
        {"room for the first character only", width_of("Ä"), "Ä"},
        {"a pixel less than the first character: nothing, never half of it", width_of("Ä") - 1, ""},
        {"no room", 0, ""},
        {"less than no room", -20, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(fitting_text(name, c.width)), c.expected) << c.what;

    // A cut text is as long as it can be: the next character would not fit.
    const std::string long_name(256, 'W');
    for (int width : {1, 37, 100, 333}) {
        const std::string_view fitted = fitting_text(long_name, width);
        EXPECT_LE(width_of(fitted), width) << width;
        EXPECT_GT(width_of(long_name.substr(0, fitted.size() + 1)), width) << width;
    }
}

TEST(FittedText, PrefixAndSuffixStayWhole) {
    start_screen_test();
    select_font(shell().font_normal);
    const std::string name(256, 'M');
    const int room = 150;
    const std::string text = text_with_fitted_name("Ref1 :", name, " :", room);
    EXPECT_EQ(text.rfind("Ref1 :M", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 3), "M :") << text;
    EXPECT_LE(width_of(text), room);
    EXPECT_GT(width_of(text_with_fitted_name("Ref1 :", name + "M", "M :", room + width_of("M"))), room);
    // A short name is left as it is.
    EXPECT_EQ(text_with_fitted_name("Ref1 :", "BASF", " :", room), "Ref1 :BASF :");
}

TEST(FittedText, DrawnTextCoversNoColumnRightOfTheEdge) {
    start_screen_test();
    select_font(shell().font_normal);
    fill_rect(0, 0, area_width - 1, area_height - 1, colors::white);
    draw_text_clipped(10, 10, std::string(256, 'W'), 120, colors::black, colors::face);
    bool inside = false, beyond = false;
    for (int y = 10; y < 10 + text_height(); ++y) {
        for (int x = 10; x <= 120; ++x) inside |= get_pixel(x, y) != colors::white;
        for (int x = 121; x < area_width; ++x) beyond |= get_pixel(x, y) != colors::white;
    }
    EXPECT_TRUE(inside);
    EXPECT_FALSE(beyond);
}

// ---------------------------------------------------------------------------
// A walk through every screen that shows a name of the file.

const std::string shot_folder = test_path("pixels-long-names");
std::string shot(const std::string& name) { return overdraw_shot(shot_folder, name); }

// 256 characters of wide letters, digits and umlauts (Windows-1252 in the
// file), with a tag that tells the names apart.
std::string long_name_bytes(const std::string& tag) {
    std::string name;
    while (name.size() < 256) name += tag + "_WMWM\xC4\xD6" "0123456789_";
    return name.substr(0, 256);
}

// A fund of the corpus with long names of the lead value and of both
// reference values, written as `name` into the test's folder.
std::string write_long_name_fund(const char* corpus_name, const std::string& name) {
    QFile in(QString::fromStdString(corpus_file(corpus_name)));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = in.readAll().split('\n');
    lines[2] = QByteArray::fromStdString(long_name_bytes("LEAD")) + "\r";
    lines[10] = QByteArray::fromStdString(long_name_bytes("REFA")) + "\r";
    lines[11] = QByteArray::fromStdString(long_name_bytes("REFB")) + "\r";
    const std::string path = test_path(name);
    QFile out(QString::fromStdString(path));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(lines.join('\n'));
    return path;
}

TEST(LongNames, EveryScreenKeepsThemInTheirFieldsAndTheFileKeepsThemWhole) {
    const std::string fund_file = write_long_name_fund("DAX_____.001", "LONGNAME.001");
    const std::string saved = test_path("LONGNAME.002");
    std::string s = "file " + fund_file + "\nclick 150 340\n" + shot("load-control");
    s += "click 520 337\nclick 320 372\n" + shot("prices");
    s += "click 570 387\nclick 440 362\n" + shot("opn");
    s += "click 435 202\n" + shot("market-prices") + "click 70 387\n";
    s += "click 515 402\n" + shot("main");
    s += "click 220 262\n" + shot("graph") + "click 220 262\n";
    s += "menu 129\n" + shot("what-if") + "click 500 347\n";
    s += "menu 126\n" + shot("daily-balance") + "click 80 427\n";
    s += "menu 127\n" + shot("fund-info") + "click 520 337\n";
    s += "answer 1\nmenu 117\n" + shot("warrants") + "click 465 412\n";
    s += "click 570 387\nclick 440 362\nclick 515 402\n";
    s += "answer 1\nmenu 116\n" + shot("dividends") + click_line(dividends_ok_rect);
    s += "file " + saved + "\nanswer 2\nmenu 103\n";
    // The option market price screen's panel runs past the area's right edge
    // over the background's outline, by its own layout (see the overdraw
    // walk of that screen): that cut is no name's doing.
    std::vector<std::string> faults = without_curve_breaks(faults_of_walk(s));
    std::erase_if(faults, [](const std::string& f) { return f.rfind("frame (0, 0)-(637, 453) is cut by a fill", 0) == 0; });
    EXPECT_TRUE(faults.empty()) << joined(faults);

    // The fund and the file it wrote keep every character.
    std::vector<std::string> lines;
    ASSERT_TRUE(read_lines(saved, lines));
    ASSERT_GT(lines.size(), 12u);
    for (const auto& [line, tag] : {std::pair{2, "LEAD"}, {10, "REFA"}, {11, "REFB"}})
        EXPECT_EQ(lines[size_t(line)], long_name_bytes(tag)) << tag;
    // In memory the umlauts take two bytes each.
    const std::string lead = long_name_bytes("LEAD");
    const size_t umlauts = size_t(std::count_if(lead.begin(), lead.end(), [](char c) { return c & 0x80; }));
    EXPECT_EQ(fund().lead_name.size(), 256u + umlauts);
}

// A share fund: the stock split's question and its preview's title line
// name the lead value.
TEST(LongNames, StockSplitKeepsTheLeadNameInItsFields) {
    const std::string fund_file = write_long_name_fund("IBM_____.001", "LONGSHAR.001");
    std::string s = "file " + fund_file + "\nclick 150 340\nclick 520 337\nclick 320 372\n" + shot("share-prices");
    s += "click 570 387\nclick 440 362\nclick 515 402\n" + shot("share-main");
    s += "answer 1\nmenu 131\n" + shot("split-ratio") + "click 85 205\nclick 560 387\n" + shot("split-preview");
    const std::vector<std::string> faults = faults_of_walk(s);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

}  // namespace
