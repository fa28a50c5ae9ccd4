// The program's window, drawing, events, timer, dialogs, files, printing,
// clipboard, sound and clock, behind one set of plain functions.
// Two backends serve it: the Qt window (the desktop program) and the scripted
// backend (tests and tessaro-script); both draw into the same surface.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------
// Number format

// A Qt application takes the user's locale for the C library when it starts,
// and a German locale writes 12.5 as "12,5" in every printf. The program
// writes numbers with "." everywhere (the dump, the screens, the files), so
// each program calls this right after making its Qt application: numbers go
// back to the C locale's form, the rest of the user's locale stays.
void keep_c_number_format();

// ---------------------------------------------------------------------------
// Geometry and colours

// Size of the drawing area; it never changes.
constexpr int area_width = 640;
constexpr int area_height = 475;

struct Color {
    uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const Color&) const = default;
};

// Pixel convention, used by every drawing call: a rectangle (left, top)–
// (right, bottom) covers the columns left..right and the rows top..bottom,
// both edges included; a line covers both of its end points.

// ---------------------------------------------------------------------------
// Drawing

enum class PenStyle : uint8_t { solid, dotted };
enum class HatchStyle : uint8_t { horizontal, vertical, diagonal_down, diagonal_up, cross, diagonal_cross };

// An 8 x 8 two-colour pattern: bit 7 of row y is pixel x = 0; a set bit takes
// the foreground colour. The pattern is anchored at the drawing area's origin.
struct Pattern {
    std::array<uint8_t, 8> rows{};
    Color foreground, background;
};
// The two colours alternating pixel by pixel: a where x + y is even, b where
// it is odd.
Pattern checkerboard(Color a, Color b);

void set_pen(Color color, int width = 1, PenStyle style = PenStyle::solid);
Color pen_color();
void set_brush_solid(Color color);
void set_brush_hollow();
void set_brush_hatch(Color color, HatchStyle style);
void set_brush_pattern(const Pattern& pattern);

// Outline with the pen (width grows inwards), inside filled with the brush.
void draw_rect(int left, int top, int right, int bottom);
// Fills with a plain colour, no outline, ignoring pen and brush.
void fill_rect(int left, int top, int right, int bottom, Color color);
void draw_line(int x1, int y1, int x2, int y2);
void set_pixel(int x, int y, Color color);
Color get_pixel(int x, int y);
// Fills with the brush from (x, y) outwards up to pixels of the border colour.
void flood_fill(int x, int y, Color border);

// Clipping: drawing outside the rectangle (edges included) is dropped.
void set_clip(int left, int top, int right, int bottom);
void clear_clip();

// A copy of a rectangle of the drawing target.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
    // While the screen tests' overdraw watch runs: which drawing call set
    // each pixel and what lay under it, so that a picture put back brings
    // its texts and frames with it; empty otherwise.
    std::vector<uint32_t> watch_record;
    uint32_t watch_generation = 0;
    bool empty() const { return pixels.empty(); }
};
Picture grab(int left, int top, int right, int bottom);
void put_picture(const Picture& picture, int x, int y);
// A box is laid over the rectangle: a pop-up over the main screen, or a tool
// screen over all of it. What the drawing target shows there counts as
// covered whole, so the box's own fills and texts cut or notch nothing
// under it. Pixels do not change.
void cover_rect(int left, int top, int right, int bottom);
// Bytes of a picture of that size in the display's format.
int64_t picture_bytes(int width, int height);

// Off-screen target: a copy of the drawing area that takes all drawing until
// it ends; ending drops it without showing it.
void begin_offscreen_target();
void end_offscreen_target();
bool offscreen_active();
// Ends off-screen drawing and puts the rectangle of what was drawn at the
// same place on the window, as a grab put back after the end would.
void show_offscreen_rect(int left, int top, int right, int bottom);

// ---------------------------------------------------------------------------
// Fonts and text

