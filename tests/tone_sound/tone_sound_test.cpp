// A tone on a real sound server: the test starts a PulseAudio server of its
// own with a null sink, records the sink's monitor while the program's tone
// player plays a tone into it, and measures the recording: the tone's pitch
// and length, and silence after its end (no tick, no replayed buffer).
// Skipped when pulseaudio or parec is not installed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Lets Qt's event loop run for a while: the player feeds and ends its
// tone from timers and the sink's state changes.
void run_events(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

class ToneOnSoundServer : public ::testing::Test {
protected:
    void SetUp() override {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (pulseaudio.isEmpty() || parec.isEmpty()) GTEST_SKIP() << "pulseaudio or parec is not installed";
        ASSERT_TRUE(dir.isValid());
        const QString socket = dir.filePath(QStringLiteral("native"));
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir.path());
        env.insert(QStringLiteral("PULSE_STATE_PATH"), dir.path());
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
        // The player in this process finds the same server.
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        qputenv("PULSE_RUNTIME_PATH", dir.path().toUtf8());

        server = std::make_unique<QProcess>();
        server->setProcessEnvironment(env);
        server->setChildProcessModifier(die_with_parent);
        server->setProcessChannelMode(QProcess::MergedChannels);
        server->start(pulseaudio,
                      {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--disallow-exit"), QStringLiteral("--use-pid-file=no"),
                       QStringLiteral("--system=no"), QStringLiteral("-L"),
                       QStringLiteral("module-null-sink sink_name=tone_test rate=%1 channels=1").arg(rate),
                       QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket,
                       QStringLiteral("--log-target=stderr")});
        ASSERT_TRUE(server->waitForStarted(timeout_ms));
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(socket) && t.elapsed() < timeout_ms) {
            ASSERT_EQ(server->state(), QProcess::Running) << server->readAll().toStdString();
            QThread::msleep(20);
        }
        ASSERT_TRUE(QFile::exists(socket)) << "the sound server did not start";
        QThread::msleep(200);
    }
    void TearDown() override {
        for (QProcess* p : {recorder.get(), server.get()}) {
            if (!p || p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished(timeout_ms);
        }
    }

    // The recorder delivers the sink's sound as it plays; recording is on
    // once its first 100 ms have come.
    void start_recording() {
        recorded.clear();
        recorder = std::make_unique<QProcess>();
        recorder->setProcessEnvironment(env);
        recorder->setChildProcessModifier(die_with_parent);
        recorder->start(parec, {QStringLiteral("-d"), QStringLiteral("tone_test.monitor"), QStringLiteral("--raw"),
                                QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(rate),
                                QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=50")});
        ASSERT_TRUE(recorder->waitForStarted(timeout_ms));
        QElapsedTimer t;
        t.start();
        while (recorded.size() < rate / 10 * 2 && t.elapsed() < timeout_ms) {
            recorder->waitForReadyRead(50);
            recorded += recorder->readAllStandardOutput();
        }
        ASSERT_GE(recorded.size(), rate / 10 * 2) << "the recorder delivers nothing";
    }
    // Lets `ms` of sound come after what was recorded when the tone started,
    // with Qt's events running for the player meanwhile.
    std::vector<int16_t> record_for(qsizetype from_bytes, int ms) {
        QElapsedTimer t;
        t.start();
        while (recorded.size() < from_bytes + qsizetype(rate) * 2 * ms / 1000 && t.elapsed() < timeout_ms) {
            run_events(20);
            recorded += recorder->readAllStandardOutput();
        }
        recorder->kill();
        recorder->waitForFinished(timeout_ms);
        std::vector<int16_t> samples(size_t(recorded.size() / 2));
        std::memcpy(samples.data(), recorded.constData(), samples.size() * 2);
        return samples;
    }

    QTemporaryDir dir;
    QString parec;
    QProcessEnvironment env;
    std::unique_ptr<QProcess> server, recorder;
    QByteArray recorded;
};

struct Measured {
    int64_t start = -1, end = -1;   // first and last sample above the tone threshold
    double hz = 0;                  // from the rising zero crossings inside the tone
    int loudest_after = 0;          // loudest sample from 2 ms after the end on
};

Measured measure(const std::vector<int16_t>& s) {
    Measured m;
    // A tenth of the tone's amplitude marks its ends (the fades are 5 ms).
    const int threshold = platform::tone_amplitude / 10;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs(int(s[i])) > threshold) {
            if (m.start < 0) m.start = int64_t(i);
            m.end = int64_t(i);
        }
    if (m.start < 0) return m;
    // The tone's end: the last loud sample within 200 ms of its start, so
    // that a later tick does not count as part of the tone.
    int64_t end = m.start;
    for (int64_t i = m.start; i < std::min<int64_t>(int64_t(s.size()), m.start + rate / 5); ++i)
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

// Three tones, each recorded with half a second after it: the pitch and the
// length are the tone's, and after its end the sink stays below -60 dBFS
// (33 of 32768), where the tick of a replayed buffer would reach -16 dBFS.
TEST_F(ToneOnSoundServer, ToneHasItsPitchAndLengthAndEndsInSilence) {
    struct Case { int hz, ms; };
    for (const Case c : {Case{700, 55}, Case{440, 110}, Case{1000, 55}}) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz " << c.ms << " ms");
        start_recording();
        const qsizetype at_play = recorded.size();
        ASSERT_TRUE(platform::play_tone(c.hz, c.ms)) << "no sound output found";
        const std::vector<int16_t> samples = record_for(at_play, 800);
        const Measured m = measure(samples);
        ASSERT_GE(m.start, 0) << "nothing recorded of " << samples.size() << " samples; server running: "
                              << (server->state() == QProcess::Running) << " exit " << server->exitCode();
        EXPECT_NEAR(m.hz, c.hz, c.hz * 0.01);
        // Between the thresholds of both fades the tone lasts its length
        // less a part of each fade.
        const double ms = double(m.end - m.start) * 1000.0 / rate;
        EXPECT_GT(ms, c.ms - 2 * platform::tone_fade_ms);
        EXPECT_LE(ms, c.ms + 1);
        EXPECT_LE(m.loudest_after, 33) << "a sound after the tone's end";
        ASSERT_GT(int64_t(samples.size()) - m.end, rate / 4) << "too little recorded after the tone";
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
