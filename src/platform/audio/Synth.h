#pragma once
// A small synthesiser for the game's sounds and music: oscillators with pitch sweeps, noise,
// envelopes, filters, mixing and a step sequencer for music loops. Everything is deterministic
// (seeded noise) and works on mono float buffers at 44100 Hz; music renders to stereo.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Synth {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

size_t FramesFor(float seconds);
float SecondsOf(const Buffer& b);
float MidiToHz(float midi);

// Deterministic noise source (xorshift).
class Rng {
public:
    explicit Rng(uint64_t seed = 1) : s_(seed ? seed * 0x9E3779B97F4A7C15ull : 0x1234567ull) {}
    uint32_t Next();
    float Uniform();   // [0, 1)
    float Bipolar();   // [-1, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hiInclusive);

private:
    uint64_t s_;
};

enum class Wave { Sine, Square, Saw, Triangle };

// Oscillators. The pitch glides exponentially from f0 to f1 over the buffer (f1 <= 0: steady).
Buffer Tone(Wave wave, float f0, float seconds, float f1 = 0, float duty = 0.5f);
// Pitch given per moment (t in seconds).
Buffer ToneCurve(Wave wave, const std::function<float(float t)>& hz, float seconds, float duty = 0.5f);
// Additive tone: partials as (frequency ratio, gain, decay time constant in seconds).
struct Partial {
    float ratio, gain, tau;
};
Buffer Additive(float f0, const std::vector<Partial>& partials, float seconds);
Buffer Noise(float seconds, Rng& rng);
Buffer Silence(float seconds);

// Envelopes (in place).
void Adsr(Buffer& b, float attack, float decay, float sustain, float release);
void Decay(Buffer& b, float attack, float tau);  // quick linear attack, then exp(-t/tau)
void Fade(Buffer& b, float fadeIn, float fadeOut);
void Tremolo(Buffer& b, float hz, float depth);

// Filters (in place): 12 dB/octave biquads; the sweeps glide exponentially over the buffer.
void LowPass(Buffer& b, float hz, float q = 0.707f);
void HighPass(Buffer& b, float hz, float q = 0.707f);
void BandPass(Buffer& b, float hz, float q = 1.0f);
void LowPassSweep(Buffer& b, float hz0, float hz1, float q = 0.707f);
void BandPassSweep(Buffer& b, float hz0, float hz1, float q = 1.0f);

// Levels and mixing.
void Gain(Buffer& b, float g);
void Mix(Buffer& dst, const Buffer& src, float atSeconds = 0, float gain = 1);  // grows dst as needed
void Normalize(Buffer& b, float peak);
void SoftClip(Buffer& b, float drive);  // tanh saturation, unity gain for small signals
void Echo(Buffer& b, float delaySeconds, float feedback, float wet, float tailSeconds);
void Trim(Buffer& b, float seconds);  // cut or pad with silence to exactly this length
float Peak(const Buffer& b);
float Rms(const Buffer& b);

// Resamples by linear interpolation (voices arrive at the speech engine's rate).
Buffer Resample(const Buffer& b, int fromRate, int toRate);

AudioClipRef ToClip(const std::string& name, Buffer mono);

// Stereo buffer for music.
struct Stereo {
    Buffer l, r;
    void Resize(size_t frames) {
        l.resize(frames, 0.0f);
        r.resize(frames, 0.0f);
    }
};
AudioClipRef ToClip(const std::string& name, const Stereo& st);

// A looping step sequencer. Tracks are instruments that render one note; notes are placed in
// beats. Notes ringing past the loop's end wrap to its start, so the loop joins seamlessly.
class Sequencer {
public:
    // Renders one note of `seconds` length (its tail may be longer) at `hz` and `velocity` 0..1.
    using Instrument = std::function<Buffer(float hz, float seconds, float velocity)>;

    Sequencer(float bpm, float beats);
    int AddTrack(Instrument instrument, float gain, float pan /* -1 left .. 1 right */);
    void Note(int track, float beat, float lengthBeats, float midi, float velocity = 1.0f);
    float BeatSeconds() const { return 60.0f / bpm_; }
    float Seconds() const { return beats_ * BeatSeconds(); }
    Stereo Render() const;  // peak-limited to about -1 dBFS

private:
    struct Track {
        Instrument instrument;
        float gain, pan;
    };
    struct Event {
        int track;
        float beat, length, midi, velocity;
    };
    float bpm_, beats_;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

// A set of clips built together. When synthesis is off (the null audio backend) every clip is a
// placeholder carrying its name and nominal duration, and no recipe runs.
class SynthBank {
public:
    using Recipe = std::function<Buffer()>;
    explicit SynthBank(bool synthesize) : synthesize_(synthesize) {}
    bool Synthesizing() const { return synthesize_; }
    // Renders on first use (mono), or ahead on a sound worker.
    AudioClipRef Make(const std::string& name, float nominalSeconds, Recipe recipe) const;
    // Renders on first use (mono or stereo).
    AudioClipRef MakeLazy(const std::string& name, float nominalSeconds, AudioClip::Recipe recipe,
                          int channels = 1) const;

private:
    bool synthesize_;
};

}  // namespace Synth
