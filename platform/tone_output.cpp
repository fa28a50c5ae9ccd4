// The tone output: one audio sink on the default output, fed in push mode.
// All samples of a tone go to the sound system at once when they fit its
// buffer, so that the tone plays out even while the program is busy; what
// does not fit follows from a short timer. Built as a library of its own,
// which the desktop program loads at its first tone (tone_player.cpp).

#include "platform/tone_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>

#include <vector>

#include "platform/tone_samples.h"

namespace platform {
namespace {

// The sample rate asked of the output when it names no preferred one.
constexpr int fallback_sample_rate = 48000;
// How often the rest of a tone that did not fit the buffer is offered.
constexpr int feed_interval_ms = 10;
// Silence around the tone. A sound server that starts a stream may drop its
// first few milliseconds (PulseAudio about 9 ms, whatever the stream's
// length), and a sink that runs dry replays or fills its last period: the
// silence before the tone takes the first, the silence after it the second,
// so that the tone sounds whole and ends clean. The silence before is
// fixed and short, twice the loss seen, so that a tick is heard with the
// click that sounds it, not a tone's length later.
constexpr int lead_silence_ms = 20;
constexpr int tail_silence_ms = 60;

struct TonePlayer {
    QAudioDevice device;           // the output the sink was made for
    QAudioSink* sink = nullptr;    // owned by the application object
    QIODevice* feed = nullptr;     // the sink's push-mode input while a tone plays
    QTimer* feeder = nullptr;      // offers the rest of a long tone
    QByteArray rest;               // samples of the current tone not yet taken
};

TonePlayer& player() {
    static TonePlayer p;
    return p;
}

QAudioFormat tone_format(const QAudioDevice& device) {
    QAudioFormat format;
    const int preferred = device.preferredFormat().sampleRate();
    format.setSampleRate(preferred > 0 ? preferred : fallback_sample_rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// The sink has played all it was given, the silence after the tone too: it
// is stopped, so that it does not run on into an underrun.
void stop_when_played(QAudio::State state) {
    TonePlayer& p = player();
    if (state != QAudio::IdleState || !p.sink || !p.rest.isEmpty()) return;
    p.sink->stop();
    p.feed = nullptr;
}

void offer_rest() {
    TonePlayer& p = player();
    if (!p.feed || p.rest.isEmpty()) {
        p.rest.clear();
        if (p.feeder) p.feeder->stop();
        return;
    }
    const qint64 taken = p.feed->write(p.rest);
    if (taken > 0) p.rest.remove(0, taken);
    if (p.rest.isEmpty() && p.feeder) p.feeder->stop();
}

// Swallows what Qt's sound service writes on the console while it looks for
// the output: without a sound server it names the failed connection, and
// the program is to beep instead without a word.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QAudioDevice default_output() {
    const QtMessageHandler previous = qInstallMessageHandler(quiet);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(previous);
    return device;
}

// The sink for the current default output, made anew when the default
// output changed; nullptr when there is none or it refuses 16-bit mono.
QAudioSink* sink_for_default_output() {
    TonePlayer& p = player();
    const QAudioDevice device = default_output();
    if (device.isNull()) return nullptr;
    if (p.sink && p.device == device) return p.sink;
    if (p.sink) {
        p.sink->stop();
        p.sink->deleteLater();
        p.sink = nullptr;
        p.feed = nullptr;
    }
    const QAudioFormat format = tone_format(device);
    if (!device.isFormatSupported(format)) return nullptr;
    p.device = device;
    p.sink = new QAudioSink(device, format, QCoreApplication::instance());
    QObject::connect(p.sink, &QAudioSink::stateChanged, stop_when_played);
    if (!p.feeder) {
        p.feeder = new QTimer(QCoreApplication::instance());
        p.feeder->setInterval(feed_interval_ms);
        QObject::connect(p.feeder, &QTimer::timeout, offer_rest);
    }
    return p.sink;
}

bool play_tone_on_output(int hz, int ms) {
    TonePlayer& p = player();
    QAudioSink* sink = sink_for_default_output();
    if (!sink) return false;
    const int rate = sink->format().sampleRate();
    const std::vector<int16_t> tone = tone_samples(hz, ms, rate);
    if (tone.empty()) return false;
    std::vector<int16_t> samples(size_t(int64_t(rate) * lead_silence_ms / 1000), 0);
    samples.insert(samples.end(), tone.begin(), tone.end());
    samples.resize(samples.size() + size_t(int64_t(rate) * tail_silence_ms / 1000), 0);

    sink->stop();
    p.feeder->stop();
    const qsizetype bytes = qsizetype(samples.size() * sizeof(int16_t));
    sink->setBufferSize(bytes);
    // Held before the sink starts: an idle sink with samples still to come
    // is not stopped.
    p.rest = QByteArray(reinterpret_cast<const char*>(samples.data()), bytes);
    p.feed = sink->start();
    if (!p.feed || sink->error() != QAudio::NoError) {
        p.feed = nullptr;
        p.rest.clear();
        return false;
    }
    offer_rest();
    if (!p.rest.isEmpty()) p.feeder->start();
    return true;
}

}  // namespace
}  // namespace platform

extern "C" TESSARO_TONE_EXPORT bool tessaro_tone_play(int hz, int ms) { return platform::play_tone_on_output(hz, ms); }
