// The desktop window on scaled screens, measured on a virtual X server
// (Xvfb): the picture is the drawing area blown up onto whole device pixels
// without smoothing, and a click on the device pixels at either side of a
// region's border lands on the side that the user sees; and Escape on the
// real exit question answers it "Nein".
//
// Called by CTest as: tessaro_screen_scale_test TESSARO TESSARO_SCRIPT
// FUND_FILE --gtest_filter=...; skipped when Xvfb is not installed. The
// reference pictures come from the scripted driver, which draws the same
// surface.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>

namespace {

std::string tessaro_path, script_driver_path, fund_file_path;

// Timeouts: every wait of the test is bounded, and ctest bounds the whole.
constexpr int tool_timeout_ms = 10000;
constexpr int picture_timeout_ms = 15000;
// A picture must stay as expected this long, so that a second click still
// queued behind the first cannot pass unseen.
constexpr int settle_ms = 800;
constexpr int poll_ms = 100;

constexpr int area_width = 640, area_height = 475;

// A scale factor as a fraction, so that the test's own pixel arithmetic is
// exact and independent of the program's.
struct Scale {
    int num, den;
    QString text() const { return QString::number(double(num) / den); }
    // The area pixel that device pixel d shows: floor(d / scale).
    int area(int d) const { return d * den / num; }
    // The first device pixel of area pixel a: ceil(a * scale).
    int first_device(int a) const { return (a * num + den - 1) / den; }
};

// Children die with the test, even when ctest kills it at its timeout.
void die_with_parent() { prctl(PR_SET_PDEATHSIG, SIGKILL); }

struct ToolResult {
    bool finished = false;
    int exit_code = -1;
    QByteArray output;
};

ToolResult run_tool(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                    const QString& folder = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setChildProcessModifier(die_with_parent);
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    p.start(program, args);
    ToolResult r;
    if (!p.waitForStarted(tool_timeout_ms)) return r;
    if (!p.waitForFinished(tool_timeout_ms)) {
        p.kill();
        p.waitForFinished(tool_timeout_ms);
        return r;
    }
    r.finished = p.exitStatus() == QProcess::NormalExit;
    r.exit_code = p.exitCode();
    r.output = p.readAllStandardOutput();
    return r;
}

uint32_t big_endian(const uchar* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// An xwd dump of a 24-bit TrueColor screen (Xvfb's -screen 0 WxHx24):
// header fields are big-endian 32-bit words; pixels take 3 or 4 bytes as
// the header's bits per pixel say, in the byte order that it names. A null
// image for anything else.
QImage image_from_xwd(const QByteArray& data) {
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    if (data.size() < 100) return {};
    auto field = [d](int i) { return big_endian(d + 4 * i); };
    const uint32_t header_size = field(0), format = field(2), width = field(4), height = field(5),
                   byte_order = field(7), bits_per_pixel = field(11), bytes_per_line = field(12),
                   red_mask = field(14), green_mask = field(15), blue_mask = field(16), colours = field(19);
    if (format != 2 || (bits_per_pixel != 24 && bits_per_pixel != 32) || red_mask != 0xff0000 ||
        green_mask != 0xff00 || blue_mask != 0xff)
        return {};
    const uint32_t pixel_bytes = bits_per_pixel / 8;
    if (bytes_per_line < pixel_bytes * width) return {};
    const qint64 pixels_at = qint64(header_size) + qint64(colours) * 12;
    if (data.size() < pixels_at + qint64(bytes_per_line) * height) return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (uint32_t y = 0; y < height; ++y) {
        const uchar* row = d + pixels_at + qint64(bytes_per_line) * y;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (uint32_t x = 0; x < width; ++x) {
            const uchar* p = row + pixel_bytes * x;
            // The low three bytes hold blue, green and red in least
            // significant byte first order; most significant first puts
            // them at the end of the pixel.
            const uchar* low = byte_order == 1 ? p + pixel_bytes - 3 : p;
            const uint32_t v = byte_order == 1 ? uint32_t(low[0]) << 16 | uint32_t(low[1]) << 8 | low[2]
                                               : uint32_t(low[2]) << 16 | uint32_t(low[1]) << 8 | low[0];
            out[x] = 0xff000000u | (v & 0xffffffu);
        }
    }
    return image;
}

// The reference picture at device size: device pixel (x, y) shows area
// pixel (floor(x / scale), floor(y / scale)).
QImage blown_up(const QImage& area, Scale s, QSize device) {
    QImage out(device, QImage::Format_RGB32);
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x)
            out.setPixel(x, y, area.pixel(std::min(s.area(x), area.width() - 1), std::min(s.area(y), area.height() - 1)));
    return out;
}

// Where a picture differs from the expected one: the first differing pixel
// and their count; empty when equal.
std::string difference(const QImage& seen, const QImage& expected) {
    if (seen.size() != expected.size()) return "size differs";
    int count = 0, fx = -1, fy = -1;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixel(x, y) != expected.pixel(x, y) && count++ == 0) fx = x, fy = y;
    if (count == 0) return {};
    return std::to_string(count) + " device pixels differ, first at " + std::to_string(fx) + "," + std::to_string(fy);
}

