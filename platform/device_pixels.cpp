// Device pixel arithmetic of the scaled window.

#include "platform/device_pixels.h"

#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Scale factors such as 1.1 are not exact in binary: a quotient that should
// be a whole number may come out a hair below it. The margin is far below a
// pixel at any real screen size.
constexpr double exact_margin = 1e-9;

}  // namespace

int area_pixel(int device, double scale) { return int(std::floor(double(device) / scale + exact_margin)); }

int first_device_pixel(int area, double scale) { return int(std::ceil(double(area) * scale - exact_margin)); }

int device_pixel_at(double logical, double scale) { return int(std::floor(logical * scale + exact_margin)); }

int area_pixel_under(double logical, int area_origin, double scale, int zoom) {
    const int origin = device_pixel_at(area_origin, scale);
    return area_pixel(device_pixel_at(logical, scale) - origin, scale * std::max(1, zoom));
}

int fitting_window_zoom(int wanted, int available_width, int available_height, int frame_width, int frame_height) {
    for (int zoom = std::clamp(wanted, 1, largest_window_zoom); zoom > 1; --zoom)
        if (int64_t(area_width) * zoom + frame_width <= available_width &&
            int64_t(area_height) * zoom + frame_height <= available_height)
            return zoom;
    return 1;
}

QImage scale_to_device(const QImage& picture, double scale, int width, int height) {
    const QImage source = picture.format() == QImage::Format_RGB32 ? picture
                                                                    : picture.convertToFormat(QImage::Format_RGB32);
    QImage out(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    if (out.isNull() || source.isNull()) return out;
    const int last_column = source.width() - 1, last_row = source.height() - 1;
    std::vector<int> column(size_t(out.width()));
    for (int x = 0; x < out.width(); ++x) column[size_t(x)] = std::min(area_pixel(x, scale), last_column);

    int filled_row = -1;  // the source row that the previous device row shows
    for (int y = 0; y < out.height(); ++y) {
        const int row = std::min(area_pixel(y, scale), last_row);
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (row == filled_row) {
            std::copy_n(reinterpret_cast<const QRgb*>(out.constScanLine(y - 1)), out.width(), to);
            continue;
        }
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(row));
        for (int x = 0; x < out.width(); ++x) to[x] = from[column[size_t(x)]];
        filled_row = row;
    }
    return out;
}

}  // namespace platform
