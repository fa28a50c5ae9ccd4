// Transaction fees ("Spesen"): the share fee, absolute option fee and
// percentage scale screens with the either-or rule between the flat fee and
// the other option fees. What the fees cost an order is in evaluation/order_fees.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fund/fund_record.h"
#include "ui/screen.h"

// ---------------------------------------------------------------------------
// Bounds of the fee fields.

constexpr int16_t min_share_fee = 1, max_share_fee = 999;  // tenths of a percent
constexpr int16_t max_option_fee = 32000;                  // absolute option fees, money units
constexpr int16_t max_fee_tier = 100;                      // percentage fees, whole percent

// ---------------------------------------------------------------------------
// The screens

// The fee screens in the order they are shown.
enum class FeePage : uint8_t { share_fee, option_fees, fee_scale, done };

// Where the sequence goes from a page left with the given outcome: forward
// to the next page, "Zurück" to the page before.
constexpr FeePage next_fee_page(FeePage page, PageOutcome outcome) {
    const bool forward = outcome == PageOutcome::forward;
    switch (page) {
        case FeePage::share_fee: return FeePage::option_fees;
        case FeePage::option_fees: return forward ? FeePage::fee_scale : FeePage::share_fee;
        case FeePage::fee_scale: return forward ? FeePage::done : FeePage::option_fees;
        case FeePage::done: break;
    }
    return FeePage::done;
}

// The whole fee setup: the three screens until the last one is left by
// "Ende Spesen-Einstellung". Called by the new-fund setup, the setup overview
// and the "Spesen" menu command; it changes the fee fields of the fund record
// directly (there is no cancel).
void fee_setup();

// The share fee screen's plus and minus boxes and its "OK und weiter"; the
// option fee screen's "Zurück" and "OK und weiter"; the scale screen's
// "Zurück" and "Ende Spesen-Einstellung".
constexpr Rect fee_share_plus_rect{280, 140, 310, 170};
constexpr Rect fee_share_minus_rect{340, 140, 370, 170};
constexpr Rect fee_share_ok_rect{70, 375, 290, 400};
constexpr Rect fee_option_back_rect{520, 50, 630, 75};
constexpr Rect fee_option_ok_rect{520, 375, 630, 400};
constexpr Rect fee_scale_back_rect{50, 415, 250, 440};
constexpr Rect fee_scale_end_rect{390, 415, 590, 440};

// The single screens. Each returns forward for "OK und weiter" (or "Ende
// Spesen-Einstellung") and back for "Zurück"; the share fee screen has no
// "Zurück".
PageOutcome share_fee_screen();
PageOutcome option_fee_screen();
PageOutcome fee_scale_screen();

// ---------------------------------------------------------------------------
// Stepping the fees. Each is one click on a plus box (direction +1) or a
// minus box (-1), whatever mouse button was used.

// The share fee by 1, within 1..999.
void step_share_fee(int direction);

// The four absolute option fees, top to bottom on their screen.
enum class OptionFee : uint8_t { flat, per_option, per_class, per_order };
int16_t& option_fee_field(OptionFee which);

// An absolute option fee by the step size, within 0..32000, then the
// either-or rule: a flat fee above 0 while any base or percentage fee is set
// goes back to 0; a base fee above 0 while the flat fee is set goes back to 0.
// Either way the "Entweder - Oder" alert is shown.
void step_option_fee(OptionFee which, int direction);

// Percentage fee of bracket 0..5 by 1, within 0..100. Raising it while a
// flat fee is set is refused with the "Entweder - Oder" alert.
void step_fee_tier(int bracket, int direction);

// The text after fee amounts on the option fee screen: the fund's price
// currency text, but " £ " for an index fund of the British market.
std::string option_fee_money_text();
