// The platform functions that both backends share: dispatch to the active
// backend, text files, the program's own clock and the system readings.

#include <clocale>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include <cstdio>
#include <limits>
#include <cstdlib>
#include <fstream>

#include "platform/backend.h"
#include "platform/overdraw_watch.h"
#include "platform/script.h"

namespace platform {

namespace {
// The table lives in a function-local static, built on first use, so code that runs during the
// static initialisation of another file can already reach it.
BackendOps& installed_ops() {
    static BackendOps ops{};
    return ops;
}
}  // namespace

// An unset wait_event stands for "nothing installed", so a backend must fill that entry. A table
// without it sends every call here through script_reset first.
BackendOps& backend() {
    // Until the desktop program installs the window, the scripted backend serves.
    if (!installed_ops().wait_event) script_reset();
    return installed_ops();
}

// Replaces the whole table by a copy: an entry that ops leaves unset is unset afterwards, even if
// the previous backend had it.
void install_backend(const BackendOps& ops) { installed_ops() = ops; }

// ---------------------------------------------------------------------------
// Dispatch

void open_window(std::string_view title) { backend().open_window(title); }
void close_window() { backend().close_window(); }
WindowRect window_rect() { return backend().window_rect(); }
void move_window(int left, int top) { backend().move_window(left, top); }
void set_window_enabled(bool enabled) { backend().set_window_enabled(enabled); }
ScreenSize screen_size() { return backend().screen_size(); }
Event wait_event() {
    // The check comes before the wait because the picture is complete at this point and is the one
    // the user will react to.
    if (overdraw_watch_on) overdraw_check_now();
    return backend().wait_event();
}
int mouse_buttons() { return backend().mouse_buttons(); }
void discard_pending_input() { backend().discard_pending_input(); }
void set_pointer(Pointer shape) { backend().set_pointer(shape); }
void move_pointer(int x, int y) { backend().move_pointer(x, y); }
void confine_pointer(int left, int top, int right, int bottom) { backend().confine_pointer(left, top, right, bottom); }
void release_pointer() { backend().release_pointer(); }
// The declaration is [[noreturn]], so coming back to the caller would be undefined behaviour; the
// abort rules that out.
void end_program(int code) {
    backend().end_program(code);
    std::abort();  // a backend's end never comes back
}
int64_t tick_count_ms() { return backend().tick_count_ms(); }
void wait_ticks(int ticks) { backend().wait_ticks(ticks); }

int alert(AlertSymbol symbol, std::string_view text, int default_button, std::string_view buttons,
          AlertEscape escape) {
    discard_pending_input();
    const int escape_button = escape == AlertEscape::keep_open ? 0 : harmless_button(buttons);
    return backend().alert(symbol, text, default_button, buttons, escape_button);
}

int harmless_button(std::string_view buttons) {
    std::vector<std::string_view> labels;
    for (size_t start = 0;;) {
        const size_t bar = buttons.find('|', start);
        std::string_view label = buttons.substr(start, bar == std::string_view::npos ? bar : bar - start);
        const size_t first = label.find_first_not_of(' ');
        label = first == std::string_view::npos ? std::string_view()
                                                : label.substr(first, label.find_last_not_of(' ') - first + 1);
        labels.push_back(label);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (labels.size() == 1) return 1;
    // In order of preference: cancelling the whole step, going back,
    // declining, and choosing another file name over replacing a file.
    for (std::string_view harmless : {"Abbruch", "Zurück", "Nein", "Anderer Name"})
        for (size_t i = 0; i < labels.size(); ++i)
            if (labels[i] == harmless) return int(i) + 1;
    return 0;
}

namespace {
// Kept here rather than asked of the backend, so only attach_menu_bar and remove_menu_bar change
// it; installing another backend does not.
bool& menu_attached() {
    static bool attached = false;
    return attached;
}
}  // namespace

void attach_menu_bar(const std::vector<Menu>& menus) {
    backend().attach_menu_bar(menus);
    menu_attached() = true;
}
void remove_menu_bar() {
    backend().remove_menu_bar();
    menu_attached() = false;
}
bool menu_bar_attached() { return menu_attached(); }

// The folder of the last file a dialog returned, for the dialogs whose own
// folder is gone or could not be made.
namespace {
std::string& last_dialog_folder() {
    static std::string folder;
    return folder;
}

// The folder a dialog opens in: the one asked for when it exists, else the
// folder of the last file a dialog returned, else the home folder. A dialog
// given a folder that does not exist would open somewhere else entirely and
// offer the missing folder's name as the file name.
std::string existing_dialog_folder(const std::string& wanted) {
    if (!wanted.empty() && folder_exists(wanted)) return wanted;
    // Tested again on each use, since the folder may have been deleted after the dialog returned
    // it.
    if (!last_dialog_folder().empty() && folder_exists(last_dialog_folder())) return last_dialog_folder();
    return home_folder();
}

// Both file dialogs pass their answer through here. A cancelled dialog returns an empty answer,
// which leaves the remembered folder alone; "/a/b/plan.txt" makes it "/a/b".
std::string remember_dialog_answer(std::string answer) {
    if (!answer.empty()) last_dialog_folder() = folder_of(answer);
    return answer;
}
}  // namespace

void forget_dialog_folder() { last_dialog_folder().clear(); }

std::string file_open_dialog(std::string_view filters, const std::string& folder) {
    return remember_dialog_answer(backend().file_open_dialog(filters, existing_dialog_folder(folder)));
}
std::string file_save_dialog(std::string_view filters, const std::string& proposed) {
    const QFileInfo info(QString::fromStdString(proposed));
    const std::string folder = existing_dialog_folder(info.absolutePath().toStdString());
    return remember_dialog_answer(backend().file_save_dialog(filters, folder, info.fileName().toStdString()));
}
bool print_dialog(const std::string& proposed_pdf) { return backend().print_dialog(proposed_pdf); }
PageSize begin_document(std::string_view title) { return backend().begin_document(title); }
void print_picture(const Picture& picture, int x, int y, int width, int height) {
    backend().print_picture(picture, x, y, width, height);
}
void end_page() { backend().end_page(); }
bool end_document() { return backend().end_document(); }
void copy_to_clipboard(const Picture& picture) { backend().copy_to_clipboard(picture); }
void tone(int hz, int ms) { backend().tone(hz, ms); }
void beep() { backend().beep(); }
int64_t free_memory_bytes() { return backend().free_memory_bytes(); }
int64_t free_disk_bytes(const std::string& folder) { return backend().free_disk_bytes(folder); }

// ---------------------------------------------------------------------------
// Files

bool begin_print_job(PrintJob& job, QPagedPaintDevice* device) {
    // The job paints on the device until end_print_job, so the device must stay alive that long.
    job.device = device;
    // This constructor already begins painting; a device that cannot start shows up only as an
    // inactive painter, tested below.
    job.painter = std::make_unique<QPainter>(device);
    job.page_pending = false;
    // The screen's pictures keep their exact pixels (a PDF would otherwise
    // store them compressed with losses, blurring the small texts).
    if (job.painter->isActive()) {
        job.painter->setRenderHint(QPainter::LosslessImageRendering);
        return true;
    }
    // Without a painter, print_job_picture does nothing and end_print_job returns false, so a
    // failed start needs no special handling later.
    job.painter.reset();
    job.device = nullptr;
    return false;
}

void print_job_picture(PrintJob& job, const Picture& picture, int x, int y, int width, int height) {
    if (!job.painter) return;
    if (job.page_pending) {
        job.device->newPage();
        job.page_pending = false;
    }
    job.painter->drawImage(QRect(x, y, width, height), picture_to_image(picture));
}

// Only notes that the page is done; the next picture starts the new one. Two pictures, each
// followed by this call, therefore cause one newPage and leave no blank sheet at the end.
void print_job_end_page(PrintJob& job) { job.page_pending = true; }

bool end_print_job(PrintJob& job) {
    // end() has to run while the device is still set up, and its result decides whether the job
    // succeeded. A second call finds no painter and returns false.
    const bool ended = job.painter && job.painter->end();
    job.painter.reset();
    job.device = nullptr;
    job.page_pending = false;
    return ended;
}

bool file_exists(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isFile();
}

bool folder_exists(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); }

int64_t file_size(const std::string& path) { return QFileInfo(QString::fromStdString(path)).size(); }

std::string folder_of(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
}

// An absolute name is returned as it is, without the folder. The length is passed along because a
// string_view need not end in a zero byte.
std::string path_in_folder(const std::string& folder, std::string_view name) {
    return QDir(QString::fromStdString(folder)).filePath(QString::fromUtf8(name.data(), qsizetype(name.size())))
        .toStdString();
}

std::string documents_folder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    return documents.toStdString();
}

