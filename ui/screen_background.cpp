// The common checkerboard background of the screens.
#include "ui/screen_background.h"

#include "platform/platform.h"
#include "ui/colors.h"

void draw_screen_background() {
    // The strips right of and below the background belong to no screen; they
    // are wiped to the window's white so that nothing a former screen drew
    // past its edges stays there.
    platform::fill_rect(638, 0, platform::area_width - 1, platform::area_height - 1, colors::white);
    platform::fill_rect(0, 454, platform::area_width - 1, platform::area_height - 1, colors::white);
    platform::set_pen(colors::black, 1);
    platform::set_brush_pattern(platform::checkerboard(colors::light_grey, colors::white));
    platform::draw_rect(0, 0, 637, 453);
    platform::set_brush_hollow();
}