class ScaledWindow : public ::testing::TestWithParam<Scale> {
protected:
    void SetUp() override {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(work.isValid());
        scale = GetParam();
        // The shots go into the test's own folder, or, with TESSARO_TEST_SHOTS
        // set, into that folder to look at after a run.
        const QString keep = qEnvironmentVariable("TESSARO_TEST_SHOTS");
        shots = keep.isEmpty() ? work.filePath(QStringLiteral("shots")) : keep + QStringLiteral("/screen_scale");
        QDir().mkpath(shots);

        make_references();
        start_server(xvfb);
        start_program();
    }

    void TearDown() override {
        for (QProcess* p : {program.get(), server.get()}) {
            if (!p || p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished(tool_timeout_ms);
        }
    }

    // Runs a script in the scripted driver, in the test's folder.
    void run_reference(const QByteArray& text) {
        const QString script = work.filePath(QStringLiteral("reference.txt"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), work.path());
        const ToolResult r = run_tool(QString::fromStdString(script_driver_path), {script}, env, work.path());
        ASSERT_TRUE(r.finished && r.exit_code == 0) << "tessaro-script failed: " << r.output.toStdString();
    }

    QImage reference(const char* name) {
        return QImage(work.filePath(QString::fromLatin1(name) + QStringLiteral(".png")))
            .convertToFormat(QImage::Format_RGB32);
    }

    // The start screen and the open info text as the scripted driver draws them.
    void make_references() {
        run_reference("clock 22.12.2026 09:30:00\nshot start.png\nclick 300 100\nshot info.png\n");
        start_picture = reference("start");
        info_picture = reference("info");
        ASSERT_EQ(start_picture.size(), QSize(area_width, area_height));
        ASSERT_EQ(info_picture.size(), QSize(area_width, area_height));
        ASSERT_NE(start_picture, info_picture);
    }

    // Xvfb picks a free display itself and names it on its standard output.
    void start_server(const QString& xvfb) {
        server = std::make_unique<QProcess>();
        server->setChildProcessModifier(die_with_parent);
        server->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
        ASSERT_TRUE(server->waitForStarted(tool_timeout_ms));
        QByteArray number;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(tool_timeout_ms);
        while (!number.contains('\n') && std::chrono::steady_clock::now() < until) {
            server->waitForReadyRead(poll_ms);
            number += server->readAllStandardOutput();
            ASSERT_NE(server->state(), QProcess::NotRunning) << server->readAllStandardError().toStdString();
        }
        ASSERT_TRUE(number.contains('\n')) << "Xvfb named no display";
        x_env = QProcessEnvironment::systemEnvironment();
        x_env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    }

    // The window shows the area at `zoom` (the size chosen last).
    void start_program(int zoom = 1) {
        QProcessEnvironment env = x_env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale.text());
        env.insert(QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY"), QStringLiteral("PassThrough"));
        env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        env.remove(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"));
        env.insert(QStringLiteral("HOME"), work.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());
        // The window size the user chose is kept below the home.
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        program->setChildProcessModifier(die_with_parent);
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        program->start(QString::fromStdString(tessaro_path), {});
        ASSERT_TRUE(program->waitForStarted(tool_timeout_ms));

        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(picture_timeout_ms);
        while (std::chrono::steady_clock::now() < until && !find_window(QStringLiteral("^Tessaro$"), window)) {
            ASSERT_EQ(program->state(), QProcess::Running) << "tessaro ended";
            QThread::msleep(poll_ms);
        }
        ASSERT_FALSE(window.isEmpty()) << "no window named Tessaro appeared";
        // The drawing area covers ceil(640 x scale) by ceil(475 x scale) device
        // pixels; the window may round its height half a pixel down.
        device = QSize(scale.first_device(area_width * zoom), scale.first_device(area_height * zoom));
        ASSERT_EQ(window.width(), device.width());
        ASSERT_GE(window.height(), device.height() - 1);
        device.setHeight(std::min(device.height(), window.height()));
    }

    // The place and size in device pixels of the visible window whose title
    // matches `title`. Without a window manager a window sits where the
    // program put it, frameless.
    bool find_window(const QString& title, QRect& found) {
        const ToolResult search = run_tool(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title}, x_env);
        const QByteArray id = search.output.split('\n').value(0).trimmed();
        if (!search.finished || search.exit_code != 0 || id.isEmpty()) return false;
        const ToolResult geometry = run_tool(
            QStringLiteral("xdotool"),
            {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(id)}, x_env);
        int x = 0, y = 0, width = 0, height = 0;
        for (const QByteArray& line : geometry.output.split('\n')) {
            const QList<QByteArray> kv = line.split('=');
            if (kv.size() != 2) continue;
            if (kv[0] == "X") x = kv[1].toInt();
            if (kv[0] == "Y") y = kv[1].toInt();
            if (kv[0] == "WIDTH") width = kv[1].toInt();
            if (kv[0] == "HEIGHT") height = kv[1].toInt();
        }
        found = QRect(x, y, width, height);
        return !found.isEmpty();
    }

    // The visible windows whose title matches `title`, by their ids.
    QStringList visible_windows(const QString& title) {
        const ToolResult search = run_tool(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title}, x_env);
        QStringList ids;
        for (const QByteArray& line : search.output.split('\n'))
            if (!line.trimmed().isEmpty()) ids << QString::fromLatin1(line.trimmed());
        return ids;
    }

