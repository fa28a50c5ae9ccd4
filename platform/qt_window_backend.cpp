// The desktop backend: one fixed-size Qt window that shows the drawing
// surface, turns Qt's input into the program's events and offers the
// system's dialogs, printer and clipboard.

#include "platform/qt_window_backend.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QIcon>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/device_pixels.h"
#include "platform/tone_player.h"

namespace platform {
namespace {

std::deque<Event>& queue() {
    static std::deque<Event> events;
    return events;
}

void push(EventKind kind, int x = 0, int y = 0, int id = 0) { queue().push_back(Event{kind, x, y, id}); }

// The drawing area: paints the surface, reports the mouse.
class Canvas : public QWidget {
public:
    Canvas() {
        setFixedSize(area_width, area_height);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
    }

    // Logical pixels per area pixel: the window at 1x, 2x or 3x.
    int zoom() const { return zoom_; }
    void set_zoom(int zoom) {
        zoom_ = zoom;
        setFixedSize(area_width * zoom, area_height * zoom);
        update();
    }

protected:
    // On a scaled screen the picture is put on whole device pixels, each
    // showing one area pixel without smoothing, so that it stays as sharp as
    // the screen allows and the mouse maps back onto the same pixels.
    // A zoomed window is the same: each area pixel a block of zoom x zoom
    // logical pixels.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double ratio = devicePixelRatioF();
        const double scale = ratio * zoom_;
        if (scale == 1.0) {
            p.drawImage(0, 0, window_image());
            return;
        }
        const int left = device_pixel_at(area_origin().x(), ratio);
        const int top = device_pixel_at(area_origin().y(), ratio);
        const int right = first_device_pixel(area_origin().x() + area_width * zoom_, ratio);
        const int bottom = first_device_pixel(area_origin().y() + area_height * zoom_, ratio);
        // Qt's transform maps the canvas's logical pixels to the window's
        // device pixels; undone, the picture is drawn 1:1 in device pixels.
        const QTransform to_device = p.deviceTransform();
        p.setWorldTransform(QTransform::fromTranslate(left, top) * to_device.inverted());
        p.drawImage(0, 0, scale_to_device(window_image(), scale, right - left, bottom - top));
    }
    void mousePressEvent(QMouseEvent* e) override { mouse(EventKind::mouse_press, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse(EventKind::mouse_release, e); }
    void mouseMoveEvent(QMouseEvent* e) override { mouse(EventKind::mouse_move, e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse(EventKind::mouse_press, e); }
    void keyPressEvent(QKeyEvent* e) override { push(EventKind::key, 0, 0, e->key()); }

private:
    // The canvas's top left corner in the window's logical pixels.
    QPoint area_origin() const { return mapTo(window(), QPoint(0, 0)); }

    // The event carries the buttons held once it happened, so that a quick
    // click whose release arrives in the same batch still counts. Its
    // position is the area pixel shown under the pointer: on a scaled screen
    // Qt's logical position lies between pixels, and rounding it would hit
    // the neighbour of the pixel that the user sees under the pointer.
    void mouse(EventKind kind, QMouseEvent* e) {
        const double scale = devicePixelRatioF();
        const QPointF at = e->scenePosition();
        const int x = area_pixel_under(at.x(), area_origin().x(), scale, zoom_);
        const int y = area_pixel_under(at.y(), area_origin().y(), scale, zoom_);
        const Qt::MouseButtons b = e->buttons();
        const int buttons = (b & Qt::LeftButton ? mouse_left : 0) | (b & Qt::RightButton ? mouse_right : 0) |
                            (b & Qt::MiddleButton ? mouse_middle : 0);
        push(kind, x, y, buttons);
    }

    int zoom_ = 1;
};

// The top-level window: never closes by itself, reports the close request
// and the return from being minimised.
class Window : public QMainWindow {
protected:
    void closeEvent(QCloseEvent* e) override {
        if (closing) return QMainWindow::closeEvent(e);
        e->ignore();
        push(EventKind::close);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange) {
            auto* change = static_cast<QWindowStateChangeEvent*>(e);
            if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
                push(EventKind::redraw);
        }
        QMainWindow::changeEvent(e);
    }

public:
    bool closing = false;
};

struct QtState {
    Window* window = nullptr;
    Canvas* canvas = nullptr;
    // The window sizes 1x to 3x and the keys that make it larger and
    // smaller: the window's own, so that they work on every screen, and
    // shown in the menu bar's "Fenster" menu while there is one.
    std::array<QAction*, largest_window_zoom> zoom_actions{};
    QAction* zoom_in = nullptr;
    QAction* zoom_out = nullptr;
    std::unique_ptr<QPrinter> printer;
    PrintJob print_job;
    QElapsedTimer started;
    int buttons = 0;  // held as of the last mouse event the program took
};

QtState& q() {
    static QtState state;
    return state;
}

// Puts on the window what drawing changed since it was last shown; an
// event that changed no pixel repaints nothing.
void show_surface() {
    const QRect changes = take_window_changes();
    if (!q().canvas || changes.isEmpty()) return;
    // The changed area pixels are blocks of zoom x zoom logical pixels of
    // the canvas; on a scaled screen the whole picture goes again.
    const int z = q().canvas->zoom();
    if (q().canvas->devicePixelRatioF() == 1.0)
        q().canvas->update(QRect(changes.x() * z, changes.y() * z, changes.width() * z, changes.height() * z));
    else
        q().canvas->update();
}

// ---------------------------------------------------------------------------
// The window's size: the picture at 1x, 2x or 3x, kept for the user in the
// desktop's settings store (not in a fund file), and never larger than the
// screen's available area.

const QString zoom_setting = QStringLiteral("Fenster/Vergroesserung");

int stored_zoom() {
    QSettings settings(QStringLiteral("tessaro"), QStringLiteral("tessaro"));
    return settings.value(zoom_setting, 1).toInt();
}

void store_zoom(int zoom) {
    QSettings settings(QStringLiteral("tessaro"), QStringLiteral("tessaro"));
    settings.setValue(zoom_setting, zoom);
}

// What the window needs around its drawing area: frame, title and a menu
// bar, the bar counted while it is away too, so that a size that fits
// still fits when the main screen's menu bar comes.
QSize window_frame() {
    const QtState& s = q();
    QSize frame = (s.window->frameGeometry().size() - s.canvas->size()).expandedTo(QSize(0, 0));
    if (!s.window->menuWidget()) frame.rheight() += QMenuBar().sizeHint().height();
    return frame;
}

// Shows the window at the largest zoom up to `wanted` that fits the
// screen's available area, and keeps it inside that area.
void show_at_zoom(int wanted) {
    QtState& s = q();
    if (!s.window) return;
    const QScreen* screen = s.window->screen() ? s.window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, area_width, area_height);
    const QSize frame = window_frame();
    const int zoom = fitting_window_zoom(wanted, available.width(), available.height(), frame.width(), frame.height());
    s.canvas->set_zoom(zoom);
    s.window->adjustSize();
    const QRect outer = s.window->frameGeometry();
    const int left = std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width()));
    const int top = std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height()));
    if (left != outer.left() || top != outer.top()) s.window->move(left, top);
    for (int i = 0; i < largest_window_zoom; ++i) s.zoom_actions[size_t(i)]->setChecked(i + 1 == zoom);
}

