// Placement of the printed report's pictures.

#include "storage/report_placement.h"

#include <algorithm>
#include <cmath>

namespace {

// The print size counts printer units of a 300-dots-per-inch printer.
constexpr double reference_resolution = 300.0;
// At that resolution the pictures start 200 units from the left edge and the
// balance picture 40 units below the main picture.
constexpr double reference_left = 200.0;
constexpr double reference_gap = 40.0;

int whole(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

ReportPlacement place_report(int print_size, const platform::PageSize& page) {
    const double units = (page.resolution > 0 ? page.resolution : reference_resolution) / reference_resolution;
    const double left = reference_left * units;
    const double gap = reference_gap * units;
    double scale = print_size / 100.0 * units;

    // Both pictures must fit: the wider one beside the left margin, the two
    // heights and the gap one below the other.
    if (page.width > 0 && page.height > 0) {
        const double widest = std::max(report_main_width, report_balance_width);
        const double fits_across = (page.width - left) / widest;
        const double fits_down = (page.height - gap) / (report_main_height + report_balance_height);
        scale = std::max(0.0, std::min({scale, fits_across, fits_down}));
    }

    ReportPlacement p;
    p.scale = scale;
    p.left = whole(left);
    p.main_width = whole(report_main_width * scale);
    p.main_height = whole(report_main_height * scale);
    p.balance_top = p.main_height + whole(gap);
    p.balance_width = whole(report_balance_width * scale);
    p.balance_height = whole(report_balance_height * scale);
    return p;
}
