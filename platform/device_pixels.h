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
// `area_origin` the area's first pixel, both in logical window coordinates.
// The area starts at the first whole device pixel of its origin.
int area_pixel_under(double logical, int area_origin, double scale);

// The picture at device resolution, `width` x `height` device pixels, each
// the colour of the area pixel it shows (the last row and column of the
// picture repeat where the device size runs past it). No smoothing: every
// colour of the result is a colour of the picture.
QImage scale_to_device(const QImage& picture, double scale, int width, int height);

}  // namespace platform
