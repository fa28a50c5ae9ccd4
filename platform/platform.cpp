// The platform functions that both backends share: dispatch to the active
// backend, text files, the program's own clock and the system readings.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/statvfs.h>

#include <cstdio>
#include <limits>
#include <cstdlib>
#include <fstream>

#include "platform/backend.h"
#include "platform/overdraw_watch.h"
#include "platform/script.h"

namespace platform {

namespace {
BackendOps& installed_ops() {
    static BackendOps ops{};
    return ops;
}
}  // namespace

BackendOps& backend() {
    // Until the desktop program installs the window, the scripted backend serves.
    if (!installed_ops().wait_event) script_reset();
    return installed_ops();
}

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
    if (overdraw_watch_on) overdraw_check_now();
    return backend().wait_event();
}
int mouse_buttons() { return backend().mouse_buttons(); }
void discard_pending_input() { backend().discard_pending_input(); }
void set_pointer(Pointer shape) { backend().set_pointer(shape); }
void move_pointer(int x, int y) { backend().move_pointer(x, y); }
void confine_pointer(int left, int top, int right, int bottom) { backend().confine_pointer(left, top, right, bottom); }
void release_pointer() { backend().release_pointer(); }
void end_program(int code) {
    backend().end_program(code);
    std::abort();  // a backend's end never comes back
}
int64_t tick_count_ms() { return backend().tick_count_ms(); }
void wait_ticks(int ticks) { backend().wait_ticks(ticks); }

int alert(AlertSymbol symbol, std::string_view text, int default_button, std::string_view buttons) {
    discard_pending_input();
    return backend().alert(symbol, text, default_button, buttons);
}

namespace {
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
    if (!last_dialog_folder().empty() && folder_exists(last_dialog_folder())) return last_dialog_folder();
    return home_folder();
}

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
    job.device = device;
    job.painter = std::make_unique<QPainter>(device);
    job.page_pending = false;
    // The screen's pictures keep their exact pixels (a PDF would otherwise
    // store them compressed with losses, blurring the small texts).
    if (job.painter->isActive()) {
        job.painter->setRenderHint(QPainter::LosslessImageRendering);
        return true;
    }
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

void print_job_end_page(PrintJob& job) { job.page_pending = true; }

bool end_print_job(PrintJob& job) {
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
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tessaro")).toStdString();
}

void set_installed_data_folder(const std::string& folder) { data_folder_override() = folder; }

bool make_folder(const std::string& path) { return QDir().mkpath(QString::fromStdString(path)); }

bool read_lines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return !in.bad();
}

bool write_lines(const std::string& path, const std::vector<std::string>& lines) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const std::string& line : lines) {
        if (file.write(line.data(), qint64(line.size())) != qint64(line.size())) {
            file.cancelWriting();
            break;
        }
        file.write("\r\n", 2);
    }
    return file.commit();
}

// Free bytes on the drive of a folder (or of a file's folder). When the
// system cannot tell, the space counts as ample: a write that then fails is
// still caught and reported by write_lines.
int64_t system_free_disk_bytes(const std::string& folder) {
    QFileInfo info(QString::fromStdString(folder.empty() ? std::string(".") : folder));
    QString probe = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    while (!QFileInfo(probe).isDir() && probe.size() > 1) probe = QFileInfo(probe).absolutePath();
    struct statvfs fs {};
    if (statvfs(QFile::encodeName(probe).constData(), &fs) != 0) return std::numeric_limits<int64_t>::max();
    return int64_t(fs.f_bavail) * int64_t(fs.f_frsize);
}

int64_t system_free_memory_bytes() {
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return int64_t(1) << 32;
    char key[64];
    long long kb = 0;
    int64_t result = int64_t(1) << 32;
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
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(backend().system_clock_ms() + clock_offset_ms());
    return DateTime{t.date().day(), t.date().month(), t.date().year(),
                    t.time().hour(), t.time().minute(), t.time().second()};
}

void set_now(const DateTime& when) {
    const QDateTime target = to_qt(when);
    if (!target.isValid()) return;
    clock_offset_ms() = target.toMSecsSinceEpoch() - backend().system_clock_ms();
}

std::string date_text(const DateTime& when) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", when.day % 100, when.month % 100, when.year % 10000);
    return buf;
}

std::string time_text(const DateTime& when) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", when.hour % 100, when.minute % 100, when.second % 100);
    return buf;
}

}  // namespace platform
