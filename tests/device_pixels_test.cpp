// The drawing area on a scaled screen: which area pixel each device pixel
// shows, which one a click hits, and the picture blown up without smoothing.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/device_pixels.h"

using namespace platform;

namespace {

struct PixelCase {
    double scale;
    int device, area;
};

// By hand: at 1.5 area pixel 20 spans device [30, 31.5) and 21 spans
// [31.5, 33), so device 31 still shows 20 and 32 is the first of 21. At 1.1
// device 11 starts exactly at area 10, a quotient that binary floating point
// does not hit exactly.
constexpr PixelCase pixel_cases[] = {
    {1.0, 0, 0},   {1.0, 639, 639}, {1.5, 0, 0},   {1.5, 1, 0},   {1.5, 2, 1},   {1.5, 3, 2},
    {1.5, 4, 2},   {1.5, 5, 3},     {1.5, 30, 20}, {1.5, 31, 20}, {1.5, 32, 21}, {1.5, -1, -1},
    {2.0, 1, 0},   {2.0, 41, 20},   {2.0, 42, 21}, {1.25, 4, 3},  {1.25, 5, 4},  {1.25, 6, 4},
    {1.1, 10, 9},  {1.1, 11, 10},   {1.1, 22, 20}, {1.1, 33, 30}, {3.0, 2, 0},   {3.0, 3, 1},
};

TEST(DevicePixels, EachDevicePixelShowsTheAreaPixelItStartsIn) {
    for (const PixelCase& c : pixel_cases)
        EXPECT_EQ(area_pixel(c.device, c.scale), c.area) << "device " << c.device << " at " << c.scale;
}

// The first device pixel of every area pixel shows it, and the device pixel
// before it shows the area pixel before: no area pixel is skipped or doubled
// at a border, at whole and fractional scales alike.
TEST(DevicePixels, BordersBetweenAreaPixelsAreExact) {
    for (double scale : {1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        for (int a = 0; a <= 700; ++a) {
            const int first = first_device_pixel(a, scale);
            ASSERT_EQ(area_pixel(first, scale), a) << "area " << a << " at " << scale;
            ASSERT_EQ(area_pixel(first - 1, scale), a - 1) << "area " << a << " at " << scale;
        }
    }
    EXPECT_EQ(first_device_pixel(21, 1.5), 32);
    EXPECT_EQ(first_device_pixel(20, 1.5), 30);
    EXPECT_EQ(first_device_pixel(10, 1.1), 11);
}

// Qt reports positions in logical pixels: device pixel 41 at scale 2 is
// logical 20.5, which rounding would send to area pixel 21 although the
// device pixel shows 20. Below a menu bar 21 logical pixels high at 1.5, the
// area starts on device row 31 (31.5 rounded down).
TEST(DevicePixels, ClickHitsThePixelUnderThePointer) {
    struct Case { double logical; int origin; double scale; int area; };
    constexpr Case cases[] = {
        {5.0, 0, 1.0, 5},        {20.5, 0, 2.0, 20},        {21.0, 0, 2.0, 21},
        {31.0 / 1.5, 0, 1.5, 20}, {32.0 / 1.5, 0, 1.5, 21}, {32.0 / 1.5, 21, 1.5, 0},
        {33.0 / 1.5, 21, 1.5, 1}, {34.0 / 1.5, 21, 1.5, 2}, {20.0 / 1.5, 21, 1.5, -8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(area_pixel_under(c.logical, c.origin, c.scale), c.area)
            << c.logical << " below " << c.origin << " at " << c.scale;
}

// At zoom 2 or 3 each area pixel is a block of logical pixels; on a screen
// scaled by 1.5 as well, area pixel a starts at device pixel ceil(a x 3) at
// zoom 2: logical 14 is device 21, area 7; logical 13.9 is device 20, area 6.
TEST(DevicePixels, ZoomedWindowMapsClicksToTheBlockUnderThePointer) {
    struct Case { double logical; int origin; double scale; int zoom; int area; };
    constexpr Case cases[] = {
        {0.0, 0, 1.0, 2, 0},    {1.0, 0, 1.0, 2, 0},   {2.0, 0, 1.0, 2, 1},    {1279.0, 0, 1.0, 2, 639},
        {2.0, 0, 1.0, 3, 0},    {3.0, 0, 1.0, 3, 1},   {1919.0, 0, 1.0, 3, 639}, {25.0, 25, 1.0, 3, 0},
        {24.0, 25, 1.0, 3, -1}, {14.0, 0, 1.5, 2, 7},  {13.9, 0, 1.5, 2, 6},   {41.0, 21, 1.5, 2, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(area_pixel_under(c.logical, c.origin, c.scale, c.zoom), c.area)
            << c.logical << " below " << c.origin << " at " << c.scale << " zoom " << c.zoom;
}

// The window never grows past the screen's available area: 640 x z plus the
// frame must fit across, 475 x z plus the frame (title, menu bar) down.
TEST(DevicePixels, WindowZoomFitsTheAvailableArea) {
    struct Case { int wanted, width, height, frame_w, frame_h, zoom; };
    constexpr Case cases[] = {
        {3, 2560, 1400, 10, 60, 2},  // 1425 + 60 rows are too many for 3
        {3, 2560, 1500, 10, 60, 3},  {3, 1930, 1485, 10, 60, 3}, {3, 1929, 1485, 10, 60, 2},
        {2, 1290, 1010, 10, 60, 2},  {2, 1289, 1010, 10, 60, 1}, {2, 1290, 1009, 10, 60, 1},
        {1, 3840, 2160, 0, 0, 1},    {9, 3840, 2160, 0, 0, 3},   {0, 3840, 2160, 0, 0, 1},
        {3, 640, 480, 10, 60, 1},    {3, 100, 100, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitting_window_zoom(c.wanted, c.width, c.height, c.frame_w, c.frame_h), c.zoom)
            << c.wanted << " in " << c.width << "x" << c.height;
}

TEST(DevicePixels, PictureScaledWithoutSmoothing) {
    QImage picture(3, 2, QImage::Format_RGB32);
    const QRgb colour[2][3] = {{0xff000000, 0xff820000, 0xffbebebe}, {0xffffffff, 0xfff50000, 0xfffff000}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.setPixel(x, y, colour[y][x]);

    // 1.5: device columns 0..5 show 0 0 1 2 2 and the last repeated, rows 0 0 1.
    const QImage wide = scale_to_device(picture, 1.5, 6, 3);
    ASSERT_EQ(wide.size(), QSize(6, 3));
    constexpr int columns[6] = {0, 0, 1, 2, 2, 2}, rows[3] = {0, 0, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(wide.pixel(x, y), colour[rows[y]][columns[x]]) << x << "," << y;

    // 2: every 2 x 2 block is one picture pixel.
    const QImage doubled = scale_to_device(picture, 2.0, 6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(doubled.pixel(x, y), colour[y / 2][x / 2]) << x << "," << y;
}

}  // namespace
