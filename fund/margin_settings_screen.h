// Margin settings: the pages on which the user chooses the margin formula,
// its percentages, the relief for the smaller side of short combinations,
// what counts as cover and how, and the factors derived from them.
#pragma once

#include <cstdint>

#include "fund/fund_record.h"
#include "ui/screen.h"

// The pages of the margin settings. An index fund starts on the formula
// page, a share fund on the direct-cover page.
enum class MarginPage : uint8_t { formula, direct_cover, interval, universal, smaller_side, cover, credit, done };

constexpr MarginPage first_margin_page(bool share) { return share ? MarginPage::direct_cover : MarginPage::formula; }

// Where the sequence goes from a page left with the given outcome. The index
// formula passes the interval page, the universal formula (always that of a
// share fund) the universal-margin and smaller-side pages; both then pass
// the cover and credit pages.
constexpr MarginPage next_margin_page(MarginPage page, PageOutcome outcome, bool share, MarginFormula formula) {
    const bool forward = outcome == PageOutcome::forward;
    const bool index = formula == MarginFormula::index;
    switch (page) {
        case MarginPage::formula: return index ? MarginPage::interval : MarginPage::universal;
        case MarginPage::direct_cover: return MarginPage::universal;
        case MarginPage::interval: return forward ? MarginPage::cover : first_margin_page(share);
        case MarginPage::universal: return forward ? MarginPage::smaller_side : first_margin_page(share);
        case MarginPage::smaller_side: return forward ? MarginPage::cover : MarginPage::universal;
        case MarginPage::cover:
            if (forward) return MarginPage::credit;
            return index ? MarginPage::interval : MarginPage::smaller_side;
        case MarginPage::credit: return forward ? MarginPage::done : MarginPage::cover;
        case MarginPage::done: break;
    }
    return MarginPage::done;
}

// Runs the pages from the first one until the credit page is left by "Ende
// Margin-Einstellung". A share fund's margin formula is universal afterwards.
// Called by the new-fund setup, the setup overview and the "Margin" menu
// command; the pages change the fund record directly (there is no cancel),
// so a caller that must know about changes compares the settings itself.
void margin_setup();

// The single pages. Each returns forward when left by its forward button and
// back when left by "Zurück"; the formula and direct-cover pages have no
// "Zurück". Either mouse button acts the same on every page.
PageOutcome margin_formula_page();
PageOutcome direct_cover_page();
PageOutcome margin_interval_page();
// Its forward button also sets margin_normal_factor and margin_min_factor.
PageOutcome universal_margin_page();
PageOutcome smaller_side_page();
// Its forward button also sets cover_bonds_factor and cover_stocks_factor.
PageOutcome cover_page();
PageOutcome credit_page();

// The percentages of the pages, each stepped by 1 by its plus (+1) and
// minus (-1) box; the step size of the step selector does not apply.
enum class MarginValue : uint8_t { normal_pct, min_otm_pct, smaller_side_pct, cover_bonds_pct, cover_stocks_pct };
int16_t& margin_value_field(MarginValue value);
// Lowest value: 1 for the interval (normal) and minimum margin, 0 for the
// smaller side and the cover percentages; 100 is the highest of every one.
constexpr int16_t margin_value_low(MarginValue value) {
    return value == MarginValue::normal_pct || value == MarginValue::min_otm_pct ? 1 : 0;
}
constexpr int16_t margin_value_high = 100;
void step_margin_value(MarginValue value, int direction);