    QImage screen_root() {
        const ToolResult r =
            run_tool(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")}, x_env);
        if (!r.finished || r.exit_code != 0) return {};
        return image_from_xwd(r.output);
    }

    // The drawing area as the X server shows it, at the window's top left.
    QImage screen_area() {
        const QImage root = screen_root();
        if (root.isNull()) return {};
        return root.copy(QRect(window.topLeft(), device));
    }

    // Waits until the screen shows `expected` (an area picture) and keeps
    // showing it; saves what it last saw under `name`.
    void expect_picture(const QImage& expected, const QString& name) {
        const QImage want = blown_up(expected, scale, device);
        QImage seen;
        std::string diff = "no screenshot";
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(picture_timeout_ms);
        while (std::chrono::steady_clock::now() < until) {
            seen = screen_area();
            diff = seen.isNull() ? "no screenshot" : difference(seen, want);
            if (diff.empty()) {
                QThread::msleep(settle_ms);
                seen = screen_area();
                diff = seen.isNull() ? "no screenshot" : difference(seen, want);
                break;
            }
            QThread::msleep(poll_ms);
        }
        const QString file = QStringLiteral("%1/%2-%3.png").arg(shots, scale.text(), name);
        if (!seen.isNull()) seen.save(file);
        EXPECT_EQ(diff, "") << "screen at scale " << scale.text().toStdString() << " is not the " << name.toStdString()
                            << " picture blown up by whole device pixels; seen: " << file.toStdString();
    }

    // Waits until the screen shows nearly `expected`: all but a hundredth of
    // its device pixels, so that a running clock on a screen does not stop
    // the walk from one screen to the next.
    void expect_nearly(const QImage& expected, const char* name) {
        const QImage want = blown_up(expected, scale, device);
        const qint64 allowed = qint64(device.width()) * device.height() / 100;
        qint64 differing = -1;
        QImage seen;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(picture_timeout_ms);
        while (std::chrono::steady_clock::now() < until) {
            seen = screen_area();
            if (!seen.isNull() && seen.size() == want.size()) {
                differing = 0;
                for (int y = 0; y < seen.height(); ++y)
                    for (int x = 0; x < seen.width(); ++x) differing += seen.pixel(x, y) != want.pixel(x, y);
                if (differing <= allowed) {
                    QThread::msleep(settle_ms);
                    return;
                }
            }
            QThread::msleep(poll_ms);
        }
        const QString file = QStringLiteral("%1/%2-%3.png").arg(shots, scale.text(), QLatin1String(name));
        if (!seen.isNull()) seen.save(file);
        FAIL() << "the " << name << " screen did not show; " << differing << " device pixels differed; seen: "
               << file.toStdString();
    }

    // A left click on the device pixel where area pixel (x, y) starts, while
    // the area sits at the window's top left.
    void click_area(int x, int y) { click_device(scale.first_device(x), scale.first_device(y)); }

    // A left click on a device pixel of the drawing area.
    void click_device(int x, int y) {
        const ToolResult r = run_tool(QStringLiteral("xdotool"),
                                      {QStringLiteral("mousemove"), QString::number(window.x() + x),
                                       QString::number(window.y() + y), QStringLiteral("click"), QStringLiteral("1")},
                                      x_env);
        ASSERT_TRUE(r.finished && r.exit_code == 0) << "xdotool failed";
    }

    // The way to the main screen: the fund file through the load dialog,
    // then "OK und weiter" on the load control, date and price screens, the
    // automatic option prices and the OPN screen's "OK und weiter". Returns
    // the main screen as the scripted driver draws it.
    QImage walk_to_main_screen() {
        const QString fund = work.filePath(QStringLiteral("DAX_____.001"));
        EXPECT_TRUE(QFile::copy(QString::fromStdString(fund_file_path), fund));
        struct Step {
            int x, y;
            const char* shot;
        };
        const Step steps[] = {
            {520, 337, "load_control"}, {320, 372, "date"}, {570, 387, "prices"},
            {440, 362, "option_source"}, {515, 402, "opn"},
        };
        QByteArray script = "file " + fund.toUtf8() + "\nclick 150 340\n";
        for (const Step& step : steps)
            script += QByteArray("shot ") + step.shot + ".png\nclick " + QByteArray::number(step.x) + " " +
                      QByteArray::number(step.y) + "\n";
        script += "shot main.png\n";
        run_reference(script);
        const QImage main_picture = reference("main");
        EXPECT_EQ(main_picture.size(), QSize(area_width, area_height));

        expect_picture(start_picture, QStringLiteral("start"));
        // "Durchlauf eines bestehenden Fonds", and the file typed into the dialog.
        click_area(150, 340);
        QRect dialog;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(picture_timeout_ms);
        while (std::chrono::steady_clock::now() < until && !find_window(QStringLiteral("^Fonds laden$"), dialog))
            QThread::msleep(poll_ms);
        EXPECT_FALSE(dialog.isEmpty()) << "the load dialog did not open";
        QThread::msleep(settle_ms);
        // xdotool's type takes every word after it as text: the Return key is a
        // call of its own.
        const ToolResult typed = run_tool(
            QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), fund}, x_env);
        EXPECT_TRUE(typed.finished && typed.exit_code == 0);
        const ToolResult entered =
            run_tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}, x_env);
        EXPECT_TRUE(entered.finished && entered.exit_code == 0);
        for (const Step& step : steps) {
            expect_nearly(reference(step.shot), step.shot);
            if (HasFailure()) return main_picture;
            click_area(step.x, step.y);
        }
        return main_picture;
    }

    QTemporaryDir work;
    QString shots;
    Scale scale{1, 1};
    QImage start_picture, info_picture;
    std::unique_ptr<QProcess> server, program;
    QProcessEnvironment x_env;
    QRect window;  // in device pixels of the root window
    QSize device;  // the drawing area in device pixels
};

