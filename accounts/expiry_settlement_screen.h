// The settlement of expired options: after the date entry on the load path
// and whenever the main screen moves the date forward, the classes whose
// expiry has passed are shown on a screen of their own with one settlement
// price of the lead value per expiry date; "OK" settles them in cash at their
// intrinsic value, "Zurück" settles nothing.
#pragma once

// On the load path, right after the date entry: the loaded fund's classes
// that have expired by the current date (their years read from the date of
// the last save). True when nothing expired or after "OK"; false after
// "Zurück", with the start mode set to restart so that the load is
// abandoned like any other.
bool settle_expiries_after_load();

// The date entry of the main screen's commands ("Datum", "Simulierter
// Lauf"), followed by the settlement of what expired between the date before
// and the new one. After "Zurück" the program's date is put back as it was,
// so that nothing expires unsettled.
void enter_date_and_settle();
