/*
 * Builds sounds as float buffers at kRate: generators create a buffer, envelopes, filters and
 * level functions change it in place, and ToClip or a SynthBank wraps the result as an audio clip.
 * Lengths in seconds become frame counts through FramesFor, so buffers made for the same length
 * match. The sequencer renders each distinct note once with its instrument and adds it into a
 * stereo loop, wrapping tails round to the start. Noise draws on a generator the caller passes in,
 * so the order of calls on it decides the samples.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace Synth {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Band-limited step correction for square and saw waves (removes most aliasing).
float PolyBlep(float t, float dt) {
    // t is the phase and dt the phase step per sample, so only samples within one step of the wrap
    // are changed. With dt = 0.1, t = 0.05 gives 0.5 + 0.5 - 0.25 - 1 = -0.25, while t = 0.5 gives
    // 0. With dt = 0 neither branch is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One oscillator voice. The phase carries over between steps, so the pitch may change from sample
// to sample without a jump in the wave.
struct Osc {
    Wave wave;
    float duty;
    double phase = 0;  // 0..1
    float Step(float hz) {
        // At most 0.49 of a cycle per sample, so the phase wraps no more than once per step and
        // one subtraction is enough.
        float dt = std::clamp(hz / static_cast<float>(kRate), 0.0f, 0.49f);
        float t = static_cast<float>(phase);
        float v = 0;
        switch (wave) {
            case Wave::Sine: v = std::sin(kTwoPi * t); break;
            case Wave::Saw: v = 2.0f * t - 1.0f - PolyBlep(t, dt); break;
            case Wave::Triangle: v = 4.0f * std::fabs(t - 0.5f) - 1.0f; break;
            case Wave::Square: {
                // The wave rises at phase 0 and falls at duty, so the second correction measures
                // its phase from duty, wrapped back into 0..1.
                float sq = t < duty ? 1.0f : -1.0f;
                sq += PolyBlep(t, dt);
                float t2 = t - duty;
                if (t2 < 0) t2 += 1.0f;
                sq -= PolyBlep(t2, dt);
                // The raw wave averages 2 * duty - 1: with duty 0.25 that is -0.5, and removing it
                // leaves levels of 1.5 and -0.5.
                v = sq - (2.0f * duty - 1.0f);  // centred whatever the pulse width
                break;
            }
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        return v;
    }
};

// A second-order filter: coefficients plus the last two inputs and outputs. Set replaces the
// coefficients and leaves the history alone, which is what lets a sweep retune in the middle of a
// buffer.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    enum Kind { LP, HP, BP };
    void Set(Kind k, float hz, float q) {
        // These limits keep sin(w) and q above zero, so alpha stays positive and finite.
        hz = std::clamp(hz, 10.0f, 0.45f * kRate);
        q = std::max(q, 0.05f);
        float w = kTwoPi * hz / kRate;
        float cw = std::cos(w), sw = std::sin(w);
        float alpha = sw / (2.0f * q);
        float a0 = 1.0f + alpha;
        switch (k) {
            case LP:
                b0 = (1 - cw) / 2;
                b1 = 1 - cw;
                b2 = (1 - cw) / 2;
                break;
            case HP:
                b0 = (1 + cw) / 2;
                b1 = -(1 + cw);
                b2 = (1 + cw) / 2;
                break;
            case BP:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
        }
        a1 = -2 * cw;
        a2 = 1 - alpha;
        b0 /= a0;
        b1 /= a0;
        b2 /= a0;
        a1 /= a0;
        a2 /= a0;
    }
    float Run(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // Done before y enters the history: a non-finite output is not fed back, and a dying tail
        // reaches true zero instead of sinking into slow denormal numbers.
        if (!std::isfinite(y) || std::fabs(y) < 1e-20f) y = 0;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

void Filter(Buffer& b, Biquad::Kind k, float hz0, float hz1, float q) {
    Biquad f;
    f.Set(k, hz0, q);
    const size_t n = b.size();
    // An hz1 of 0 means a fixed cutoff, which is how the plain filters below call this.
    const bool sweep = hz1 > 0 && hz1 != hz0;
    for (size_t i = 0; i < n; ++i) {
        // Retuned every 32 samples, because Set costs a sine and a cosine. The cutoff moves by
        // equal ratios: from 200 to 800 Hz it passes 400 halfway.
        if (sweep && (i & 31) == 0) {
            float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            f.Set(k, hz0 * std::pow(hz1 / hz0, u), q);
        }
        b[i] = f.Run(b[i]);
    }
}
}  // namespace

// Rounds to the nearest frame and turns a negative length into 0; 0.01 s gives 441.
size_t FramesFor(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate + 0.5f); }
float SecondsOf(const Buffer& b) { return static_cast<float>(b.size()) / kRate; }
// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880. Fractions of a note work too.
float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

uint32_t Rng::Next() {
    // A zero state would stay zero for good, so the constructor never leaves one. The shifts fix
    // the sequence: changing one changes the noise for every seed.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return static_cast<uint32_t>(s_ >> 32);
}
// Keeps the top 24 bits, as many as a float holds exactly, so the largest result is 16777215 /
// 16777216 and never rounds up to 1.
float Rng::Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
float Rng::Bipolar() { return Uniform() * 2.0f - 1.0f; }
int Rng::Int(int lo, int hiInclusive) {
    // An empty or reversed range answers lo without drawing, so the generator does not advance.
    if (hiInclusive <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hiInclusive - lo + 1));
}

Buffer Tone(Wave wave, float f0, float seconds, float f1, float duty) {
    Buffer b(FramesFor(seconds));
    Osc osc{wave, duty};
    const size_t n = b.size();
    const bool sweep = f1 > 0 && f1 != f0;
    for (size_t i = 0; i < n; ++i) {
        float hz = f0;
        // Dividing by n - 1 puts the last sample exactly on f1; a one-sample buffer takes 0 to
        // avoid a division by zero.
        if (sweep) hz = f0 * std::pow(f1 / f0, n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
        b[i] = osc.Step(hz);
    }
    return b;
}

Buffer ToneCurve(Wave wave, const std::function<float(float)>& hz, float seconds, float duty) {
    Buffer b(FramesFor(seconds));
    Osc osc{wave, duty};
    for (size_t i = 0; i < b.size(); ++i) b[i] = osc.Step(hz(static_cast<float>(i) / kRate));
    return b;
}

Buffer Additive(float f0, const std::vector<Partial>& partials, float seconds) {
    Buffer b(FramesFor(seconds), 0.0f);
    for (const auto& p : partials) {
        float hz = f0 * p.ratio;
        // Partials this close to half the sample rate are left out, since higher ones would fold
        // back as wrong pitches.
        if (hz >= 0.45f * kRate) continue;
        double w = kTwoPi * hz / kRate;
        // Multiplying by this each sample gives exp(-t/tau); a tau of 0 or less keeps the partial
        // steady.
        float decayPerSample = p.tau > 0 ? std::exp(-1.0f / (p.tau * kRate)) : 1.0f;
        float amp = p.gain;
        // Rotating phasor: cheap and exact enough for bell and mallet tones.
        double c = std::cos(w), s = std::sin(w), x = 1, y = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            b[i] += amp * static_cast<float>(y);
            double nx = x * c - y * s;
            y = x * s + y * c;
            x = nx;
            amp *= decayPerSample;
            // 1e-5 is -100 dB, so the rest of the partial is not worth computing.
            if (amp < 1e-5f) break;
        }
    }
    return b;
}

Buffer Noise(float seconds, Rng& rng) {
    Buffer b(FramesFor(seconds));
    for (auto& v : b) v = rng.Bipolar();
    return b;
}

Buffer Silence(float seconds) { return Buffer(FramesFor(seconds), 0.0f); }

void Adsr(Buffer& b, float attack, float decay, float sustain, float release) {
    const float total = SecondsOf(b);
    // The release is taken from the end of the buffer, not added to it, and scales whatever stage
    // is running. In a 1 s buffer with release 0.2 it starts at 0.8 s.
    const float relStart = std::max(0.0f, total - release);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float e;
        // The decay is a straight line: with attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives
        // 0.75.
        if (t < attack)
            e = attack > 0 ? t / attack : 1.0f;
        else if (t < attack + decay)
            e = 1.0f - (1.0f - sustain) * ((t - attack) / std::max(decay, 1e-6f));
        else
            e = sustain;
        if (t >= relStart && release > 0) e *= std::max(0.0f, 1.0f - (t - relStart) / release);
        b[i] *= e;
    }
}

void Decay(Buffer& b, float attack, float tau) {
    const float k = tau > 0 ? std::exp(-1.0f / (tau * kRate)) : 0.0f;
    float e = 1.0f;
    const size_t atk = FramesFor(attack);
    for (size_t i = 0; i < b.size(); ++i) {
        float a = (atk > 0 && i < atk) ? static_cast<float>(i) / static_cast<float>(atk) : 1.0f;
        b[i] *= a * e;
        // The fall waits for the attack to finish, so the sound reaches full level first.
        if (i >= atk) e *= k;
    }
    // Let the very end reach zero so no click remains.
    Fade(b, 0, std::min(0.01f, SecondsOf(b)));
}

void Fade(Buffer& b, float fadeIn, float fadeOut) {
    const size_t n = b.size();
    const size_t fi = std::min(n, FramesFor(fadeIn));
    const size_t fo = std::min(n, FramesFor(fadeOut));
    // Both ramps start from zero at the outer edge, so a faded buffer begins or ends on exact
    // silence. Fades longer than the buffer are cut to it, and where the two overlap both apply.
    for (size_t i = 0; i < fi; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(fi);
    for (size_t i = 0; i < fo; ++i) b[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

void Tremolo(Buffer& b, float hz, float depth) {
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Swings between 1 and 1 - depth, starting at full level: depth 0.4 dips to 0.6.
        b[i] *= 1.0f - depth * 0.5f * (1.0f - std::cos(kTwoPi * hz * t));
    }
}

void LowPass(Buffer& b, float hz, float q) { Filter(b, Biquad::LP, hz, 0, q); }
void HighPass(Buffer& b, float hz, float q) { Filter(b, Biquad::HP, hz, 0, q); }
void BandPass(Buffer& b, float hz, float q) { Filter(b, Biquad::BP, hz, 0, q); }
void LowPassSweep(Buffer& b, float hz0, float hz1, float q) { Filter(b, Biquad::LP, hz0, hz1, q); }
void BandPassSweep(Buffer& b, float hz0, float hz1, float q) { Filter(b, Biquad::BP, hz0, hz1, q); }

void Gain(Buffer& b, float g) {
    for (auto& v : b) v *= g;
}

void Mix(Buffer& dst, const Buffer& src, float atSeconds, float gain) {
    const size_t off = FramesFor(atSeconds);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += gain * src[i];
}

float Peak(const Buffer& b) {
    float p = 0;
    for (float v : b) p = std::max(p, std::fabs(v));
    return p;
}

float Rms(const Buffer& b) {
    if (b.empty()) return 0;
    double sum = 0;
    for (float v : b) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
}

void Normalize(Buffer& b, float peak) {
    float p = Peak(b);
    // A silent buffer stays as it is, since the division would blow up.
    if (p > 1e-9f) Gain(b, peak / p);
}

void SoftClip(Buffer& b, float drive) {
    if (drive <= 0) return;
    // Dividing by drive restores the level of small signals and caps the output at 1 / drive:
    // drive 2 stays within 0.5.
    for (auto& v : b) v = std::tanh(v * drive) / drive;
}

void Echo(Buffer& b, float delaySeconds, float feedback, float wet, float tailSeconds) {
    // At least one frame, so the delay line is read only where it has already been written.
    const size_t d = std::max<size_t>(1, FramesFor(delaySeconds));
    const size_t dry = b.size();
    b.resize(dry + FramesFor(tailSeconds), 0.0f);
    Buffer line(b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        float in = i < dry ? b[i] : 0.0f;
        float delayed = i >= d ? line[i - d] : 0.0f;
        // The line stores the feedback while the output only hears it through wet. With feedback
        // 0.5 and wet 0.4, a single 1 returns as 0.4, 0.2, 0.1. Repeats die away only while
        // feedback is below 1 in size.
        line[i] = in + delayed * feedback;
        b[i] = in + wet * delayed;
    }
    Fade(b, 0, std::min(tailSeconds, 0.05f));
}

void Trim(Buffer& b, float seconds) {
    b.resize(FramesFor(seconds), 0.0f);
    Fade(b, 0, std::min(0.005f, seconds));
}

Buffer Resample(const Buffer& b, int fromRate, int toRate) {
    if (b.empty() || fromRate <= 0 || toRate <= 0 || fromRate == toRate) return b;
    const double ratio = static_cast<double>(fromRate) / toRate;
    const size_t n = static_cast<size_t>(static_cast<double>(b.size()) / ratio);
    Buffer out(n);
    for (size_t i = 0; i < n; ++i) {
        // Going from 22050 to 44100 the ratio is 0.5, so output 3 reads position 1.5, halfway
        // between inputs 1 and 2.
        double pos = static_cast<double>(i) * ratio;
        size_t i0 = static_cast<size_t>(pos);
        // The last sample pairs with itself, which keeps the read inside the buffer.
        size_t i1 = std::min(i0 + 1, b.size() - 1);
        float f = static_cast<float>(pos - static_cast<double>(i0));
        out[i] = b[i0] * (1.0f - f) + b[i1] * f;
    }
    return out;
}

AudioClipRef ToClip(const std::string& name, Buffer mono) {
    SampleBuffer sb;
    sb.channels = 1;
    sb.sampleRate = kRate;
    sb.data = std::move(mono);
    return AudioClip::FromSamples(name, std::move(sb));
}

AudioClipRef ToClip(const std::string& name, const Stereo& st) {
    SampleBuffer sb;
    sb.channels = 2;
    sb.sampleRate = kRate;
    // The longer channel is cut to the shorter, as interleaving needs a pair for each frame.
    const size_t n = std::min(st.l.size(), st.r.size());
    sb.data.resize(n * 2);
    for (size_t i = 0; i < n; ++i) {
        sb.data[2 * i] = st.l[i];
        sb.data[2 * i + 1] = st.r[i];
    }
    return AudioClip::FromSamples(name, std::move(sb));
}

// The lower limits keep the beat length finite and the loop longer than nothing.
Sequencer::Sequencer(float bpm, float beats) : bpm_(std::max(bpm, 1.0f)), beats_(std::max(beats, 1.0f)) {}

int Sequencer::AddTrack(Instrument instrument, float gain, float pan) {
    tracks_.push_back(Track{std::move(instrument), gain, std::clamp(pan, -1.0f, 1.0f)});
    return static_cast<int>(tracks_.size()) - 1;
}

void Sequencer::Note(int track, float beat, float lengthBeats, float midi, float velocity) {
    // Notes for an unknown track are dropped here, which is why Render indexes tracks_ without a
    // check.
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    events_.push_back(Event{track, beat, lengthBeats, midi, std::clamp(velocity, 0.0f, 1.0f)});
}

Stereo Sequencer::Render() const {
    Stereo out;
    const size_t total = FramesFor(Seconds());
    out.Resize(total);
    if (total == 0) return out;
    // The same note of the same instrument sounds the same: render it once.
    std::map<std::tuple<int, int, int, int>, Buffer> cache;
    for (const auto& e : events_) {
        const auto& tr = tracks_[static_cast<size_t>(e.track)];
        // Pitch is rounded to a hundredth of a note, length to a thousandth of a beat and velocity
        // to a hundredth. Velocities 0.801 and 0.804 both become 80 and share the buffer of
        // whichever came first.
        auto key = std::make_tuple(e.track, static_cast<int>(std::lround(e.midi * 100)),
                                   static_cast<int>(std::lround(e.length * 1000)),
                                   static_cast<int>(std::lround(e.velocity * 100)));
        auto it = cache.find(key);
        if (it == cache.end())
            it = cache.emplace(key, tr.instrument(MidiToHz(e.midi), e.length * BeatSeconds(), e.velocity)).first;
        const Buffer& note = it->second;
        // Equal-power panning: pan -1..1 maps to a quarter circle. The centre gives both sides a
        // gain of 1, and hard left gives about 1.41 and 0.
        const float angle = (tr.pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
        const float gl = tr.gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
        const float gr = tr.gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
        // Beats outside the loop fold into it: in a 16-beat loop, beat 17 starts at 1 and beat -1
        // at 15.
        double beatPos = std::fmod(static_cast<double>(e.beat), static_cast<double>(beats_));
        if (beatPos < 0) beatPos += beats_;
        size_t start = static_cast<size_t>(beatPos * BeatSeconds() * kRate);
        for (size_t i = 0; i < note.size(); ++i) {
            size_t at = (start + i) % total;
            out.l[at] += gl * note[i];
            out.r[at] += gr * note[i];
        }
    }
    float peak = std::max(Peak(out.l), Peak(out.r));
    // Quiet loops are not raised. Both sides share one factor, so the stereo balance holds.
    if (peak > 0.89f) {
        Gain(out.l, 0.89f / peak);
        Gain(out.r, 0.89f / peak);
    }
    return out;
}

AudioClipRef SynthBank::Make(const std::string& name, float nominalSeconds, Recipe recipe) const {
    if (!synthesize_ || !recipe) return AudioClip::Placeholder(name, nominalSeconds);
    // The clip may let its samples go and render again, perhaps on a sound worker, so a recipe can
    // run more than once and must own or outlive what it uses.
    return AudioClip::Lazy(name, nominalSeconds, [recipe = std::move(recipe)] {
        SampleBuffer sb;
        sb.channels = 1;
        sb.sampleRate = kRate;
        sb.data = recipe();
        return sb;
    });
}

AudioClipRef SynthBank::MakeLazy(const std::string& name, float nominalSeconds, AudioClip::Recipe recipe,
                                 int channels) const {
    if (!synthesize_ || !recipe) return AudioClip::Placeholder(name, nominalSeconds, channels);
    return AudioClip::Lazy(name, nominalSeconds, std::move(recipe), channels);
}

}  // namespace Synth
