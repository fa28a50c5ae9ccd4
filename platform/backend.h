// Inside the platform layer: the operations that differ between the Qt
// window and the scripted backend, as one table of plain function pointers,
// and the drawing surface that both show.
#pragma once

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <memory>

#include "platform/platform.h"

namespace platform {

struct BackendOps {
    void (*open_window)(std::string_view title);
    void (*close_window)();
    WindowRect (*window_rect)();
    void (*move_window)(int left, int top);
    void (*set_window_enabled)(bool enabled);
    ScreenSize (*screen_size)();
    Event (*wait_event)();
    int (*mouse_buttons)();
    void (*discard_pending_input)();
    void (*set_pointer)(Pointer shape);
    void (*move_pointer)(int x, int y);
    void (*confine_pointer)(int left, int top, int right, int bottom);
    void (*release_pointer)();
    void (*end_program)(int code);  // never returns
    int64_t (*tick_count_ms)();
    void (*wait_ticks)(int ticks);
    // escape_button: what Escape and the close button give, counted from 1;
    // 0 leaves the box open.
    int (*alert)(AlertSymbol symbol, std::string_view text, int default_button, std::string_view buttons,
                 int escape_button);
    void (*attach_menu_bar)(const std::vector<Menu>& menus);
    void (*remove_menu_bar)();
    // The folder exists; the open dialog shows no file name, the save dialog
    // offers name.
    std::string (*file_open_dialog)(std::string_view filters, const std::string& folder);
    std::string (*file_save_dialog)(std::string_view filters, const std::string& folder, const std::string& name);
    bool (*print_dialog)(const std::string& proposed_pdf);
    PageSize (*begin_document)(std::string_view title);
    void (*print_picture)(const Picture& picture, int x, int y, int width, int height);
    void (*end_page)();
    bool (*end_document)();
    void (*copy_to_clipboard)(const Picture& picture);
    void (*tone)(int hz, int ms);
    void (*beep)();
    int64_t (*free_memory_bytes)();
    int64_t (*free_disk_bytes)(const std::string& folder);
    // Milliseconds since the epoch of the computer's clock.
    int64_t (*system_clock_ms)();
};

// The active backend; the scripted one unless the desktop program installs
// the window backend at start-up.
BackendOps& backend();
void install_backend(const BackendOps& ops);

// The image of the drawing area that the window shows (never the off-screen
// copy).
QImage& window_image();
// The bounds of the window's pixels that drawing changed since the last
// call (empty when none did); the window backend shows only these.
QRect take_window_changes();
QImage picture_to_image(const Picture& picture);

// One document printed on a paged device (a printer or a PDF file), as both
// backends print: pictures go onto the current page; after end_page the next
// picture starts a new page.
struct PrintJob {
    QPagedPaintDevice* device = nullptr;
    std::unique_ptr<QPainter> painter;
    bool page_pending = false;
};
// Starts painting on the device; false, and no painter, when it refuses.
bool begin_print_job(PrintJob& job, QPagedPaintDevice* device);
void print_job_picture(PrintJob& job, const Picture& picture, int x, int y, int width, int height);
void print_job_end_page(PrintJob& job);
// Ends painting; true when the painter ended cleanly. The job is empty after.
bool end_print_job(PrintJob& job);
void reset_surface();
// Loads the fonts the program ships with and maps the four requests to them.
void init_fonts();
// Real-system fallbacks shared by both backends.
int64_t system_free_memory_bytes();
int64_t system_free_disk_bytes(const std::string& folder);
int64_t system_clock_now_ms();
// The program clock's offset from the computer's clock.
void reset_clock_offset();

}  // namespace platform
