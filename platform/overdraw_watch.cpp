// The overdraw watch: an owner for every pixel of the window (the drawing
// call that set it last) and, where that call covered the pixel of another,
// what lies under it; the check compares both with the colours on screen.

#include "platform/overdraw_watch.h"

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
};

struct WatchState {
    bool on = false;
    std::vector<uint32_t> owner, under;  // one per pixel of the drawing area
    std::vector<Item> items;
    DrawRole role = DrawRole::fill;
    size_t current = 0;                  // item of the current stroke or text
    bool drawn = false;                  // anything drawn since the last check
    std::map<std::string, int> faults;   // description -> largest pixel count
};

WatchState& w() {
    static WatchState state;
    return state;
}

constexpr uint32_t argb(Color c) { return 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

size_t at(int x, int y) { return size_t(y) * area_width + size_t(x); }

void clear_record() {
    WatchState& st = w();
    st.owner.assign(size_t(area_width) * area_height, tag_none);
    st.under.assign(size_t(area_width) * area_height, tag_none);
    st.items.clear();
    st.role = DrawRole::fill;
    st.drawn = false;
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

void watch_end() { w().role = DrawRole::fill; }

void watch_pixel(int x, int y, uint32_t old_value, uint32_t new_value) {
    WatchState& st = w();
    const size_t i = at(x, y);
    const uint32_t owner = st.owner[i], under = st.under[i];
    st.drawn = true;
    switch (st.role) {
    case DrawRole::fill:
        // A fill over a stroke covers it; the check tells a stroke covered
        // whole (replaced) from one covered in part (cut).
        if (tag_of(owner) == tag_stroke) st.under[i] = owner;
        else if (!(tag_of(owner) == tag_none && tag_of(under) == tag_stroke)) st.under[i] = tag_none;
        st.owner[i] = tag_none;
        return;
    case DrawRole::stroke:
        // A stroke over a text's ink hides it; over another stroke that hid
        // ink, the ink stays hidden.
        if (tag_of(owner) == tag_ink) st.under[i] = owner;
        else if (!(tag_of(owner) == tag_stroke && tag_of(under) == tag_ink)) st.under[i] = tag_none;
        st.owner[i] = pack(st.current, tag_stroke);
        return;
    case DrawRole::text_cell:
        // A cell over a stroke notches it; a cell over a notch (or over a
        // fill that covered a stroke) keeps the notch; a cell over a fill of
        // another colour runs out of its box.
        if (tag_of(owner) == tag_stroke) st.under[i] = owner;
        else if (tag_of(owner) != tag_stroke && tag_of(under) == tag_stroke) {}
        else if (tag_of(owner) == tag_none && (old_value | 0xff000000u) != (new_value | 0xff000000u))
            st.under[i] = pack(st.current, tag_spill);
        else if ((tag_of(owner) == tag_cell || tag_of(owner) == tag_ink) && tag_of(under) == tag_spill)
            st.under[i] = pack(st.current, tag_spill);
        else st.under[i] = tag_none;
        st.owner[i] = pack(st.current, tag_cell);
        return;
    }
}

void watch_ink(int x, int y) {
    WatchState& st = w();
    if (!st.on || x < 0 || y < 0 || x >= area_width || y >= area_height) return;
    st.owner[at(x, y)] = pack(st.current, tag_ink);
}

void watch_area_cleared() {
    if (w().on) clear_record();
}

void overdraw_check_now() {
    WatchState& st = w();
    if (!st.on || !st.drawn) return;
    st.drawn = false;
    // Strokes that still show some of their own pixels; one that shows none
    // was replaced as a whole and loses nothing.
    std::vector<int> shown_pixels(st.items.size(), 0);
    for (uint32_t owner : st.owner)
        if (tag_of(owner) == tag_stroke) ++shown_pixels[item_of(owner)];
    std::map<std::string, int> found;
    for (int y = 0; y < area_height; ++y)
        for (int x = 0; x < area_width; ++x) {
            const size_t i = at(x, y);
            const uint32_t owner = st.owner[i], under = st.under[i];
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
            else if (tag_of(owner) != tag_stroke && tag_of(under) == tag_spill)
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
