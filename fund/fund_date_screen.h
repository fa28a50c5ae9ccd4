// The date entry for a fund: the date and time screen, held at the fund's
// last save, whose confirmed date becomes the program's current date with
// the expiry calendar computed from it.
#pragma once

// Shows the date and time screen for the fund's last save date; afterwards
// the program's clock holds the confirmed date and time, current_date() is
// set to it and the expiry calendar is computed from it.
void enter_fund_date();
