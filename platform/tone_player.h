// Tones on the computer's sound output, for the desktop program only (the
// scripted backend logs its tones instead). The sound output lives in a
// library of its own over Qt Multimedia, loaded at the first tone, so that
// the program starts without the sound chain.
#pragma once

namespace platform {

// Starts a tone of `hz` for `ms` milliseconds on the default audio output
// and returns at once: the tone plays on while the program goes on; a new
// tone replaces one still sounding. False when the tone library cannot be
// loaded, there is no audio output or it cannot play the tone, so that the
// caller can sound the beep instead.
bool play_tone(int hz, int ms);

}  // namespace platform
