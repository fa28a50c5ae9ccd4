// The samples of a short sine tone for the sound output: 16-bit mono, faded
// in and out at both ends so that the tone starts and stops without a click.
// Plain arithmetic, so that it can be checked without an audio device.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Peak amplitude: half of the 16-bit range, clearly audible, with room left
// for the sound system's mixing.
constexpr int tone_amplitude = 16384;
// Length of the fade at each end; a tone shorter than four fades fades over
// a quarter of its length at each end.
constexpr int tone_fade_ms = 5;

// Samples of a sine of `hz` lasting `ms` milliseconds at `sample_rate`
// samples a second: sample_rate * ms / 1000 of them, rounded down. The first
// and the last sample are 0. Empty when a value is not positive or the
// frequency is not below half the sample rate (it cannot be formed).
std::vector<int16_t> tone_samples(int hz, int ms, int sample_rate);

}  // namespace platform
