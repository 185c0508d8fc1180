#pragma once
// Spoken calls of the game (announcer, end screen, crowd compliments, knockout, boxer choice):
// rendered with the espeak-ng speech engine when the game was built with it, otherwise a
// synthesised sing-song cue with one vowel per syllable, so every call still has a sound.
#include <string>

#include "platform/audio/Synth.h"

namespace Voices {

enum class Style {
    Announcer,  // deep, slow, with the echo of an arena's speakers
    Referee,    // plain male voice
    Crowd,      // a cheerful voice over a short cheer
    Female,     // bright female voice
};

// True when the speech engine is compiled in and starts.
bool SpeechAvailable();
// Renders one call; never empty.
Synth::Buffer Speak(const std::string& text, Style style, unsigned seed = 1);
// The syllable cue used without the speech engine.
Synth::Buffer Cue(const std::string& text, Style style, unsigned seed = 1);
// A length to expect before rendering (placeholders of the null backend).
float EstimateSeconds(const std::string& text, Style style);

}  // namespace Voices