// A size the user chose: shown, and kept for the next start.
void choose_zoom(int zoom) {
    show_at_zoom(zoom);
    store_zoom(q().canvas->zoom());
}

void make_zoom_actions() {
    QtState& s = q();
    auto* sizes = new QActionGroup(s.window);
    for (int zoom = 1; zoom <= largest_window_zoom; ++zoom) {
        QAction* action = new QAction(QStringLiteral("Größe &%1×").arg(zoom), s.window);
        action->setCheckable(true);
        sizes->addAction(action);
        QObject::connect(action, &QAction::triggered, [zoom] { choose_zoom(zoom); });
        s.zoom_actions[size_t(zoom - 1)] = action;
    }
    s.zoom_in = new QAction(QStringLiteral("&Vergrößern"), s.window);
    // Ctrl+= too: on keyboards where "+" needs Shift, the same key.
    s.zoom_in->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    QObject::connect(s.zoom_in, &QAction::triggered, [] { choose_zoom(q().canvas->zoom() + 1); });
    s.zoom_out = new QAction(QStringLiteral("Ver&kleinern"), s.window);
    s.zoom_out->setShortcut(QKeySequence(QStringLiteral("Ctrl+-")));
    QObject::connect(s.zoom_out, &QAction::triggered, [] { choose_zoom(q().canvas->zoom() - 1); });
    s.window->addAction(s.zoom_in);
    s.window->addAction(s.zoom_out);

    // F10 opens the first menu of the menu bar, as on other desktop programs.
    auto* open_menus = new QAction(s.window);
    open_menus->setShortcut(QKeySequence(Qt::Key_F10));
    QObject::connect(open_menus, &QAction::triggered, [] {
        auto* bar = qobject_cast<QMenuBar*>(q().window->menuWidget());
        if (bar && !bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
    });
    s.window->addAction(open_menus);
}

// The "Fenster" menu at the end of a menu bar.
void add_window_size_menu(QMenuBar& bar) {
    const QtState& s = q();
    QMenu* menu = bar.addMenu(QStringLiteral("&Fenster"));
    for (QAction* action : s.zoom_actions) menu->addAction(action);
    menu->addSeparator();
    menu->addAction(s.zoom_in);
    menu->addAction(s.zoom_out);
}

void qt_open_window(std::string_view title) {
    QtState& s = q();
    if (s.window) return;
    s.window = new Window;
    s.window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    s.window->setWindowTitle(QString::fromUtf8(title.data(), qsizetype(title.size())));
    s.canvas = new Canvas;
    s.window->setCentralWidget(s.canvas);
    s.window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    make_zoom_actions();
    // The size chosen last before the window shows, so that it opens at
    // that size; fitted again once the window system has given it its frame.
    show_at_zoom(stored_zoom());
    s.window->move(0, 0);
    s.window->show();
    show_at_zoom(stored_zoom());
    s.canvas->setFocus();
}

void qt_close_window() {
    QtState& s = q();
    if (!s.window) return;
    s.window->closing = true;
    s.window->close();
    delete s.window;
    s.window = nullptr;
    s.canvas = nullptr;
}

WindowRect qt_window_rect() {
    if (!q().window) return WindowRect{0, 0, area_width, area_height};
    const QRect r = q().window->frameGeometry();
    return WindowRect{r.left(), r.top(), r.width(), r.height()};
}

void qt_move_window(int left, int top) {
    if (q().window) q().window->move(left, top);
}

void qt_set_window_enabled(bool enabled) {
    if (q().window) q().window->setEnabled(enabled);
}

ScreenSize qt_screen_size() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return ScreenSize{640, 480};
    return ScreenSize{screen->size().width(), screen->size().height()};
}

