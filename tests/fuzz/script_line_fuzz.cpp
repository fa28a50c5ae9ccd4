// libFuzzer target for the script language of tessaro-script. Any bytes taken
// as a script are either queued whole or refused with a message that names a
// line of the text ("line N: ..."), the message tessaro-script prints before
// it exits with 2; a refused text queues nothing. A text read in two pieces
// is judged as the same text read at once.
#include <QGuiApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/script.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// Lines as the script reader counts them: each line feed ends one, and a
// last piece without one is a line too.
int line_count(std::string_view text) {
    const auto feeds = std::count(text.begin(), text.end(), '\n');
    return int(feeds) + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// The line number of a refusal message, or 0 when it has none.
int refused_line(const std::string& error) {
    constexpr std::string_view prefix = "line ";
    if (error.rfind(prefix, 0) != 0) return 0;
    size_t pos = prefix.size();
    int number = 0;
    while (pos < error.size() && error[pos] >= '0' && error[pos] <= '9' && number < 1000000)
        number = number * 10 + (error[pos++] - '0');
    if (error.compare(pos, 2, ": ") != 0 || error.size() <= pos + 2) return 0;
    return number;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    platform::script_reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    platform::script_reset();
    std::string error;
    const bool whole = platform::script_load(text, error);
    const int queued = platform::script_pending();
    if (whole) {
        require(error.empty());
        require(queued <= line_count(text));
    } else {
        const int line = refused_line(error);
        require(line >= 1 && line <= line_count(text));
        require(queued == 0);
    }

    // The same text in two pieces, cut after a line feed chosen by the input:
    // the first piece's screen and clock lines still count as the script's start.
    const size_t feed = size == 0 ? std::string_view::npos : text.find('\n', data[0] % size);
    if (feed == std::string_view::npos) return 0;
    platform::script_reset();
    std::string first_error, second_error;
    const bool first = platform::script_load(text.substr(0, feed + 1), first_error);
    const bool second = first && platform::script_load(text.substr(feed + 1), second_error);
    require(second == whole);
    if (whole) require(platform::script_pending() == queued);
    return 0;
}
