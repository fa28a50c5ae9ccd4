// How the drawing area's pixels sit on a scaled screen (high-density
// displays, or a scale factor set for the session). Every device pixel shows
// the one area pixel whose span holds the device pixel's top left corner, and
// a click on a device pixel maps to that same area pixel, so that what is
// seen under the pointer is what the click hits, at any scale.
#pragma once

#include <QImage>

namespace platform {

// The area pixel shown by device pixel `device` (counted from the area's
// first device pixel) at `scale` device pixels per area pixel: the floor of
// device / scale. Negative devices give negative area pixels.
int area_pixel(int device, double scale);

// The first device pixel that shows area pixel `area`: ceil(area * scale).
int first_device_pixel(int area, double scale);

// The device pixel under a position given in logical window coordinates
// (Qt's event positions): the floor of position * scale.
int device_pixel_at(double logical, double scale);

// The area pixel under the pointer: `logical` is the pointer's position and
// `area_origin` the area's first pixel, both in logical window coordinates,
// `scale` the screen's device pixels per logical pixel and `zoom` the whole
// number of logical pixels per area pixel that the window is shown at. The
// area starts at the first whole device pixel of its origin.
int area_pixel_under(double logical, int area_origin, double scale, int zoom = 1);

// The window is shown at 1, 2 or 3 logical pixels per area pixel.
constexpr int largest_window_zoom = 3;
// The largest zoom from 1 up to `wanted` (itself kept within 1 to
// largest_window_zoom) at which the window, the drawing area plus `frame`
// logical pixels around and above it (title bar, borders, menu bar), fits
// into the screen's available area; 1 when even that does not fit.
int fitting_window_zoom(int wanted, int available_width, int available_height, int frame_width, int frame_height);

// The picture at device resolution, `width` x `height` device pixels, each
// the colour of the area pixel it shows (the last row and column of the
// picture repeat where the device size runs past it). No smoothing: every
// colour of the result is a colour of the picture.
QImage scale_to_device(const QImage& picture, double scale, int width, int height);

}  // namespace platform