Event qt_wait_event() {
    show_surface();
    while (queue().empty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Event e = queue().front();
    queue().pop_front();
    if (e.kind == EventKind::mouse_move || e.kind == EventKind::mouse_press || e.kind == EventKind::mouse_release) {
        q().buttons = e.id;
        e.id = 0;
    }
    return e;
}

// The buttons held as far as the program has taken its input: later input
// stays queued for the next event wait.
int qt_mouse_buttons() { return q().buttons; }

void qt_discard_pending_input() {
    QCoreApplication::processEvents();
    queue().clear();
    q().buttons = 0;
}

void qt_set_pointer(Pointer shape) {
    if (!q().canvas) return;
    q().canvas->setCursor(shape == Pointer::hourglass ? Qt::WaitCursor : Qt::ArrowCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Qt moves the pointer where the window system allows it (X11; Wayland
// refuses); confining it is not offered, and every screen ignores clicks
// outside its regions anyway.
void qt_move_pointer(int x, int y) {
    if (!q().canvas) return;
    const int zoom = q().canvas->zoom();
    QCursor::setPos(q().canvas->mapToGlobal(QPoint(x * zoom + zoom / 2, y * zoom + zoom / 2)));
}

[[noreturn]] void qt_end_program(int code) {
    qt_close_window();
    std::exit(code);
}

int64_t qt_tick_count_ms() { return q().started.elapsed(); }

void qt_wait_ticks(int ticks) {
    show_surface();
    QElapsedTimer t;
    t.start();
    const int64_t total = int64_t(std::max(0, ticks)) * tick_ms;
    while (t.elapsed() < total) QCoreApplication::processEvents(QEventLoop::AllEvents, int(total - t.elapsed()));
}

QStringList split_bar(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).split(QLatin1Char('|'));
}

QPixmap program_icon() {
    QPixmap pm(32, 32);
    pm.fill(QColor(190, 190, 190));
    QPainter p(&pm);
    p.setPen(QColor(130, 0, 0));
    p.drawRect(0, 0, 31, 31);
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("T"));
    return pm;
}

// Every button is added in the action role, so that Qt orders and picks none
// of them by itself: Escape and the close button give the escape button
// named here, and without one Qt leaves the box open.
int qt_alert(AlertSymbol symbol, std::string_view text, int default_button, std::string_view buttons,
             int escape_button) {
    QMessageBox box(q().window);
    box.setWindowTitle(QStringLiteral("Tessaro"));
    box.setText(split_bar(text).join(QLatin1Char('\n')));
    switch (symbol) {
    case AlertSymbol::exclamation: box.setIcon(QMessageBox::Warning); break;
    case AlertSymbol::question: box.setIcon(QMessageBox::Question); break;
    case AlertSymbol::stop: box.setIcon(QMessageBox::Critical); break;
    case AlertSymbol::information: box.setIcon(QMessageBox::Information); break;
    case AlertSymbol::program: box.setIconPixmap(program_icon()); break;
    case AlertSymbol::none: break;
    }
    std::vector<QAbstractButton*> made;
    for (const QString& label : split_bar(buttons)) made.push_back(box.addButton(label, QMessageBox::ActionRole));
    const int def = std::clamp(default_button, 1, int(made.size()));
    box.setDefaultButton(static_cast<QPushButton*>(made[size_t(def - 1)]));
    if (escape_button >= 1 && escape_button <= int(made.size())) box.setEscapeButton(made[size_t(escape_button - 1)]);
    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return int(i) + 1;
    return def;
}

// A menu text as Qt shows it: "&" doubled, and one "&" before the first
// letter equal to the mnemonic, which Qt underlines and binds to Alt.
QString with_mnemonic(const std::string& text, char mnemonic) {
    QString shown = QString::fromStdString(text);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (mnemonic == 0) return shown;
    const qsizetype at = shown.indexOf(QLatin1Char(mnemonic));
    if (at >= 0) shown.insert(at, QLatin1Char('&'));
    return shown;
}

void qt_attach_menu_bar(const std::vector<Menu>& menus) {
    if (!q().window) return;
    QMenuBar* bar = new QMenuBar;
    for (const Menu& menu : menus) {
        QMenu* pop = bar->addMenu(with_mnemonic(menu.title, menu.mnemonic));
        for (const MenuItem& item : menu.items) {
            if (item.id == 0) {
                pop->addSeparator();
                continue;
            }
            const int id = item.id;
            QAction* action = pop->addAction(with_mnemonic(item.text, item.mnemonic));
            if (!item.shortcut.empty())
                action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut), QKeySequence::PortableText));
            QObject::connect(action, &QAction::triggered, [id] { push(EventKind::menu, 0, 0, id); });
        }
    }
    add_window_size_menu(*bar);
    q().window->setMenuBar(bar);
}

