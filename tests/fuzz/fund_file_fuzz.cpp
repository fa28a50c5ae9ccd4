// libFuzzer target for the fund file reader, fed a file's bytes from memory.
// Any bytes must either be refused with an alert (on the scripted backend,
// never a real window) or load into a fund that holds only values the program
// can use; a loaded fund must write out, read back and write out again to the
// very same lines.
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fund/fund_record.h"
#include "platform/script.h"
#include "pricing/normal_table.h"
#include "shell/fund_state.h"
#include "ui/text_tables.h"
#include "storage/fund_file.h"

namespace {

// The alerts of refused files pile up in the script log; it is cleared now and then.
constexpr size_t max_log_lines = 1000;

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    platform::script_reset();
    fill_text_tables();
    build_normal_table();
    install_program_hooks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (platform::script_log().size() > max_log_lines) platform::script_reset();
    if (load_fund_bytes(std::string_view(reinterpret_cast<const char*>(data), size)) != LoadStatus::loaded) return 0;

    const FundRecord& f = fund();
    require(market_known(f.market_code));
    require(f.call_class_count >= 0 && f.call_class_count <= max_classes);
    require(f.put_class_count >= 0 && f.put_class_count <= max_classes);

    const std::vector<std::string> written = fund_file_lines(f.last_save_date, f.last_save_time);
    require(load_fund_lines(written) == LoadStatus::loaded);
    require(fund_file_lines(fund().last_save_date, fund().last_save_time) == written);
    return 0;
}