enum class FontId : uint8_t { big, normal, small, smallest };
// Asks for a font by face name and cell size; the platform picks the real
// font it installs for that request.
FontId create_font(std::string_view face, int height, int width, int weight);
void select_font(FontId font);
FontId current_font();
void set_text_color(Color color);
void set_background_color(Color color);
// Text in UTF-8; (x, y) is the top left of the text cell, drawn on an
// opaque background of the background colour.
void draw_text(int x, int y, std::string_view text);
int text_width(std::string_view text);
int text_height();  // cell height of the current font
int text_ascent();  // rows from the top of a cell to the baseline of the current font

// ---------------------------------------------------------------------------
// Window, events, pointer

enum class EventKind : uint8_t { none, mouse_move, mouse_press, mouse_release, close, redraw, menu, key };
// Mouse button bits, as asked with mouse_buttons().
constexpr int mouse_left = 1, mouse_right = 2, mouse_middle = 4;

struct Event {
    EventKind kind = EventKind::none;
    int x = 0, y = 0;   // pointer position in drawing-area pixels (mouse events)
    int id = 0;         // menu identifier or key code
};

void open_window(std::string_view title);
void close_window();
struct WindowRect { int left = 0, top = 0, width = 0, height = 0; };
WindowRect window_rect();  // outer rectangle, frame included
void move_window(int left, int top);
void set_window_enabled(bool enabled);
struct ScreenSize { int width = 0, height = 0; };
ScreenSize screen_size();

// Waits for the next event; what was drawn is on screen by then.
Event wait_event();
// The buttons down at this moment (mouse_left | mouse_right | mouse_middle).
int mouse_buttons();
// Drops input that is waiting (before an alert box shows).
void discard_pending_input();

enum class Pointer : uint8_t { arrow, hourglass };
void set_pointer(Pointer shape);
void move_pointer(int x, int y);
void confine_pointer(int left, int top, int right, int bottom);
void release_pointer();

// Ends the process after the window is closed.
[[noreturn]] void end_program(int code);

// ---------------------------------------------------------------------------
// Timer

constexpr int tick_ms = 55;
int64_t tick_count_ms();
// Lets ticks pass while the window keeps repainting; input is kept.
void wait_ticks(int ticks);

// ---------------------------------------------------------------------------
// Alert box: the symbol beside the text; lines and buttons separated by "|";
// returns the chosen button counted from 1. Enter gives the default button.
// Escape and the box's close button give the button that changes nothing
// (harmless_button); an alert whose every answer acts ("Ja" saves, "Nein"
// discards) passes keep_open, and those two then leave it open.
enum class AlertSymbol : uint8_t { none = 0, exclamation = 1, question = 2, stop = 3, information = 4, program = 5 };
enum class AlertEscape : uint8_t { harmless_button, keep_open };
int alert(AlertSymbol symbol, std::string_view text, int default_button, std::string_view buttons,
          AlertEscape escape = AlertEscape::harmless_button);
// The button among the labels that changes nothing, counted from 1: the only
// one of a one-button alert, else "Abbruch", else "Zurück", else "Nein"
// (blanks around a label do not count); 0 where there is none.
int harmless_button(std::string_view buttons);

// ---------------------------------------------------------------------------
// Menu bar

// The mnemonic is the letter of the text that Alt (or, inside an open menu,
// the key alone) chooses it by, underlined where the first letter of the
// text equal to it stands; 0 for none. The shortcut is a key combination in
// the portable form "Ctrl+O" or "F1", empty for none; it chooses the item as
// a click on it does.
struct MenuItem {
    int id = 0;             // 0 marks a separator
    std::string text;
    char mnemonic = 0;
    std::string shortcut{};
};
struct Menu {
    std::string title;
    std::vector<MenuItem> items;
    char mnemonic = 0;
};
void attach_menu_bar(const std::vector<Menu>& menus);
void remove_menu_bar();
bool menu_bar_attached();

// ---------------------------------------------------------------------------
// Files. Lines are raw bytes; the caller chooses the encoding.

