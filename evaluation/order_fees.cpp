// The fee of an option order row, its negative-income warning, and the cash
// of a share or warrant trade with the share fee.
#include "evaluation/order_fees.h"

#include <algorithm>
#include <string>

#include "accounts/interest.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "shell/colors.h"
#include "shell/screen.h"
#include "shell/text_tables.h"
#include "ui/steppers.h"

using namespace platform;

namespace {

// Entries of the main-screen texts that the warning box shows.
constexpr int txt_note = 19, txt_the = 20, txt_at = 21, txt_after_fees = 22, txt_negative_income = 23;

constexpr int last_bracket = fee_tier_count - 1;

// ---------------------------------------------------------------------------
// Negative-income warning box

constexpr int warn_left = 70, warn_top = 105, warn_right = 290, warn_bottom = 300;
constexpr Button warn_ok{{130, 250, 230, 275}, "    OK    "};

void draw_warning_line(int y, std::string_view text) {
    draw_text_colored(80, y, text, colors::navy, colors::white);
}

void draw_warning_box(const OrderRow& row, int32_t amount) {
    const TextTables& t = texts();
    const FundRecord& f = fund();
    set_pen(colors::navy, 2);
    set_brush_solid(colors::white);
    draw_rect(warn_left, warn_top, warn_right, warn_bottom);
    set_brush_hollow();
    set_pen(colors::black);

    const std::string month =
        row.month_slot >= 0 && row.month_slot < month_slots ? f.month_text[size_t(row.month_slot)] : "";
    select_font(shell().font_normal);
    draw_warning_line(120, t.main_screen[txt_note] + ":");
    draw_warning_line(140, t.main_screen[txt_the] + row.count_text + ":");
    draw_warning_line(156, row.kind_text + month + " " + row.strike_text);
    draw_warning_line(172, t.main_screen[txt_at] + row.whole_text + row.fraction_text);
    draw_warning_line(188, t.main_screen[txt_after_fees]);
    draw_warning_line(204, t.main_screen[txt_negative_income]);
    draw_warning_line(220, format_amount(in_currency_units(amount), 8) + f.account_currency_text);
    draw(warn_ok);
}

}  // namespace

// ---------------------------------------------------------------------------
// Fee of an option order row

int fee_bracket(int64_t amount) {
    const MarketTables& t = market();
    for (int k = 0; k < last_bracket; ++k)
        if (amount <= t.bracket_limit[size_t(k)]) return k;
    return last_bracket;
}

int64_t option_fee(int set, const OrderRow& row, int32_t value) {
    const FundRecord& f = fund();
    // Formed in 64 bits: up to 9999 contracts of a large value per contract
    // leave the 32-bit range; the Run refuses a trial whose cash does.
    const int64_t n = row.count;
    const bool sale = !is_buy(row.kind);
    int64_t amount = 0;
    if (f.fee_option_flat > 0) {
        amount = sale ? n * (int64_t{value} - f.fee_option_flat) : -n * (int64_t{value} + f.fee_option_flat);
    } else {
        amount = n * value;
        const int p = f.fee_tier[size_t(fee_bracket(amount))];
        // The percentage is applied in floating point and cut toward zero.
        amount = sale ? int64_t(double(amount) * (100 - p) / 100.0) : int64_t(double(amount) * (p + 100) / -100.0);
    }
    const int64_t net = amount - n * f.fee_option_base - f.fee_class_base;
    if (negative_income_warning_due(set, row.kind, clamped_int32(net)))
        show_negative_income_warning(row, clamped_int32(net));
    return net;
}

FeeWarningGate& fee_warning_gate() {
    static FeeWarningGate gate;
    return gate;
}

void reset_fee_warning_gate() { fee_warning_gate() = FeeWarningGate{}; }

bool negative_income_warning_due(int set, OrderKind kind, int32_t amount) {
    const FeeWarningGate& gate = fee_warning_gate();
    return set >= 1 && set <= trial_count && !is_buy(kind) && amount <= 0 && gate.main_screen_active &&
           !gate.redrawing_all_trials;
}

void show_negative_income_warning(const OrderRow& row, int32_t amount) {
    ShellState& sh = shell();
    const Picture under = grab(warn_left, warn_top, warn_right, warn_bottom);
    draw_warning_box(row, amount);
    set_pointer(Pointer::arrow);
    for (;;) {
        const Event e = wait_event();
        if (e.kind == EventKind::close) {
            confirm_exit();
            draw_warning_box(row, amount);
            continue;
        }
        if (e.kind == EventKind::redraw) {
            draw_warning_box(row, amount);
            continue;
        }
        if (e.kind == EventKind::mouse_move || e.kind == EventKind::mouse_press || e.kind == EventKind::mouse_release) {
            sh.mouse_x = e.x;
            sh.mouse_y = e.y;
        }
        if (mouse_buttons() == 0) continue;
        wait_ticks(sh.click_delay);
        if (!clicked(warn_ok)) continue;
        press(warn_ok);
        put_picture(under, warn_left, warn_top);
        return;
    }
}

// ---------------------------------------------------------------------------
// Share and warrant trades

// Prices of the day step in tenths and are held in binary floating point, so
// a price on the tenths is multiplied as its whole tenths (100 x 4.6 x 950 /
// 1000 is 437, where the binary product gives 436.99...); a price off the
// tenths (after a split, say) is multiplied as it stands.
int64_t security_trade_cash(int32_t quantity, double price, bool buy) {
    const int fee = fund().fee_stock_pct;
    const int64_t per_mille = buy ? -(1000 + fee) : 1000 - fee;
    if (int64_t tenths = 0; price_in_tenths(price, tenths)) return int64_t{quantity} * tenths * per_mille / 10000;
    // Far beyond any 32-bit amount, so the Run still refuses it, and small
    // enough that the trades of every slot add up without wrapping.
    constexpr double limit = 1.0e15;
    const double cash = double(quantity) * price * double(per_mille) / 1000.0;
    return cash == cash ? static_cast<int64_t>(std::clamp(cash, -limit, limit)) : 0;
}
