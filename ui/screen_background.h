// The background that the start screen and most other screens draw first: the
// drawing area in a light grey and white checkerboard with a black outline.
#pragma once

// Fills (0, 0)-(637, 453) with the checkerboard and outlines it in black.
void draw_screen_background();
