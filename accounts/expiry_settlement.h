// Expired options: which of the fund's classes have passed their expiry week,
// what each settles for in cash at a settlement price of the lead value, and
// the settlement booked into the fund (accounts, profit-zone base, day's
// record, class list, per-series tables and payoff table). Draws nothing and
// asks nothing; the settlement screen shows a plan and books it through here.
#pragma once

#include <array>
#include <cstdint>

#include "fund/fund_record.h"
#include "ui/dates.h"

// The year of a class of month 1..12 whose class list was right at the date
// `listed`: the list reaches less than a year ahead, so a month from the
// listed month on lies in that year, an earlier month in the next.
constexpr int class_year(int month, const DayMonthYear& listed) {
    return month >= listed.month ? listed.year : listed.year + 1;
}

// Whether the options of a month 1..12 in `year` have expired by `today`:
// today lies in a later year, a later month, or in that month past its
// expiry week (during the expiry week they still trade).
bool class_expired(int month, int year, const DayMonthYear& today);

// One expired class of the fund.
struct ExpiredClass {
    bool put = false;
    int16_t count = 0;   // positive written, negative bought
    int month = 0;       // 1..12
    int strike = 0;      // strike position 1..strike_count
    int expiry = 0;      // its expiry date in the plan's list
};

// One expiry date and the lead value's settlement price for it, in tenths.
struct ExpiryDate {
    int month = 0;
    int year = 0;
    int32_t price_tenths = 0;
};

// Every call and put class of the fund holds at most 13 classes, and they
// lie in at most twelve months.
constexpr int max_expired_classes = 2 * max_classes;
constexpr int max_expiry_dates = 12;

// The expired classes of the fund in the order the class list walks them
// (expiry, then rising strike, calls before puts), with their expiry dates
// in order of time.
struct ExpiryPlan {
    std::array<ExpiredClass, max_expired_classes> classes{};
    int class_count = 0;
    std::array<ExpiryDate, max_expiry_dates> expiries{};
    int expiry_count = 0;
};

// The fund's classes (from the per-series tables) that have expired by
// `today`, their years read from the date `listed` at which the class list
// was last right. Each expiry date's price starts at the lead value's last
// price, held within the settlement price bounds.
ExpiryPlan find_expired_classes(const DayMonthYear& listed, const DayMonthYear& today);

// The settlement price bounds, in tenths: 0 to the top strike of the grid.
int32_t settlement_price_ceiling();
// A price in tenths after one click: the whole part by `whole_step` price
// units or the tenths by `tenths_step`, held within the bounds; a click
// never moves the price against its direction.
int32_t stepped_settlement_price(int32_t price_tenths, int64_t whole_step, int tenths_step);

// A strike position as a price in tenths.
int64_t strike_tenths(int strike);
// What the class brings the working account at a settlement price, in money
// units: count x contract size x intrinsic value, paid (negative) for a
// written option in the money, received for a bought one, 0 out of the money.
// Formed in whole tenths in 64 bits.
int64_t settlement_cash(const ExpiredClass& c, int32_t price_tenths);
// The sum over the plan's classes, each at its expiry date's price.
int32_t settlement_total(const ExpiryPlan& plan);

// Books the plan: each class's cash into the working account, the profit-zone
// base and the cumulated transactions, the sum into the day's record; each
// class leaves the per-series tables with its price, the fund's class list
// and the payoff table (its expiry payoff taken out at every strike position,
// as an order of the opposite count would).
void settle_expired_classes(const ExpiryPlan& plan);
