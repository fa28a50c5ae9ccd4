// The profit graph over the left panel: the result curves of the comparison
// set (black) and of the edited trial (red) over lead prices from 0 to twice
// today's price, their target lines, the zero line, the price axis and
// today's price; its zoom and shift controls; and the redraw of the main
// screen's button states after a picture was put back.
#pragma once

#include <string>
#include <string_view>

// Draws the graph into (0, 0)-(318, 199) for the comparison set and the
// current set (the edited trial) from their stored results, off-screen and shown in one step
// unless "Fast" is on (at (21, 20) while the profit-zone screen is open).
// While graph_on is false it first draws the control strip and sets graph_on;
// a caller that wants the strip drawn again clears graph_on first.
void draw_graph();

// The strip of four controls below the graph (zoom up and down, shift left
// and right), in the bar of the left panel. graph_on is left as it is.
void draw_graph_controls();

// After a picture of the main screen was put back: the narrow step selector,
// the pressed or raised look of "Auto", "Graph" (and the graph controls),
// "Unl.", "Fast", "Iso.", "Info 1", "Info 2", and the comparison set number.
void redraw_button_states();

// One click on the zoom arrows: direction +1 raises the zoom (by 5 above 50,
// by 1 above 5, else by 0.1; at most 300), -1 lowers it alike (at least 0.1).
// Redraws the graph.
void zoom_graph(int direction);
// One click on the shift arrows: the offset by 2 pixels in the direction,
// within -320..0. Redraws the graph.
void shift_graph(int direction);

// The first scale when the graph is switched on. Without target control the
// zoom becomes the smallest of the zoom steps at which the shown curves (the
// compared set, and the edited trial when it is drawn) are drawn at their
// finest scale that keeps them inside the area, over the prices the area
// shows at the current offset; flat curves at 0 keep the zoom. With target
// control the zoom stays, as it sets how far the targets lie from zero.
void fit_graph_zoom();

// The zoom after one click, without drawing (the step rule of zoom_graph).
double stepped_graph_zoom(double zoom, int direction);

// The text beside today's price marker: a blank, the lead value's name and
// today's price text, with a blank between the two when the price text
// brings none of its own.
std::string today_marker_text(std::string_view lead_name, std::string_view price_text);
