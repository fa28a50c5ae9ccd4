// The export and the price file through the main screen's menu: the file's
// format, a round trip (exported, one price edited, imported, the figures
// following), refused price files that change nothing, and a failed write.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/dump.h"
#include "storage/price_file.h"
#include "platform/script.h"
#include "shell/program.h"
#include "test_support.h"

namespace {

// Order row 0 of trial 1: its kind clicked once, its count twice, then "R u n".
const std::string sold_call_run = order_click(0, OrderColumn::kind) + repeat(order_click(0, OrderColumn::count), 2) +
                                  click_line(run_key);

std::string corpus_file(const char* name) {
    return (QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fuzz/corpus/" + name).toStdString();
}

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_all(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The corpus DAX fund (calls Jun 1600 and Sep 1700, a put Jun 1500) loaded
// and taken to the main screen with theoretical option prices, then `lines`.
void run_on_main_screen(const std::string& lines) {
    start_screen_test();
    platform::script_set_dump_hook(write_dump);
    const std::string fund_path = test_path("DAX_____.001");
    QFile::remove(QString::fromStdString(fund_path));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(corpus_file("DAX_____.001")), QString::fromStdString(fund_path)));
    load_script("clock 22.12.2026 09:30:00\n" + load_to_main_screen_lines(fund_path) + lines);
    EXPECT_THROW(run_program(), platform::ScriptExhausted);
}

// The lines of a file split at CR LF; a lone line feed fails the test.
std::vector<std::string> crlf_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t p = 0;
    while (p < text.size()) {
        const size_t end = text.find("\r\n", p);
        EXPECT_NE(end, std::string::npos) << "last line without CR LF";
        if (end == std::string::npos) break;
        const std::string line = text.substr(p, end - p);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        lines.push_back(line);
        p = end + 2;
    }
    return lines;
}

// The fields of an exported line: ";" outside quotes separates.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// The price section of an export: from its header to the blank line.
std::string price_section(const std::vector<std::string>& lines) {
    std::string out;
    bool in = false;
    for (const std::string& line : lines) {
        if (line == "\"Typ\";\"Monat\";\"Basis\";\"Kurs\"") in = true;
        if (in && line.empty()) break;
        if (in) out += line + "\r\n";
    }
    return out;
}

// The value of a figure of set 0 in the export.
std::string figure(const std::vector<std::string>& lines, const std::string& name) {
    for (const std::string& line : lines)
        if (line.rfind("0;\"" + name + "\";", 0) == 0) return fields(line).back();
    return "missing";
}

TEST(CsvExport, FileIsUtf8CsvWithOneHeaderPerTable) {
    const std::string csv = test_path("format.csv");
    // A sold call in trial 1, run: the export then holds set 0 and trial 1.
    run_on_main_screen(sold_call_run + "file " + csv + "\nmenu 111\n");
    EXPECT_TRUE(logged("FILE-SAVE pattern=\"CSV-Dateien (*.csv);;Alle Dateien (*)\""));
    EXPECT_TRUE(logged("name=\"DAX_22-12-2026.csv\""));
    const std::string text = read_all(csv);
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    const std::vector<std::string> lines = crlf_lines(text.substr(3));
    ASSERT_GT(lines.size(), 20u);

    // Tables are separated by one blank line; every row has its header's
    // number of fields, the price section the price file's 2 or 4.
    size_t header_fields = 0;
    bool at_header = true, in_prices = false;
    int tables = 0;
    for (const std::string& line : lines) {
        if (line.empty()) {
            EXPECT_FALSE(at_header) << "two blank lines";
            at_header = true;
            continue;
        }
        const std::vector<std::string> f = fields(line);
        if (at_header) {
            ++tables;
            header_fields = f.size();
            in_prices = f[0] == "\"Typ\"";
            for (const std::string& name : f) EXPECT_EQ(name.front(), '"') << line;
            at_header = false;
            continue;
        }
        if (in_prices) {
            EXPECT_TRUE(f.size() == 2 || f.size() == 4) << line;
        } else {
            EXPECT_EQ(f.size(), header_fields) << line;
        }
        // A text is quoted; any other field is a plain number with "." or empty.
        for (const std::string& v : f) {
            if (!v.empty() && v.front() != '"') {
                EXPECT_EQ(v.find_first_not_of("-.0123456789"), std::string::npos) << line;
            }
        }
    }
    EXPECT_EQ(tables, 2 + 2 * 5);  // head, prices; five tables for set 0 and for trial 1

    // The head and the set-0 figures agree with what the program holds
    // (money units of a market with amount factor 1).
    const FundRecord& f = fund();
    const std::vector<std::string> head = fields(lines[1]);
    EXPECT_EQ(head[0], "\"DAX_____.001\"");
    EXPECT_EQ(head[3], "\"22.12.2026\"");
    EXPECT_EQ(head[4], "1612.3");
    EXPECT_EQ(head[8], std::to_string(f.working_balance));
    EXPECT_EQ(figure(lines, "Margin (SOLL)"), std::to_string(set_result(0).margin.margin));
    EXPECT_EQ(figure(lines, "Tageswert (DAY)"), std::to_string(set_result(0).figures.present_value));
    bool trial_position = false;
    for (const std::string& line : lines) trial_position = trial_position || line.rfind("1;\"Call\";", 0) == 0;
    EXPECT_TRUE(trial_position);
}