TEST_P(ScaledWindow, PictureIsTheAreaOnWholeDevicePixels) {
    expect_picture(start_picture, QStringLiteral("start"));
    const QImage seen = screen_area();
    ASSERT_FALSE(seen.isNull());

    // The two properties by themselves, for a clear message: at a whole
    // scale every block of device pixels showing one area pixel is one
    // colour; at any scale no colour appears that the program did not draw.
    if (scale.den == 1) {
        const int n = scale.num;
        int mixed = 0;
        for (int y = 0; y + n <= seen.height(); y += n)
            for (int x = 0; x + n <= seen.width(); x += n)
                for (int dy = 0; dy < n; ++dy)
                    for (int dx = 0; dx < n; ++dx)
                        if (seen.pixel(x + dx, y + dy) != seen.pixel(x, y)) ++mixed;
        EXPECT_EQ(mixed, 0) << "device pixels differing from their block's first";
    }
    QSet<QRgb> drawn;
    for (int y = 0; y < start_picture.height(); ++y)
        for (int x = 0; x < start_picture.width(); ++x) drawn.insert(start_picture.pixel(x, y));
    int foreign = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (!drawn.contains(seen.pixel(x, y))) ++foreign;
    EXPECT_EQ(foreign, 0) << "device pixels in colours the program did not draw (smoothing)";
}

