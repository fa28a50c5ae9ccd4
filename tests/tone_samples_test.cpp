// The tone generator: its length in samples, its pitch counted by zero
// crossings, its loudness, and silent ends so that a tone never clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/tone_samples.h"

using platform::tone_amplitude;
using platform::tone_fade_ms;
using platform::tone_samples;

namespace {

struct ToneCase {
    int hz, ms, rate;
    size_t samples;     // rate * ms / 1000, rounded down
    int half_periods;   // 2 * hz * ms / 1000: the sign changes a sine of that length has
};

// Worked by hand: 48000 * 55 / 1000 = 2640; 700 Hz over 55 ms is 38.5 periods.
// 44100 * 55 / 1000 = 2425.5 keeps 2425. At 1000 Hz and 8000 a second the sine
// passes exactly through 0 every fourth sample.
constexpr ToneCase tone_cases[] = {
    {700, 55, 48000, 2640, 77},  {700, 100, 48000, 4800, 140}, {700, 55, 44100, 2425, 77},
    {440, 100, 44100, 4410, 88}, {1000, 200, 8000, 1600, 400}, {3000, 50, 48000, 2400, 300},
    {700, 2, 48000, 96, 2},
};

// Sign changes, skipping exact zeros, so that + 0 - counts once.
int sign_changes(const std::vector<int16_t>& s) {
    int changes = 0, last = 0;
    for (int16_t v : s) {
        const int sign = (v > 0) - (v < 0);
        if (sign == 0) continue;
        if (last != 0 && sign != last) ++changes;
        last = sign;
    }
    return changes;
}

TEST(ToneSamples, LengthAndPitch) {
    for (const ToneCase& c : tone_cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz " << c.ms << " ms at " << c.rate);
        const std::vector<int16_t> s = tone_samples(c.hz, c.ms, c.rate);
        EXPECT_EQ(s.size(), c.samples);
        EXPECT_NEAR(sign_changes(s), c.half_periods, 1);
    }
}

TEST(ToneSamples, PeakReachesTheAmplitudeAndNeverPassesIt) {
    for (const ToneCase& c : tone_cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz " << c.ms << " ms at " << c.rate);
        const std::vector<int16_t> s = tone_samples(c.hz, c.ms, c.rate);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LE(peak, tone_amplitude);
        EXPECT_GE(peak, tone_amplitude * 99 / 100);
    }
}

// A tone that stopped at full swing would click: both ends rest at 0 and the
// first and last tenth of the fade stay near silence.
TEST(ToneSamples, EndsFadeToSilence) {
    for (const ToneCase& c : tone_cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz " << c.ms << " ms at " << c.rate);
        const std::vector<int16_t> s = tone_samples(c.hz, c.ms, c.rate);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
        const size_t fade = std::min(size_t(c.rate) * tone_fade_ms / 1000, s.size() / 4);
        for (size_t i = 0; i < fade / 10; ++i) {
            EXPECT_LE(std::abs(int(s[i])), tone_amplitude * 3 / 100) << "sample " << i;
            EXPECT_LE(std::abs(int(s[s.size() - 1 - i])), tone_amplitude * 3 / 100) << "sample from end " << i;
        }
    }
}

TEST(ToneSamples, NothingToPlayForImpossibleTones) {
    struct Bad { int hz, ms, rate; };
    constexpr Bad bad[] = {
        {0, 55, 48000}, {-700, 55, 48000}, {700, 0, 48000}, {700, -55, 48000},
        {700, 55, 0},   {24000, 55, 48000}, {30000, 55, 48000},
        {700, 1, 500},  // half the rate is 250 Hz
    };
    for (const Bad& b : bad) EXPECT_TRUE(tone_samples(b.hz, b.ms, b.rate).empty()) << b.hz << " " << b.ms << " " << b.rate;
    // One sample short of nothing: 1 ms at 999 a second is 0.999 samples.
    EXPECT_TRUE(tone_samples(100, 1, 999).empty());
}

}  // namespace
