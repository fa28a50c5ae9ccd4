// Margin settings: the page order and back paths by fund kind and formula,
// the clamps of the percentages, the choice boxes, the factors the pages
// compute, and the margin formula a new fund starts with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fund/fund_record.h"
#include "fund/margin_settings_screen.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"
#include "tests/test_support.h"

using namespace platform;

namespace {

class Margin : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        open_fund(Market::germany, false);
    }
    static void open_fund(Market market, bool share) { open_test_fund(market, share); }
    static void load(std::string_view script) { load_script(script); }
};

// Click positions: inside the buttons and boxes of the pages.
constexpr std::string_view formula_ok = "click 460 387\n";
constexpr std::string_view first_box = "click 300 170\n", second_box = "click 300 200\n";
constexpr std::string_view narrow_back = "click 150 362\n", narrow_forward = "click 490 362\n";  // interval, smaller side
constexpr std::string_view tall_back = "click 560 162\n", tall_forward = "click 560 387\n";     // universal, cover
constexpr std::string_view lower_back = "click 150 387\n", lower_forward = "click 490 387\n";   // credit, direct cover
constexpr std::string_view interval_plus = "click 295 155\n";
constexpr std::string_view smaller_minus = "click 355 235\n";
constexpr std::string_view upper_plus = "click 85 205\n", lower_minus = "click 135 385\n";

std::string join(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view line : lines) out += line;
    return out;
}

TEST_F(Margin, PageOrderAndBackPaths) {
    using P = MarginPage;
    constexpr auto fwd = PageOutcome::forward, back = PageOutcome::back;
    constexpr auto idx = MarginFormula::index, uni = MarginFormula::universal;
    struct Case { P page; PageOutcome outcome; bool share; MarginFormula formula; P next; };
    const Case cases[] = {
        {P::formula, fwd, false, idx, P::interval},     {P::formula, fwd, false, uni, P::universal},
        {P::direct_cover, fwd, true, uni, P::universal},
        {P::interval, fwd, false, idx, P::cover},       {P::interval, back, false, idx, P::formula},
        {P::universal, fwd, false, uni, P::smaller_side}, {P::universal, back, false, uni, P::formula},
        {P::universal, back, true, uni, P::direct_cover},
        {P::smaller_side, fwd, true, uni, P::cover},    {P::smaller_side, back, true, uni, P::universal},
        {P::cover, fwd, false, idx, P::credit},         {P::cover, back, false, idx, P::interval},
        {P::cover, back, false, uni, P::smaller_side},  {P::cover, back, true, uni, P::smaller_side},
        {P::credit, back, false, idx, P::cover},        {P::credit, fwd, true, uni, P::done},
    };
    for (const Case& c : cases)
        EXPECT_EQ(next_margin_page(c.page, c.outcome, c.share, c.formula), c.next)
            << "page " << int(c.page) << " outcome " << int(c.outcome) << " share " << c.share;
    EXPECT_EQ(first_margin_page(false), P::formula);
    EXPECT_EQ(first_margin_page(true), P::direct_cover);
}

TEST_F(Margin, PercentagesClampAtTheirBounds) {
    using V = MarginValue;
    struct Case { V value; int16_t start; int direction; int16_t expected; };
    const Case cases[] = {
        {V::normal_pct, 1, -1, 1},       {V::normal_pct, 100, 1, 100},     {V::normal_pct, 15, 1, 16},
        {V::min_otm_pct, 1, -1, 1},      {V::min_otm_pct, 100, 1, 100},
        {V::smaller_side_pct, 0, -1, 0}, {V::smaller_side_pct, 100, 1, 100}, {V::smaller_side_pct, 1, -1, 0},
        {V::cover_bonds_pct, 0, -1, 0},  {V::cover_bonds_pct, 100, 1, 100},
        {V::cover_stocks_pct, 0, -1, 0}, {V::cover_stocks_pct, 100, 1, 100}, {V::cover_stocks_pct, 50, -1, 49},
    };
    for (const Case& c : cases) {
        margin_value_field(c.value) = c.start;
        step_margin_value(c.value, c.direction);
        EXPECT_EQ(margin_value_field(c.value), c.expected)
            << "value " << int(c.value) << " from " << c.start << " by " << c.direction;
    }
}

