// The life of the program: start-up in its order, the outer loop that resets
// the fund and shows the start screen, and the two ways into a fund that both
// end in the main screen.
#pragma once

// Runs start-up and the outer loop; ends only through end_program.
[[noreturn]] void run_program();

// Start-up, in this order: the version text, the text tables, the click
// delay, the four fonts, the normal table of the pricing model, the test of
// the screen's resolution, the window and its drawing area. Returns false
// when the screen is smaller than 640 x 480 (the program has then shown its
// alert and must end).
bool start_up();
