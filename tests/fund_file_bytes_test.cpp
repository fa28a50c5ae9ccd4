// Loading a fund file's content from memory: the same lines, the same fund and
// the same refusals as loading the file from disk, whatever its line ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "platform/script.h"
#include "ui/text_tables.h"
#include "storage/fund_file.h"
#include "test_support.h"

namespace {

// Feeds the same bytes to the loader twice, through a file on disk and straight from memory, and
// compares what each load leaves behind. The loads share the global fund and the script log, so
// each disk or memory load starts from start_screen_test(), and its outcome is captured before the
// next reset. A second test changes single lines of a good file, loads it, and checks that writing
// and loading again changes nothing.
std::string read_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// A failed ASSERT_TRUE returns from this helper only; the caller goes on. WriteOnly alone
// truncates, so a short case leaves no tail of a longer one, and the QFile destructor closes the
// file before it is loaded.
void write_bytes(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

// The outcome of one load: the status, the alert lines and the fund as it
// would be written again.
struct Outcome {
    LoadStatus status;
    std::vector<std::string> log;
    std::vector<std::string> fund_lines;
    // Compares all three members, so one EXPECT_EQ covers status, alerts and fund content.
    bool operator==(const Outcome&) const = default;
};

// The load runs while the argument is evaluated, so log and fund are read after it. Passing the
// fund's own stored save date and time keeps the clock out of the comparison.
Outcome outcome_of(LoadStatus status) {
    return {status, platform::script_log(), fund_file_lines(fund().last_save_date, fund().last_save_time)};
}

// Replaces every CR LF of text by ends.
std::string with_line_ends(const std::string& text, const std::string& ends) {
    std::string out;
    for (size_t pos = 0;;) {
        const size_t at = text.find("\r\n", pos);
        // Without a further CR LF, at is npos and the huge count is clamped to the rest of the
        // text. With "\n" as ends, "a\r\nb" gives "a", "\n", then "b".
        out += text.substr(pos, at - pos);
        if (at == std::string::npos) return out;
        out += ends;
        pos = at + 2;
    }
}

}  // namespace

TEST(FundFileBytes, LoadLikeTheFileOnDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string good =
        read_bytes(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fuzz/corpus/DAX_____.001");
    ASSERT_FALSE(good.empty());
    const size_t line_14 = [&] {
        size_t pos = 0;
        for (int line = 1; line < 14; ++line) pos = good.find('\n', pos) + 1;
        return pos;
    }();

    struct Case { const char* what; std::string bytes; LoadStatus expected; };
    const Case cases[] = {
        {"CR LF", good, LoadStatus::loaded},
        {"line feeds alone", with_line_ends(good, "\n"), LoadStatus::loaded},
        {"no line end after the last line", good.substr(0, good.size() - 2), LoadStatus::loaded},
        {"two carriage returns: one stays in the line", with_line_ends(good, "\r\r\n"), LoadStatus::failed},
        {"carriage returns alone: one long line", with_line_ends(good, "\r"), LoadStatus::failed},
        {"a blank line in the middle", good.substr(0, line_14) + "\r\n" + good.substr(line_14), LoadStatus::failed},
        {"cut short", good.substr(0, good.size() / 2), LoadStatus::failed},
        {"wrong check value", "12345.6788\r\n" + good.substr(good.find('\n') + 1), LoadStatus::failed},
        {"empty", "", LoadStatus::failed},
        {"larger than any fund file", good + std::string(size_t(1) << 20, '0'), LoadStatus::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.filePath("fund.001").toStdString();
        write_bytes(path, c.bytes);

        start_screen_test();
        const Outcome from_disk = outcome_of(load_fund_file(path));
        start_screen_test();
        const Outcome from_memory = outcome_of(load_fund_bytes(c.bytes));
        // Only the memory load is checked against the expected status; the equality below carries
        // it over to the disk load.
        EXPECT_EQ(from_memory.status, c.expected);
        EXPECT_EQ(from_memory, from_disk);
        if (c.expected == LoadStatus::loaded) {
            // fund() still holds the memory load here, the last one run.
            EXPECT_EQ(fund().lead_name, "DAX-Index");
            EXPECT_TRUE(from_memory.log.empty());
        } else {
            EXPECT_EQ(from_memory.log.size(), 1u);
        }
    }
}

TEST(FundFileBytes, TextsOfALoadedFileWriteOutUnchanged) {
    const std::string good =
        read_bytes(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fuzz/corpus/DAX_____.001");
    std::vector<std::string> good_lines;
    // Relies on CR LF after every line, the last included: end + 2 must land on the next line or
    // the end.
    for (size_t pos = 0; pos < good.size();) {
        const size_t end = good.find("\r\n", pos);
        good_lines.push_back(good.substr(pos, end - pos));
        pos = end + 2;
    }
    const auto line_of = [&](const std::string& text) {
        for (size_t i = 0; i < good_lines.size(); ++i)
            if (good_lines[i] == text) return i;
        // The line count stands for "not found", which the ASSERT_LT below catches.
        return good_lines.size();
    };
    const size_t class_line = line_of("       -3 Sep 1700");  // the second call class
    ASSERT_LT(class_line, good_lines.size());

    // line counts from 0, so 2 is the third line. text is the line as stored in the file, held the
    // value in the fund: enclosing quotes are dropped on loading, inner ones stay.
    struct Case { const char* what; size_t line; const char* text; const char* held; };
    const Case cases[] = {
        {"a quote inside a name", 2, "DAX \"Index\"", "DAX \"Index\""},
        {"a quoted name with a comma", 2, "\"DAX, Index\"", "DAX, Index"},
        {"a quote inside a class text", class_line, "       -3 Sep\"x 1700", "       -3 Sep\"x 1700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        for (size_t i = 0; i < good_lines.size(); ++i) bytes += (i == c.line ? c.text : good_lines[i]) + "\r\n";

        start_screen_test();
        ASSERT_EQ(load_fund_bytes(bytes), LoadStatus::loaded);
        EXPECT_EQ(c.line == 2 ? fund().lead_name : fund().call_class_text[2], c.held);
        // Taken before the second load replaces the fund, so the last check compares two separate
        // writes.
        const std::vector<std::string> written = fund_file_lines(fund().last_save_date, fund().last_save_time);
        EXPECT_EQ(written[c.line], c.text);
        ASSERT_EQ(load_fund_lines(written), LoadStatus::loaded);
        EXPECT_EQ(fund_file_lines(fund().last_save_date, fund().last_save_time), written);
    }
}