TEST(CsvExport, EditedPriceReadsBackAndTheFiguresFollow) {
    const std::string first = test_path("round-1.csv"), prices = test_path("round-prices.csv"),
                      second = test_path("round-2.csv");
    run_on_main_screen("file " + first + "\nmenu 111\n");
    const std::vector<std::string> before = crlf_lines(read_all(first).substr(3));

    // The written June 1600 call at 130.2 instead of its theoretical price.
    std::string section = price_section(before);
    const size_t call = section.find("\"Call\";\"Jun\";1600;");
    ASSERT_NE(call, std::string::npos) << section;
    const size_t price_at = call + std::string("\"Call\";\"Jun\";1600;").size();
    const size_t price_end = section.find("\r\n", price_at);
    const double old_price = QString::fromStdString(section.substr(price_at, price_end - price_at)).toDouble();
    section.replace(price_at, price_end - price_at, "130.2");
    write_all(prices, section);

    run_on_main_screen("answer 1\nfile " + prices + "\nmenu 123\nanswer 2\nfile " + second + "\nmenu 111\n");
    EXPECT_TRUE(logged("text=\"6 Kurse aus der Datei übernommen.\""));
    const std::vector<std::string> after = crlf_lines(read_all(second).substr(3));

    // Five written calls of 10 units at 130.2 instead of the old price: the
    // open option balance rises by 5 x 10 x (130.2 - old price).
    const int64_t rise = 5 * (1302 - std::llround(old_price * 10));
    EXPECT_EQ(std::stoll(figure(after, "Offene Optionsprämien")), std::stoll(figure(before, "Offene Optionsprämien")) + rise);
    EXPECT_NE(price_section(after).find("\"Call\";\"Jun\";1600;130.2\r\n"), std::string::npos);
    // The other prices came back as they were.
    std::string unchanged = price_section(before), now = price_section(after);
    unchanged.erase(unchanged.find("\"Call\";\"Jun\";1600;"), price_end - call + 2);
    now.erase(now.find("\"Call\";\"Jun\";1600;"), std::string("\"Call\";\"Jun\";1600;130.2\r\n").size());
    EXPECT_EQ(unchanged, now);
}

TEST(CsvExport, RefusedPriceFilesChangeNothing) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Basiswert;1650\nAktie;12\n", "Zeile 2: unbekannte Art"},
        {"Call;Jun;1600;130.2\nCall;Xyz;1600;1\n", "Zeile 2: unbekannter Monat"},
        {"Call;Jun;1610;130.2\n", "Zeile 1: Basis nicht in der Basisliste"},
        {"Put;Sep;1700;1\n", "Zeile 1: Option nicht im Bestand"},
        {"Basiswert;5001\n", "Zeile 1: Kurs außerhalb des Bereichs"},
        {"Call;Jun;1600;130.25\n", "Zeile 1: Kurs nicht im Kursraster"},
        {"Ref1;12\nRef1;13\n", "Zeile 2: Kurs doppelt angegeben"},
        {"Ref1;zwölf\n", "Zeile 1: Kurs ist keine Zahl"},
        {"Ref1;12;1\n", "Zeile 1: falsche Anzahl Felder"},
        {"# leer\n", "Die Datei enthält keinen Kurs."},
        {std::string("Ref1;12\n\0", 9), "Die Datei ist keine Textdatei."},
        {std::string(size_t(max_price_file_bytes) + 10, '#'), "Die Datei ist größer als 1 MB."},
    };
    std::string lines = "dump " + test_path("refused-0.json") + "\n";
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string path = test_path("refused-" + std::to_string(i + 1) + ".csv");
        write_all(path, files[i].first);
        lines += "answer 1\nfile " + path + "\nmenu 123\ndump " + test_path("refused-" + std::to_string(i + 1) + ".json") + "\n";
    }
    // A file that cannot be read: a folder.
    lines += "answer 1\nfile " + test_folder() + "\nmenu 123\ndump " + test_path("refused-unread.json") + "\n";
    run_on_main_screen(lines);
    const std::string before = read_all(test_path("refused-0.json"));
    EXPECT_TRUE(logged("nichts geändert:|Die Datei kann nicht gelesen werden.\""));
    EXPECT_EQ(read_all(test_path("refused-unread.json")), before);
    ASSERT_FALSE(before.empty());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_TRUE(logged("text=\"Kurse aus Datei nicht übernommen, nichts geändert:|" + files[i].second))
            << files[i].second;
        EXPECT_EQ(read_all(test_path("refused-" + std::to_string(i + 1) + ".json")), before) << files[i].second;
    }
    EXPECT_FALSE(logged("Änderungen speichern"));
    EXPECT_FALSE(logged("aus der Datei übernommen."));
}