TEST_F(Margin, PercentTextKeepsAllDigitsOfAHundred) {
    EXPECT_EQ(percent_text(100, 2), format_number(100, 3, 0) + " %");
    EXPECT_EQ(percent_text(99, 2), format_number(99, 2, 0) + " %");
    EXPECT_EQ(percent_text(5, 3), format_number(5, 3, 0) + " %");
}

// An index fund on the index formula: formula, interval, cover and credit
// pages, with "Zurück" from the cover page back to the interval page.
TEST_F(Margin, IndexFormulaPassesTheIntervalPage) {
    FundRecord& f = fund();
    ASSERT_EQ(f.margin_formula, MarginFormula::index);
    const double normal_factor = f.margin_normal_factor;
    load(join({formula_ok,
               interval_plus, narrow_forward,            // interval: 15 -> 16
               upper_plus, tall_back,                    // cover: bonds 90 -> 91, back
               interval_plus, narrow_forward,            // interval again: 17
               tall_forward,                             // cover
               second_box, lower_back,                   // credit: usable, back
               lower_minus, tall_forward,                // cover: stocks 50 -> 49
               lower_forward}));                         // credit: end
    margin_setup();
    EXPECT_TRUE(script_used_up());
    EXPECT_EQ(f.margin_formula, MarginFormula::index);
    EXPECT_EQ(f.margin_normal_pct, 17);
    EXPECT_EQ(f.cover_bonds_pct, 91);
    EXPECT_EQ(f.cover_stocks_pct, 49);
    EXPECT_EQ(f.credit_usable_as_cover, 1);
    // The universal pages were skipped: their values and factors stay.
    EXPECT_EQ(f.margin_min_otm_pct, 15);
    EXPECT_EQ(f.margin_smaller_side_pct, 100);
    EXPECT_DOUBLE_EQ(f.margin_normal_factor, normal_factor);
    EXPECT_DOUBLE_EQ(f.cover_bonds_factor, 0.91);
    EXPECT_DOUBLE_EQ(f.cover_stocks_factor, 0.49);
}

// An index fund that chooses the universal formula: formula, universal,
// smaller-side, cover and credit pages; "Zurück" from the cover page leads
// to the smaller-side page, from the universal page to the formula page.
TEST_F(Margin, UniversalFormulaPassesTheUniversalPages) {
    open_fund(Market::france, false);
    FundRecord& f = fund();
    load(join({second_box, formula_ok,
               upper_plus, lower_minus, tall_back,       // universal: 16 and 14, back
               formula_ok, tall_forward,                 // formula, universal confirmed
               smaller_minus, narrow_forward,            // smaller side 99
               tall_back, smaller_minus, narrow_forward, // cover back: smaller side 98
               tall_forward, lower_forward}));
    margin_setup();
    EXPECT_TRUE(script_used_up());
    EXPECT_EQ(f.margin_formula, MarginFormula::universal);
    EXPECT_EQ(f.margin_normal_pct, 16);
    EXPECT_EQ(f.margin_min_otm_pct, 14);
    EXPECT_EQ(f.margin_smaller_side_pct, 98);
    EXPECT_DOUBLE_EQ(f.margin_normal_factor, 16 * 200 / 100.0);
    EXPECT_DOUBLE_EQ(f.margin_min_factor, 14 * 200 / 100.0);
}

// A share fund: direct-cover, universal, smaller-side, cover and credit
// pages; its formula ends universal whatever the field held.
TEST_F(Margin, ShareFundStartsOnTheDirectCoverPage) {
    open_fund(Market::germany, true);
    FundRecord& f = fund();
    f.margin_formula = MarginFormula::index;
    load(join({first_box, lower_forward,                 // direct cover first
               tall_back, lower_forward,                 // universal back to direct cover
               tall_forward, narrow_forward,             // universal, smaller side
               tall_back, smaller_minus, narrow_forward, // cover back: smaller side 99
               tall_forward, lower_forward}));
    margin_setup();
    EXPECT_TRUE(script_used_up());
    EXPECT_EQ(f.margin_formula, MarginFormula::universal);
    EXPECT_EQ(f.indirect_cover_only, 0);
    EXPECT_EQ(f.margin_smaller_side_pct, 99);
}

