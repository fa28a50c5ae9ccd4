// The price file reader: every refusal with its line and reason, the forms a
// good file may take, the prices it sets as the price screens would, and the
// texts the export writes reading back to the same prices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fund/market_tables.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/option_prices.h"
#include "storage/price_file.h"
#include "test_support.h"

namespace {

// Translates a strike, in the unit the grid stores, into its position in the open fund's strike
// list by a scan from 1. A strike that is not listed gives 0, which no listed strike has. The
// answer belongs to the fund open at the time, so open the fund before calling this.
int position(int strike_value) {
    for (int j = 1; j <= fund().strike_count; ++j)
        if (fund().strike_value[size_t(j)] == strike_value) return j;
    return 0;
}

// The DAX fund at 1600 holding a written call of June 1625 and a bought put
// of September 1550, with Ref1 at 245.7.
class PriceFile : public ::testing::Test {
protected:
    // The fund is opened first because position() searches its strike list. Holding the two
    // classes matters as much as the prices: an option line for a class that is not held is
    // refused.
    void SetUp() override {
        open_dax_fund_at_1600();
        fund().slot_price[ref1_slot] = 245.7;
        fund().security_name[ref1_slot] = "BASF";
        // A positive count is a written class and a negative one a bought class; the last two
        // numbers are the price, here 40.5.
        hold_fund_class(false, 5, 6, position(1625), 40, 5);
        hold_fund_class(true, -3, 9, position(1550), 12, 0);
        // This mark and the automatic prices below start at 1 so that a test can see both fall to
        // 0 once a file is applied.
        fund().call_price_theoretical[size_t(position(1625))][6] = 1;
        day_prices().automatic_prices = 1;
    }
};

struct Refusal {
    const char* name;
    std::string text;
    int line;
    PriceFault fault;
};

TEST_F(PriceFile, EachFaultIsFoundWithItsLine) {
    const std::vector<Refusal> cases = {
        {"unknown kind", "Basiswert;1612.3\nAktie;12\n", 2, PriceFault::unknown_kind},
        {"unknown month", "Call;Jum;1625;111.6\n", 1, PriceFault::unknown_month},
        {"strike off the list", "Call;Jun;1630;111.6\n", 1, PriceFault::unknown_strike},
        {"strike no number", "Call;Jun;x;111.6\n", 1, PriceFault::unknown_strike},
        {"class not held", "# held are Jun 1625 calls only\nCall;Sep;1625;111.6\n", 2, PriceFault::not_held},
        {"put where a call is held", "Put;Jun;1625;111.6\n", 1, PriceFault::not_held},
        {"index above the grid's top", "Basiswert;5000.1\n", 1, PriceFault::out_of_range},
        {"index below 10", "Basiswert;9.9\n", 1, PriceFault::out_of_range},
        {"reference value 0", "Ref1;0\n", 1, PriceFault::out_of_range},
        {"reference value too wide", "Ref2;100000\n", 1, PriceFault::out_of_range},
        {"negative option price", "Call;Jun;1625;-1\n", 1, PriceFault::out_of_range},
        {"option price past 9999.9", "Call;Jun;1625;10000\n", 1, PriceFault::out_of_range},
        {"price in hundredths", "Basiswert;1612.35\n", 1, PriceFault::off_grid},
        {"option price in hundredths", "Put;Sep;1550;12.25\n", 1, PriceFault::off_grid},
        {"price no number", "Ref1;12a\n", 1, PriceFault::no_number},
        {"price with exponent", "Ref1;1e3\n", 1, PriceFault::no_number},
        {"price missing", "Ref1\n", 1, PriceFault::field_count},
        {"option without price", "Call;Jun;1625\n", 1, PriceFault::field_count},
        {"an extra field", "Ref1;12;13\n", 1, PriceFault::field_count},
        {"same price twice", "Ref1;12\nref1;13\n", 2, PriceFault::duplicate},
        {"same price by its name", "Ref1;12\nBASF;13\n", 2, PriceFault::duplicate},
        {"another reference's name", "Ref1;12\nBAYER;13\n", 2, PriceFault::unknown_kind},
        {"same option twice", "Call;Jun;1625;1\nCALL;jun;1625.0;2\n", 2, PriceFault::duplicate},
        {"no price at all", "# nothing\nTyp;Monat;Basis;Kurs\n\n", 0, PriceFault::empty},
        {"empty file", "", 0, PriceFault::empty},
        {"binary", std::string("Ref1;12\n\0\x01", 10), 0, PriceFault::not_text},
        {"too large", std::string(size_t(max_price_file_bytes) + 1, '#'), 0, PriceFault::too_large},
    };
    for (const Refusal& c : cases) {
        // Exactly one fault is asked for, so a bad line must not raise a second one, and a file
        // that is too large or binary is not also reported as empty.
        const PriceFileCheck check = check_price_text(c.text);
        ASSERT_EQ(check.faults.size(), 1u) << c.name;
        EXPECT_EQ(check.faults[0].line, c.line) << c.name;
        EXPECT_EQ(check.faults[0].fault, c.fault) << c.name;
    }
}

TEST_F(PriceFile, RefusalListsTheFirstLinesWithNumberAndReason) {
    std::string text = "Basiswert;1612.3\n";
    for (int i = 0; i < 10; ++i) text += "Ref3;1\n";  // lines 2 to 11
    const PriceFileCheck check = check_price_text(text);
    ASSERT_EQ(check.faults.size(), 10u);
    const std::string alert = price_refusal_text(check);
    EXPECT_NE(alert.find("|Zeile 2: unbekannte Art"), std::string::npos) << alert;
    EXPECT_NE(alert.find("|Zeile 9: "), std::string::npos) << alert;
    EXPECT_EQ(alert.find("Zeile 10:"), std::string::npos) << alert;
    EXPECT_NE(alert.find("|und 2 weitere Zeilen"), std::string::npos) << alert;
    // The colon in the search matters: without it, "Zeile 1" would also match a line such as
    // "Zeile 10".
    EXPECT_EQ(alert.find("Zeile 1:"), std::string::npos) << alert;  // the good line is not listed

    // One line past those listed is named in the singular.
    std::string nine_lines;
    // Nine faults are one more than the eight listed, which leaves a remainder of 1.
    for (int i = 0; i < 9; ++i) nine_lines += "Ref3;1\n";
    const std::string nine = price_refusal_text(check_price_text(nine_lines));
    EXPECT_TRUE(nine.ends_with("|Zeile 8: unbekannte Art (Basiswert, Ref1, Ref2, Call, Put)|und 1 weitere Zeile")) << nine;
}

TEST_F(PriceFile, GoodFileInEveryFormSetsThePricesAsTheScreensDo) {
    // Every form carries the same four prices, so one set of expectations serves them all. With
    // semicolons between the fields a comma may be the decimal sign (1650,5), and 111,60 is still
    // on the grid of tenths. Empty fields at a row's end are ignored, unlike the filled extra
    // field that is refused above.
    const std::vector<std::pair<const char*, std::string>> forms = {
        {"semicolons", "Basiswert;1650.5\nRef1;250\nCall;Jun;1625;111.6\nPut;Sep;1550;12.0\n"},
        {"the reference value by its name", "Basiswert;1650.5\nbasf;250\nCall;Jun;1625;111.6\nPut;Sep;1550;12.0\n"},
        {"header, comments, blanks, CR LF, BOM",
         "\xEF\xBB\xBF# Broker\r\nTyp;Monat;Basis;Kurs\r\n\r\nBasiswert;1650.5\r\n  # more\r\nRef1;250\r\n"
         "Call;Jun;1625;111.6\r\nPut;Sep;1550;12\r\n"},
        {"commas", "Basiswert,1650.5\nRef1,250.0\nCall,Jun,1625,111.6\nPut,Sep,1550,12\n"},
        {"quoted, decimal commas, padded rows",
         "\"Typ\";\"Monat\";\"Basis\";\"Kurs\"\n\"Basiswert\";1650,5;;\n\"Ref1\";\"250\"\n\"Call\";\"JUN\";1625;111,60\n"
         "put ; sep ; 1550 ; 12,0\n"},
    };
    for (const auto& [name, text] : forms) {
        // Starts each form from the fund at 1600 again; otherwise a form that set nothing would
        // pass on the prices left by the one before.
        SetUp();
        const PriceFileCheck check = check_price_text(text);
        ASSERT_TRUE(check.faults.empty()) << name << ": " << price_refusal_text(check);
        // The result counts the prices set, so the header, comments and blank lines do not add to
        // the 4.
        EXPECT_EQ(apply_price_lines(check.prices), 4) << name;
        const FundRecord& f = fund();
        const int call = position(1625), put = position(1550);
        EXPECT_DOUBLE_EQ(f.slot_price[0], 1650.5) << name;
        EXPECT_DOUBLE_EQ(f.slot_price[1], 165.0) << name;  // the certificate a tenth of a new index level
        EXPECT_DOUBLE_EQ(f.lead_option_price, 1650.5) << name;
        EXPECT_DOUBLE_EQ(f.slot_price[ref1_slot], 250.0) << name;
        EXPECT_EQ(f.slot_active[ref1_slot], 1) << name;
        // The price is stored in two parts: 111.6 becomes 111 whole and 6 tenths.
        EXPECT_EQ(f.call_price_whole[size_t(call)][6], 111) << name;
        EXPECT_EQ(f.call_price_fraction[size_t(call)][6], 6) << name;
        EXPECT_EQ(f.call_price_theoretical[size_t(call)][6], 0) << name;  // entered by hand now
        EXPECT_EQ(f.put_price_whole[size_t(put)][9], 12) << name;
        EXPECT_EQ(f.put_price_fraction[size_t(put)][9], 0) << name;
        EXPECT_EQ(day_prices().automatic_prices, 0) << name;
        EXPECT_EQ(day_prices().price_text[0], format_number_fitted(1650.5, 6, 1)) << name;
    }
}

TEST_F(PriceFile, CertificateStaysInItsBandAndParityIsMarked) {
    // 1000 / 9 = 111.1: an index of 1000 pulls its certificate to 100, within
    // the band; the put of 1550 worth 12 lies far below its intrinsic value.
    const PriceFileCheck check = check_price_text("Basiswert;1000\nPut;Sep;1550;12\n");
    ASSERT_TRUE(check.faults.empty());
    apply_price_lines(check.prices);
    EXPECT_DOUBLE_EQ(fund().slot_price[1], 100.0);
    // At an index of 1000 the 1550 put has an intrinsic value of 550, far more than its price of
    // 12.
    EXPECT_EQ(fund().put_below_parity[size_t(position(1550))][9], 1);
    // The 1625 call has no intrinsic value at 1000, so it stays unmarked.
    EXPECT_EQ(fund().call_below_parity[size_t(position(1625))][6], 0);
}

TEST(PriceFileShares, ShareLeadValueAndTheMarketsTicks) {
    struct Case {
        Market market;
        const char* file;       // a share fund's lead value and one option
        double lead;            // the lead value's price in the file
        int strike;             // strike as the grid holds it
        int whole, fraction;    // what the option price becomes
        const char* off_grid;   // an option price between two ticks
    };
    // The fraction counts the market's own ticks: 3.0625 is 3 and 1/16, 12.75 is 12 and 3/4, 12.7
    // is 12 and 7/10. Hence 12.75 is good in Great Britain but off the grid in Germany. The
    // American grid holds the strike 2.5 as 25.
    const std::vector<Case> cases = {
        {Market::usa, "Basiswert;45.5\nPut;Jun;2.5;3.0625\n", 45.5, 25, 3, 1, "Put;Jun;2.5;3.05\n"},
        {Market::great_britain, "Basiswert;310\nPut;Jun;300;12.75\n", 310, 300, 12, 3, "Put;Jun;300;12.3\n"},
        {Market::germany, "Basiswert;310\nPut;Jun;300;12.7\n", 310, 300, 12, 7, "Put;Jun;300;12.75\n"},
    };
    for (const Case& c : cases) {
        start_screen_test();
        open_test_fund(c.market, true, 100);
        // Starts at 50.0, which no case's file names, so the lead value checked below must come
        // from the file.
        fund().slot_price[0] = fund().slot_price[1] = 50.0;
        hold_fund_class(true, -2, 6, position(c.strike));
        const PriceFileCheck check = check_price_text(c.file);
        ASSERT_TRUE(check.faults.empty()) << c.file << price_refusal_text(check);
        apply_price_lines(check.prices);
        const FundRecord& f = fund();
        EXPECT_DOUBLE_EQ(f.slot_price[1], c.lead) << c.file;
        // A share fund keeps both slots equal, where the index fund's second slot is a tenth of
        // the first.
        EXPECT_DOUBLE_EQ(f.slot_price[0], f.slot_price[1]) << c.file;
        EXPECT_DOUBLE_EQ(f.lead_option_price, f.slot_price[1]) << c.file;
        EXPECT_EQ(f.put_price_whole[size_t(position(c.strike))][6], c.whole) << c.file;
        EXPECT_EQ(f.put_price_fraction[size_t(position(c.strike))][6], c.fraction) << c.file;

        // The same class is still held, so the price between two ticks is the only thing left to
        // refuse.
        const PriceFileCheck off = check_price_text(c.off_grid);
        ASSERT_EQ(off.faults.size(), 1u) << c.off_grid;
        EXPECT_EQ(off.faults[0].fault, PriceFault::off_grid) << c.off_grid;
    }
}

TEST(PriceFileTexts, EveryPriceAndStrikeTheExportWritesReadsBack) {
    for (const auto& [market, share] : std::vector<std::pair<Market, bool>>{
             {Market::usa, true}, {Market::great_britain, true}, {Market::germany, false}, {Market::netherlands, true}}) {
        start_screen_test();
        open_test_fund(market, share, 100);
        fund().slot_price[0] = fund().slot_price[1] = 50.0;
        // Every seventh strike samples the whole list, and each sampled strike is tried with every
        // fraction the market has.
        for (int j = 1; j <= fund().strike_count; j += 7) {
            // Month 3 matches the "Mar" in the line; without a holding the line would be refused
            // before its price could be compared.
            fund().fund_calls_held[size_t(j)][3] = 1;
            for (int fraction = 0; fraction <= largest_fraction(); ++fraction) {
                const std::string line = "Call;Mar;" + price_file_strike_text(j) + ";" +
                                         price_file_option_text(137, fraction) + "\n";
                const PriceFileCheck check = check_price_text(line);
                ASSERT_TRUE(check.faults.empty()) << line << price_refusal_text(check);
                // The strike comes back as a position in the grid, not as a strike value.
                EXPECT_EQ(check.prices[0].strike, j) << line;
                EXPECT_EQ(check.prices[0].whole, 137) << line;
                EXPECT_EQ(check.prices[0].fraction, fraction) << line;
            }
            // Leaves one class held at a time, so a strike text read as a neighbouring strike is
            // refused as not held.
            fund().fund_calls_held[size_t(j)][3] = 0;
        }
    }
}

}  // namespace
