// The funds the Run's benchmarks evaluate: a US index fund at a lead price
// on the tenths (strikes every 5 points, contract size 100), in three
// shapes, with three trials whose rows trade classes the fund holds.
#pragma once

enum class FundShape {
    full,       // 13 call and 13 put classes over three months, five warrants, 8 rows a trial
    one_class,  // one call and one put class, one row a trial
    smallest,   // nothing held, no securities but the certificate, one row in the first trial
};

// The fund record, its market tables, the warrants' grid values and the
// trials' rows of one shape at the lead price `lead` (on the tenths); the
// fund's payoff at expiry is that of the classes it holds. A Qt
// application for the drawing is opened on the first call.
void set_up_run_fund(FundShape shape, double lead = 400.0);

// The Qt application and the scripted window the drawing needs.
void open_headless_window();
