// A tone on a real sound server: the test starts a sound server of its own
// (PulseAudio, or PipeWire with its PulseAudio service) with a null sink,
// records the sink's monitor while the program's tone player plays a tone
// into it, and measures the recording: the tone's pitch and length, every
// sample of it, the delay from the call to its first sample, and silence
// after its end (no tick, no replayed buffer). A process keeps its first
// connection to a sound server, so each server runs in a test process of its
// own (CTest picks the test by name). Skipped when the server's programs or
// parec are not installed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/tone_player.h"
#include "platform/tone_samples.h"

namespace {

constexpr int rate = 48000;
constexpr int timeout_ms = 10000;

void die_with_parent() { prctl(PR_SET_PDEATHSIG, SIGKILL); }

class ToneOnSoundServer : public ::testing::Test {
public:
    void SetUp() override {
        parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (parec.isEmpty()) GTEST_SKIP() << "parec is not installed";
        ASSERT_TRUE(dir.isValid());
        clock.start();
        socket = dir.filePath(QStringLiteral("pulse/native"));
        // Everything the servers keep goes into the test's own folder.
        env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME",
                                 "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
            env.insert(QString::fromLatin1(name), dir.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir.filePath(QStringLiteral("pulse")));
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
        env.remove(QStringLiteral("PIPEWIRE_REMOTE"));
        // The player in this process finds the same server.
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        qputenv("PULSE_RUNTIME_PATH", dir.filePath(QStringLiteral("pulse")).toUtf8());
    }
    void TearDown() override {
        if (recorder) servers.push_back(std::move(recorder));
        // The last started first: the services before the server under them.
        for (auto it = servers.rbegin(); it != servers.rend(); ++it) {
            QProcess* p = it->get();
            if (p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished(timeout_ms);
        }
    }

    // Starts `program` for the test's lifetime, with the test's environment.
    QProcess* start_server(const QString& program, const QStringList& arguments) {
        servers.push_back(std::make_unique<QProcess>());
        QProcess* p = servers.back().get();
        p->setProcessEnvironment(env);
        p->setChildProcessModifier(die_with_parent);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(program, arguments);
        return p->waitForStarted(timeout_ms) ? p : nullptr;
    }
    // Waits until `path` exists while every started server runs.
    bool wait_for(const QString& path) {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(path) && t.elapsed() < timeout_ms) {
            for (const auto& p : servers)
                if (p->state() != QProcess::Running) {
                    ADD_FAILURE() << p->program().toStdString() << " ended: " << p->readAll().toStdString();
                    return false;
                }
            QThread::msleep(20);
        }
        return QFile::exists(path);
    }
    // Runs `program` to its end; true when it succeeded.
    bool run(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        const bool ok = p.waitForFinished(timeout_ms) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok) ADD_FAILURE() << program.toStdString() << ": " << p.readAll().toStdString();
        return ok;
    }
    QString null_sink_arguments() const {
        return QStringLiteral("sink_name=tone_test rate=%1 channels=1").arg(rate);
    }

