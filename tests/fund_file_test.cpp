// The fund file: value texts, the code page, saving and loading a fund field
// by field, the save number, refused files, saves that fail without harming
// what is on disk, the dialog folder, and the load control screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "storage/fund_file.h"
#include "storage/load_control_screen.h"

using namespace platform;

namespace {

// These alert texts are searched for in the script log, so they must match the program's wording
// to the letter. wrong_program answers a first line that does not hold the check value, bad_file
// answers an empty file or a later line that cannot be loaded, and no_space answers a save refused
// for lack of room.
constexpr const char* wrong_program = "Diese Datei paßt nicht zu diesem Programm !";
constexpr const char* bad_file = "Falsche Datei oder Lesefehler !";
constexpr const char* no_space = "Kein Platz mehr auf Laufwerk !";

// ---------------------------------------------------------------------------
// Sample funds: every stored field set to a value of its own, so that a field
// written to the wrong line or not read back shows.

void open_market(Market market, bool share, int16_t contract_size) {
    // The record and the market tables are global, so both go back to their defaults before the
    // market is chosen. The tables are built last, once the market code, the share flag and the
    // contract size are in the record.
    fund() = FundRecord{};
    reset_market_tables();
    FundRecord& f = fund();
    f.market_code = market;
    f.lead_is_share = share ? 1 : 0;
    f.contract_size = contract_size;
    build_market_tables(false);
}

// Fills the fields that both sample funds share. It must run after open_market, which wipes the
// record, and before a caller sets prices of its own, because it assigns the whole slot_price
// array. The names and the market label are left to the caller.
void set_common_fields(FundRecord& f) {
    f.reserved_word = 7;
    f.start_date = "02.01.2026";
    f.last_save_date = "01.12.2026";
    f.last_save_time = "18:00:01";
    f.last_credit_interest_date = "15.06.2026";
    f.last_debit_interest_date = "16.06.2026";
    f.security_name[ref1_slot] = "BASF";
    f.security_name[ref2_slot] = "Bayr";
    f.last_week_processed = 50;
    f.surplus_yield = -15;
    f.expiry_cycle = 2;
    f.expected_dividend[1] = 120;
    f.expected_dividend[ref1_slot] = 45;
    // 30000 is the largest dividend the loader takes; the refused files below try 30001.
    f.expected_dividend[ref2_slot] = 30000;
    f.margin_normal_pct = 15;
    f.margin_min_otm_pct = 12;
    f.margin_smaller_side_pct = 60;
    f.fee_stock_pct = 15;
    f.fee_option_flat = 0;
    f.fee_option_base = 250;
    f.fee_class_base = 100;
    f.fee_order_base = 500;
    // Six different tiers, so that two of them swapped in the file would show.
    f.fee_tier = {1, 2, 3, 4, 5, 6};
    f.indirect_cover_only = 1;
    f.credit_usable_as_cover = 1;
    f.margin_formula = MarginFormula::index;
    f.cover_stocks_pct = 50;
    f.cover_bonds_pct = 90;
    f.working_debit_rate = 130;
    f.working_credit_rate = 25;
    f.yield_rate = 70;
    f.credit_rate = 120;
    f.exercise_style = ExerciseStyle::american;
    // The entries are told apart by position alone. The sixth (26) and the eighth (4) come back
    // after a load as time_target and expiry_shortening.
    f.preferences = {300, 1, 1, 0, 1, 26, -3, 4, 0, 9, 10};

    // Slot 1 carries warrant fields in the file although it holds no warrant.
    f.warrant_expiry_day[1] = 5, f.warrant_expiry_month[1] = 5, f.warrant_expiry_year[1] = 2005;
    f.warrant_strike[1] = 1.5, f.warrant_ratio[1] = 2.5;
    struct Warrant { int slot, day, month, year; double strike, ratio; WarrantKind kind; };
    // The three warrant kinds all occur. The years also feed the labels checked after a load: the
    // call of 2027 in slot 2 becomes "Ca27", the put of 2028 in slot 3 becomes "Pu28".
    const Warrant warrants[] = {
        {2, 17, 12, 2027, 1700, 0.1, WarrantKind::call},
        {3, 1, 3, 2028, 1500.5, 0.01, WarrantKind::american_put},
        {4, 31, 1, 2029, 2.5e-7, 1, WarrantKind::european_put},  // a strike in exponent form
        {6, 20, 6, 2027, 250, 0.5, WarrantKind::call},
        {8, 9, 9, 2030, 90, 1.25, WarrantKind::american_put},
    };
    // The table holds plain ints to keep its rows short to write; the record wants 16-bit values,
    // hence the casts. Slots without a row keep what they had, which for slot 1 is the set of
    // values assigned above.
    for (const Warrant& w : warrants) {
        f.warrant_expiry_day[w.slot] = static_cast<int16_t>(w.day);
        f.warrant_expiry_month[w.slot] = static_cast<int16_t>(w.month);
        f.warrant_expiry_year[w.slot] = static_cast<int16_t>(w.year);
        f.warrant_strike[w.slot] = w.strike;
        f.warrant_ratio[w.slot] = w.ratio;
        f.warrant_kind[w.slot] = w.kind;
    }
    f.slot_price = {1612.3, 161, 12.5, 3.25, 0.05, 245.7, 0.75, 88.8, 12345.6789};
    // Gives a different quantity to each slot: 997 for slot 1, 1997 for slot 2 and so on.
    for (int slot = 1; slot <= last_slot; ++slot) f.slot_quantity[slot] = 1000 * slot - 3;

    f.start_amount = 100000;
    f.net_deposits = 5000;
    f.working_balance = -12345;
    f.yield_balance = 987654;
    f.credit_balance = -50000;
    f.tax_credit = 321;
    f.zone_base = 99999;
    f.cumulated_transactions = -4567;
    f.income_total = -77;
    f.open_debit_interest = -12;
    f.open_credit_interest = 34;
    f.zone_shift_total = 250;
    f.call_opn = 22;
    f.put_opn = 25;
    f.market_rate = 45;
    // The payoffs run from negative to positive and differ at each position. Multiplying before
    // dividing keeps the digits: position 0 gives -100 * 1234567 / 10 = -12345670, position 101
    // gives 123456 after the division drops the rest. All positions are filled, also those above
    // the share grid, which a share fund does not store.
    for (int j = 0; j < strike_slots; ++j) f.fund_payoff_by_position[j] = (j - 100) * 1234567 / 10;
}

// One option class of a sample fund. A positive count is written and a negative one bought; strike
// is a position on the market's strike grid, not a price. The price is a whole part plus a
// fraction counted in the market's own steps, tenths or sixteenths.
struct SampleClass { int count, month, strike; int16_t whole; uint8_t fraction; };

// Replaces the class lists of the record. Entries count from 1, so the last index used is also the
// class count, and an empty list gives 0. The class text shows the strike as a price, so the
// market has to be open first: on the DAX grid position 64 turns into 1600.
void set_classes(FundRecord& f, std::initializer_list<SampleClass> calls, std::initializer_list<SampleClass> puts) {
    int i = 0;
    for (const SampleClass& c : calls) {
        ++i;
        f.call_class_text[i] = format_class_text(c.count, c.month, c.strike);
        f.call_class_price_whole[i] = c.whole;
        f.call_class_price_fraction[i] = c.fraction;
    }
    f.call_class_count = static_cast<int16_t>(i);
    i = 0;
    for (const SampleClass& c : puts) {
        ++i;
        f.put_class_text[i] = format_class_text(c.count, c.month, c.strike);
        f.put_class_price_whole[i] = c.whole;
        f.put_class_price_fraction[i] = c.fraction;
    }
    f.put_class_count = static_cast<int16_t>(i);
}

// An index fund (DAX grid: strike position k is 25 k) with written and bought
// calls and puts, warrants and reference values.
void sample_index_fund() {
    // Strike positions 64, 68 and 66 stand for calls at 1600, 1700 and 1650, positions 60 and 56
    // for puts at 1500 and 1400. The name ends in 041, so the first save of this fund writes 042.
    open_market(Market::germany, false, 10);
    FundRecord& f = fund();
    f.lead_name = "DAX-Index";
    f.file_name = "DAX_____.041";
    f.market_label = "D  -  Index :  DAX";
    set_common_fields(f);
    set_classes(f, {{5, 6, 64, 40, 5}, {-3, 9, 68, 12, 0}, {12, 12, 66, 25, 9}},
                {{-7, 6, 60, 8, 3}, {4, 3, 56, 3, 1}});
}

// A share fund of the US market: 95 strikes held in tenths, prices in sixteenths.
void sample_share_fund() {
    // The share name is applied through the program's own function, which pads it with blanks to
    // eight characters; the line test below expects "IBM" with five blanks.
    open_market(Market::usa, true, 100);
    FundRecord& f = fund();
    apply_share_name("IBM");
    f.market_label = "USA  -  Aktie";
    set_common_fields(f);
    // Has to follow set_common_fields, which would otherwise put the index prices 1612.3 and 161
    // back into these two slots.
    f.slot_price[0] = f.slot_price[1] = 48.5;
    // The classes sit on the limits: positions 1 and 95 are the ends of the share grid, 9999 and
    // -9999 the largest counts a class line may carry, and 15 the highest fraction when prices go
    // in sixteenths.
    set_classes(f, {{-2, 6, 1, 1, 15}}, {{9999, 9, 95, 2, 8}, {-9999, 10, 40, 0, 0}});
}

// Every stored field of b equals that of a.
void expect_same_stored_fields(const FundRecord& a, const FundRecord& b) {
    // Compares field by field, not as a whole record, because the record also has fields that are
    // worked out on loading and are not in the file. Doubles are compared exactly: a price that
    // lost a digit on its way through the text must fail.
    EXPECT_EQ(a.reserved_word, b.reserved_word);
    EXPECT_EQ(a.lead_name, b.lead_name);
    EXPECT_EQ(a.file_name, b.file_name);
    EXPECT_EQ(a.market_label, b.market_label);
    EXPECT_EQ(a.market_code, b.market_code);
    EXPECT_EQ(a.lead_is_share, b.lead_is_share);
    EXPECT_EQ(a.contract_size, b.contract_size);
    EXPECT_EQ(a.exercise_style, b.exercise_style);
    EXPECT_EQ(a.expiry_cycle, b.expiry_cycle);
    EXPECT_EQ(a.security_name[ref1_slot], b.security_name[ref1_slot]);
    EXPECT_EQ(a.security_name[ref2_slot], b.security_name[ref2_slot]);
    EXPECT_EQ(a.start_date, b.start_date);
    EXPECT_EQ(a.last_save_date, b.last_save_date);
    EXPECT_EQ(a.last_save_time, b.last_save_time);
    EXPECT_EQ(a.last_credit_interest_date, b.last_credit_interest_date);
    EXPECT_EQ(a.last_debit_interest_date, b.last_debit_interest_date);
    EXPECT_EQ(a.last_week_processed, b.last_week_processed);
    for (int slot = 0; slot <= last_slot; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        EXPECT_EQ(a.slot_price[slot], b.slot_price[slot]);
        // Dividends are compared for the lead paper's slot 1 and the two reference slots, the ones
        // the samples fill.
        if (slot == 1 || slot == ref1_slot || slot == ref2_slot) {
            EXPECT_EQ(a.expected_dividend[slot], b.expected_dividend[slot]);
        }
        if (slot >= 1) {
            EXPECT_EQ(a.slot_quantity[slot], b.slot_quantity[slot]);
        }
        // The reference slots are left out since they carry no warrant fields. Slot 1 stays in,
        // because its warrant lines are in the file even though it holds no warrant.
        if (slot >= 1 && slot != ref1_slot && slot != ref2_slot) {
            EXPECT_EQ(a.warrant_expiry_day[slot], b.warrant_expiry_day[slot]);
            EXPECT_EQ(a.warrant_expiry_month[slot], b.warrant_expiry_month[slot]);
            EXPECT_EQ(a.warrant_expiry_year[slot], b.warrant_expiry_year[slot]);
            EXPECT_EQ(a.warrant_strike[slot], b.warrant_strike[slot]);
            EXPECT_EQ(a.warrant_ratio[slot], b.warrant_ratio[slot]);
            EXPECT_EQ(a.warrant_kind[slot], b.warrant_kind[slot]);
        }
    }
    EXPECT_EQ(a.call_class_count, b.call_class_count);
    EXPECT_EQ(a.put_class_count, b.put_class_count);
    // Runs to max_classes and not just to the class count, so an entry that loading left behind
    // after the last class would show as well.
    for (int i = 1; i <= max_classes; ++i) {
        SCOPED_TRACE(testing::Message() << "class " << i);
        EXPECT_EQ(a.call_class_text[i], b.call_class_text[i]);
        EXPECT_EQ(a.call_class_price_whole[i], b.call_class_price_whole[i]);
        EXPECT_EQ(a.call_class_price_fraction[i], b.call_class_price_fraction[i]);
        EXPECT_EQ(a.put_class_text[i], b.put_class_text[i]);
        EXPECT_EQ(a.put_class_price_whole[i], b.put_class_price_whole[i]);
        EXPECT_EQ(a.put_class_price_fraction[i], b.put_class_price_fraction[i]);
    }
    EXPECT_EQ(a.fee_stock_pct, b.fee_stock_pct);
    EXPECT_EQ(a.fee_option_flat, b.fee_option_flat);
    EXPECT_EQ(a.fee_option_base, b.fee_option_base);
    EXPECT_EQ(a.fee_class_base, b.fee_class_base);
    EXPECT_EQ(a.fee_order_base, b.fee_order_base);
    EXPECT_EQ(a.fee_tier, b.fee_tier);
    EXPECT_EQ(a.margin_formula, b.margin_formula);
    EXPECT_EQ(a.margin_normal_pct, b.margin_normal_pct);
    EXPECT_EQ(a.margin_min_otm_pct, b.margin_min_otm_pct);
    EXPECT_EQ(a.margin_smaller_side_pct, b.margin_smaller_side_pct);
    EXPECT_EQ(a.cover_bonds_pct, b.cover_bonds_pct);
    EXPECT_EQ(a.cover_stocks_pct, b.cover_stocks_pct);
    EXPECT_EQ(a.credit_usable_as_cover, b.credit_usable_as_cover);
    EXPECT_EQ(a.indirect_cover_only, b.indirect_cover_only);
    EXPECT_EQ(a.working_balance, b.working_balance);
    EXPECT_EQ(a.yield_balance, b.yield_balance);
    EXPECT_EQ(a.credit_balance, b.credit_balance);
    EXPECT_EQ(a.credit_rate, b.credit_rate);
    EXPECT_EQ(a.working_credit_rate, b.working_credit_rate);
    EXPECT_EQ(a.working_debit_rate, b.working_debit_rate);
    EXPECT_EQ(a.yield_rate, b.yield_rate);
    EXPECT_EQ(a.surplus_yield, b.surplus_yield);
    EXPECT_EQ(a.start_amount, b.start_amount);
    EXPECT_EQ(a.net_deposits, b.net_deposits);
    EXPECT_EQ(a.tax_credit, b.tax_credit);
    EXPECT_EQ(a.income_total, b.income_total);
    EXPECT_EQ(a.open_debit_interest, b.open_debit_interest);
    EXPECT_EQ(a.open_credit_interest, b.open_credit_interest);
    EXPECT_EQ(a.zone_base, b.zone_base);
    EXPECT_EQ(a.cumulated_transactions, b.cumulated_transactions);
    EXPECT_EQ(a.zone_shift_total, b.zone_shift_total);
    EXPECT_EQ(a.call_opn, b.call_opn);
    EXPECT_EQ(a.put_opn, b.put_opn);
    EXPECT_EQ(a.market_rate, b.market_rate);
    EXPECT_EQ(a.preferences, b.preferences);
    // The file holds the payoff for position 0 up to the top of the grid, thus 96 values for a
    // share and 201 for an index. Going further would compare positions that the sample filled but
    // the file does not contain.
    const int strikes = a.lead_is_share ? share_strikes : max_strikes;
    for (int j = 0; j <= strikes; ++j) EXPECT_EQ(a.fund_payoff_by_position[j], b.fund_payoff_by_position[j]) << j;
}

std::string read_bytes(const std::string& path) {
    // A file that cannot be opened gives "<missing>", so a comparison with expected bytes fails
    // with a message that tells why.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

void write_bytes(const std::string& path, const std::string& bytes) {
    // The file is opened without text mode, so line ends and null bytes reach the disk exactly as
    // given. The assertion ends only this helper, not the test that called it.
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

class FundFile : public ::testing::Test {
protected:
    // Each test gets a fixture object and so a folder of its own, which is removed with its
    // contents when the object goes.
    QTemporaryDir dir;

    void SetUp() override {
        // Script, shell and file state are global and would otherwise carry over from the test
        // before. The folder has to be set after the file state is replaced, or it would be lost
        // again. The fund itself is not reset here; each test fills or clears it.
        script_reset();
        fill_text_tables();
        shell() = ShellState{};
        fund_file_state() = FundFileState{};
        fund_file_state().last_folder = dir.path().toStdString();
        ASSERT_TRUE(dir.isValid());
    }
    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    // Adds lines to the script; a line the script does not understand fails the test with the
    // parser's message.
    static void script(std::string_view text) {
        std::string error;
        ASSERT_TRUE(script_load(text, error)) << error;
    }
    // Script lines run when the program waits for input; the file and alert
    // functions called here directly do not wait, so the lines are run now.
    static void queue(const std::string& text) {
        // The text must end in a line break, because "redraw" is put straight behind it. The
        // redraw gives wait_event an event to come back with once the lines before it have run.
        script(text + "redraw\n");
        wait_event();
    }
    static std::vector<std::string> alerts() {
        // The log builds up until script_reset, so tests that count alerts reset the script
        // between their steps. rfind with position 0 looks only at the start of the line, which
        // makes it a prefix test.
        std::vector<std::string> found;
        for (const std::string& line : script_log())
            if (line.rfind("ALERT", 0) == 0) found.push_back(line);
        return found;
    }
    static std::vector<std::string> log_lines(std::string_view kind) {
        std::vector<std::string> found;
        for (const std::string& line : script_log())
            if (line.rfind(kind, 0) == 0) found.push_back(line);
        return found;
    }
    // Saves the open fund to path, declining the backup copy.
    void save_to(const std::string& target) {
        // Answer 2 says no to the question about a backup copy, which comes after a successful
        // write. Each call therefore leaves one ALERT line in the log, and tests that count alerts
        // afterwards have to expect it.
        queue("file " + target + "\nanswer 2\n");
        save_fund();
    }
};

// ---------------------------------------------------------------------------
// Value texts

TEST(FundFileNumbers, RealTexts) {
    // Numbers from 0.000001 up to below 1E+012 are written out in full, others with an exponent of
    // at least three digits and a mantissa that has a decimal point even for a round value.
    // Negative zero loses its sign. At most 15 significant digits are written, so 0.1 + 0.2, which
    // is slightly above 0.3 in binary, becomes "0.3".
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {3, "3"}, {0.5, "0.5"}, {0.05, "0.05"}, {12345.6789, "12345.6789"}, {0, "0"}, {-0.0, "0"},
        {1e20, "1.0E+020"}, {2.5e-7, "2.5E-007"}, {1.5e15, "1.5E+015"}, {-2.5e-7, "-2.5E-007"},
        {-1612.3, "-1612.3"}, {1e-6, "0.000001"}, {0.000123, "0.000123"}, {999999999999.0, "999999999999"},
        {1e12, "1.0E+012"}, {0.1 + 0.2, "0.3"},                    // 15 significant digits
        {1234567890123456789.0, "1.23456789012346E+018"},
        {9.999999999999999e11, "1.0E+012"},                       // rounding carries into the next power
        {1e300, "1.0E+300"}, {5e-324, "4.94065645841247E-324"},
    };
    for (const Case& c : cases) EXPECT_EQ(file_real_text(c.value), c.text) << c.value;
}

TEST(FundFileNumbers, WrittenRealsReadBackExactly) {
    // These values need no more than 15 significant digits, which is what makes an exact return
    // possible. A sum such as 0.1 + 0.2 would come back as 0.3 and not as itself.
    for (double value : {3.0, 0.5, 0.05, 12345.6789, 1e20, 2.5e-7, 1.5e15, -1612.3, 0.1, 1e-6, 99999.99}) {
        double back = 0;
        ASSERT_TRUE(read_file_number(file_real_text(value), back)) << value;
        EXPECT_EQ(back, value);
    }
}

TEST(FundFileNumbers, ReadingRules) {
    // A number is read from the front of the text: blanks and a sign may lead, D counts as E, and
    // whatever follows the number is ignored, so "7 8" gives 7. Reading fails when no digit is
    // found before an exponent or other text, and when the value does not fit a double.
    struct Case { const char* text; bool ok; double value; };
    const Case cases[] = {
        {"12", true, 12}, {"   12", true, 12}, {"+3", true, 3}, {"-3.5", true, -3.5}, {".5", true, 0.5},
        {"1.5D+03", true, 1500}, {"2e2", true, 200}, {"2.5E-007", true, 2.5e-7}, {"1.0E+020", true, 1e20},
        {"12abc", true, 12}, {"7 8", true, 7},
        {"1E", true, 1}, {"1E+", true, 1}, {"4d", true, 4},      // a letter without exponent digits ends the number
        {"", false, 0}, {"   ", false, 0}, {"abc", false, 0}, {"-", false, 0}, {"+.", false, 0},
        {"E5", false, 0}, {"1E400", false, 0},                  // beyond a double
    };
    for (const Case& c : cases) {
        // None of the cases expects -99, so a reader that reports success without storing a value
        // is caught. After a refusal the value is not looked at.
        double value = -99;
        EXPECT_EQ(read_file_number(c.text, value), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(FundFileCodePage, Conversions) {
    // A hex escape swallows all hex digits behind it. That matters for the "\xF3" "d?" below:
    // joined into one literal, the d would become part of the escape, and the value would no
    // longer fit a char.
    struct Case { const char* utf8; const char* cp1252; };
    const Case cases[] = {
        {"Müller", "M\xFC" "ller"}, {"ÄÖÜäöüß", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF"}, {"€ 5", "\x80 5"},
        {"Kurs „neu“", "Kurs \x84neu\x93"}, {"plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_to_cp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(cp1252_to_utf8(c.cp1252), c.utf8) << c.utf8;
    }
    // Characters the code page lacks, and broken UTF-8, become "?".
    EXPECT_EQ(utf8_to_cp1252("Łódź"), "?\xF3" "d?");
    // A two-byte sequence cut off after its first byte gives one question mark, and the text
    // before it is kept.
    EXPECT_EQ(utf8_to_cp1252("a\xC3"), "a?");
    EXPECT_EQ(utf8_to_cp1252("\xC0\xAF"), "?");  // an overlong "/" is no "/"
    // Every byte, the unassigned ones included, reads and writes back as itself.
    for (int b = 0; b < 256; ++b) {
        // Built with a length of 1, because byte 0 taken as a C string would give an empty text
        // and test nothing.
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(byte)), byte) << b;
    }
}

// ---------------------------------------------------------------------------
// Saving and loading

TEST_F(FundFile, RoundTripKeepsEveryStoredField) {
    for (auto make_fund : {sample_index_fund, sample_share_fund}) {
        script_reset();
        make_fund();
        // The first eight characters of the file name differ between the two funds, so the second
        // save does not meet the file of the first and no question about replacing it comes up.
        const std::string target = path(fund().file_name.substr(0, 8) + ".saved");
        save_to(target);
        ASSERT_TRUE(alerts().size() == 1) << "only the backup question";
        // Copied after the save, not before: saving advances the number in file_name and sets the
        // date and time of the last save, and the file holds those new values.
        const auto saved = std::make_unique<FundRecord>(fund());

        // Record and market tables are both wiped, so that what the comparison finds can only come
        // from the file and from what loading rebuilds out of it.
        fund() = FundRecord{};
        reset_market_tables();
        ASSERT_EQ(load_fund_file(target), LoadStatus::loaded);
        SCOPED_TRACE(saved->lead_name);
        expect_same_stored_fields(*saved, fund());
        EXPECT_EQ(fund_file_state().loaded_file, target);
    }
}

TEST_F(FundFile, LoadRebuildsHoldingsWarrantsAndPreferences) {
    sample_index_fund();
    save_to(path("dax"));
    fund() = FundRecord{};
    reset_market_tables();
    ASSERT_EQ(load_fund_file(path("dax")), LoadStatus::loaded);
    const FundRecord& f = fund();
    // Written and bought calls and puts at their series, with their prices.
    EXPECT_EQ(f.fund_calls_held[64][6], 5);
    // Holdings are indexed by strike position and month: the class of -3 September calls at
    // position 68 (1700) lands in [68][9] with its sign.
    EXPECT_EQ(f.fund_calls_held[68][9], -3);
    // Row 0 is no strike. For September it holds 1 although the one class of that month counts -3,
    // so it is not the sum of the holdings.
    EXPECT_EQ(f.fund_calls_held[0][9], 1);
    EXPECT_EQ(f.call_price_whole[66][12], 25);
    EXPECT_EQ(f.call_price_fraction[66][12], 9);
    // Class 2 has a negative count and is marked as bought; class 1 with its count of 5 is written
    // and stays 0.
    EXPECT_EQ(f.call_class_bought[2], 1);
    EXPECT_EQ(f.call_class_bought[1], 0);
    EXPECT_EQ(f.fund_puts_held[60][6], -7);
    EXPECT_EQ(f.put_price_fraction[60][6], 3);
    // Warrant labels: complete slots by kind and year; slot 6 and 8 have reference prices.
    EXPECT_EQ(f.security_name[2], "Ca27");
    EXPECT_EQ(f.security_name[3], "Pu28");
    // Both put kinds share the "Pu" label; only the last two digits of the expiry year are shown.
    EXPECT_EQ(f.security_name[8], "Pu30");
    EXPECT_EQ(f.slot_active[6], 1);
    EXPECT_EQ(f.time_target, 26);
    EXPECT_EQ(f.expiry_shortening, 4);
    // 200 strike positions of 25 points each give the top of the DAX grid, 5000.
    EXPECT_EQ(f.strike_grid_top, 5000);  // computed afresh, whatever line 70 held
    EXPECT_EQ(f.account_currency_text, "DM");
}

TEST_F(FundFile, PricesAboveTheManualEntryLoadAgain) {
    // A Swiss share at the top of its grid (12500) with a written call at
    // strike 5: the theoretical price is some 12495, beyond the 9999 that
    // the manual entry holds, and the same fund must load after its save.
    open_market(Market::switzerland, true, 5);
    FundRecord& f = fund();
    apply_share_name("ROCHE");
    set_common_fields(f);
    f.slot_price[0] = f.slot_price[1] = 12500;
    // Position 1 is the strike 5, and 12500 - 5 gives the whole price 12495. The put goes to the
    // other end of the grid with 32767, the largest value a 16-bit price can hold.
    set_classes(f, {{3, 6, 1, 12495, 0}}, {{-2, 9, 95, 32767, 9}});
    save_to(path("roche"));
    fund() = FundRecord{};
    ASSERT_EQ(load_fund_file(path("roche")), LoadStatus::loaded);
    ASSERT_EQ(alerts().size(), 1u) << "only the backup question";
    EXPECT_EQ(fund().call_class_price_whole[1], 12495);
    // Besides the class list, the price has to reach the series table at [position][month]
    // undiminished.
    EXPECT_EQ(fund().call_price_whole[1][6], 12495);
    EXPECT_EQ(fund().put_price_whole[95][9], 32767);
    EXPECT_EQ(fund().put_price_fraction[95][9], 9);
}

TEST_F(FundFile, LinesFollowTheTable) {
    // 137 + N + 3 x C + 3 x P lines: N is 200 for an index, 95 for a share.
    sample_index_fund();
    // The vector counts from 0 and the file's lines from 1, so line n is lines[n - 1]. Date and
    // time come in as arguments, which makes the text independent of the clock. The number in the
    // file name stays 041, since building the lines does not advance it.
    std::vector<std::string> lines = fund_file_lines("22.12.2026", "09:30:00");
    EXPECT_EQ(lines.size(), 137u + 200 + 3 * 3 + 3 * 2);
    EXPECT_EQ(lines[0], "12345.6789");
    EXPECT_EQ(lines[3], "DAX_____.041");
    EXPECT_EQ(lines[5], "22.12.2026");
    EXPECT_EQ(lines[6], "09:30:00");
    EXPECT_EQ(lines[12], "0");            // line 13: index
    EXPECT_EQ(lines[13], "2");            // line 14: market code
    EXPECT_EQ(lines[35], "1");            // line 36: index margin formula
    EXPECT_EQ(lines[84], "3.25");         // line 85: slot_price[3]
    EXPECT_EQ(lines[93], "2.5E-007");     // line 94: warrant_strike[4]
    EXPECT_EQ(lines[96], "0");            // lines 97-100 reserved
    EXPECT_EQ(lines[100], "100000");      // line 101: start_amount
    // Position 0 of the sample payoff: (0 - 100) * 1234567 / 10 = -12345670.
    EXPECT_EQ(lines[134], "-12345670");   // line 135: payoff at price 0
    // 134 lines come before the payoff and the payoff takes 201, positions 0 to 200, so the number
    // of calls sits at index 134 + 201 = 335.
    EXPECT_EQ(lines[335], "3");           // C
    EXPECT_EQ(lines[336], "        5 Jun 1600");  // digits as wide as two blanks
    EXPECT_EQ(lines[337], "40");
    // Each class takes three lines: text, whole price and fraction. The three calls fill indices
    // 336 to 344, and the number of puts follows at 345.
    EXPECT_EQ(lines[345], "2");           // P

    // No classes: the file ends with the two counts.
    fund().call_class_count = fund().put_class_count = 0;
    lines = fund_file_lines("22.12.2026", "09:30:00");
    // 134 fixed lines, 201 payoff values and the two counts make 337. Without calls the number of
    // puts moves up to directly behind the number of calls.
    ASSERT_EQ(lines.size(), 337u);
    EXPECT_EQ(lines[335], "0");
    EXPECT_EQ(lines[336], "0");

    sample_share_fund();
    lines = fund_file_lines("22.12.2026", "09:30:00");
    // With the shorter share grid this is 137 + 95 + 3 + 6 = 241 lines.
    EXPECT_EQ(lines.size(), 137u + 95 + 3 * 1 + 3 * 2);
    EXPECT_EQ(lines[2], "IBM     ");     // the padded name keeps its blanks
    EXPECT_EQ(lines[12], "1");
}

TEST_F(FundFile, UmlautsTravelAsWindows1252) {
    sample_share_fund();
    // Eight characters with two blanks at the end, so the test also shows that trailing blanks
    // survive saving and loading.
    fund().lead_name = "Bölkow  ";
    fund().security_name[ref1_slot] = "Öl";
    fund().security_name[ref2_slot] = "Süß€";
    save_to(path("umlaut"));
    std::vector<std::string> raw;
    // read_lines hands out the bytes as stored, still in the code page and without line ends. That
    // is why each umlaut is one byte here, and why the CR LF is looked for in the raw bytes below.
    ASSERT_TRUE(read_lines(path("umlaut"), raw));
    EXPECT_EQ(raw[2], "B\xF6lkow  ");
    EXPECT_EQ(raw[10], "\xD6l");
    EXPECT_EQ(raw[11], "S\xFC\xDF\x80");
    EXPECT_NE(read_bytes(path("umlaut")).find("\xF6lkow  \r\n"), std::string::npos) << "CR LF line ends";

    fund() = FundRecord{};
    ASSERT_EQ(load_fund_file(path("umlaut")), LoadStatus::loaded);
    EXPECT_EQ(fund().lead_name, "Bölkow  ");
    EXPECT_EQ(fund().security_name[ref1_slot], "Öl");
    EXPECT_EQ(fund().security_name[ref2_slot], "Süß€");
}

TEST(FundFileSaveNumber, Advances) {
    // The part before the dot is filled up with underscores to eight characters and the number
    // behind it goes up by one. A missing number or one that is not made of digits, such as "x7",
    // starts at 001.
    struct Case { const char* before; const char* after; };
    const Case cases[] = {
        {"SP500___.000", "SP500___.001"}, {"SP500___.009", "SP500___.010"}, {"DAX_____.998", "DAX_____.999"},
        {"DAX_____.999", "DAX_____.001"},                 // never 000 again
        {"", "________.001"}, {"IBM", "IBM_____.001"}, {"FTSE_100.x7", "FTSE_100.001"},
    };
    for (const Case& c : cases) EXPECT_EQ(advance_save_number(c.before), c.after) << c.before;
}

TEST_F(FundFile, SaveAdvancesTheNumberAndRecordsTheMoment) {
    sample_index_fund();
    fund().file_name = "DAX_____.999";
    script_reset();
    // The clock line sets the time that the save stamps into the fund. The file line answers the
    // save dialog, and the 2 declines the backup copy.
    queue("clock 22.12.2026 09:30:00\nfile " + path("a") + "\nanswer 2\n");
    EXPECT_TRUE(save_fund());
    EXPECT_EQ(fund().file_name, "DAX_____.001");
    EXPECT_EQ(fund().last_save_date, "22.12.2026");
    // Only hours and minutes are compared with the scripted clock; that the seconds agree between
    // the fund and the file is checked further down.
    EXPECT_EQ(fund().last_save_time.substr(0, 5), "09:30");
    std::vector<std::string> raw;
    ASSERT_TRUE(read_lines(path("a"), raw));
    EXPECT_EQ(raw[3], "DAX_____.001");
    EXPECT_EQ(raw[5], fund().last_save_date);
    EXPECT_EQ(raw[6], fund().last_save_time);
    ASSERT_EQ(log_lines("FILE-SAVE").size(), 1u);
    EXPECT_NE(log_lines("FILE-SAVE")[0].find("DAX_____.001 (DAX_____.??\?)"), std::string::npos);
    EXPECT_EQ(fund_file_state().loaded_file, path("a"));
}

TEST_F(FundFile, BackupCopyUsesTheSameName) {
    sample_index_fund();
    // The lines are used up in the order the save asks: the first file, yes to a copy, the second
    // file, no to another copy. The question returns after each successful write, so two files
    // mean two questions.
    queue("file " + path("first") + "\nanswer 1\nfile " + path("backup") + "\nanswer 2\n");
    EXPECT_TRUE(save_fund());
    const std::vector<std::string> saves = log_lines("FILE-SAVE");
    ASSERT_EQ(saves.size(), 2u);
    // The number is advanced once per save_fund and not once per file, so both dialogs propose
    // 042.
    EXPECT_NE(saves[0].find("DAX_____.042 ("), std::string::npos);
    EXPECT_NE(saves[1].find("DAX_____.042 ("), std::string::npos);
    // Equal bytes also mean that date and time are the same in both files, although they are
    // written one after the other.
    EXPECT_EQ(read_bytes(path("first")), read_bytes(path("backup")));
    EXPECT_EQ(fund().file_name, "DAX_____.042");
    const std::vector<std::string> questions = alerts();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[0].find("symbol=2 default=1 answer=1 text=\"Nochmals speichern (Sicherheitskopie) ?\""),
              std::string::npos);
}

TEST_F(FundFile, CancelledSaveWritesNothing) {
    sample_index_fund();
    // A file line without a path stands for a cancelled dialog.
    queue("file\n");
    EXPECT_FALSE(save_fund());
    EXPECT_EQ(fund().file_name, "DAX_____.042");  // the number stays advanced
    // The date of the last save changes only when a file was written, unlike the number, which is
    // advanced before the dialog is shown.
    EXPECT_EQ(fund().last_save_date, "01.12.2026");
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(FundFile, FailedSaveLeavesTheOldFile) {
    sample_index_fund();
    const std::string old_bytes = "12345.6789\r\nthe fund as it was\r\n";

    // Too little free space: nothing is written. The file is none of the
    // fund's own, so replacing it is asked first.
    write_bytes(path("DAX_____.042"), old_bytes);
    // Answer 1 agrees to replace the existing file. The question comes before the check of the
    // free space, so the message about the space is the second alert.
    queue("disk 5999\nfile " + path("DAX_____.042") + "\nanswer 1\n");
    EXPECT_FALSE(save_fund());
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_NE(alerts()[1].find(std::string("text=\"") + no_space + "\""), std::string::npos);
    EXPECT_EQ(read_bytes(path("DAX_____.042")), old_bytes);
    // After a failed save the fund must not look saved: its date stays as it was and no file is
    // recorded as loaded.
    EXPECT_EQ(fund().last_save_date, "01.12.2026");
    EXPECT_TRUE(fund_file_state().loaded_file.empty());

    // A folder that refuses the write: the old file stays, no temporary file
    // is left behind, and the user is told. Root writes anywhere, so the save
    // runs as an ordinary user then.
    script_reset();
    QDir(dir.path()).mkdir("locked");
    const std::string locked = path("locked/DAX_____.043");
    write_bytes(locked, old_bytes);
    // The save may run under another user id below, and that user has to pass through the test
    // folder to reach "locked". Without read and search rights for others it would fail at the
    // wrong place.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    // Without write permission on the folder no new file can be created in it. The old file has to
    // be in place before this line.
    QFile::setPermissions(QString::fromStdString(path("locked")),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The stamp has to be taken after the file was written; it describes the file as it is now.
    // With the entry in place the script needs no answer line.
    fund_file_state().own_files.push_back({locked, file_stamp(locked)});  // no question before replacing it
    queue("file " + locked + "\n");
    const bool as_root = geteuid() == 0;
    if (as_root) {
        // Only the effective user id changes. The saved id remains root, which is what allows the
        // switch back after the save.
        ASSERT_EQ(seteuid(65534), 0);
    }
    save_fund();
    if (as_root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    // Gives the write permission back, so that the temporary folder can be removed with its
    // contents at the end of the test.
    QFile::setPermissions(QString::fromStdString(path("locked")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(alerts().size(), 1u) << "no backup question after a failed write";
    EXPECT_NE(alerts()[0].find("Speichern fehlgeschlagen !"), std::string::npos) << alerts()[0];
    EXPECT_EQ(read_bytes(locked), old_bytes);
    // Hidden files are counted too, since a temporary file may have a name starting with a dot.
    // The one entry is the old file.
    EXPECT_EQ(QDir(QString::fromStdString(path("locked"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(fund().last_save_date, "01.12.2026");
    EXPECT_TRUE(fund_file_state().loaded_file.empty());
}

// ---------------------------------------------------------------------------
// Refused files

// How much of the file a bad case keeps.
constexpr int all_lines = -1, all_but_last = -2;

// One way to spoil a valid fund file. First the line is replaced, then the file is cut to the
// lines to keep, and the load must end with the given alert text.
struct BadFile {
    const char* what;
    int line;             // 1-based line to replace, 0 for none
    const char* text;     // its new text
    int keep;             // all_lines, all_but_last, or the number of first lines kept
    const char* alert;
};

TEST_F(FundFile, RefusedFiles) {
    sample_index_fund();
    // Each case starts from this valid file and spoils one thing, so a refusal can be traced to
    // that change alone.
    const std::vector<std::string> good = fund_file_lines("22.12.2026", "09:30:00");
    // Index fund with 3 calls and 2 puts: C is line 336, the first call triple
    // lines 337 to 339, the second call text line 340.
    const BadFile cases[] = {
        {"wrong check value", 1, "12345.6788", all_lines, wrong_program},
        {"no number in line 1", 1, "Tessaro", all_lines, wrong_program},
        {"empty file", 0, "", 0, bad_file},
        {"only the check value", 0, "", 1, bad_file},
        {"ends one line early", 0, "", all_but_last, bad_file},
        {"ends inside the payoff", 0, "", 200, bad_file},
        {"word for a number", 17, "zehn", all_lines, bad_file},
        {"empty number line", 25, "", all_lines, bad_file},
        {"number beyond a double", 82, "1E999", all_lines, bad_file},
        {"beyond 16 bits", 17, "40000", all_lines, bad_file},
        {"beyond 32 bits", 101, "2147483648", all_lines, bad_file},
        {"market code 9", 14, "9", all_lines, bad_file},
        {"market code 0", 14, "0", all_lines, bad_file},
        {"share flag 2", 13, "2", all_lines, bad_file},
        {"cycle 7", 18, "7", all_lines, bad_file},
        {"warrant kind 4", 63, "4", all_lines, bad_file},
        {"warrant month 13", 51, "13", all_lines, bad_file},
        {"contract size 0", 17, "0", all_lines, bad_file},
        {"dividend above 30000", 21, "30001", all_lines, bad_file},
        {"OPN 0", 126, "0", all_lines, bad_file},
        {"negative price", 82, "-1", all_lines, bad_file},
        {"price 1E20", 90, "1.0E+020", all_lines, bad_file},
        {"file name without number", 4, "DAX_____", all_lines, bad_file},
        {"date with month 13", 5, "02.13.2026", all_lines, bad_file},
        {"time 25 h", 7, "25:00:00", all_lines, bad_file},
        {"control character", 3, "DAX\x01", all_lines, bad_file},
        {"class count 14", 336, "14", all_lines, bad_file},
        {"class count -1", 336, "-1", all_lines, bad_file},
        {"strike not on the grid", 337, "    5 Jun  1610", all_lines, bad_file},
        {"month not a month", 337, "    5 Jux  1600", all_lines, bad_file},
        {"class count 0", 337, "    0 Jun  1600", all_lines, bad_file},
        {"count beyond 9999", 337, "10000 Jun  1600", all_lines, bad_file},
        {"same series twice", 340, "    5 Jun  1600", all_lines, bad_file},
        {"negative price", 338, "-1", all_lines, bad_file},
        {"fraction beyond tenths", 339, "10", all_lines, bad_file},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        script_reset();
        // Set to another mode first, so that the change to restart after the refusal is visible in
        // each pass.
        shell().start_mode = StartMode::existing_fund;
        std::vector<std::string> lines = good;
        // Line numbers in the table count from 1, the vector from 0.
        if (c.line > 0) lines[c.line - 1] = c.text;
        if (c.keep == all_but_last) lines.pop_back();
        else if (c.keep != all_lines) lines.resize(static_cast<size_t>(c.keep));

        EXPECT_EQ(load_fund_lines(lines), LoadStatus::failed);
        ASSERT_EQ(alerts().size(), 1u);
        // Checks the whole alert: its symbol, a single OK button, and the text that belongs to the
        // case.
        EXPECT_NE(alerts()[0].find(std::string("symbol=1 default=1 answer=1 text=\"") + c.alert +
                                   "\" buttons=\"    OK    \""),
                  std::string::npos)
            << alerts()[0];
        EXPECT_EQ(shell().start_mode, StartMode::restart);
        // The fund is discarded: no holdings, no series.
        EXPECT_EQ(fund().call_class_count, 0);
        EXPECT_EQ(fund().put_class_count, 0);
        // The valid file holds 5 calls at this series, so a value left here would show that part
        // of a refused file stayed in the fund.
        EXPECT_EQ(fund().fund_calls_held[64][6], 0);
        EXPECT_EQ(fund().slot_price[ref1_slot], 0.0);
    }
}

TEST_F(FundFile, ReadingRulesAcceptWhatTheyAllow) {
    sample_index_fund();
    const std::vector<std::string> good = fund_file_lines("22.12.2026", "09:30:00");
    // Each replacement must load as the same value as the original line: "  10.9" is cut to 10 and
    // not rounded to 11, 258 keeps its low byte 2, the quotes fall away, and 1.6123D+03 is 1612.3.
    struct Case { const char* what; int line; const char* text; };
    const Case cases[] = {
        {"trailing zero in the check value", 1, "12345.67890"},
        {"blanks and a fraction in an integer", 17, "  10.9"},
        {"a byte field keeps the low 8 bits", 14, "258"},   // 258 = 256 + market 2
        {"a quoted text", 3, "\"DAX-Index\""},
        {"exponent with D", 82, "1.6123D+03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script_reset();
        std::vector<std::string> lines = good;
        lines[c.line - 1] = c.text;
        lines.push_back("lines after the end are not read");
        ASSERT_EQ(load_fund_lines(lines), LoadStatus::loaded);
        EXPECT_TRUE(alerts().empty());
        EXPECT_EQ(fund().contract_size, 10);
        EXPECT_EQ(fund().market_code, Market::germany);
        EXPECT_EQ(fund().lead_name, "DAX-Index");
        EXPECT_EQ(fund().slot_price[0], 1612.3);
    }

    // An unquoted comma ends a value: what follows it is the next value.
    std::vector<std::string> lines = good;
    lines[1] = lines[1] + "," + lines[2];
    lines.erase(lines.begin() + 2);
    ASSERT_EQ(load_fund_lines(lines), LoadStatus::loaded);
    EXPECT_EQ(fund().reserved_word, 7);
    EXPECT_EQ(fund().lead_name, "DAX-Index");
    EXPECT_EQ(fund().file_name, "DAX_____.041");
}

TEST_F(FundFile, LoadDialog) {
    // Cancelled, or a file that is not there: no message, back to the start.
    for (const std::string& answer : {std::string("file\n"), "file " + path("missing") + "\n"}) {
        script_reset();
        shell().start_mode = StartMode::existing_fund;
        queue(answer);
        EXPECT_EQ(load_fund(), LoadStatus::failed);
        EXPECT_TRUE(alerts().empty());
        EXPECT_EQ(shell().start_mode, StartMode::restart);
    }
    const std::vector<std::string> opens = log_lines("FILE-OPEN");
    // Each pass of the loop resets the script, so the log holds the dialog of the last pass only.
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_NE(opens[0].find("pattern=\"Alle Dateien (*);;Dateinummern 0-299 (*.0?? *.1?? *.2?\?);;"),
              std::string::npos);
    EXPECT_NE(opens[0].find(";;Dateinummern 600-899 (*.6?? *.7?? *.8?\?);;Dateinummern 900-999 (*.9?\?)\""),
              std::string::npos)
        << opens[0];

    sample_index_fund();
    save_to(path("DAX_____.042"));
    fund() = FundRecord{};
    script_reset();
    queue("file " + path("DAX_____.042") + "\n");
    shell().start_mode = StartMode::existing_fund;
    EXPECT_EQ(load_fund(), LoadStatus::loaded);
    EXPECT_EQ(shell().start_mode, StartMode::existing_fund);
    EXPECT_EQ(fund().file_name, "DAX_____.042");

    // Not a text file at all.
    write_bytes(path("picture.png"), std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    queue("file " + path("picture.png") + "\n");
    EXPECT_EQ(load_fund(), LoadStatus::failed);
    // The first line of the picture is not the check value, so the file counts as foreign and not
    // as a damaged fund.
    EXPECT_NE(alerts().back().find(wrong_program), std::string::npos);
}

TEST_F(FundFile, DialogFolder) {
    // The folder of the last file used, while it exists.
    EXPECT_EQ(fund_folder(), dir.path().toStdString());

    // Else "Tessaro" in the documents folder, created on the way.
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    // The documents folder is found through these variables on Linux. They point into the test
    // folder, and at a settings folder that does not exist, so the result depends neither on the
    // user's own setup nor touches it.
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/no-config").toUtf8());
    fund_file_state().last_folder = path("gone");
    const std::string folder = fund_folder();
    // The environment is shared by the whole test program, so it is put back before the results
    // are checked. An unset variable reads as empty, and is therefore removed again instead of
    // being set to an empty text.
    qputenv("HOME", home);
    if (config.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", config);
    EXPECT_EQ(folder, path("Documents/Tessaro"));
    EXPECT_TRUE(QDir(QString::fromStdString(folder)).exists());

    // Saving and loading remember the folder; leaving the fund keeps it.
    sample_index_fund();
    QDir(dir.path()).mkdir("funds");
    save_to(path("funds/DAX_____.042"));
    EXPECT_EQ(fund_folder(), path("funds"));
    // Leaving the fund clears the mark of the loaded file, but the folder is kept apart from it
    // and stays for the next dialog.
    clear_loaded_file_mark();
    EXPECT_TRUE(fund_file_state().loaded_file.empty());
    EXPECT_EQ(fund_folder(), path("funds"));
}

TEST_F(FundFile, FuzzerStartingCorpusLoads) {
    // The fuzzer starts from files the program wrote; they must stay loadable
    // as the program changes, or the fuzzer would only ever see refusals.
    const QDir corpus(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fuzz/corpus");
    const QStringList files = corpus.entryList(QDir::Files);
    // An empty or missing corpus folder would leave the loop below with nothing to check, so a
    // minimum number of files is required first. The folder is looked up next to this source file.
    ASSERT_GE(files.size(), 3);
    for (const QString& name : files) {
        script_reset();
        EXPECT_EQ(load_fund_file(corpus.filePath(name).toStdString()), LoadStatus::loaded) << name.toStdString();
        EXPECT_TRUE(alerts().empty());
    }
}

// ---------------------------------------------------------------------------
// Load control screen

class LoadControl : public FundFile {
protected:
    // Runs the screen with the given clicks, taking a shot first.
    LoadControlResult run(LoadControlOccasion occasion, const std::string& clicks) {
        // The script runs while the screen waits for input, so the shot shows the screen fully
        // drawn and before a click can close it.
        script("shot " + path("shot.png") + "\n" + clicks);
        return show_load_control(occasion);
    }
    QImage shot() const { return QImage(QString::fromStdString(path("shot.png"))); }
    // Two neighbours in the face colour: a button face, not the checkerboard.
    static bool button_face(const QImage& image, int x, int y) {
        const QColor face(colors::face.r, colors::face.g, colors::face.b);
        return image.pixelColor(x, y) == face && image.pixelColor(x + 1, y) == face;
    }
};

TEST_F(LoadControl, AfterLoadOffersTheRestart) {
    sample_index_fund();
    EXPECT_EQ(run(LoadControlOccasion::after_load, "click 500 117\n"), LoadControlResult::restart);
    EXPECT_EQ(shell().start_mode, StartMode::restart);
    EXPECT_TRUE(button_face(shot(), 430, 127)) << "the restart button is drawn";

    shell().start_mode = StartMode::existing_fund;
    // Borders and the panel do nothing; OK goes on.
    EXPECT_EQ(run(LoadControlOccasion::after_load, "click 420 336\nclick 500 349\nclick 200 200\nclick 500 336\n"),
              LoadControlResult::go_on);
    // A click is a press and a release. The screen returns on the press on OK, so that release
    // remains, while those of the three ignored clicks have been used up.
    EXPECT_EQ(script_pending(), 1);  // only the last release is left
    EXPECT_EQ(shell().start_mode, StartMode::existing_fund);
}

TEST_F(LoadControl, FundInfoHasNoRestartAndPutsTheScreenBack) {
    sample_index_fund();
    // Gives the area under the load control screen a known colour, so that restoring it can be
    // checked after the screen closes.
    fill_rect(0, 0, 639, 474, colors::navy);  // what the main screen would show
    EXPECT_EQ(run(LoadControlOccasion::fund_info, "click 500 117\nclick 500 336\n"), LoadControlResult::go_on);
    EXPECT_EQ(shell().start_mode, StartMode::existing_fund);
    EXPECT_EQ(script_pending(), 1) << "the click on the missing restart button was ignored";
    // The shot was taken while the screen was open: the place of the restart button shows no
    // button face, the OK button below does.
    EXPECT_FALSE(button_face(shot(), 430, 127));
    EXPECT_TRUE(button_face(shot(), 430, 343));
    // get_pixel reads the screen after the return. One point lies where a restart button would be
    // and one elsewhere, and both have to show the navy from before.
    EXPECT_EQ(get_pixel(430, 127), colors::navy);
    EXPECT_EQ(get_pixel(100, 100), colors::navy);
}

}  // namespace
