// Sine tone samples with raised-cosine fades.

#include "platform/tone_samples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

std::vector<int16_t> tone_samples(int hz, int ms, int sample_rate) {
    if (hz <= 0 || ms <= 0 || sample_rate <= 0 || int64_t(hz) * 2 >= sample_rate) return {};
    const int64_t count = int64_t(sample_rate) * ms / 1000;
    if (count <= 0) return {};
    const int64_t fade = std::max<int64_t>(1, std::min(int64_t(sample_rate) * tone_fade_ms / 1000, count / 4));
    const double step = 2.0 * std::numbers::pi * hz / sample_rate;

    std::vector<int16_t> samples(size_t(count), 0);
    for (int64_t i = 0; i < count; ++i) {
        // Distance to the nearer end in samples; the last sample counts as 0
        // like the first, so that both ends rest at silence.
        const int64_t from_end = std::min(i, count - 1 - i);
        const double envelope =
            from_end >= fade ? 1.0 : 0.5 * (1.0 - std::cos(std::numbers::pi * double(from_end) / double(fade)));
        const double value = tone_amplitude * envelope * std::sin(step * double(i));
        samples[size_t(i)] = int16_t(std::clamp(std::lround(value), -32767L, 32767L));
    }
    return samples;
}

}  // namespace platform