// The text box opens the info text on a click strictly inside its region
// (20, 10)-(620, 230). At each border the click on the outer device pixel
// comes first, then the one on the inner device pixel next to it: the box
// must then be open at its first line. Had the outer click hit, the inner
// one would have scrolled the text; had the inner one missed, the box would
// be closed.
TEST_P(ScaledWindow, ClicksOnEitherSideOfABorderHitWhatIsSeen) {
    expect_picture(start_picture, QStringLiteral("start"));
    const Scale s = scale;
    struct Border {
        const char* name;
        int outside_x, outside_y, inside_x, inside_y;
    };
    const int mid_y = s.first_device(100), mid_x = s.first_device(300);
    const Border borders[] = {
        {"left", s.first_device(21) - 1, mid_y, s.first_device(21), mid_y},
        {"right", s.first_device(620), mid_y, s.first_device(620) - 1, mid_y},
        {"top", mid_x, s.first_device(11) - 1, mid_x, s.first_device(11)},
        {"bottom", mid_x, s.first_device(230), mid_x, s.first_device(230) - 1},
    };
    for (const Border& b : borders) {
        SCOPED_TRACE(b.name);
        // The pixels at the border lie on the sides the test means.
        ASSERT_TRUE(s.area(b.outside_x) <= 20 || s.area(b.outside_x) >= 620 || s.area(b.outside_y) <= 10 ||
                    s.area(b.outside_y) >= 230);
        ASSERT_TRUE(s.area(b.inside_x) > 20 && s.area(b.inside_x) < 620 && s.area(b.inside_y) > 10 &&
                    s.area(b.inside_y) < 230);
        click_device(b.outside_x, b.outside_y);
        click_device(b.inside_x, b.inside_y);
        expect_picture(info_picture, QStringLiteral("info-") + QLatin1String(b.name));
        // A click below the box, on no region, closes it.
        click_device(s.first_device(400), s.first_device(260));
        expect_picture(start_picture, QStringLiteral("closed-") + QLatin1String(b.name));
        if (HasFailure()) return;
    }
}

// On the main screen the menu bar sits above the drawing area. At 1.5 a bar
// 19 logical pixels high ends half way through device row 28: the area
// starts on that shared row, which the bar covers, and below it every device
// row must still be the area's picture blown up by whole device pixels.
// The way there: the fund file through the load dialog, then "OK und
// weiter" on the load control, date and price screens, the automatic option
// prices and the OPN screen's "OK und weiter".
TEST_P(ScaledWindow, MainScreenBelowTheMenuBar) {
    const QImage main_picture = walk_to_main_screen();
    ASSERT_FALSE(HasFailure());
    // The window grows by the menu bar; the area's first device row is the
    // one where the bar ends, rounded down.
    const int area_rows = scale.first_device(area_height);
    QRect grown = window;
    const auto grown_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(picture_timeout_ms);
    while (std::chrono::steady_clock::now() < grown_until &&
           (!find_window(QStringLiteral("^Tessaro$"), grown) || grown.height() <= area_rows))
        QThread::msleep(poll_ms);
    ASSERT_GT(grown.height(), area_rows) << "no menu bar: the main screen did not open";

    const QImage want = blown_up(main_picture, scale, QSize(device.width(), area_rows));
    // The area starts where the bar's height in device pixels, rounded
    // down, ends; the window's height is rounded, so both neighbours of the
    // difference are tried. At a whole scale the area's first row is whole.
    const int first_shown = scale.den == 1 ? 0 : 1;
    int found_top = -1;
    QImage root;
    const auto shown_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(picture_timeout_ms);
    while (found_top < 0 && std::chrono::steady_clock::now() < shown_until) {
        QThread::msleep(poll_ms);
        root = screen_root();
        if (root.isNull()) continue;
        for (int top = grown.height() - area_rows - 1; top <= grown.height() - area_rows + 1 && found_top < 0; ++top) {
            bool same = top >= 0;
            for (int y = first_shown; same && y < area_rows && grown.y() + top + y < root.height(); ++y)
                for (int x = 0; same && x < device.width(); ++x)
                    same = root.pixel(grown.x() + x, grown.y() + top + y) == want.pixel(x, y);
            if (same) found_top = top;
        }
    }
    if (!root.isNull()) root.copy(grown).save(QStringLiteral("%1/%2-main.png").arg(shots, scale.text()));
    EXPECT_GE(found_top, 0) << "below the menu bar the screen is not the main picture on whole device pixels";
}

