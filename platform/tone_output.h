// The entry of the tone library: the one function that the desktop program
// looks up when it loads the library at its first tone. The library alone
// links Qt Multimedia and its sound chain, so that a start of the program
// without a tone never loads them.
#pragma once

#define TESSARO_TONE_EXPORT __attribute__((visibility("default")))

namespace platform {

// The entry's name in the library and its type: starts a tone of `hz` for
// `ms` milliseconds on the default audio output and returns at once; false
// when there is no audio output or it cannot play the tone.
inline constexpr char tone_entry_name[] = "tessaro_tone_play";
using ToneEntry = bool (*)(int hz, int ms);

}  // namespace platform

extern "C" TESSARO_TONE_EXPORT bool tessaro_tone_play(int hz, int ms);
