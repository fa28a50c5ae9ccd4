// The drawing surface shared by both backends: an image of the drawing area
// (and, while it exists, an off-screen copy of it) that every drawing call
// writes pixel by pixel, so no line, rectangle or fill is antialiased.
// Convention: rectangles and lines include both of their edge pixels.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <optional>

#include "platform/backend.h"
#include "platform/overdraw_watch.h"

namespace platform {
namespace {

// Keeps one static state with the picture, pen, brush, clip, font and colours, which the setters
// change and later drawing calls read. target() picks the image for a call: the off-screen copy
// while there is one, else the window image, made white on first use. Shapes, fills and pictures
// end in put, which drops pixels outside the area or the clip and tells the overdraw watch of the
// others while that is on. Text is the exception: its background goes through put, but its glyphs
// are set under a clip worked out in draw_text. Fonts load on first use and outlive reset_surface.
enum class BrushKind : uint8_t { solid, hollow, hatch, pattern };

struct FontFace {
    QFont font;
    int cell_height = 0;  // height of the text cell and of its background
    // Distance of the baseline from the cell's top. It is less than the font's own ascent when the
    // font is too tall for the cell: ascent 9 and descent 3 in a cell of 11 give 9 - (12 - 11 + 1)
    // / 2 = 8.
    int ascent = 0;
    int blank = 0;        // advance of a blank; a digit takes two, "," and "-" one
};

struct SurfaceState {
    QImage window;
    // While this holds an image, all drawing and reading goes to it and the window image stays as
    // it was.
    std::optional<QImage> offscreen;
    Color pen_color;
    int pen_width = 1;
    PenStyle pen_style = PenStyle::solid;
    BrushKind brush = BrushKind::hollow;
    Color brush_color;
    HatchStyle hatch = HatchStyle::horizontal;
    Pattern pattern;
    bool clipped = false;
    // Inclusive on all four sides and meaningful only while clipped is set.
    int clip_left = 0, clip_top = 0, clip_right = 0, clip_bottom = 0;
    FontId font = FontId::normal;
    Color text_color;
    Color background{255, 255, 255};
    std::array<FontFace, 4> fonts;
    bool fonts_ready = false;
};

SurfaceState& s() {
    static SurfaceState state;
    return state;
}

// The reference stays good only until the off-screen copy is begun or ended, so each call fetches
// it anew instead of keeping it.
QImage& target() {
    SurfaceState& st = s();
    if (st.window.isNull()) {
        st.window = QImage(area_width, area_height, QImage::Format_RGB32);
        st.window.fill(Qt::white);
    }
    return st.offscreen ? *st.offscreen : st.window;
}

// The top byte is set to 0xff because the image's pixels carry it too; without it the comparisons
// in flood_fill and draw_text would never match. Color{255, 128, 0} becomes 0xffff8000.
constexpr uint32_t rgb(Color c) { return 0xff000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }

bool visible(int x, int y) {
    const SurfaceState& st = s();
    if (x < 0 || y < 0 || x >= area_width || y >= area_height) return false;
    if (st.clipped && (x < st.clip_left || x > st.clip_right || y < st.clip_top || y > st.clip_bottom))
        return false;
    return true;
}

// Tells the two images apart by address, so it must be given the reference from target() and not a
// copy of the image.
WatchTarget watch_target(const QImage& img) {
    return &img == &s().window ? WatchTarget::window : WatchTarget::offscreen;
}

// The bounds check here is what lets callers pass coordinates outside the area. The watch is
// called before the store because it is given both the old and the new value.
void put(QImage& img, int x, int y, uint32_t value) {
    if (!visible(x, y)) return;
    uint32_t& pixel = reinterpret_cast<uint32_t*>(img.scanLine(y))[x];
    if (overdraw_watch_on) watch_pixel(watch_target(img), x, y, pixel, value);
    pixel = value;
}

std::string corners(int a, int b, int c, int d) {
    return "(" + std::to_string(a) + ", " + std::to_string(b) + ")-(" + std::to_string(c) + ", " +
           std::to_string(d) + ")";
}

// Does no bounds check: callers must have made sure that (x, y) lies in the area. The clip plays
// no part in reading.
uint32_t pixel_at(const QImage& img, int x, int y) {
    return reinterpret_cast<const uint32_t*>(img.constScanLine(y))[x];
}

// Because the lines hang on the surface's origin and not on the shape, hatched areas drawn side by
// side join without a seam. For example (10, 18) gives mx = 2 and my = 2, a hit for diagonal_down.
bool hatch_hit(HatchStyle style, int x, int y) {
    // Hatch lines every 8 pixels, anchored at the origin.
    const int mx = x & 7, my = y & 7;
    switch (style) {
    case HatchStyle::horizontal: return my == 0;
    case HatchStyle::vertical: return mx == 0;
    case HatchStyle::diagonal_down: return mx == my;
    case HatchStyle::diagonal_up: return mx == 7 - my;
    case HatchStyle::cross: return mx == 0 || my == 0;
    case HatchStyle::diagonal_cross: return mx == my || mx == 7 - my;
    }
    return false;
}

// The brush colour at a pixel, or nothing where the brush leaves it as it is.
std::optional<uint32_t> brush_at(int x, int y) {
    const SurfaceState& st = s();
    switch (st.brush) {
    case BrushKind::solid: return rgb(st.brush_color);
    case BrushKind::hollow: return std::nullopt;
    case BrushKind::hatch:
        if (hatch_hit(st.hatch, x, y)) return rgb(st.brush_color);
        return std::nullopt;
    case BrushKind::pattern: {
        // The highest bit of a row is its leftmost pixel. With a row of 0xaa and x = 2 the shift
        // is 5, leaving binary 101, whose last bit picks the foreground. Unlike a hatch, a pattern
        // colours its gaps as well.
        const bool fg = (st.pattern.rows[y & 7] >> (7 - (x & 7))) & 1;
        return rgb(fg ? st.pattern.foreground : st.pattern.background);
    }
    }
    return std::nullopt;
}

// One pen dot: a square of the pen's width whose top left is (x, y) shifted
// back by half the width, so thick lines stay centred on their path.
void pen_dot(QImage& img, int x, int y) {
    const int w = std::max(1, s().pen_width);
    // A width of 3 covers x - 1 to x + 1. An even width cannot be centred and has its extra pixel
    // to the right and below: 4 covers x - 1 to x + 2.
    const int x0 = x - (w - 1) / 2, y0 = y - (w - 1) / 2;
    const uint32_t value = rgb(s().pen_color);
    for (int dy = 0; dy < w; ++dy)
        for (int dx = 0; dx < w; ++dx) put(img, x0 + dx, y0 + dy, value);
}

// Bresenham's line from (x1, y1) to (x2, y2), both ends included; a dotted
// pen sets every other pixel.
void raster_line(QImage& img, int x1, int y1, int x2, int y2, bool dotted) {
    // dy is kept negative, so err balances the two axes by plain addition. From (0, 0) to (4, 2),
    // dx = 4, dy = -2 and err starts at 2; the path is (0, 0), (1, 1), (2, 1), (3, 2), (4, 2), and
    // a dotted pen sets the first, third and fifth.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, step = 0;
    for (;;) {
        if (!dotted || step % 2 == 0) pen_dot(img, x1, y1);
        ++step;
        // Tested after the dot is set, so a line whose ends coincide still draws one dot.
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        // Both tests use the e2 taken before err changes, so one round can step on both axes and
        // make a diagonal move.
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

void normalise(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

// Loading waits for the first use because Qt's font database needs a QGuiApplication. The id's
// number is the index into the table.
FontFace& font_face(FontId id) {
    if (!s().fonts_ready) init_fonts();
    return s().fonts[static_cast<size_t>(id)];
}

// Fixed advances for digits and separators keep columns of numbers aligned whatever the digits
// are. text_width and draw_text both add up these advances, so a measured width is the width
// drawn.
int char_advance(const FontFace& face, const QFontMetrics& fm, char32_t c) {
    if (c >= U'0' && c <= U'9') return 2 * face.blank;
    if (c == U' ' || c == U',' || c == U'-') return face.blank;
    return fm.horizontalAdvance(QString::fromUcs4(&c, 1));
}

}  // namespace

// ---------------------------------------------------------------------------

QImage& window_image() {
    // Called only to make sure that the window image exists. The result is the window even while
    // an off-screen copy is active, so drawing on the copy does not show on the screen.
    target();
    return s().window;
}

void reset_surface() {
    SurfaceState& st = s();
    // Dropped first, so that drawing after the reset goes to the window again.
    st.offscreen.reset();
    // A white window again; the picture is kept rather than made anew, as the
    // tests and the fuzzers reset the backend for every case.
    if (st.window.isNull()) target();
    else st.window.fill(Qt::white);
    watch_area_cleared();
    st.pen_color = Color{};
    st.pen_width = 1;
    st.pen_style = PenStyle::solid;
    // The brush's colour, hatch and pattern may keep old values: a hollow brush reads none of
    // them, and each setter that selects another kind also sets what that kind needs.
    st.brush = BrushKind::hollow;
    st.clipped = false;
    st.font = FontId::normal;
    st.text_color = Color{};
    st.background = Color{255, 255, 255};
}

Pattern checkerboard(Color a, Color b) {
    // 0xaa and 0x55 are binary 10101010 and 01010101, so neighbouring pixels differ in colour both
    // across and down.
    return Pattern{{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}, a, b};
}

void set_pen(Color color, int width, PenStyle style) {
    s().pen_color = color;
    // At least 1, since draw_rect takes the width as its number of outline rings and would draw no
    // frame for 0.
    s().pen_width = std::max(1, width);
    s().pen_style = style;
}
Color pen_color() { return s().pen_color; }
void set_brush_solid(Color color) { s().brush = BrushKind::solid; s().brush_color = color; }
void set_brush_hollow() { s().brush = BrushKind::hollow; }
void set_brush_hatch(Color color, HatchStyle style) {
    s().brush = BrushKind::hatch;
    s().brush_color = color;
    s().hatch = style;
}
void set_brush_pattern(const Pattern& pattern) { s().brush = BrushKind::pattern; s().pattern = pattern; }

// The brush fills the whole rectangle, edges included, before the pen draws over it, so the gaps
// of a dotted outline show the brush, or the old picture under a hollow one.
void draw_rect(int left, int top, int right, int bottom) {
    normalise(left, right);
    normalise(top, bottom);
    QImage& img = target();
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (auto value = brush_at(x, y)) put(img, x, y, *value);
    const uint32_t value = rgb(s().pen_color);
    const bool dotted = s().pen_style == PenStyle::dotted;
    if (overdraw_watch_on) watch_begin(DrawRole::stroke, s().pen_color, "frame " + corners(left, top, right, bottom));
    // The outline grows inwards with the pen width.
    for (int i = 0; i < s().pen_width && left + i <= right - i && top + i <= bottom - i; ++i) {
        // Ring i lies i pixels inside the edge. For a square from 0 to 4 and a pen of 5, the rings
        // 0 to 4, 1 to 3 and 2 to 2 are drawn; at i = 3 the loop condition 3 <= 1 fails, so a
        // thick pen never crosses over itself.
        const int l = left + i, r = right - i, t = top + i, b = bottom - i;
        for (int x = l; x <= r; ++x) {
            // Dots are counted from the ring's own corner, so the frame looks the same wherever it
            // stands.
            if (dotted && (x - l) % 2) continue;
            put(img, x, t, value);
            put(img, x, b, value);
        }
        for (int y = t; y <= b; ++y) {
            if (dotted && (y - t) % 2) continue;
            put(img, l, y, value);
            put(img, r, y, value);
        }
    }
    watch_end();
}

// Uses neither pen nor brush. The loops are cut to the area, so a huge rectangle costs no more
// than one full area; put still applies the clip.
void fill_rect(int left, int top, int right, int bottom, Color color) {
    normalise(left, right);
    normalise(top, bottom);
    QImage& img = target();
    const uint32_t value = rgb(color);
    for (int y = std::max(top, 0); y <= std::min(bottom, area_height - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, area_width - 1); ++x) put(img, x, y, value);
}

void draw_line(int x1, int y1, int x2, int y2) {
    if (overdraw_watch_on) watch_begin(DrawRole::stroke, s().pen_color, "line " + corners(x1, y1, x2, y2));
    raster_line(target(), x1, y1, x2, y2, s().pen_style == PenStyle::dotted);
    watch_end();
}

void set_pixel(int x, int y, Color color) { put(target(), x, y, rgb(color)); }

Color get_pixel(int x, int y) {
    // Outside the area the result is a default Color. A pixel outside the clip is still read.
    if (x < 0 || y < 0 || x >= area_width || y >= area_height) return Color{};
    const uint32_t v = pixel_at(target(), x, y);
    return Color{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// Fills with the current brush everything reachable from (x, y) without crossing the border
// colour, whatever other colours lie inside. The clip and the area's edge stop it as well; a start
// on the border or outside them fills nothing.
void flood_fill(int x, int y, Color border) {
    QImage& img = target();
    const uint32_t stop = rgb(border);
    if (!visible(x, y) || pixel_at(img, x, y) == stop) return;
    // The marks are needed because a hollow or hatched brush leaves pixels unchanged and the new
    // colour is not the border's in general: going by colour alone, the search would visit the
    // same pixels without end.
    std::vector<uint8_t> seen(size_t(area_width) * area_height, 0);
    // A list of its own instead of recursion, whose depth could reach the number of pixels in the
    // area.
    std::vector<std::pair<int, int>> todo{{x, y}};
    while (!todo.empty()) {
        // Copied out, as pop_back destroys the entry.
        auto [px, py] = todo.back();
        todo.pop_back();
        if (!visible(px, py)) continue;
        uint8_t& mark = seen[size_t(py) * area_width + px];
        if (mark || pixel_at(img, px, py) == stop) continue;
        mark = 1;
        if (auto value = brush_at(px, py)) put(img, px, py, *value);
        // Only the four direct neighbours are followed, so a thin diagonal line, whose pixels
        // touch just at their corners, still holds the fill.
        todo.push_back({px + 1, py});
        todo.push_back({px - 1, py});
        todo.push_back({px, py + 1});
        todo.push_back({px, py - 1});
    }
}

// Replaces the former clip rather than narrowing it. It belongs to the shared state, so it also
// holds after a switch to or from the off-screen copy.
void set_clip(int left, int top, int right, int bottom) {
    normalise(left, right);
    normalise(top, bottom);
    SurfaceState& st = s();
    st.clipped = true;
    st.clip_left = left;
    st.clip_top = top;
    st.clip_right = right;
    st.clip_bottom = bottom;
}

void clear_clip() { s().clipped = false; }

Picture grab(int left, int top, int right, int bottom) {
    normalise(left, right);
    normalise(top, bottom);
    const QImage& img = target();
    Picture pic;
    // Both edges count: 10 to 19 gives a width of 10.
    pic.width = right - left + 1;
    pic.height = bottom - top + 1;
    // Pixels of the rectangle that lie outside the area keep this 0, which is black.
    pic.pixels.assign(size_t(pic.width) * pic.height, 0);
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const int sx = left + x, sy = top + y;
            if (sx >= 0 && sy >= 0 && sx < area_width && sy < area_height)
                pic.pixels[size_t(y) * pic.width + x] = pixel_at(img, sx, sy) & 0xffffffu;
        }
    if (overdraw_watch_on) watch_grab(watch_target(img), left, top, pic);
    return pic;
}

// Copies the picture unscaled with its top left at (x, y), giving back the top byte that grab
// masked off. picture.pixels must hold width times height entries, row by row.
void put_picture(const Picture& picture, int x, int y) {
    QImage& img = target();
    if (overdraw_watch_on) watch_begin_picture(picture, x, y);
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px)
            put(img, x + px, y + py, 0xff000000u | picture.pixels[size_t(py) * picture.width + px]);
    watch_end();
}

// Changes no pixel: it only passes the rectangle, with its corners in order, to the watch.
void cover_rect(int left, int top, int right, int bottom) {
    normalise(left, right);
    normalise(top, bottom);
    if (overdraw_watch_on) watch_cover(watch_target(target()), left, top, right, bottom);
}

QImage picture_to_image(const Picture& picture) {
    QImage img(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            reinterpret_cast<uint32_t*>(img.scanLine(y))[x] = 0xff000000u | picture.pixels[size_t(y) * picture.width + x];
    return img;
}

// Four bytes a pixel. Widening the first factor makes the whole product 64-bit, so large sizes do
// not overflow int: 640 x 475 gives 1216000.
int64_t picture_bytes(int width, int height) { return int64_t(width) * height * 4; }

void begin_offscreen_target() {
    // Makes the window image if nothing has been drawn yet, so that there is something to copy.
    target();
    // A deep copy, so drawing goes on from the current picture without touching the window.
    // Beginning again while a copy is active discards that copy and starts from the window.
    s().offscreen = s().window.copy();
    if (overdraw_watch_on) watch_offscreen_begun();
}

// Nothing is carried over to the window: whatever is wanted from the copy must be taken with grab
// before this call.
void end_offscreen_target() { s().offscreen.reset(); }

bool offscreen_active() { return s().offscreen.has_value(); }

// ---------------------------------------------------------------------------
// Fonts and text

void init_fonts() {
    SurfaceState& st = s();
    // If the font file cannot be loaded, this name is still asked for and Qt chooses the nearest
    // font it has.
    QString family = QStringLiteral("DejaVu Sans");
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        family = QFontDatabase::applicationFontFamilies(id).first();
    // Pixel size of the real font and the cell it must fit (lists step by 16
    // pixels, small notes by 11, dense tables by 8).
    struct Choice { int pixels; int cell; };
    // font_face uses the FontId's value as the index, so the order here must match the order of
    // that enum.
    constexpr std::array<Choice, 4> choices{{{20, 22}, {12, 15}, {9, 11}, {7, 8}}};
    for (size_t i = 0; i < choices.size(); ++i) {
        QFont font(family);
        font.setPixelSize(choices[i].pixels);
        font.setWeight(QFont::Normal);
        // Without smoothing a glyph's pixels have exactly the text colour, which the ink search at
        // the end of draw_text relies on.
        font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        font.setHintingPreference(QFont::PreferFullHinting);
        QFontMetrics fm(font);
        FontFace& face = st.fonts[i];
        face.font = font;
        face.cell_height = choices[i].cell;
        // Glyphs sit so that the font's ascent plus descent is centred in the cell.
        face.ascent = fm.ascent() - std::max(0, (fm.ascent() + fm.descent() - choices[i].cell + 1) / 2);
        // Half the width of "0", rounded up, so that the two blanks of a digit's cell are never
        // narrower than the "0": an advance of 7 gives a blank of 4 and a cell of 8.
        face.blank = std::max(1, (fm.horizontalAdvance(QStringLiteral("0")) + 1) / 2);
    }
    st.fonts_ready = true;
}

// Makes nothing new but maps the request to one of the four ready fonts; width and weight have no
// effect. "system" at 16 gives big and at 12 normal; any other face gives small from 11 up and
// smallest below. The font still has to be selected.
FontId create_font(std::string_view face, int height, int /*width*/, int /*weight*/) {
    if (face == "system") return height >= 15 ? FontId::big : FontId::normal;
    return height >= 11 ? FontId::small : FontId::smallest;
}

void select_font(FontId font) { s().font = font; }
FontId current_font() { return s().font; }
void set_text_color(Color color) { s().text_color = color; }
void set_background_color(Color color) { s().background = color; }

int text_height() { return font_face(s().font).cell_height; }
int text_ascent() { return font_face(s().font).ascent; }

// Adds up single characters, without kerning, just as draw_text places them. Going through UTF-32
// counts a character once however many bytes it takes.
int text_width(std::string_view text) {
    const FontFace& face = font_face(s().font);
    const QFontMetrics fm(face.font);
    int width = 0;
    for (char32_t c : QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4())
        width += char_advance(face, fm, c);
    return width;
}

namespace {

// A glyph whose ink reaches above its text cell (the dots of a capital
// umlaut in the two small fonts) is drawn with that ink folded onto the
// cell's top row, so that the dots stay visible instead of being cut off.
void draw_glyph_folded(QImage& img, const QRect& clip, const QFont& font, const QColor& color,
                       const QString& glyph, int x, int baseline, int cell_top) {
    // Widened by a pixel on each side for ink that falls just outside the reported box.
    const QRect ink = QFontMetrics(font).boundingRect(glyph).adjusted(-1, -1, 1, 1);
    QImage piece(ink.size(), QImage::Format_ARGB32);
    piece.fill(Qt::transparent);
    {
        // The inner block ends this painter before the piece is read.
        QPainter p(&piece);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(color);
        p.drawText(-ink.left(), -ink.top(), glyph);
    }
    const QRgb rgb = color.rgb();
    for (int py = 0; py < piece.height(); ++py)
        for (int px = 0; px < piece.width(); ++px) {
            if (qAlpha(piece.pixel(px, py)) == 0) continue;
            // With the baseline at 28, ink starting 10 above it and the cell's top at 20, rows 18
            // and 19 both land on row 20, while lower rows stay in place. setPixel knows nothing
            // of the painter's clip, hence the test that follows.
            const QPoint at(x + ink.left() + px, std::max(cell_top, baseline + ink.top() + py));
            if (clip.contains(at)) img.setPixel(at, rgb);
        }
}

}  // namespace

// Text is opaque: its whole cell is painted in the background colour before the glyphs. y is the
// top of the cell, not the baseline.
void draw_text(int x, int y, std::string_view text) {
    if (text.empty()) return;
    const FontFace& face = font_face(s().font);
    const QFontMetrics fm(face.font);
    const QList<uint> chars = QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4();
    int width = 0;
    for (char32_t c : chars) width += char_advance(face, fm, c);
    if (overdraw_watch_on)
        watch_begin(DrawRole::text_cell, s().text_color,
                    "text \"" + std::string(text) + "\" at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    fill_rect(x, y, x + width - 1, y + face.cell_height - 1, s().background);

    QImage& img = target();
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // Glyphs do not pass through put, so the cell and the clip must be applied here. A QRect made
    // from two points includes both, which matches the clip's inclusive edges.
    QRect clip(x, y, width, face.cell_height);
    if (s().clipped)
        clip &= QRect(QPoint(s().clip_left, s().clip_top), QPoint(s().clip_right, s().clip_bottom));
    painter.setClipRect(clip);
    painter.setFont(face.font);
    const Color c = s().text_color;
    painter.setPen(QColor(c.r, c.g, c.b));
    int pen_x = x;
    for (char32_t ch : chars) {
        const int advance = char_advance(face, fm, ch);
        const QString glyph = QString::fromUcs4(&ch, 1);
        // Digits, blanks, commas and minus signs keep their fixed cells;
        // their glyph is centred in the cell.
        const int offset = (advance - fm.horizontalAdvance(glyph)) / 2;
        if (ch != U' ') {
            // Where the ink would really fall. It can start above y because the baseline is raised
            // in fonts taller than their cell.
            const QRect ink = fm.boundingRect(glyph).translated(pen_x + offset, y + face.ascent);
            if (ink.top() < y)
                draw_glyph_folded(img, clip, face.font, painter.pen().color(), glyph, pen_x + offset,
                                  y + face.ascent, y);
            else
                painter.drawText(pen_x + offset, y + face.ascent, glyph);
        }
        pen_x += advance;
    }
    // Ended before the pixels are read back below.
    painter.end();
    // The watch has not seen the glyphs, so their pixels are found by colour. With equal text and
    // background colours ink cannot be told from the cell, and none is reported.
    if (overdraw_watch_on && !(c == s().background)) {
        for (int py = clip.top(); py <= clip.bottom(); ++py)
            for (int px = clip.left(); px <= clip.right(); ++px)
                if (visible(px, py) && pixel_at(img, px, py) == rgb(c)) watch_ink(watch_target(img), px, py);
    }
    watch_end();
}

}  // namespace platform