// The exit question as Qt shows it: Escape answers "Nein", the box goes and
// the program stays at its start screen; "Ja" would have ended it.
TEST_P(ScaledWindow, EscapeAnswersTheExitQuestionWithNein) {
    expect_picture(start_picture, QStringLiteral("start"));
    const QString title = QStringLiteral("^Tessaro$");
    const QStringList before = visible_windows(title);
    ASSERT_EQ(before.size(), 1);
    click_area(150, 370);  // "Ende"
    QString box;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(picture_timeout_ms);
    while (box.isEmpty() && std::chrono::steady_clock::now() < until) {
        for (const QString& id : visible_windows(title))
            if (!before.contains(id)) box = id;
        if (box.isEmpty()) QThread::msleep(poll_ms);
    }
    ASSERT_FALSE(box.isEmpty()) << "the exit question did not show";
    // Without a window manager the box gets the keyboard by being focused.
    const ToolResult focused =
        run_tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), box}, x_env);
    ASSERT_TRUE(focused.finished && focused.exit_code == 0);
    QThread::msleep(settle_ms);
    const ToolResult escaped = run_tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}, x_env);
    ASSERT_TRUE(escaped.finished && escaped.exit_code == 0);
    const auto gone_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(picture_timeout_ms);
    while (visible_windows(title).contains(box) && std::chrono::steady_clock::now() < gone_until)
        QThread::msleep(poll_ms);
    EXPECT_FALSE(visible_windows(title).contains(box)) << "Escape left the exit question open";
    QThread::msleep(settle_ms);
    EXPECT_EQ(program->state(), QProcess::Running) << "Escape ended the program";
    expect_picture(start_picture, QStringLiteral("after-escape"));
}

// The desktop program at scale 1, driven by keys: the menus' shortcuts,
// their Alt letters and F10 go the way of the menu items, with the same
// refusals and questions; the window shows at 1x, 2x or 3x by Ctrl++ /
// Ctrl+- and the "Fenster" menu, never larger than the screen, and starts
// again at the size chosen last.
class DesktopKeys : public ScaledWindow {
protected:
    // The visible windows whose title matches, in device pixels, with their
    // X window ids.
    QList<std::pair<QRect, QString>> windows_named(const QString& title) {
        QList<std::pair<QRect, QString>> found;
        const ToolResult search = run_tool(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title}, x_env);
        for (const QByteArray& id : search.output.split('\n')) {
            if (id.trimmed().isEmpty()) continue;
            const ToolResult geometry =
                run_tool(QStringLiteral("xdotool"),
                         {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(id.trimmed())},
                         x_env);
            int x = 0, y = 0, width = 0, height = 0;
            for (const QByteArray& line : geometry.output.split('\n')) {
                const QList<QByteArray> kv = line.split('=');
                if (kv.size() != 2) continue;
                if (kv[0] == "X") x = kv[1].toInt();
                if (kv[0] == "Y") y = kv[1].toInt();
                if (kv[0] == "WIDTH") width = kv[1].toInt();
                if (kv[0] == "HEIGHT") height = kv[1].toInt();
            }
            if (width > 0 && height > 0) found.append({QRect(x, y, width, height), QString::fromLatin1(id.trimmed())});
        }
        return found;
    }
    // The program's window: the widest named "Tessaro" (its alerts carry the
    // same title).
    std::pair<QRect, QString> main_window_and_id() {
        std::pair<QRect, QString> widest;
        for (const auto& w : windows_named(QStringLiteral("^Tessaro$")))
            if (w.first.width() > widest.first.width()) widest = w;
        return widest;
    }
    QRect main_window() { return main_window_and_id().first; }
    // Without a window manager nobody gives the keyboard back to the window
    // when an alert closes, as a desktop does: the test does it.
    void focus_main_window() {
        const QString id = main_window_and_id().second;
        ASSERT_FALSE(id.isEmpty());
        const ToolResult r = run_tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}, x_env);
        ASSERT_TRUE(r.finished && r.exit_code == 0) << "xdotool windowfocus";
    }
    int alerts_open() { return int(windows_named(QStringLiteral("^Tessaro$")).size()) - 1; }

    void key(const char* keys) {
        const ToolResult r = run_tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)}, x_env);
        ASSERT_TRUE(r.finished && r.exit_code == 0) << "xdotool key " << keys;
        QThread::msleep(poll_ms);
    }

    template <typename Condition>
    bool wait_until(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(picture_timeout_ms);
        while (std::chrono::steady_clock::now() < until) {
            if (condition()) return true;
            QThread::msleep(poll_ms);
        }
        return condition();
    }

    // The drawing area as the window shows it at 1x, below any menu bar.
    QImage shown_area() {
        const QRect w = main_window();
        const QImage root = screen_root();
        if (root.isNull() || w.height() < area_height) return {};
        return root.copy(QRect(w.x(), w.y() + w.height() - area_height, area_width, area_height));
    }

    // Whether the drawing area, at the window's bottom below any menu bar,
    // shows the picture blown up by `zoom`, all but `allowed` of its pixels
    // (the info box's free memory differs from the reference's).
    bool shows(const QImage& picture, int zoom, double allowed, const QString& name) {
        const QRect w = main_window();
        const QSize size(area_width * zoom, area_height * zoom);
        const QImage root = screen_root();
        if (root.isNull()) return false;
        if (w.width() != size.width() || w.height() < size.height()) {
            root.copy(w).save(QStringLiteral("%1/keys-%2.png").arg(shots, name));
            return false;
        }
        const QImage seen = root.copy(QRect(w.x(), w.y() + w.height() - size.height(), size.width(), size.height()));
        const QImage want = blown_up(picture, Scale{zoom, 1}, size);
        qint64 differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) differing += seen.pixel(x, y) != want.pixel(x, y);
        seen.save(QStringLiteral("%1/keys-%2.png").arg(shots, name));
        return differing <= qint64(allowed * size.width() * size.height());
    }
    void expect_shows(const QImage& picture, int zoom, double allowed, const char* name) {
        EXPECT_TRUE(wait_until([&] { return shows(picture, zoom, allowed, QLatin1String(name)); }))
            << "the window does not show " << name << " at " << zoom << "x; seen: keys-" << name << ".png; window "
            << main_window().width() << "x" << main_window().height();
    }
    // A click on area pixel (x, y) of the window at `zoom`, below any menu bar.
    void click_zoomed(int x, int y, int zoom) {
        const QRect w = main_window();
        const int top = w.y() + w.height() - area_height * zoom;
        const ToolResult r = run_tool(
            QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(w.x() + x * zoom + zoom / 2),
             QString::number(top + y * zoom + zoom / 2), QStringLiteral("click"), QStringLiteral("1")},
            x_env);
        ASSERT_TRUE(r.finished && r.exit_code == 0) << "xdotool failed";
    }
    int fund_files_saved() {
        return int(QDir(work.filePath(QStringLiteral("Documents/Tessaro"))).entryList({QStringLiteral("DAX_____.0*")}).size());
    }
};