std::string home_folder() {
    const QString home = QDir::homePath();
    return QFileInfo(home).isDir() ? home.toStdString() : QDir::rootPath().toStdString();
}

bool copy_file(const std::string& from, const std::string& to) {
    return QFile::copy(QString::fromStdString(from), QString::fromStdString(to));
}

namespace {
std::string& data_folder_override() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string installed_data_folder() {
    if (!data_folder_override().empty()) return data_folder_override();
    if (!QCoreApplication::instance()) return {};
    // Installed: share/tessaro beside bin. Run from the build folder: the
    // copy that the build puts into share/tessaro inside it.
    const QString program = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(program + QStringLiteral("/../share/tessaro"));
    const QString built = QDir::cleanPath(program + QStringLiteral("/share/tessaro"));
    return (QDir(installed).exists() || !QDir(built).exists() ? installed : built).toStdString();
}

void set_installed_data_folder(const std::string& folder) { data_folder_override() = folder; }

bool make_folder(const std::string& path) { return QDir().mkpath(QString::fromStdString(path)); }

bool read_lines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the LF, so this takes off the CR that write_lines puts before it;
        // files with plain LF read the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // Reaching the end of the file sets the fail bit but not the bad bit, so only a real read
    // error returns false. The lines read up to then stay in the list.
    return !in.bad();
}

