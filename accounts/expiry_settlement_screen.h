// The settlement of expired options: after the date entry on the load path
// and whenever the main screen moves the date forward, the classes whose
// expiry has passed are shown on a screen of their own with one settlement
// price of the lead value per expiry date; "OK" settles them in cash at their
// intrinsic value, "Zurück" settles nothing.
#pragma once

#include <cstdint>

#include "ui/screen.h"

// What the settlement did: nothing had expired, the user settled (the fund
// then differs from its file until it is saved: the caller marks it
// unsaved), or "Zurück" left the expired classes unsettled.
constexpr Rect expiry_back_rect{400, 410, 505, 435};   // "Zurück"
constexpr Rect expiry_ok_rect{515, 410, 620, 435};     // "OK"
enum class ExpiryOutcome : uint8_t { nothing_expired, settled, abandoned };

// On the load path, right after the date entry: the loaded fund's classes
// that have expired by the current date (their years read from the date of
// the last save). After "Zurück" the start mode is set to restart, so that
// the load is abandoned like any other.
ExpiryOutcome settle_expiries_after_load();

// The date entry of the main screen's commands ("Datum", "Simulierter
// Lauf"), followed by the settlement of what expired between the date before
// and the new one. After "Zurück" the program's date is put back as it was,
// so that nothing expires unsettled.
ExpiryOutcome enter_date_and_settle();