void qt_remove_menu_bar() {
    if (!q().window) return;
    // The bar may still be finishing the click that chose its item: it goes
    // once control is back in the event loop.
    QWidget* old = q().window->menuWidget();
    q().window->setMenuWidget(nullptr);
    if (old) old->deleteLater();
}

// The open dialog is given the folder alone, so its file-name field starts
// empty.
std::string qt_file_open_dialog(std::string_view filters, const std::string& folder) {
    const QString path = QFileDialog::getOpenFileName(q().window, QStringLiteral("Fonds laden"),
                                                      QString::fromStdString(folder),
                                                      QString::fromUtf8(filters.data(), qsizetype(filters.size())));
    queue().clear();
    return path.toStdString();
}

std::string qt_file_save_dialog(std::string_view filters, const std::string& folder, const std::string& name) {
    const QString proposed = QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(name));
    // The program asks itself before it replaces a file that is not the
    // fund's own, so the dialog does not ask a second time.
    const QString path = QFileDialog::getSaveFileName(q().window, QStringLiteral("Fonds speichern"), proposed,
                                                      QString::fromUtf8(filters.data(), qsizetype(filters.size())),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    queue().clear();
    return path.toStdString();
}

bool qt_print_dialog(const std::string& proposed_pdf) {
    QtState& s = q();
    s.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    s.printer->setOutputFileName(QString::fromStdString(proposed_pdf));
    QPrintDialog dialog(s.printer.get(), s.window);
    const bool ok = dialog.exec() == QDialog::Accepted;
    queue().clear();
    if (!ok) s.printer.reset();
    return ok;
}

PageSize qt_begin_document(std::string_view title) {
    QtState& s = q();
    if (!s.printer) return PageSize{};
    s.printer->setDocName(QString::fromUtf8(title.data(), qsizetype(title.size())));
    s.printer->setCreator(QString::fromUtf8(document_creator.data(), qsizetype(document_creator.size())));
    if (!begin_print_job(s.print_job, s.printer.get())) {
        // The printer refused the job: no document, and its end reports the failure.
        s.printer.reset();
        return PageSize{};
    }
    const QRect r = s.printer->pageLayout().paintRectPixels(s.printer->resolution());
    return PageSize{r.width(), r.height(), s.printer->resolution()};
}

