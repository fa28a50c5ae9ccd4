// The drawing surface shared by both backends: an image of the drawing area
// (and, while it exists, an off-screen copy of it) that every drawing call
// writes itself, so no line, rectangle or fill is antialiased. Fills and
// pictures go row by row; a text is shaped once and then put as its ink.
// Convention: rectangles and lines include both of their edge pixels.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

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
    int ascent = 0;
    int blank = 0;        // advance of a blank; a digit takes two, "," and "-" one
    std::unordered_map<char32_t, int> advances;  // of the other characters, as measured once
};

// What a text of one font draws, relative to its cell's top left: its width
// and the pixels its glyphs set. Glyphs are drawn without shades, so the
// same pixels take the text colour whatever the colours are.
struct TextInk {
    int width = 0;
    bool shaded = false;          // the glyphs left shades: drawn afresh every time
    int words_per_row = 0;
    std::vector<uint64_t> bits;   // a set bit dx of row dy: that pixel takes the text colour
    bool at(int dx, int dy) const {
        return (bits[size_t(dy * words_per_row + dx / 64)] >> (dx % 64)) & 1;
    }
};

// Texts drawn so far per font; emptied when it grows past this many, as a
// long session shows ever new numbers.
constexpr size_t text_cache_limit = 1024;

struct RowSpan {
    int left = area_width, right = -1;  // empty while left > right
};

struct SurfaceState {
    QImage window;
    // The off-screen copy, kept between uses so that the next off-screen
    // drawing copies only where the two have come apart since.
    QImage offscreen;
    bool drawing_offscreen = false;
    // Per row, the columns where the copy may differ from the window.
    std::array<RowSpan, area_height> offscreen_stale;
    Color pen_color;
    int pen_width = 1;
    PenStyle pen_style = PenStyle::solid;
    BrushKind brush = BrushKind::hollow;
    Color brush_color;
    HatchStyle hatch = HatchStyle::horizontal;
    Pattern pattern;
    bool clipped = false;
    int clip_left = 0, clip_top = 0, clip_right = 0, clip_bottom = 0;
    FontId font = FontId::normal;
    Color text_color;
    Color background{255, 255, 255};
    std::array<FontFace, 4> fonts;
    std::array<std::unordered_map<std::string, TextInk>, 4> texts;
    bool fonts_ready = false;
    QRect window_changes;  // bounds of the window pixels changed since last shown
};

SurfaceState& s() {
    static SurfaceState state;
    return state;
}

QImage& target() {
    SurfaceState& st = s();
    if (st.window.isNull()) {
        st.window = QImage(area_width, area_height, QImage::Format_RGB32);
        st.window.fill(Qt::white);
        st.window_changes = st.window.rect();
    }
    return st.drawing_offscreen ? st.offscreen : st.window;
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

void note_window_change(const QImage& img, int left, int top, int right, int bottom) {
    SurfaceState& st = s();
    const QRect changed(QPoint(left, top), QPoint(right, bottom));
    if (&img == &st.window) st.window_changes |= changed;
    for (int y = std::max(top, 0); y <= std::min(bottom, area_height - 1); ++y) {
        RowSpan& span = st.offscreen_stale[size_t(y)];
        span.left = std::min(span.left, std::max(left, 0));
        span.right = std::max(span.right, std::min(right, area_width - 1));
    }
}

void mark_all_stale() { s().offscreen_stale.fill(RowSpan{0, area_width - 1}); }

void put(QImage& img, int x, int y, uint32_t value) {
    if (!visible(x, y)) return;
    uint32_t& pixel = reinterpret_cast<uint32_t*>(img.scanLine(y))[x];
    if (overdraw_watch_on) watch_pixel(watch_target(img), x, y, pixel, value);
    if (pixel == value) return;
    pixel = value;
    note_window_change(img, x, y, x, y);
}

// The part of a rectangle that drawing may change: inside the area and the
// clip. False when nothing of it is left.
bool drawable(int& left, int& top, int& right, int& bottom) {
    const SurfaceState& st = s();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, area_width - 1);
    bottom = std::min(bottom, area_height - 1);
    if (st.clipped) {
        left = std::max(left, st.clip_left);
        top = std::max(top, st.clip_top);
        right = std::min(right, st.clip_right);
        bottom = std::min(bottom, st.clip_bottom);
    }
    return left <= right && top <= bottom;
}