bool read_bytes(const std::string& path, std::string& bytes, int64_t max_bytes) {
    bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char chunk[65536];
    while (in && int64_t(bytes.size()) <= max_bytes) {
        in.read(chunk, std::streamsize(sizeof chunk));
        bytes.append(chunk, size_t(in.gcount()));
    }
    if (int64_t(bytes.size()) > max_bytes + 1) bytes.resize(size_t(max_bytes + 1));
    return !in.bad();
}

// ---------------------------------------------------------------------------
// Writing a file safely

namespace {

// The fault switch: which counted operation fails next (0: none), and how
// many have run since it was set.
struct FileFault {
    int fail_at = 0;
    int done = 0;
};
FileFault& file_fault() {
    static FileFault fault;
    return fault;
}

// Every counted file operation asks first whether it is the one to fail.
bool operation_refused() {
    FileFault& f = file_fault();
    if (f.fail_at == 0) return false;
    if (++f.done < f.fail_at) return false;
    f.fail_at = 0;
    errno = EIO;
    return true;
}

// The file is written in pieces of this size, each one write.
constexpr size_t write_piece = 1024;

// Writes all of bytes; a short write goes on with the rest.
bool write_all(int fd, std::string_view bytes) {
    if (operation_refused()) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// The permissions a new file gets, or those of the file it replaces.
mode_t mode_for(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool write_into(int fd, const std::vector<std::string>& lines) {
    std::string piece;
    piece.reserve(write_piece * 2);
    for (const std::string& line : lines) {
        piece += line;
        piece += "\r\n";
        if (piece.size() >= write_piece) {
            if (!write_all(fd, std::string_view(piece).substr(0, write_piece))) return false;
            piece.erase(0, write_piece);
        }
    }
    if (!write_all(fd, piece)) return false;  // the flush of what is left
    if (operation_refused()) return false;
    return ::fdatasync(fd) == 0;
}

// The folder's entry of the renamed file reaches the disk too; a system that
// cannot sync a folder has still renamed the file.
void sync_folder(const std::string& path) {
    const std::string folder = folder_of(path);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void fail_file_operation(int n) { file_fault() = FileFault{std::max(0, n), 0}; }

bool write_lines(const std::string& path, const std::vector<std::string>& lines) {
    std::string temporary = path + ".XXXXXX";
    if (operation_refused()) return false;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // Held while the copy is written, so that a cleaner of leftover copies
    // never takes one that a write still works on.
    ::flock(fd, LOCK_EX | LOCK_NB);
    bool ok = ::fchmod(fd, mode_for(path)) == 0 && write_into(fd, lines);
    const bool refused_close = operation_refused();
    ok = ::close(fd) == 0 && !refused_close && ok;
    ok = ok && !operation_refused() && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    sync_folder(path);
    return true;
}

void remove_leftover_copies(const std::string& folder, bool (*is_target)(std::string_view name, std::string_view stem),
                            std::string_view stem, std::string_view first_line) {
    constexpr size_t suffix = 7;  // ".XXXXXX"
    const QStringList names = QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : names) {
        const std::string name = QFile::encodeName(entry).toStdString();
        if (name.size() <= suffix || name[name.size() - suffix] != '.') continue;
        const std::string_view tail = std::string_view(name).substr(name.size() - suffix + 1);
        if (!std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        if (!is_target(std::string_view(name).substr(0, name.size() - suffix), stem)) continue;
        const std::string path = path_in_folder(folder, name);
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW);
        if (fd < 0) continue;
        std::string start(first_line.size() + 2, '\0');
        const ssize_t n = ::read(fd, start.data(), start.size());
        start.resize(n > 0 ? size_t(n) : 0);
        const bool own = start.empty() || start == std::string(first_line) + "\r\n" ||
                         (start.size() < first_line.size() + 2 && std::string(first_line).rfind(start, 0) == 0);
        // A write that still holds the copy is running now: leave it.
        if (own && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
        ::close(fd);
    }
}

FileStamp file_stamp(const std::string& path) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
    stamp.exists = true;
    stamp.size = int64_t(info.st_size);
    stamp.modified_ns = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    // FNV-1a over the bytes.
    uint64_t hash = 14695981039346656037ull;
    std::ifstream in(path, std::ios::binary);
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ull;
        }
    }
    stamp.content_hash = hash;
    return stamp;
}

// Free bytes on the drive of a folder (or of a file's folder). When the
// system cannot tell, the space counts as ample: a write that then fails is
// still caught and reported by write_lines.
int64_t system_free_disk_bytes(const std::string& folder) {
    QFileInfo info(QString::fromStdString(folder.empty() ? std::string(".") : folder));
    // The loop below climbs to the nearest existing folder, so a folder not made yet is measured
    // where it would be created: with only "/home" present, "/home/a/b" ends at "/home". The
    // length test stops it at "/".
    QString probe = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    while (!QFileInfo(probe).isDir() && probe.size() > 1) probe = QFileInfo(probe).absolutePath();
    struct statvfs fs {};
    if (statvfs(QFile::encodeName(probe).constData(), &fs) != 0) return std::numeric_limits<int64_t>::max();
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. Both are widened
    // before multiplying so that large drives do not overflow.
    return int64_t(fs.f_bavail) * int64_t(fs.f_frsize);
}

int64_t system_free_memory_bytes() {
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    // 4 GiB is the answer when the reading cannot be had, here and when no MemAvailable line turns
    // up.
    if (!f) return int64_t(1) << 32;
    char key[64];
    long long kb = 0;
    int64_t result = int64_t(1) << 32;
    // The width 63 leaves room for the closing zero in key. The literal kB does not count towards
    // the 2, so a line without a unit does not end the loop.
    while (std::fscanf(f, "%63s %lld kB\n", key, &kb) == 2) {
        if (std::string_view(key) == "MemAvailable:") {
            result = int64_t(kb) * 1024;
            break;
        }
    }
    std::fclose(f);
    return result;
}

// ---------------------------------------------------------------------------
// The program's clock: the computer's clock plus an offset that set_now moves.

namespace {
int64_t& clock_offset_ms() {
    static int64_t offset = 0;
    return offset;
}

QDateTime to_qt(const DateTime& when) {
    return QDateTime(QDate(when.year, when.month, when.day), QTime(when.hour, when.minute, when.second));
}
}  // namespace

int64_t system_clock_now_ms() { return QDateTime::currentMSecsSinceEpoch(); }

void reset_clock_offset() { clock_offset_ms() = 0; }

DateTime now() {
    // Goes through the backend's clock, not the system's directly, so a backend with its own time
    // governs the program's time too.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(backend().system_clock_ms() + clock_offset_ms());
    return DateTime{t.date().day(), t.date().month(), t.date().year(),
                    t.time().hour(), t.time().minute(), t.time().second()};
}

void set_now(const DateTime& when) {
    const QDateTime target = to_qt(when);
    // A date that does not exist, such as 31 February, leaves the clock as it was.
    if (!target.isValid()) return;
    // Storing the difference keeps the clock running: with the backend at 10000 ms and a target of
    // 70000 ms the offset is 60000, and 5 seconds later now() works from 75000.
    clock_offset_ms() = target.toMSecsSinceEpoch() - backend().system_clock_ms();
}

std::string date_text(const DateTime& when) {
    char buf[32];
    // The remainders bound the width of each part, so the text fits the buffer whatever the fields
    // hold; the year 12024 would print as 2024.
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", when.day % 100, when.month % 100, when.year % 10000);
    return buf;
}

std::string time_text(const DateTime& when) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", when.hour % 100, when.minute % 100, when.second % 100);
    return buf;
}

void keep_c_number_format() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace platform