TEST(CsvExport, FailedWriteIsReportedAndWritesNothing) {
    const std::string csv = test_path("no-such-folder/out.csv");
    run_on_main_screen("file " + csv + "\nmenu 111\n");
    EXPECT_TRUE(logged("text=\"Speichern fehlgeschlagen !|"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(csv)));
    EXPECT_FALSE(logged("Änderungen speichern"));
}

// A cell as the spreadsheet read it: a number or a text.
struct Cell {
    bool number = false;
    double value = 0.0;
    std::string text;
};
using Sheet = std::vector<std::vector<Cell>>;

// The cells of a flat OpenDocument spreadsheet, row by row; repeated rows
// and cells are spelled out (the padding at the end of a row dropped).
Sheet read_flat_ods(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    Sheet sheet;
    Cell cell;
    int repeat = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("table-row")) {
            const int rows = std::max(1, xml.attributes().value("table:number-rows-repeated").toInt());
            for (int i = 0; i < std::min(rows, 2); ++i) sheet.emplace_back();  // trailing blank rows count as one
        } else if (xml.isStartElement() && xml.name() == QStringLiteral("table-cell")) {
            cell = Cell{};
            cell.number = xml.attributes().value("office:value-type") == QStringLiteral("float");
            cell.value = xml.attributes().value("office:value").toDouble();
            repeat = std::max(1, xml.attributes().value("table:number-columns-repeated").toInt());
        } else if (xml.isStartElement() && xml.name() == QStringLiteral("p")) {
            cell.text += xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
        } else if (xml.isEndElement() && xml.name() == QStringLiteral("table-cell") && !sheet.empty()) {
            for (int i = 0; i < std::min(repeat, 64); ++i) sheet.back().push_back(cell);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (auto& row : sheet)
        while (!row.empty() && !row.back().number && row.back().text.empty()) row.pop_back();
    return sheet;
}

std::string single_blanks(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// The spreadsheet program of the office suite, when it is installed.
QString office_program() {
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty()) return found;
    }
    return {};
}

const Cell& cell_at(const Sheet& sheet, size_t row, size_t column) {
    static const Cell none;
    return row < sheet.size() && column < sheet[row].size() ? sheet[row][column] : none;
}

// The row of the sheet whose first two cells are the set number and the
// figure's name.
double sheet_figure(const Sheet& sheet, int set, const std::string& name) {
    for (const auto& row : sheet)
        if (row.size() >= 3 && row[0].number && row[0].value == set && row[1].text == name && row[2].number)
            return row[2].value;
    ADD_FAILURE() << "no figure " << name << " of set " << set;
    return 0.0;
}