// The image's pixels, taken once per drawing call: a writable access checks
// the image for sharing every time it is asked for.
struct Rows {
    uint32_t* base;
    qsizetype stride;
    explicit Rows(QImage& img)
        : base(reinterpret_cast<uint32_t*>(img.bits())), stride(img.bytesPerLine() / 4) {}
    uint32_t* operator[](int y) const { return base + y * stride; }
};

// Sets the pixels left..right of one row to value(x).
template <typename Value>
void write_row(QImage& img, uint32_t* row, int y, int left, int right, Value value) {
    if (overdraw_watch_on)
        for (int x = left; x <= right; ++x) watch_pixel(watch_target(img), x, y, row[x], value(x));
    // Runs of pixels are compared 32, then 8 at a time, which the compiler
    // turns into vector compares; most rows drawn again are mostly unchanged.
    const auto differs = [&]<int run>(int from) {
        uint32_t diff = 0;
        for (int i = 0; i < run; ++i) diff |= row[from + i] ^ value(from + i);
        return diff != 0;
    };
    int first = left;
    while (first + 31 <= right && !differs.template operator()<32>(first)) first += 32;
    while (first + 7 <= right && !differs.template operator()<8>(first)) first += 8;
    while (first <= right && row[first] == value(first)) ++first;
    if (first > right) return;
    int last = right;
    while (last - 31 > first && !differs.template operator()<32>(last - 31)) last -= 32;
    while (last - 7 > first && !differs.template operator()<8>(last - 7)) last -= 8;
    while (row[last] == value(last)) --last;
    constexpr int run = 8;
    int x = first;
    for (; x + run - 1 <= last; x += run)
        for (int i = 0; i < run; ++i) row[x + i] = value(x + i);
    for (; x <= last; ++x) row[x] = value(x);
    note_window_change(img, first, y, last, y);
}

