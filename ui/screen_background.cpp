// The common checkerboard background of the screens.
#include "ui/screen_background.h"

#include "platform/platform.h"
#include "shell/colors.h"

void draw_screen_background() {
    platform::set_pen(colors::black, 1);
    platform::set_brush_pattern(platform::checkerboard(colors::light_grey, colors::white));
    platform::draw_rect(0, 0, 637, 453);
    platform::set_brush_hollow();
}