void qt_print_picture(const Picture& picture, int x, int y, int width, int height) {
    print_job_picture(q().print_job, picture, x, y, width, height);
}

void qt_end_page() { print_job_end_page(q().print_job); }

bool qt_end_document() {
    QtState& s = q();
    const bool ended = end_print_job(s.print_job);
    const bool ok = ended && s.printer && s.printer->printerState() != QPrinter::Error &&
                    s.printer->printerState() != QPrinter::Aborted;
    s.printer.reset();
    return ok;
}

void qt_copy_to_clipboard(const Picture& picture) {
    QGuiApplication::clipboard()->setImage(picture_to_image(picture));
}

// A tone plays on the sound output; without one (no sound system, no
// device) the system beep stands in, without a word to the user.
void qt_tone(int hz, int ms) {
    if (!play_tone(hz, ms)) QApplication::beep();
}
void qt_beep() { QApplication::beep(); }

const BackendOps qt_ops = {
    qt_open_window,
    qt_close_window,
    qt_window_rect,
    qt_move_window,
    qt_set_window_enabled,
    qt_screen_size,
    qt_wait_event,
    qt_mouse_buttons,
    qt_discard_pending_input,
    qt_set_pointer,
    qt_move_pointer,
    [](int, int, int, int) {},
    [] {},
    qt_end_program,
    qt_tick_count_ms,
    qt_wait_ticks,
    qt_alert,
    qt_attach_menu_bar,
    qt_remove_menu_bar,
    qt_file_open_dialog,
    qt_file_save_dialog,
    qt_print_dialog,
    qt_begin_document,
    qt_print_picture,
    qt_end_page,
    qt_end_document,
    qt_copy_to_clipboard,
    qt_tone,
    qt_beep,
    system_free_memory_bytes,
    system_free_disk_bytes,
    system_clock_now_ms,
};

// ---------------------------------------------------------------------------
// Start of the desktop application

// A display named in the environment, or a platform chosen explicitly (the
// offscreen one, say), which is then left to Qt.
bool session_named(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform") return true;
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

[[noreturn]] void refuse_without_session() {
    std::fprintf(stderr, "%.*s\n", int(no_session_text.size()), no_session_text.data());
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt's messages while the application starts: held back, so that a window
// system that cannot be reached ends in the program's one line rather than
// in Qt's plugin diagnostics and abort; shown as usual once the start went
// well.
struct HeldMessage {
    QtMsgType type;
    QString text;
    std::string file, function, category;  // the context's texts, kept alive
    int line = 0;
};

std::vector<HeldMessage>& held_messages() {
    static std::vector<HeldMessage> messages;
    return messages;
}

void hold_start_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) refuse_without_session();
    held_messages().push_back(HeldMessage{type, text, context.file ? context.file : "",
                                          context.function ? context.function : "",
                                          context.category ? context.category : "", context.line});
}

void show_held_messages(QtMessageHandler handler) {
    for (HeldMessage& m : held_messages()) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        if (handler) handler(m.type, context, m.text);
        else qt_message_output(m.type, context, m.text);
    }
    held_messages().clear();
}

// Qt's own texts of its dialogs (file, print, message box buttons) in
// German, the program's only language, from the translations that come
// with the system's Qt; without them the dialogs stay in English.
void load_german_dialog_texts(QApplication& app) {
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto* translator = new QTranslator(&app);
    if (translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// The installed icon of the desktop's theme, or else the icon sizes that the
// program carries in itself, so that a program started from its build
// folder shows its icon too.
QIcon program_window_icon() {
    QIcon built_in;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        built_in.addFile(QStringLiteral(":/icons/org.tessaro.tessaro-%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral("org.tessaro.tessaro"), built_in);
}

}  // namespace

std::unique_ptr<QApplication> start_desktop_application(int& argc, char** argv) {
    if (!session_named(argc, argv)) refuse_without_session();
    const QtMessageHandler previous = qInstallMessageHandler(hold_start_message);
    auto app = std::make_unique<QApplication>(argc, argv);
    keep_c_number_format();
    qInstallMessageHandler(previous);
    show_held_messages(previous);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    // The installed desktop entry and icon, by the program's id: the desktop
    // matches the window to its entry and shows the program's own icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tessaro.tessaro"));
    QApplication::setWindowIcon(program_window_icon());
    load_german_dialog_texts(*app);
    return app;
}

void install_window_backend() {
    q().started.start();
    install_backend(qt_ops);
}

}  // namespace platform