bool file_exists(const std::string& path);
bool folder_exists(const std::string& path);
// Size of a file in bytes; 0 when there is no such file.
int64_t file_size(const std::string& path);
// The absolute path of the folder a file lies in.
std::string folder_of(const std::string& path);
// A name inside a folder, as one path.
std::string path_in_folder(const std::string& folder, std::string_view name);
// The user's documents folder, or the home folder where there is none.
// It need not exist yet.
std::string documents_folder();
// The user's home folder; the root folder when the home folder is missing.
std::string home_folder();
// Copies a file to a path where none is yet; true when the copy is there.
bool copy_file(const std::string& from, const std::string& to);
// The folder of the files installed with the program (its sample fund):
// share/tessaro beside the program's bin folder, or inside the build folder
// for a program run from there.
std::string installed_data_folder();
// Points installed_data_folder somewhere else (the tests); empty: back to
// the installed one.
void set_installed_data_folder(const std::string& folder);
// Makes the folder and any missing folders above it; true when it exists after.
bool make_folder(const std::string& path);
bool read_lines(const std::string& path, std::vector<std::string>& lines);
// The file as it is, byte for byte, but never more than max_bytes + 1 bytes
// (so that a caller sees a file beyond its limit, even one that reports no
// size, such as a device).
bool read_bytes(const std::string& path, std::string& bytes, int64_t max_bytes);
// Writes lines ended by CR LF into a temporary copy beside the file
// (<path>.XXXXXX), makes sure the system has it on the disk, and only then
// moves it into place. True only when the open, every write, the flush, the
// sync, the close and the rename succeeded; otherwise the copy is removed and
// an existing file at path is left byte for byte as it was.
bool write_lines(const std::string& path, const std::vector<std::string>& lines);
// Removes the temporary copies that writes into folder left behind when the
// program was stopped half-way: files named <name>.XXXXXX (six letters or
// digits) where is_target(name) holds, that are empty or start with the line
// first_line, and that no write holds open at this moment.
void remove_leftover_copies(const std::string& folder, bool (*is_target)(std::string_view name, std::string_view stem),
                            std::string_view stem, std::string_view first_line);

// What a file was at one moment: size, modification time and a hash of its
// bytes, so that a later look can tell whether anything changed it.
struct FileStamp {
    bool exists = false;
    int64_t size = 0;
    int64_t modified_ns = 0;
    uint64_t content_hash = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp file_stamp(const std::string& path);

// Fault switch for the tests: the nth file operation of the writes from now
// on (an open, each write, the flush, the sync, the close, the rename) fails
// as the system would refuse it; 0 switches it off. It fires once.
void fail_file_operation(int n);
int64_t free_disk_bytes(const std::string& folder);
// Empty result when cancelled. filters: "Fondsdateien (*.0* *.1*)" style lines
// separated by ";;". The open dialog starts in folder with an empty file
// name; the save dialog offers the proposed path's file name in its folder.
// A folder that does not exist gives way to the folder of the last file a
// dialog returned, or else to the home folder.
std::string file_open_dialog(std::string_view filters, const std::string& folder);
std::string file_save_dialog(std::string_view filters, const std::string& proposed);
// Forgets the folder of the last file a dialog returned (a fresh start).
void forget_dialog_folder();

// ---------------------------------------------------------------------------
// Printing: one document at a time, sizes in printer pixels.

// The dialog proposes printing into the PDF file `proposed_pdf` where the
// user prints into a file.
bool print_dialog(const std::string& proposed_pdf);
// The program and its version, named as the creator of every document.
constexpr std::string_view document_creator = "Tessaro " TESSARO_VERSION_TEXT;
// The printable area of the page and the printer's dots per inch; all zero
// when the document could not be started.
struct PageSize { int width = 0, height = 0, resolution = 0; };
PageSize begin_document(std::string_view title);
void print_picture(const Picture& picture, int x, int y, int width, int height);
void end_page();
// True when the document was started and finished without an error.
bool end_document();

// ---------------------------------------------------------------------------
// Clipboard, sound, memory

void copy_to_clipboard(const Picture& picture);
void tone(int hz, int ms);
void beep();
int64_t free_memory_bytes();

// ---------------------------------------------------------------------------
// The program's own clock: starts from the computer's clock and runs on with
// it; setting it never touches the computer's clock.

struct DateTime { int day = 1, month = 1, year = 2000, hour = 0, minute = 0, second = 0; };
DateTime now();
void set_now(const DateTime& when);
std::string date_text(const DateTime& when);  // DD.MM.YYYY
std::string time_text(const DateTime& when);  // HH:MM:SS

}  // namespace platform