TEST_P(DesktopKeys, MenuKeysGoTheWayOfTheMenuItems) {
    const QImage main_picture = walk_to_main_screen();
    ASSERT_FALSE(HasFailure());
    run_reference("file " + work.filePath(QStringLiteral("DAX_____.001")).toUtf8() +
                  "\nclick 150 340\nclick 520 337\nclick 320 372\nclick 570 387\nclick 440 362\nclick 515 402\n"
                  "menu 133\nshot info_box.png\n");
    const QImage info_box = reference("info_box");
    expect_shows(main_picture, 1, 0.0, "main");
    ASSERT_FALSE(HasFailure());
    focus_main_window();

    // F1 and Alt+A, I: the info box; its "OK" puts the main screen back.
    for (const char* keys : {"F1", "alt+a i"}) {
        SCOPED_TRACE(keys);
        for (const char* k : QByteArray(keys).split(' ')) key(k);
        expect_shows(info_box, 1, 0.01, "info_box");
        click_zoomed(167, 372, 1);
        expect_shows(main_picture, 1, 0.0, "main_again");
        ASSERT_FALSE(HasFailure());
        focus_main_window();
    }

    // Iso mode on: Ctrl+S is refused as the menu item is; Return closes the
    // refusal and nothing is saved.
    const int saved_before = fund_files_saved();
    click_zoomed(221, 312, 1);
    key("ctrl+s");
    EXPECT_TRUE(wait_until([&] { return alerts_open() == 1; })) << "no refusal in iso mode";
    key("Return");
    EXPECT_TRUE(wait_until([&] { return alerts_open() == 0; }));
    EXPECT_EQ(fund_files_saved(), saved_before);
    click_zoomed(221, 312, 1);  // iso off again
    focus_main_window();

    // F10 opens the first menu; L is its "Datei Laden", which asks first;
    // Return takes the default "Zurück".
    key("F10");
    key("l");
    EXPECT_TRUE(wait_until([&] { return alerts_open() == 1; })) << "F10 and L did not reach \"Datei Laden\"";
    key("Return");
    EXPECT_TRUE(wait_until([&] { return alerts_open() == 0; }));
    focus_main_window();

    // Ctrl+S now opens the save dialog.
    key("ctrl+s");
    QRect dialog;
    EXPECT_TRUE(wait_until([&] { return find_window(QStringLiteral("^Fonds speichern$"), dialog); }));
    key("Escape");
    EXPECT_TRUE(wait_until([&] { return !find_window(QStringLiteral("^Fonds speichern$"), dialog); }));
    focus_main_window();

    // The "Fenster" menu: 2x, then back to 1x; the picture stays pixel-exact.
    const QImage before_zoom = shown_area();
    ASSERT_FALSE(before_zoom.isNull());
    key("alt+f");
    key("2");
    expect_shows(before_zoom, 2, 0.0, "main_2x");
    key("alt+f");
    key("1");
    expect_shows(before_zoom, 1, 0.0, "main_1x");

    // Ctrl+Q asks whether to end; "Ja" (one to the left of the default
    // "Nein") ends the program.
    key("ctrl+q");
    EXPECT_TRUE(wait_until([&] { return alerts_open() == 1; })) << "Ctrl+Q did not ask";
    key("shift+Tab");
    key("space");
    EXPECT_TRUE(program->waitForFinished(picture_timeout_ms)) << "the program did not end";
    EXPECT_EQ(program->exitCode(), 0);
}

