// libFuzzer target for the price file reader. The first byte picks one of
// three funds (a DAX index fund priced in tenths, a US share fund in
// sixteenths with its strikes in tenths, a British share fund in quarters),
// the rest is the file. A file is refused with its failing lines in order,
// or every price it names reads back the same from the text the export
// writes for it, and setting the prices keeps the lead value in its bounds.
#include <QGuiApplication>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/normal_table.h"
#include "shell/fund_state.h"
#include "ui/text_tables.h"
#include "storage/price_file.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

struct SavedFund {
    FundRecord record;
    MarketTables tables;
};
std::array<SavedFund, 3> funds;

// A fund of the market holding a call and a put at every fifth strike of March and June.
SavedFund make_fund(Market market, bool share) {
    fund() = FundRecord{};
    reset_fund_state(true);
    FundRecord& f = fund();
    f.market_code = market;
    f.lead_is_share = share ? 1 : 0;
    f.contract_size = 100;
    build_market_tables(false);
    f.slot_price[0] = f.slot_price[1] = f.lead_option_price = 50.0;
    for (int s = 1; s <= f.strike_count; s += 5) {
        f.fund_calls_held[size_t(s)][3] = 1;
        f.fund_puts_held[size_t(s)][6] = -1;
    }
    return {f, ::market()};
}

// The line the export writes for one price.
std::string line_of(const PriceLine& p) {
    switch (p.target) {
    case PriceTarget::lead: return "Basiswert;" + price_file_tenths_text(p.tenths);
    case PriceTarget::ref1: return "Ref1;" + price_file_tenths_text(p.tenths);
    case PriceTarget::ref2: return "Ref2;" + price_file_tenths_text(p.tenths);
    case PriceTarget::call:
    case PriceTarget::put:
        return std::string(p.target == PriceTarget::call ? "Call;" : "Put;") + fund().month_text[size_t(p.month)] + ";" +
               price_file_strike_text(p.strike) + ";" + price_file_option_text(p.whole, p.fraction);
    }
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    platform::script_reset();
    fill_text_tables();
    build_normal_table();
    funds[0] = make_fund(Market::germany, false);
    funds[1] = make_fund(Market::usa, true);
    funds[2] = make_fund(Market::great_britain, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const SavedFund& chosen = funds[data[0] % funds.size()];
    fund() = chosen.record;
    market() = chosen.tables;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const PriceFileCheck check = check_price_text(text);
    if (!check.faults.empty()) {
        for (size_t i = 1; i < check.faults.size(); ++i) require(check.faults[i - 1].line < check.faults[i].line);
        require(!price_refusal_text(check).empty());
        return 0;
    }
    require(!check.prices.empty());
    for (const PriceLine& p : check.prices) {
        const PriceFileCheck again = check_price_text(line_of(p));
        require(again.faults.empty() && again.prices.size() == 1);
        const PriceLine& q = again.prices[0];
        require(q.target == p.target && q.tenths == p.tenths && q.month == p.month && q.strike == p.strike &&
                q.whole == p.whole && q.fraction == p.fraction);
    }
    require(apply_price_lines(check.prices) == int(check.prices.size()));
    const FundRecord& f = fund();
    const double lead = f.slot_price[f.lead_is_share ? 1 : 0];
    require(lead > 0 && lead <= lead_price_cap());
    require(f.lead_option_price == lead);
    return 0;
}
