#pragma once
// Text to speech into memory (espeak-ng when the game is built with it). Synchronous: a short
// call renders in a few milliseconds on the main loop.
#include <string>

#include "platform/audio/Synth.h"

namespace Speech {

struct Voice {
    std::string name = "en-us";  // espeak voice, optionally with a variant: "en-us+m3"
    int rate = 160;              // words per minute
    int pitch = 50;              // 0..100
    int range = 50;              // 0..100, pitch movement
};

// The engine is compiled in and starts (started on first use, once).
bool Available();
// Mono samples at 44100 Hz; empty when speech is unavailable or the text is empty.
Synth::Buffer Render(const std::string& text, const Voice& voice);

}  // namespace Speech
