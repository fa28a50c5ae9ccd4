// Tones on the computer's sound output through Qt Multimedia, for the
// desktop program only (the scripted backend logs its tones instead).
#pragma once

namespace platform {

// Starts a tone of `hz` for `ms` milliseconds on the default audio output
// and returns at once: the tone plays on while the program goes on; a new
// tone replaces one still sounding. False when there is no audio output or
// it cannot play the tone, so that the caller can sound the beep instead.
bool play_tone(int hz, int ms);

}  // namespace platform
