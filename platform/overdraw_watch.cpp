// The overdraw watch: an owner for every pixel of the window (the drawing
// call that set it last) and, where that call covered the pixel of another,
// what lies under it; the check compares both with the colours on screen.

#include "platform/overdraw_watch.h"

#include <array>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/backend.h"

namespace platform {
namespace {

// A pixel's owner and what lies under it, packed as (item + 1) << 2 | tag.
// Owner tags: fill (no item), stroke, text cell, text ink. Under tags: none,
// a stroke that a text cell or a fill covered, a text whose ink a stroke
// covered, or the text whose cell covered a differently coloured fill (a
// spill).
enum Tag : uint32_t { tag_none = 0, tag_stroke = 1, tag_cell = 2, tag_ink = 3 };
constexpr uint32_t tag_spill = tag_cell;

constexpr uint32_t pack(size_t item, uint32_t tag) { return uint32_t(item + 1) << 2 | tag; }
constexpr uint32_t tag_of(uint32_t v) { return v & 3u; }
constexpr size_t item_of(uint32_t v) { return size_t(v >> 2) - 1; }

struct Item {
    uint32_t color = 0;  // 0xffRRGGBB: the stroke's colour or the text's ink
    std::string description;
    bool on_its_box = false;  // a text: part of its cell lies on a fill of its background's colour
};

// Owner and under of every pixel of one target, row by row.
struct Record {
    std::vector<uint32_t> owner, under;
};

struct WatchState {
    bool on = false;
    std::array<Record, 2> records;       // the window's and the off-screen copy's
    std::vector<Item> items;
    uint32_t generation = 1;             // counts the clean records; a picture of another one brings nothing
    DrawRole role = DrawRole::fill;
    size_t current = 0;                  // item of the current stroke or text
    const Picture* picture = nullptr;    // the picture being put, with its top left
    int picture_x = 0, picture_y = 0;
    bool drawn = false;                  // anything drawn on the window since the last check
    std::map<std::string, int> faults;   // description -> largest pixel count
};

WatchState& w() {
    static WatchState state;
    return state;
}

constexpr uint32_t argb(Color c) { return 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

size_t at(int x, int y) { return size_t(y) * area_width + size_t(x); }

Record& record(WatchTarget target) { return w().records[size_t(target)]; }

void clear_record() {
    WatchState& st = w();
    for (Record& r : st.records) {
        r.owner.assign(size_t(area_width) * area_height, tag_none);
        r.under.assign(size_t(area_width) * area_height, tag_none);
    }
    st.items.clear();
    ++st.generation;
    st.role = DrawRole::fill;
    st.picture = nullptr;
    st.drawn = false;
}

// What a fill does to a pixel whose owner and under are given: a stroke it
// covers stays under it (cut, unless the stroke is covered whole), as does a
// stroke that an earlier fill covered there.
uint32_t under_a_fill(uint32_t owner, uint32_t under) {
    if (tag_of(owner) == tag_stroke) return owner;
    if (tag_of(owner) == tag_none && tag_of(under) == tag_stroke) return under;
    return tag_none;
}

uint32_t window_value(int x, int y) {
    return reinterpret_cast<const uint32_t*>(window_image().constScanLine(y))[x] | 0xff000000u;
}

}  // namespace

void overdraw_watch(bool on) {
    WatchState& st = w();
    st.on = on;
    overdraw_watch_on = on;
    st.faults.clear();
    clear_record();
}

void watch_begin(DrawRole role, Color color, std::string description) {
    WatchState& st = w();
    if (!st.on) return;
    st.role = role;
    if (role == DrawRole::fill) return;
    st.current = st.items.size();
    st.items.push_back({argb(color), std::move(description)});
}

void watch_begin_picture(const Picture& picture, int x, int y) {
    WatchState& st = w();
    if (!st.on) return;
    st.role = DrawRole::picture;
    st.picture = &picture;
    st.picture_x = x;
    st.picture_y = y;
}

void watch_end() {
    w().role = DrawRole::fill;
    w().picture = nullptr;
}

void watch_pixel(WatchTarget target, int x, int y, uint32_t old_value, uint32_t new_value) {
    WatchState& st = w();
    Record& r = record(target);
    const size_t i = at(x, y);
    const uint32_t owner = r.owner[i], under = r.under[i];
    if (target == WatchTarget::window) st.drawn = true;
    switch (st.role) {
    case DrawRole::picture: {
        // A picture grabbed under this record puts back what it held; a
        // stroke of the target that it covers with a fill or a text is cut
        // as by a fill. A picture without a record is a fill.
        const Picture& p = *st.picture;
        const size_t k = size_t(y - st.picture_y) * size_t(p.width) + size_t(x - st.picture_x);
        if (p.watch_generation == st.generation && 2 * k + 1 < p.watch_record.size()) {
            const uint32_t new_owner = p.watch_record[2 * k], new_under = p.watch_record[2 * k + 1];
            const uint32_t cut = under_a_fill(owner, under);
            if (new_under == tag_none && tag_of(new_owner) != tag_stroke && cut != tag_none) {
                // The picture covers a stroke of the target: reported as a
                // cut by the picture, not by a text that the picture holds.
                r.owner[i] = tag_none;
                r.under[i] = cut;
                return;
            }
            r.owner[i] = new_owner;
            r.under[i] = new_under;
            return;
        }
        r.under[i] = under_a_fill(owner, under);
        r.owner[i] = tag_none;
        return;
    }
    case DrawRole::fill:
        // A fill over a stroke covers it; the check tells a stroke covered
        // whole (replaced) from one covered in part (cut).
        r.under[i] = under_a_fill(owner, under);
        r.owner[i] = tag_none;
        return;
    case DrawRole::stroke:
        // A stroke over a text's ink hides it; over another stroke that hid
        // ink, the ink stays hidden.
        if (tag_of(owner) == tag_ink) r.under[i] = owner;
        else if (!(tag_of(owner) == tag_stroke && tag_of(under) == tag_ink)) r.under[i] = tag_none;
        r.owner[i] = pack(st.current, tag_stroke);
        return;
    case DrawRole::text_cell: {
        // A cell over a stroke notches it; a cell over a notch (or over a
        // fill that covered a stroke) keeps the notch; a cell over a fill of
        // another colour runs out of its box, if part of it lies on a box of
        // its own colour at all: a text whose whole cell lies on another
        // colour is a highlight (white on red), not a value beside its box.
        const bool same_colour = (old_value | 0xff000000u) == (new_value | 0xff000000u);
        if (tag_of(owner) == tag_none && same_colour) st.items[st.current].on_its_box = true;
        if (tag_of(owner) == tag_stroke) r.under[i] = owner;
        else if (tag_of(owner) != tag_stroke && tag_of(under) == tag_stroke) {}
        else if (tag_of(owner) == tag_none && !same_colour)
            r.under[i] = pack(st.current, tag_spill);
        else if ((tag_of(owner) == tag_cell || tag_of(owner) == tag_ink) && tag_of(under) == tag_spill)
            r.under[i] = pack(st.current, tag_spill);
        else r.under[i] = tag_none;
        r.owner[i] = pack(st.current, tag_cell);
        return;
    }
    }
}

void watch_ink(WatchTarget target, int x, int y) {
    WatchState& st = w();
    if (!st.on || x < 0 || y < 0 || x >= area_width || y >= area_height) return;
    record(target).owner[at(x, y)] = pack(st.current, tag_ink);
}

void watch_area_cleared() {
    if (w().on) clear_record();
}

void watch_offscreen_begun() {
    if (!w().on) return;
    record(WatchTarget::offscreen) = record(WatchTarget::window);
}

void watch_grab(WatchTarget target, int left, int top, Picture& picture) {
    WatchState& st = w();
    if (!st.on) return;
    const Record& r = record(target);
    picture.watch_generation = st.generation;
    picture.watch_record.assign(2 * size_t(picture.width) * size_t(picture.height), tag_none);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const int sx = left + x, sy = top + y;
            if (sx < 0 || sy < 0 || sx >= area_width || sy >= area_height) continue;
            const size_t k = size_t(y) * size_t(picture.width) + size_t(x);
            picture.watch_record[2 * k] = r.owner[at(sx, sy)];
            picture.watch_record[2 * k + 1] = r.under[at(sx, sy)];
        }
}

void watch_cover(WatchTarget target, int left, int top, int right, int bottom) {
    if (!w().on) return;
    Record& r = record(target);
    for (int y = std::max(top, 0); y <= std::min(bottom, area_height - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, area_width - 1); ++x) {
            r.owner[at(x, y)] = tag_none;
            r.under[at(x, y)] = tag_none;
        }
}

void overdraw_check_now() {
    WatchState& st = w();
    if (!st.on || !st.drawn) return;
    const Record& r = record(WatchTarget::window);
    st.drawn = false;
    // Strokes that still show some of their own pixels; one that shows none
    // was replaced as a whole and loses nothing.
    std::vector<int> shown_pixels(st.items.size(), 0);
    for (uint32_t owner : r.owner)
        if (tag_of(owner) == tag_stroke) ++shown_pixels[item_of(owner)];
    std::map<std::string, int> found;
    for (int y = 0; y < area_height; ++y)
        for (int x = 0; x < area_width; ++x) {
            const size_t i = at(x, y);
            const uint32_t owner = r.owner[i], under = r.under[i];
            if (under == tag_none) continue;
            const Item& below = st.items[item_of(under)];
            const uint32_t shown = window_value(x, y);
            if (tag_of(under) == tag_stroke && (shown_pixels[item_of(under)] == 0 || shown == below.color)) continue;
            if (tag_of(owner) == tag_none) {
                ++found[below.description + " is cut by a fill"];
                continue;
            }
            const Item& top = st.items[item_of(owner)];
            if (tag_of(under) == tag_stroke && tag_of(owner) != tag_stroke)
                ++found[below.description + " loses pixels to " + top.description];
            else if (tag_of(owner) == tag_stroke && tag_of(under) == tag_ink && shown != below.color)
                ++found[below.description + " loses pixels to " + top.description];
            else if (tag_of(owner) != tag_stroke && tag_of(under) == tag_spill && below.on_its_box)
                ++found[below.description + " spills out of its box"];
        }
    for (const auto& [what, pixels] : found) {
        int& most = st.faults[what];
        if (pixels > most) most = pixels;
    }
}

std::vector<std::string> overdraw_faults() {
    std::vector<std::string> lines;
    for (const auto& [what, pixels] : w().faults) lines.push_back(what + " (" + std::to_string(pixels) + " pixels)");
    return lines;
}

}  // namespace platform