    // False (and the test skipped) when PulseAudio is not installed.
    bool start_pulseaudio() {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty()) return false;
        EXPECT_TRUE(start_server(pulseaudio,
                                 {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                                  QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"),
                                  QStringLiteral("-L"), QStringLiteral("module-null-sink ") + null_sink_arguments(),
                                  QStringLiteral("-L"),
                                  QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket,
                                  QStringLiteral("--log-target=stderr")}));
        EXPECT_TRUE(wait_for(socket)) << "the sound server did not start";
        QThread::msleep(200);
        return true;
    }

    // PipeWire with its session manager and its PulseAudio service, on a
    // session bus of the test's own (the session manager needs one); the
    // null sink is loaded through the PulseAudio service and made the
    // default output. False when a program is not installed.
    bool start_pipewire() {
        QStringList programs;
        for (const char* name : {"dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse", "pactl"}) {
            programs << QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (programs.back().isEmpty()) return false;
        }
        const QString bus = dir.filePath(QStringLiteral("bus"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + bus);
        if (!start_server(programs[0], {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                        QStringLiteral("--address=unix:path=") + bus}) ||
            !wait_for(bus))
            return ADD_FAILURE() << "no session bus", true;
        if (!start_server(programs[1], {}) || !wait_for(dir.filePath(QStringLiteral("pipewire-0"))))
            return ADD_FAILURE() << "PipeWire did not start", true;
        if (!start_server(programs[2], {}) || !start_server(programs[3], {}) || !wait_for(socket))
            return ADD_FAILURE() << "PipeWire's PulseAudio service did not start", true;
        run(programs[4], {QStringLiteral("load-module"), QStringLiteral("module-null-sink"), null_sink_arguments()});
        run(programs[4], {QStringLiteral("set-default-sink"), QStringLiteral("tone_test")});
        QThread::msleep(500);
        return true;
    }

    // The recorder delivers the sink's sound as it plays; recording is on
    // once its first 100 ms have come.
    void start_recording() {
        recorded.clear();
        arrivals.clear();
        recorder = std::make_unique<QProcess>();
        recorder->setProcessEnvironment(env);
        recorder->setChildProcessModifier(die_with_parent);
        recorder->start(parec, {QStringLiteral("-d"), QStringLiteral("tone_test.monitor"), QStringLiteral("--raw"),
                                QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(rate),
                                QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
        ASSERT_TRUE(recorder->waitForStarted(timeout_ms));
        QElapsedTimer t;
        t.start();
        while (recorded.size() < rate / 10 * 2 && t.elapsed() < timeout_ms) {
            recorder->waitForReadyRead(50);
            take_recorded();
        }
        ASSERT_GE(recorded.size(), rate / 10 * 2) << "the recorder delivers nothing";
    }
    // Takes what the recorder has delivered and notes when it came.
    void take_recorded() {
        const QByteArray more = recorder->readAllStandardOutput();
        if (more.isEmpty()) return;
        recorded += more;
        arrivals.push_back({clock.nsecsElapsed(), int64_t(recorded.size() / 2)});
    }
    // Lets `ms` of sound come after what was recorded when the tone started,
    // with Qt's events running for the player meanwhile.
    std::vector<int16_t> record_for(qsizetype from_bytes, int ms) {
        QElapsedTimer t;
        t.start();
        while (recorded.size() < from_bytes + qsizetype(rate) * 2 * ms / 1000 && t.elapsed() < timeout_ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            recorder->waitForReadyRead(2);
            take_recorded();
        }
        recorder->kill();
        recorder->waitForFinished(timeout_ms);
        std::vector<int16_t> samples(size_t(recorded.size() / 2));
        std::memcpy(samples.data(), recorded.constData(), samples.size() * 2);
        return samples;
    }
    // When the sink played recorded sample `index`, on `clock`: the earliest
    // arrival of any sample, less its place in the recording, bounds the
    // time of sample 0 from above, so the result is at most late by the
    // recorder's shortest delivery.
    int64_t played_at_ns(int64_t index) const {
        int64_t zero = INT64_MAX;
        for (const Arrival& a : arrivals) zero = std::min(zero, a.ns - a.samples * 1000000000 / rate);
        return zero + index * 1000000000 / rate;
    }

    struct Arrival {
        int64_t ns;       // when a read of the recorder's output returned
        int64_t samples;  // samples recorded by then
    };
    QElapsedTimer clock;
    std::vector<Arrival> arrivals;
    QTemporaryDir dir;
    QString parec, socket;
    QProcessEnvironment env;
    std::vector<std::unique_ptr<QProcess>> servers;
    std::unique_ptr<QProcess> recorder;
    QByteArray recorded;
};

struct Measured {
    int64_t start = -1, end = -1;   // first and last sample above the tone threshold
    double hz = 0;                  // from the rising zero crossings inside the tone
    int loudest_after = 0;          // loudest sample from 2 ms after the end on
};

Measured measure(const std::vector<int16_t>& s, int tone_ms) {
    Measured m;
    // A tenth of the tone's amplitude marks its ends (the fades are 5 ms).
    const int threshold = platform::tone_amplitude / 10;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs(int(s[i])) > threshold) {
            if (m.start < 0) m.start = int64_t(i);
            m.end = int64_t(i);
        }
    if (m.start < 0) return m;
    // The tone's end: the last loud sample within the tone's length and
    // 50 ms of its start, so that a later tick does not count as part of it.
    int64_t end = m.start;
    const int64_t window = int64_t(rate) * (tone_ms + 50) / 1000;
    for (int64_t i = m.start; i < std::min<int64_t>(int64_t(s.size()), m.start + window); ++i)
        if (std::abs(int(s[size_t(i)])) > threshold) end = i;
    m.end = end;
    int crossings = 0;
    int64_t first = -1, last = -1;
    for (int64_t i = m.start + 1; i <= m.end; ++i)
        if (s[size_t(i - 1)] < 0 && s[size_t(i)] >= 0) {
            if (first < 0) first = i;
            last = i;
            ++crossings;
        }
    if (crossings > 1) m.hz = double(crossings - 1) * rate / double(last - first);
    for (int64_t i = m.end + rate / 500; i < int64_t(s.size()); ++i)
        m.loudest_after = std::max(m.loudest_after, std::abs(int(s[size_t(i)])));
    return m;
}

// The loudest difference between the recording from `at` on and the
// tone's own samples: 0 when every sample of the tone came through as it
// was made, from the first to the last.
int difference_from_tone(const std::vector<int16_t>& recording, int64_t at, const std::vector<int16_t>& tone) {
    if (at < 0 || at + int64_t(tone.size()) > int64_t(recording.size())) return 65536;
    int loudest = 0;
    for (size_t i = 0; i < tone.size(); ++i)
        loudest = std::max(loudest, std::abs(int(recording[size_t(at) + i]) - int(tone[i])));
    return loudest;
}

// Four tones, each recorded with half a second after it: the pitch and the
// length are the tone's, every sample of it arrives unchanged (no start cut
// off by the server), and after its end the sink stays below -60 dBFS (33 of
// 32768), where the tick of a replayed buffer would reach -16 dBFS. Once the
// first tone has opened the output, a tone sounds within 100 ms of the call
// whatever its length (about 20 ms of silence and the server's own delay),
// where a lead-in as long as the tone would make the 300 ms tone start a
// third of a second late.
void play_and_measure(ToneOnSoundServer& t) {
    struct Case { int hz, ms; };
    bool output_open = false;
    for (const Case c : {Case{700, 55}, Case{440, 110}, Case{1000, 55}, Case{880, 300}}) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz " << c.ms << " ms");
        ASSERT_NO_FATAL_FAILURE(t.start_recording());
        t.take_recorded();
        const qsizetype at_play = t.recorded.size();
        const int64_t called_ns = t.clock.nsecsElapsed();
        ASSERT_TRUE(platform::play_tone(c.hz, c.ms)) << "no sound output found";
        const std::vector<int16_t> samples = t.record_for(at_play, 800 + c.ms);
        const Measured m = measure(samples, c.ms);
        ASSERT_GE(m.start, 0) << "nothing recorded of " << samples.size() << " samples";
        EXPECT_NEAR(m.hz, c.hz, c.hz * 0.01);
        // Between the thresholds of both fades the tone lasts its length
        // less a part of each fade.
        const double ms = double(m.end - m.start) * 1000.0 / rate;
        EXPECT_GT(ms, c.ms - 2 * platform::tone_fade_ms);
        EXPECT_LE(ms, c.ms + 1);

        // The recording holds the tone's samples from where its first loud
        // one lies; the mixer at full volume passes them through unchanged
        // but for rounding.
        const std::vector<int16_t> tone = platform::tone_samples(c.hz, c.ms, rate);
        const int64_t tone_at = m.start - measure(tone, c.ms).start;
        EXPECT_LE(difference_from_tone(samples, tone_at, tone), 2) << "the tone did not arrive whole";
        const double delay_ms = double(t.played_at_ns(tone_at) - called_ns) / 1e6;
        std::printf("%d Hz %d ms: first sample %.1f ms after the call\n", c.hz, c.ms, delay_ms);
        if (output_open) {
            EXPECT_LT(delay_ms, 100) << "the tone starts late";
        }
        output_open = true;

        EXPECT_LE(m.loudest_after, 33) << "a sound after the tone's end";
        ASSERT_GT(int64_t(samples.size()) - m.end, rate / 4) << "too little recorded after the tone";
    }
}

TEST_F(ToneOnSoundServer, PulseAudio) {
    if (!start_pulseaudio()) GTEST_SKIP() << "pulseaudio is not installed";
    if (!HasFailure()) play_and_measure(*this);
}

TEST_F(ToneOnSoundServer, PipeWire) {
    if (!start_pipewire()) GTEST_SKIP() << "pipewire, pipewire-pulse, wireplumber, dbus-daemon or pactl is not installed";
    if (!HasFailure()) play_and_measure(*this);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
