/*
 * Turns a short text into the sound of a call. Speak renders the words in the voice picked for the
 * style and hands over to Cue, which sings one filtered saw tone per syllable, when the rendering
 * comes back shorter than 0.05 s. Both paths run through PublicAddress, put a Cheer behind crowd
 * calls and finish at a peak of 0.85, so either can stand in for the other at the same loudness.
 * Random choices draw on generators started from the caller's seed.
 */
#include "app/sounds/Voices.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/audio/Speech.h"

namespace Voices {
using namespace Synth;

namespace {

Speech::Voice VoiceFor(Style style) {
    switch (style) {
        case Style::Announcer: return Speech::Voice{"en-us+m3", 135, 22, 85};
        case Style::Referee: return Speech::Voice{"en-us+m3", 165, 40, 60};
        case Style::Crowd: return Speech::Voice{"en-us+m7", 170, 60, 90};
        case Style::Female: return Speech::Voice{"en-us+f3", 165, 62, 80};
    }
    return {};
}

// Counts runs of vowels, with y as a vowel: "knockout" has the runs "o" and "ou" and gives 2,
// while "time" also gives 2 because its last e counts. Text without vowels, or empty text, gives
// 1, so Cue still has a note to play.
int Syllables(const std::string& text) {
    int n = 0;
    bool inVowel = false;
    for (char c : text) {
        char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool v = l == 'a' || l == 'e' || l == 'i' || l == 'o' || l == 'u' || l == 'y';
        if (v && !inVowel) ++n;
        inVowel = v;
    }
    return std::max(1, n);
}

// A quick cheer of a few voices, to sit under crowd calls.
Buffer Cheer(float seconds, unsigned seed) {
    Rng rng(seed * 31u + 7u);
    Buffer out = Silence(seconds);
    for (int i = 0; i < 10; ++i) {
        Buffer n = Noise(seconds, rng);
        BandPass(n, rng.Range(500, 1500), 2.5f);
        Tremolo(n, rng.Range(3, 7), 0.6f);
        Mix(out, n, 0, 0.5f);
    }
    Adsr(out, 0.12f, 0.2f, 0.7f, seconds * 0.5f);
    return out;
}

// The arena's speakers: cut the rumble and the fizz, a touch of drive, a short slap echo.
void PublicAddress(Buffer& b, bool echo) {
    HighPass(b, 110);
    LowPass(b, 7500);
    Normalize(b, 0.7f);
    SoftClip(b, 1.6f);
    if (echo) Echo(b, 0.11f, 0.28f, 0.32f, 0.35f);
    Fade(b, 0.003f, 0.02f);
}

}  // namespace

bool SpeechAvailable() { return Speech::Available(); }

float EstimateSeconds(const std::string& text, Style style) {
    // A one-vowel call is expected to last 0.42 s; "knockout" from the announcer gives 0.25 + 0.34
    // + 0.35 = 0.94 s.
    float s = 0.25f + 0.17f * static_cast<float>(Syllables(text));
    if (style == Style::Announcer) s += 0.35f;
    return s;
}

Buffer Cue(const std::string& text, Style style, unsigned seed) {
    // One formant "vowel" per syllable on a lively pitch line: reads as a cartoon call.
    Rng rng(seed + 101u);
    const int syl = Syllables(text);
    const bool female = style == Style::Female;
    const float base = style == Style::Announcer ? 95.0f : female ? 240.0f : 135.0f;
    const float sylLen = style == Style::Announcer ? 0.2f : 0.15f;
    Buffer out;
    for (int i = 0; i < syl; ++i) {
        float f0 = base * (1.0f + 0.25f * rng.Bipolar()) * (i == syl - 1 ? 1.25f : 1.0f);
        Buffer src = ToneCurve(Wave::Saw, [f0](float t) { return f0 * (1.0f + 0.5f * t); }, sylLen);
        static const float kFormants[][2] = {{730, 1090}, {530, 1840}, {570, 840}, {300, 2200}, {640, 1190}};
        const auto& fm = kFormants[rng.Int(0, 4)];
        const float shift = female ? 1.18f : 1.0f;
        Buffer a = src, b = src;
        BandPass(a, fm[0] * shift, 6.0f);
        BandPass(b, fm[1] * shift, 8.0f);
        Buffer v = a;
        Mix(v, b, 0, 0.6f);
        Adsr(v, 0.015f, 0.05f, 0.8f, 0.06f);
        // Syllables start 1.05 lengths apart: every 0.21 s for the announcer, about 0.16 s for the
        // others.
        Mix(out, v, static_cast<float>(i) * sylLen * 1.05f, 1.0f);
    }
    Mix(out, Silence(0.05f), SecondsOf(out));
    PublicAddress(out, style == Style::Announcer);
    if (style == Style::Crowd) Mix(out, Cheer(SecondsOf(out) + 0.4f, seed), 0, 0.08f);
    Normalize(out, 0.85f);
    return out;
}

Buffer Speak(const std::string& text, Style style, unsigned seed) {
    Buffer voice = Speech::Render(text, VoiceFor(style));
    if (voice.size() < FramesFor(0.05f)) return Cue(text, style, seed);
    // espeak pads with silence at the end; keep a short tail only.
    size_t end = voice.size();
    while (end > 0 && std::fabs(voice[end - 1]) < 0.002f) --end;
    // The min stops the kept tail at the end of what was rendered, so resize can shorten the voice
    // but not pad it.
    voice.resize(std::min(voice.size(), end + FramesFor(0.05f)));
    PublicAddress(voice, style == Style::Announcer);
    if (style == Style::Crowd) {
        // The cheer is the longer buffer and takes the voice in 0.05 s after its start, so it
        // leads the words and runs on after them.
        Buffer mix = Cheer(SecondsOf(voice) + 0.5f, seed);
        Gain(mix, 0.12f);
        Mix(mix, voice, 0.05f, 1.0f);
        voice = std::move(mix);
    }
    Normalize(voice, 0.85f);
    return voice;
}

}  // namespace Voices