// Ctrl++ and Ctrl+- on the start screen; a click at 2x hits the area pixel
// under the pointer; the 1600 x 1200 screen has no room for 3x; the size
// chosen last comes back at the next start.
TEST_P(DesktopKeys, WindowSizeByKeysKeptForTheNextStart) {
    expect_shows(start_picture, 1, 0.0, "start");
    // Started from the build folder, the window has the program's icon in
    // its sizes (the window system is given those up to 128 x 128).
    if (!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        const ToolResult icon = run_tool(QStringLiteral("xprop"),
                                         {QStringLiteral("-id"), main_window_and_id().second, QStringLiteral("_NET_WM_ICON")},
                                         x_env);
        for (const char* size : {"Icon (16 x 16)", "Icon (48 x 48)", "Icon (128 x 128)"})
            EXPECT_TRUE(icon.output.contains(size)) << size << " missing: " << icon.output.left(200).toStdString();
    }
    focus_main_window();
    key("ctrl+plus");
    expect_shows(start_picture, 2, 0.0, "start_2x");
    // The text box's left border at area x = 20: its two device columns
    // 40 and 41 still miss; column 42 (area 21) opens the info text.
    const QRect w = main_window();
    for (int device_x : {41, 42}) {
        const ToolResult r = run_tool(QStringLiteral("xdotool"),
                                      {QStringLiteral("mousemove"), QString::number(w.x() + device_x),
                                       QString::number(w.y() + 200), QStringLiteral("click"), QStringLiteral("1")},
                                      x_env);
        ASSERT_TRUE(r.finished && r.exit_code == 0);
        QThread::msleep(settle_ms);
    }
    expect_shows(info_picture, 2, 0.0, "info_2x");
    click_zoomed(400, 260, 2);
    expect_shows(start_picture, 2, 0.0, "start_2x_again");

    key("ctrl+plus");  // 3x would be 1920 pixels wide
    QThread::msleep(settle_ms);
    EXPECT_EQ(main_window().width(), 2 * area_width) << "the window outgrew the screen";
    key("ctrl+minus");
    expect_shows(start_picture, 1, 0.0, "start_1x");
    key("ctrl+plus");
    expect_shows(start_picture, 2, 0.0, "start_2x_kept");
    ASSERT_FALSE(HasFailure());

    program->kill();
    program->waitForFinished(tool_timeout_ms);
    start_program(2);
    expect_shows(start_picture, 2, 0.0, "start_2x_restarted");
    const QString settings = work.filePath(QStringLiteral(".config/tessaro/tessaro.conf"));
    EXPECT_TRUE(QFileInfo::exists(settings)) << "the size is not kept in the desktop's settings store";
}

INSTANTIATE_TEST_SUITE_P(Plain, DesktopKeys, ::testing::Values(Scale{1, 1}),
                         [](const ::testing::TestParamInfo<Scale>&) { return std::string("x1"); });

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWindow, ::testing::Values(Scale{3, 2}, Scale{2, 1}),
                         [](const ::testing::TestParamInfo<Scale>& info) {
                             return info.param.den == 1 ? std::string("x") + std::to_string(info.param.num)
                                                        : std::string("x") + std::to_string(info.param.num) + "_" +
                                                              std::to_string(info.param.den);
                         });

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 4) {
        fprintf(stderr, "usage: %s TESSARO TESSARO_SCRIPT FUND_FILE [gtest options]\n", argv[0]);
        return 2;
    }
    tessaro_path = argv[1];
    script_driver_path = argv[2];
    fund_file_path = argv[3];
    return RUN_ALL_TESTS();
}