// Fills the drawable part of a rectangle with one value, row by row.
void fill_rows(QImage& img, int left, int top, int right, int bottom, uint32_t value) {
    if (!drawable(left, top, right, bottom)) return;
    const Rows rows(img);
    for (int y = top; y <= bottom; ++y)
        write_row(img, rows[y], y, left, right, [value](int) { return value; });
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

int char_advance(FontFace& face, char32_t c) {
    if (c >= U'0' && c <= U'9') return 2 * face.blank;
    if (c == U' ' || c == U',' || c == U'-') return face.blank;
    auto [at, fresh] = face.advances.try_emplace(c, 0);
    if (fresh) at->second = QFontMetrics(face.font).horizontalAdvance(QString::fromUcs4(&c, 1));
    return at->second;
}

// The characters of a text; plain ASCII without a detour through Qt.
std::vector<char32_t> characters(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::vector<char32_t>(text.begin(), text.end());
    const QList<uint> chars = QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4();
    return std::vector<char32_t>(chars.begin(), chars.end());
}

int advance_of(FontFace& face, const std::vector<char32_t>& chars) {
    int width = 0;
    for (char32_t c : chars) width += char_advance(face, c);
    return width;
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
    st.drawing_offscreen = false;
    // A white window again; the picture is kept rather than made anew, as the
    // tests and the fuzzers reset the backend for every case.
    if (st.window.isNull()) target();
    else st.window.fill(Qt::white);
    st.window_changes = st.window.rect();
    mark_all_stale();
    watch_area_cleared();
    st.pen_color = Color{};
    st.pen_width = 1;
    st.pen_style = PenStyle::solid;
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

void draw_rect(int left, int top, int right, int bottom) {
    normalise(left, right);
    normalise(top, bottom);
    QImage& img = target();
    if (s().brush == BrushKind::solid) {
        fill_rows(img, left, top, right, bottom, rgb(s().brush_color));
    } else if (int l = left, t = top, r = right, b = bottom; s().brush == BrushKind::pattern) {
        // A pattern covers every pixel: row by row, each row one pattern row.
        if (drawable(l, t, r, b)) {
            const Pattern& pattern = s().pattern;
            const uint32_t fg = rgb(pattern.foreground), bg = rgb(pattern.background);
            const Rows rows(img);
            for (int y = t; y <= b; ++y) {
                const uint8_t bits = pattern.rows[size_t(y & 7)];
                write_row(img, rows[y], y, l, r, [bits, fg, bg](int x) { return (bits >> (7 - (x & 7))) & 1 ? fg : bg; });
            }
        }
    } else if (s().brush != BrushKind::hollow) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (auto value = brush_at(x, y)) put(img, x, y, *value);
    }
    const uint32_t value = rgb(s().pen_color);
    const bool dotted = s().pen_style == PenStyle::dotted;
    if (overdraw_watch_on) watch_begin(DrawRole::stroke, s().pen_color, "frame " + corners(left, top, right, bottom));
    // The outline grows inwards with the pen width.
    for (int i = 0; i < s().pen_width && left + i <= right - i && top + i <= bottom - i; ++i) {
        const int l = left + i, r = right - i, t = top + i, b = bottom - i;
        for (int x = l; x <= r; ++x) {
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

void fill_rect(int left, int top, int right, int bottom, Color color) {
    normalise(left, right);
    normalise(top, bottom);
    fill_rows(target(), left, top, right, bottom, rgb(color));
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
    pic.width = right - left + 1;
    pic.height = bottom - top + 1;
    pic.pixels.assign(size_t(pic.width) * pic.height, 0);
    const int x0 = std::max(left, 0), x1 = std::min(right, area_width - 1);
    const int y0 = std::max(top, 0), y1 = std::min(bottom, area_height - 1);
    if (x0 == left && x1 == right && y0 == top && y1 == bottom) {
        // Wholly inside the area: the rows as they are, then the picture's
        // format in one pass over all of it.
        pic.pixels.resize(size_t(pic.width) * pic.height);
        for (int sy = top; sy <= bottom; ++sy)
            std::memcpy(pic.pixels.data() + size_t(sy - top) * pic.width,
                        reinterpret_cast<const uint32_t*>(img.constScanLine(sy)) + left,
                        size_t(pic.width) * sizeof(uint32_t));
        // Eight at a time, so that the compiler masks them as one vector.
        const size_t count = pic.pixels.size(), whole = count - count % 8;
        uint32_t* v = pic.pixels.data();
        for (size_t i = 0; i < whole; i += 8)
            for (size_t k = 0; k < 8; ++k) v[i + k] &= 0xffffffu;
        for (size_t i = whole; i < count; ++i) v[i] &= 0xffffffu;
    } else {
        pic.pixels.assign(size_t(pic.width) * pic.height, 0);
        for (int sy = y0; sy <= y1 && x0 <= x1; ++sy) {
            const uint32_t* from = reinterpret_cast<const uint32_t*>(img.constScanLine(sy));
            uint32_t* to = pic.pixels.data() + size_t(sy - top) * pic.width - left;
            for (int x = x0; x <= x1; ++x) to[x] = from[x] & 0xffffffu;
        }
    }
    if (overdraw_watch_on) watch_grab(watch_target(img), left, top, pic);
    return pic;
}

void put_picture(const Picture& picture, int x, int y) {
    QImage& img = target();
    if (overdraw_watch_on) watch_begin_picture(picture, x, y);
    int left = x, top = y, right = x + picture.width - 1, bottom = y + picture.height - 1;
    if (picture.width > 0 && picture.height > 0 && drawable(left, top, right, bottom)) {
        const Rows rows(img);
        for (int ty = top; ty <= bottom; ++ty) {
            const uint32_t* from = picture.pixels.data() + size_t(ty - y) * picture.width - x;
            write_row(img, rows[ty], ty, left, right, [from](int tx) { return 0xff000000u | from[tx]; });
        }
    }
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
    if (img.isNull()) return img;
    const Rows rows(img);
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* from = picture.pixels.data() + size_t(y) * picture.width;
        std::transform(from, from + picture.width, rows[y], [](uint32_t v) { return 0xff000000u | v; });
    }
    return img;
}

// Four bytes a pixel. Widening the first factor makes the whole product 64-bit, so large sizes do
// not overflow int: 640 x 475 gives 1216000.
int64_t picture_bytes(int width, int height) { return int64_t(width) * height * 4; }

void begin_offscreen_target() {
    target();
    SurfaceState& st = s();
    if (st.offscreen.isNull()) {
        st.offscreen = st.window.copy();
    } else {
        // Only the columns of each row where either picture changed since
        // the last time are copied; elsewhere the kept copy shows the window.
        const Rows to(st.offscreen);
        for (int y = 0; y < area_height; ++y) {
            const RowSpan span = st.offscreen_stale[size_t(y)];
            if (span.left > span.right) continue;
            std::memcpy(to[y] + span.left,
                        reinterpret_cast<const uint32_t*>(st.window.constScanLine(y)) + span.left,
                        size_t(span.right - span.left + 1) * sizeof(uint32_t));
        }
    }
    st.offscreen_stale.fill(RowSpan{});
    st.drawing_offscreen = true;
    if (overdraw_watch_on) watch_offscreen_begun();
}

void end_offscreen_target() { s().drawing_offscreen = false; }

bool offscreen_active() { return s().drawing_offscreen; }

void show_offscreen_rect(int left, int top, int right, int bottom) {
    normalise(left, right);
    normalise(top, bottom);
    SurfaceState& st = s();
    if (overdraw_watch_on || !st.drawing_offscreen) {
        // The watch needs the picture's record of who drew what.
        const Picture picture = grab(left, top, right, bottom);
        end_offscreen_target();
        put_picture(picture, left, top);
        return;
    }
    st.drawing_offscreen = false;
    if (!drawable(left, top, right, bottom)) return;
    // Outside its stale columns a row of the copy is the window's already.
    const Rows from(st.offscreen), to(st.window);
    for (int y = top; y <= bottom; ++y) {
        const RowSpan span = st.offscreen_stale[size_t(y)];
        const int l = std::max(left, span.left), r = std::min(right, span.right);
        if (l > r) continue;
        const uint32_t* source = from[y];
        write_row(st.window, to[y], y, l, r, [source](int x) { return 0xff000000u | source[x]; });
        // The row is the same in both now, where it was all stale inside.
        if (span.left >= left && span.right <= right) st.offscreen_stale[size_t(y)] = RowSpan{};
    }
}

// ---------------------------------------------------------------------------
// Fonts and text

void init_fonts() {
    SurfaceState& st = s();
    QString family = QStringLiteral("DejaVu Sans");
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        family = QFontDatabase::applicationFontFamilies(id).first();
    // Pixel size of the real font and the cell it must fit (lists step by 16
    // pixels, small notes by 11, dense tables by 8).
    struct Choice { int pixels; int cell; };
    constexpr std::array<Choice, 4> choices{{{20, 22}, {12, 15}, {9, 11}, {7, 8}}};
    for (size_t i = 0; i < choices.size(); ++i) {
        QFont font(family);
        font.setPixelSize(choices[i].pixels);
        font.setWeight(QFont::Normal);
        font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        font.setHintingPreference(QFont::PreferFullHinting);
        QFontMetrics fm(font);
        FontFace& face = st.fonts[i];
        face.font = font;
        face.advances.clear();
        st.texts[i].clear();
        face.cell_height = choices[i].cell;
        // Glyphs sit so that the font's ascent plus descent is centred in the cell.
        face.ascent = fm.ascent() - std::max(0, (fm.ascent() + fm.descent() - choices[i].cell + 1) / 2);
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

int text_width(std::string_view text) { return advance_of(font_face(s().font), characters(text)); }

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

// Draws the glyphs of a text whose cell starts at (x, y) in one colour onto
// the image, within clip. Digits, blanks, commas and minus signs keep their
// fixed cells; their glyph is centred in the cell.
void render_glyphs(QImage& img, const QRect& clip, FontFace& face, const QColor& color,
                   const std::vector<char32_t>& chars, int x, int y) {
    const QFontMetrics fm(face.font);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(clip);
    painter.setFont(face.font);
    painter.setPen(color);
    int pen_x = x;
    for (char32_t ch : chars) {
        const int advance = char_advance(face, ch);
        const QString glyph = QString::fromUcs4(&ch, 1);
        const int offset = (advance - fm.horizontalAdvance(glyph)) / 2;
        if (ch != U' ') {
            const QRect ink = fm.boundingRect(glyph).translated(pen_x + offset, y + face.ascent);
            if (ink.top() < y)
                draw_glyph_folded(img, clip, face.font, color, glyph, pen_x + offset, y + face.ascent, y);
            else
                painter.drawText(pen_x + offset, y + face.ascent, glyph);
        }
        pen_x += advance;
    }
}

// For each byte of ink bits, the eight pixels' masks: all ones where a bit is set.
constexpr std::array<std::array<uint32_t, 8>, 256> byte_masks = [] {
    std::array<std::array<uint32_t, 8>, 256> masks{};
    for (size_t b = 0; b < 256; ++b)
        for (size_t k = 0; k < 8; ++k) masks[b][k] = (b >> k) & 1 ? 0xffffffffu : 0u;
    return masks;
}();

// The ink of a text, drawn once in white on black into a picture of its
// cell and remembered.
const TextInk& text_ink(FontId id, std::string_view text) {
    auto& cache = s().texts[static_cast<size_t>(id)];
    const auto found = cache.find(std::string(text));
    if (found != cache.end()) return found->second;
    if (cache.size() >= text_cache_limit) cache.clear();
    FontFace& face = font_face(id);
    const std::vector<char32_t> chars = characters(text);
    TextInk made;
    made.width = advance_of(face, chars);
    if (made.width > 0) {
        QImage cell(made.width, face.cell_height, QImage::Format_RGB32);
        cell.fill(0xff000000u);
        render_glyphs(cell, cell.rect(), face, QColor(255, 255, 255), chars, 0, 0);
        made.words_per_row = (made.width + 63) / 64;
        made.bits.assign(size_t(made.words_per_row) * cell.height(), 0);
        for (int dy = 0; dy < cell.height(); ++dy) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(cell.constScanLine(dy));
            for (int dx = 0; dx < cell.width(); ++dx) {
                if (row[dx] == 0xffffffffu) made.bits[size_t(dy * made.words_per_row + dx / 64)] |= uint64_t(1) << (dx % 64);
                else if (row[dx] != 0xff000000u) made.shaded = true;
            }
        }
    }
    return cache.emplace(std::string(text), std::move(made)).first->second;
}

}  // namespace

void draw_text(int x, int y, std::string_view text) {
    if (text.empty()) return;
    const FontId id = s().font;
    FontFace& face = font_face(id);
    const TextInk& ink = text_ink(id, text);
    QRect clip(x, y, ink.width, face.cell_height);
    if (s().clipped)
        clip &= QRect(QPoint(s().clip_left, s().clip_top), QPoint(s().clip_right, s().clip_bottom));
    QImage& img = target();
    const QRect inside = clip & img.rect();
    const Color c = s().text_color;
    if (!overdraw_watch_on && !ink.shaded) {
        // The cell row by row, background and ink at once, so that a text
        // drawn again over itself changes no pixel.
        // Each row's values are laid out first, so that the comparison with
        // what the row shows runs over plain pixels.
        const uint32_t ink_value = rgb(c), background = rgb(s().background);
        const uint32_t flip = ink_value ^ background;
        const Rows rows(img);
        std::vector<uint32_t> values(size_t(ink.words_per_row) * 64);
        for (int py = inside.top(); py <= inside.bottom(); ++py) {
            // The ink's bits eight at a time, each byte through the table of
            // its eight pixel masks.
            const uint64_t* bits = ink.bits.data() + size_t((py - y) * ink.words_per_row);
            for (size_t byte = 0; byte < values.size() / 8; ++byte) {
                const auto& masks = byte_masks[(bits[byte / 8] >> (8 * (byte % 8))) & 0xff];
                uint32_t* to = values.data() + byte * 8;
                for (size_t k = 0; k < 8; ++k) to[k] = background ^ (flip & masks[k]);
            }
            write_row(img, rows[py], py, inside.left(), inside.right(),
                      [&values, x](int px) { return values[size_t(px - x)]; });
        }
        return;
    }
    if (overdraw_watch_on)
        watch_begin(DrawRole::text_cell, s().text_color,
                    "text \"" + std::string(text) + "\" at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    fill_rect(x, y, x + ink.width - 1, y + face.cell_height - 1, s().background);
    if (ink.shaded) {
        render_glyphs(img, clip, face, QColor(c.r, c.g, c.b), characters(text), x, y);
    } else {
        const Rows rows(img);
        for (int py = inside.top(); py <= inside.bottom(); ++py)
            for (int px = inside.left(); px <= inside.right(); ++px)
                if (ink.at(px - x, py - y)) rows[py][px] = rgb(c);
    }
    if (!inside.isEmpty()) note_window_change(img, inside.left(), inside.top(), inside.right(), inside.bottom());
    if (overdraw_watch_on && !(c == s().background)) {
        for (int py = clip.top(); py <= clip.bottom(); ++py)
            for (int px = clip.left(); px <= clip.right(); ++px)
                if (visible(px, py) && pixel_at(img, px, py) == rgb(c)) watch_ink(watch_target(img), px, py);
    }
    watch_end();
}

QRect take_window_changes() {
    const QRect changes = s().window_changes;
    s().window_changes = QRect();
    return changes;
}

}  // namespace platform