TEST(CsvExport, SpreadsheetReadsEveryNumberInItsOwnCellAsTheDumpHasIt) {
    const QString office = office_program();
    if (office.isEmpty()) GTEST_SKIP() << "no spreadsheet program (soffice) installed";
    const std::string csv = test_path("sheet.csv"), dump = test_path("sheet.json");
    run_on_main_screen(sold_call_run + "file " + csv + "\nmenu 111\ndump " + dump + "\n");

    // Fields separated by ";", texts in double quotes, UTF-8, English
    // numbers ("." as decimal mark) whatever the machine's language.
    const QString out = QString::fromStdString(test_path("sheet-ods"));
    QProcess convert;
    convert.start(office, {"-env:UserInstallation=file://" + QString::fromStdString(test_path("office-profile")),
                           "--headless", "--infilter=CSV:59,34,76,1,,1033", "--convert-to", "fods", "--outdir", out,
                           QString::fromStdString(csv)});
    ASSERT_TRUE(convert.waitForFinished(180000)) << "the spreadsheet program did not finish";
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    const Sheet sheet = read_flat_ods(out + "/sheet.fods");

    // Every field of the file is one cell: a bare field a number of the same
    // value, a quoted one a text.
    const std::vector<std::string> lines = crlf_lines(read_all(csv).substr(3));
    ASSERT_GE(sheet.size(), lines.size());
    for (size_t r = 0; r < lines.size(); ++r) {
        if (lines[r].empty()) continue;
        const std::vector<std::string> f = fields(lines[r]);
        for (size_t c = 0; c < f.size(); ++c) {
            const Cell& got = cell_at(sheet, r, c);
            if (f[c].empty()) continue;
            if (f[c].front() == '"') {
                EXPECT_FALSE(got.number) << lines[r];
                // The sheet's file keeps a run of blanks as a count, which the reader drops.
                EXPECT_EQ(single_blanks(got.text), single_blanks(f[c].substr(1, f[c].size() - 2))) << lines[r];
            } else {
                EXPECT_TRUE(got.number) << "row " << r + 1 << " column " << c + 1 << ": " << lines[r];
                EXPECT_DOUBLE_EQ(got.value, QString::fromStdString(f[c]).toDouble()) << lines[r];
            }
        }
    }

    // The cells hold what the dump holds (a market of amount factor 1).
    QFile dump_file(QString::fromStdString(dump));
    ASSERT_TRUE(dump_file.open(QIODevice::ReadOnly));
    const QJsonObject d = QJsonDocument::fromJson(dump_file.readAll()).object();
    const QJsonObject f = d["fund"].toObject();
    const QJsonArray sets = d["sets"].toArray();
    EXPECT_EQ(cell_at(sheet, 1, 8).value, f["working_balance"].toDouble());
    EXPECT_EQ(cell_at(sheet, 1, 5).value, f["call_opn"].toDouble());
    EXPECT_NEAR(cell_at(sheet, 1, 4).value, f["slot_price"].toArray()[0].toDouble(), 0.05);
    for (int set : {0, 1}) {
        const QJsonObject s = sets[set].toObject();
        EXPECT_EQ(sheet_figure(sheet, set, "Margin (SOLL)"), s["margin"].toObject()["margin"].toDouble()) << set;
        EXPECT_EQ(sheet_figure(sheet, set, "Tageswert (DAY)"), s["figures"].toObject()["present_value"].toDouble()) << set;
        EXPECT_EQ(sheet_figure(sheet, set, "Barbetrag der Orders"), s["trial_cash"].toDouble()) << set;
        EXPECT_EQ(sheet_figure(sheet, set, "Bestes Ergebnis"), s["best_result"].toDouble()) << set;
        // The curve: tens of money units in the dump, money units in the
        // sheet; the result today beside it as the dump's curve today has it
        // at the same price, to the cent (and the dump's ten digits).
        const QJsonArray curve = s["curve"].toArray();
        const QJsonArray today = s["risk"].toObject()["curve"].toArray();
        size_t found = 0, found_today = 0;
        for (const auto& row : sheet) {
            if (row.size() != 4 || !row[0].number || row[0].value != set || !row[1].number) continue;
            for (const auto& point : curve) {
                const QJsonArray p = point.toArray();
                if (p[0].toDouble() != row[1].value) continue;
                EXPECT_EQ(row[2].value, p[1].toDouble() * 10) << "set " << set << " price " << row[1].value;
                ++found;
            }
            for (const auto& point : today) {
                const QJsonObject p = point.toObject();
                if (p["price"].toDouble() != row[1].value) continue;
                ASSERT_TRUE(row[3].number) << "set " << set << " price " << row[1].value;
                EXPECT_NEAR(row[3].value, p["today"].toDouble(), 0.006) << "set " << set << " price " << row[1].value;
                ++found_today;
            }
        }
        EXPECT_EQ(found, size_t(curve.size())) << set;
        EXPECT_GT(found_today, 0u) << set;
        EXPECT_NEAR(sheet_figure(sheet, set, "Delta (je Punkt)"), s["risk"].toObject()["delta"].toDouble(), 5e-5) << set;
    }
}

}  // namespace