// The choice boxes take clicks only at x 220..410 (strictly) of their width.
TEST_F(Margin, ChoiceBoxesTakeClicksLeftOfX410) {
    struct Case {
        const char* page;
        std::function<PageOutcome()> run;
        std::string forward;
        std::function<bool()> second_chosen;
    };
    const Case cases[] = {
        {"formula", margin_formula_page, std::string(formula_ok),
         [] { return fund().margin_formula == MarginFormula::universal; }},
        {"credit", credit_page, std::string(lower_forward), [] { return fund().credit_usable_as_cover == 1; }},
        {"direct cover", direct_cover_page, std::string(lower_forward),
         [] { return fund().indirect_cover_only == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        fund().margin_formula = MarginFormula::index;
        fund().credit_usable_as_cover = 0;
        fund().indirect_cover_only = 0;
        load("click 420 200\nclick 410 200\nclick 300 190\n" + c.forward);
        EXPECT_EQ(c.run(), PageOutcome::forward);
        EXPECT_FALSE(c.second_chosen());
        load("click 409 200\n" + c.forward);
        EXPECT_EQ(c.run(), PageOutcome::forward);
        EXPECT_TRUE(c.second_chosen());
        load("click 221 161\n" + c.forward);
        EXPECT_EQ(c.run(), PageOutcome::forward);
        EXPECT_FALSE(c.second_chosen());
    }
}

TEST_F(Margin, PagesReturnTheirOutcome) {
    struct Case { const char* page; std::function<PageOutcome()> run; std::string_view click; PageOutcome outcome; };
    const Case cases[] = {
        {"interval", margin_interval_page, narrow_back, PageOutcome::back},
        {"interval", margin_interval_page, narrow_forward, PageOutcome::forward},
        {"universal", universal_margin_page, tall_back, PageOutcome::back},
        {"smaller side", smaller_side_page, narrow_back, PageOutcome::back},
        {"cover", cover_page, tall_back, PageOutcome::back},
        {"credit", credit_page, lower_back, PageOutcome::back},
        {"credit", credit_page, lower_forward, PageOutcome::forward},
    };
    for (const Case& c : cases) {
        load(c.click);
        EXPECT_EQ(c.run(), c.outcome) << c.page;
    }
}

// Leaving by "Zurück" keeps what was changed, but only the forward buttons
// of the universal-margin and cover pages compute the factors.
TEST_F(Margin, FactorsFollowOnlyTheComputingForwardButtons) {
    FundRecord& f = fund();
    f.contract_size = 10;
    f.margin_normal_factor = f.margin_min_factor = -1.0;
    f.cover_bonds_factor = f.cover_stocks_factor = -1.0;
    load(join({upper_plus, tall_back}));
    universal_margin_page();
    load(join({upper_plus, tall_back}));
    cover_page();
    EXPECT_EQ(f.margin_normal_pct, 16);
    EXPECT_EQ(f.cover_bonds_pct, 91);
    EXPECT_DOUBLE_EQ(f.margin_normal_factor, -1.0);
    EXPECT_DOUBLE_EQ(f.cover_bonds_factor, -1.0);

    load(tall_forward);
    universal_margin_page();
    load(tall_forward);
    cover_page();
    EXPECT_DOUBLE_EQ(f.margin_normal_factor, 1.6);
    EXPECT_DOUBLE_EQ(f.margin_min_factor, 1.5);
    EXPECT_DOUBLE_EQ(f.cover_bonds_factor, 0.91);
    EXPECT_DOUBLE_EQ(f.cover_stocks_factor, 0.5);
}

// A new fund set up after a DAX fund in the same run starts on the
// universal formula; the field is not part of the fund reset.
TEST_F(Margin, NewFundAfterADaxFundStartsOnTheUniversalFormula) {
    struct Case { Market market; bool share; MarginFormula formula; };
    const Case cases[] = {
        {Market::france, false, MarginFormula::universal},
        {Market::germany, true, MarginFormula::universal},
        {Market::usa, false, MarginFormula::universal},
        {Market::germany, false, MarginFormula::index},
    };
    for (const Case& c : cases) {
        open_fund(Market::germany, false);
        ASSERT_EQ(fund().margin_formula, MarginFormula::index);
        open_fund(c.market, c.share);
        EXPECT_EQ(fund().margin_formula, c.formula) << "market " << int(c.market) << " share " << c.share;
    }
}

}  // namespace
