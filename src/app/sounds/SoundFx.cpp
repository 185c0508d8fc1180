/*
 * Synthesises the game's short effects from tones, noise and struck partials. Each effect shapes
 * its layers with the private helpers, mixes them into one buffer at offsets in seconds, then
 * usually trims or fades the result and passes it to Finish, which evens out loudness between
 * effects. Crowd is the exception: it returns an unlevelled bed for other effects to shape.
 * Effects with random parts seed their own generator with fixed numbers, so no state is shared
 * between calls, but reordering the draws inside an effect changes its sound.
 */
#include "app/sounds/SoundFx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundFx {
using namespace Synth;

namespace {
constexpr float kPeak = 0.89f;  // about -1 dBFS
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Loudest 50 ms stretch of the sound, as RMS: how loud it feels when it hits.
float PunchLevel(const Buffer& b) {
    // Windows overlap by half, so a short hit that straddles one window's edge is still caught by
    // the next.
    const size_t w = FramesFor(0.05f), hop = w / 2;
    // Starting from the RMS of the whole buffer gives sounds shorter than one window a usable
    // level, since the loop does not run for them.
    float best = Rms(b);
    for (size_t at = 0; at + w <= b.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + w; ++i) sum += static_cast<double>(b[i]) * b[i];
        best = std::max(best, static_cast<float>(std::sqrt(sum / static_cast<double>(w))));
    }
    return best;
}

// Levels every effect alike: its loudest moment reaches `level` RMS unless that would push the
// peak past `peak`. Bright sounds get a lower level; the ear finds them louder.
Buffer Finish(Buffer b, float peak = kPeak, float level = 0.22f) {
    // The fade comes before measuring because it can lower the peak and the loudness that the gain
    // is based on.
    Fade(b, 0.001f, 0.01f);
    const float p = Peak(b), l = PunchLevel(b);
    // The smaller gain wins. With peak 0.5 and punch 0.1, the default limits allow 1.78 and 2.2,
    // so 1.78 is used and the sound stays under its target loudness. The test leaves silence alone
    // instead of dividing by zero.
    if (p > 1e-9f && l > 1e-9f) Gain(b, std::min(peak / p, level / l));
    return b;
}

// Bell-shaped loudness over the buffer (rise, then fall), for whooshes.
void Swell(Buffer& b, float peakAt) {
    const float n = static_cast<float>(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        float u = static_cast<float>(i) / n;
        // Squaring the ramp gives a soft start and end: with the peak at 0.7, a point at 0.35 has
        // ramp 0.5 and gain 0.25.
        float e = u < peakAt ? u / peakAt : (1.0f - u) / (1.0f - peakAt);
        b[i] *= e * e;
    }
}

Buffer Whoosh(float hz0, float hz1, float seconds, float q, float peakAt, Rng& rng) {
    Buffer b = Noise(seconds, rng);
    // Sweeping the band from hz0 to hz1 gives the noise its sense of movement: upwards when hz1 is
    // higher, downwards when it is lower.
    BandPassSweep(b, hz0, hz1, q);
    Swell(b, peakAt);
    return b;
}

// A voiced effort sound: a buzzing source through three vowel formants.
Buffer Grunt(float f0, float f1, const float (&formants)[3], float seconds, Rng& rng) {
    // A random phase for the pitch jitter keeps two grunts from wobbling in step.
    float jitterPhase = rng.Uniform() * 10.0f;
    Buffer src = ToneCurve(Wave::Saw,
                           [=](float t) {
                               // Three movements multiply: a scoop from 90 to 100 percent over the
                               // first 15 percent of the sound, an even musical glide from f0 to
                               // f1, and a 2 percent jitter at 23 Hz. f0 must not be zero, as the
                               // glide divides by it.
                               float u = std::min(1.0f, t / seconds);
                               float rise = u < 0.15f ? 0.9f + u / 0.15f * 0.1f : 1.0f;
                               return rise * (f0 * std::pow(f1 / f0, u)) *
                                      (1.0f + 0.02f * std::sin(kTwoPi * (23.0f * t + jitterPhase)));
                           },
                           seconds);
    // Breath joins the source before the filters, so it takes on the same vowel as the voice.
    Buffer breath = Noise(seconds, rng);
    Mix(src, breath, 0, 0.35f);
    Buffer out = Silence(seconds);
    const float gains[3] = {1.0f, 0.7f, 0.35f};
    const float qs[3] = {5.0f, 9.0f, 12.0f};
    // The formants work side by side: each filters a fresh copy of the source. Filtering one
    // buffer three times in a row would leave almost nothing.
    for (int i = 0; i < 3; ++i) {
        Buffer band = src;
        BandPass(band, formants[i], qs[i]);
        Mix(out, band, 0, gains[i]);
    }
    // Decay and release scale with the length, so short and long grunts keep the same outline.
    Adsr(out, 0.012f, seconds * 0.3f, 0.55f, seconds * 0.55f);
    return out;
}

Buffer BellStrike(float f0, float seconds, float brightness, Rng& rng) {
    // Partials come in nearly equal pairs that beat against each other: at 1180 Hz, ratios 1 and
    // 1.0035 lie about 4 Hz apart, which gives the bell its shimmer. `brightness` scales the upper
    // partials and the strike noise but leaves the fundamental pair and the low hum as they are.
    Buffer b = Additive(f0, {{1.0f, 1.0f, 1.1f},
                             {1.0035f, 0.5f, 0.9f},
                             {2.32f, 0.6f * brightness, 0.7f},
                             {2.327f, 0.35f * brightness, 0.6f},
                             {4.25f, 0.4f * brightness, 0.45f},
                             {6.63f, 0.25f * brightness, 0.28f},
                             {9.38f, 0.15f * brightness, 0.16f},
                             {0.5f, 0.25f, 1.4f}},
                        seconds);
    Buffer hitNoise = Noise(0.02f, rng);
    HighPass(hitNoise, 3000);
    Decay(hitNoise, 0.0005f, 0.004f);
    Mix(b, hitNoise, 0, 0.6f * brightness);
    Fade(b, 0.0008f, 0.02f);
    return b;
}

Buffer Glock(float hz, float seconds) {
    Buffer b = Additive(hz, {{1.0f, 1.0f, 0.55f}, {2.76f, 0.35f, 0.2f}, {5.4f, 0.15f, 0.08f}, {8.93f, 0.08f, 0.04f}},
                        seconds);
    Fade(b, 0.0008f, 0.02f);
    return b;
}

Buffer Brass(float hz, float seconds, float vibrato) {
    float ph = 0;
    // The vibrato fades in over the first third of a second, and a `vibrato` of 0 gives a steady
    // pitch for short notes.
    Buffer a = ToneCurve(Wave::Saw,
                         [=](float t) { return hz * (1.0f + vibrato * std::sin(kTwoPi * 5.5f * t + ph) * std::min(1.0f, t * 3)); },
                         seconds);
    Buffer b = Tone(Wave::Saw, hz * 1.004f, seconds);
    Mix(a, b, 0, 0.7f);
    Buffer sq = Tone(Wave::Square, hz * 0.5f, seconds, 0, 0.5f);
    Mix(a, sq, 0, 0.25f);
    // The filter opens from 1.5 to 5 times the note's frequency, and that brightening after the
    // attack is what makes plain saws sound like brass.
    LowPassSweep(a, hz * 1.5f, hz * 5.0f, 1.1f);
    // The release is capped at 40 percent of the note: a 0.14 s note gets 0.056 s instead of 0.12
    // s.
    Adsr(a, 0.03f, 0.12f, 0.75f, std::min(0.12f, seconds * 0.4f));
    return a;
}

Buffer CoinTing(float hz, float seconds) {
    Buffer b = Tone(Wave::Square, hz, seconds, 0, 0.5f);
    Buffer shimmer = Additive(hz * 2.0f, {{1.0f, 0.5f, 0.15f}, {1.5f, 0.25f, 0.1f}, {2.7f, 0.15f, 0.06f}}, seconds);
    LowPass(b, 7000);
    Gain(b, 0.45f);
    Mix(b, shimmer, 0, 0.6f);
    // The decay follows the length, so a 0.08 s coin is a quick tick while a 0.4 s one rings.
    Decay(b, 0.001f, seconds * 0.35f);
    return b;
}

Buffer Sparkles(float seconds, int count, float lo, float hi, Rng& rng) {
    Buffer out = Silence(seconds);
    for (int i = 0; i < count; ++i) {
        // Starts are confined to the first three quarters so that late sparkles still have time to
        // sound. Those that run over the end are cut by the Trim below.
        float at = rng.Range(0.0f, seconds * 0.75f);
        float hz = rng.Range(lo, hi);
        Buffer g = Glock(hz, 0.25f);
        Mix(out, g, at, rng.Range(0.15f, 0.35f));
    }
    Trim(out, seconds);
    return out;
}

Buffer Thud(float hz0, float hz1, float seconds, float tau) {
    Buffer b = Tone(Wave::Sine, hz0, seconds, hz1);
    Decay(b, 0.001f, tau);
    return b;
}

}  // namespace

Buffer Punch(bool male, int variant) {
    // Male and female variants use separate seed ranges, so the same variant number gets different
    // noise for each.
    Rng rng(male ? 100u + static_cast<unsigned>(variant) : 200u + static_cast<unsigned>(variant));
    static const float kVowels[][3] = {{640, 1190, 2390}, {730, 1090, 2440}, {530, 1840, 2480}, {570, 840, 2410}};
    // `variant` must not be negative, since the remainder would then index before the table.
    const auto& v = kVowels[variant % 4];
    const float shift = male ? 1.0f : 1.17f;
    const float formants[3] = {v[0] * shift, v[1] * shift, v[2] * shift};
    // Pitch cycles through four steps (male 118, 127, 136, 145 Hz) and length through three, so
    // twelve variants pass before a pair of pitch and length returns.
    const float f0 = male ? 118.0f + 9.0f * static_cast<float>(variant % 4) : 245.0f + 14.0f * static_cast<float>(variant % 4);
    const float len = 0.22f + 0.03f * static_cast<float>(variant % 3);
    Buffer out = Whoosh(350, 2600, 0.2f, 1.4f, 0.7f, rng);
    Gain(out, 0.9f);
    Buffer grunt = Grunt(f0 * 1.08f, f0 * 0.8f, formants, len, rng);
    // Sets the grunt to a known peak first, so its balance against the whoosh does not depend on
    // the vowel or the pitch.
    Normalize(grunt, 1.0f);
    Mix(out, grunt, 0.03f, 0.85f);
    // Appends 20 ms of silence so that the 10 ms fade-out in Finish falls on the padding and not
    // on the end of the grunt.
    Mix(out, Silence(0.02f), SecondsOf(out));
    return Finish(out, 0.8f, 0.2f);
}

Buffer HitThump(int variant) {
    Rng rng(300u + static_cast<unsigned>(variant));
    // Five tunings around the centre: variant 0 gives 0.84, variant 2 gives 1.0 and variant 4
    // gives 1.16.
    const float tune = 1.0f + 0.08f * static_cast<float>(variant % 5 - 2);
    Buffer out = Thud(150.0f * tune, 48.0f * tune, 0.32f, 0.075f);
    Gain(out, 1.0f);
    // The leather smack.
    Buffer smack = Noise(0.12f, rng);
    BandPass(smack, 1300.0f * tune, 0.9f);
    Decay(smack, 0.0005f, 0.025f);
    Mix(out, smack, 0, 1.6f);
    // The crack of contact.
    Buffer crack = Noise(0.02f, rng);
    HighPass(crack, 2500);
    Decay(crack, 0.0002f, 0.004f);
    Mix(out, crack, 0, 0.7f);
    // A low body wobble on the heavier takes.
    if (variant % 2 == 1) Mix(out, Thud(90.0f * tune, 60.0f, 0.25f, 0.06f), 0.01f, 0.5f);
    // Clipping the finished mix rounds off the sharp crack and thickens the thud, so more loudness
    // fits under the peak limit in Finish.
    SoftClip(out, 2.0f);
    return Finish(out, kPeak, 0.32f);
}

Buffer ButtonClick() {
    Rng rng(400);
    Buffer pop = Tone(Wave::Sine, 700, 0.07f, 1500);
    Decay(pop, 0.001f, 0.018f);
    Buffer tick = Noise(0.01f, rng);
    HighPass(tick, 4000);
    Decay(tick, 0.0002f, 0.002f);
    Mix(pop, tick, 0, 0.4f);
    Buffer tone = Tone(Wave::Triangle, 1320, 0.07f);
    // The tone starts 4 ms after the pop, so the noise tick is heard first as the edge of the
    // click.
    Decay(tone, 0.002f, 0.025f);
    Mix(pop, tone, 0.004f, 0.35f);
    return Finish(pop, 0.7f, 0.16f);
}

Buffer RingBell() {
    Rng rng(500);
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        Buffer s = BellStrike(1180.0f, 1.6f, 1.0f, rng);
        // The strikes fall at 0, 0.3 and 0.6 s, the last one loudest. It rings for 1.6 s and so
        // ends at 2.2 s, exactly where the Trim cuts.
        Mix(out, s, 0.3f * static_cast<float>(i), i == 2 ? 1.0f : 0.85f);
    }
    Trim(out, 2.2f);
    Fade(out, 0, 0.4f);
    return Finish(out, 0.85f, 0.26f);
}

Buffer RefereeWhistle() {
    Rng rng(600);
    auto blast = [&rng](float seconds) {
        // The tone and its overtone share this phase, so the main warble moves both together. It
        // is drawn anew for each blast.
        float flutter = rng.Uniform();
        Buffer b = ToneCurve(Wave::Sine,
                             [=](float t) {
                                 // The pea rattles: a fast warble of pitch.
                                 return 2750.0f + 170.0f * std::sin(kTwoPi * (28.0f * t + flutter)) +
                                        60.0f * std::sin(kTwoPi * 61.0f * t);
                             },
                             seconds);
        Buffer h2 = ToneCurve(Wave::Sine, [=](float t) { return 2.0f * (2750.0f + 170.0f * std::sin(kTwoPi * (28.0f * t + flutter))); },
                              seconds);
        Mix(b, h2, 0, 0.12f);
        Tremolo(b, 28.0f, 0.45f);
        Buffer air = Noise(seconds, rng);
        BandPass(air, 2800, 3.0f);
        Mix(b, air, 0, 0.35f);
        Adsr(b, 0.015f, 0.05f, 0.85f, 0.04f);
        return b;
    };
    Buffer out = blast(0.16f);
    // The long blast begins at 0.23 s, 70 ms after the short one ends, which makes two separate
    // calls.
    Mix(out, blast(0.5f), 0.23f);
    return Finish(out, 0.7f, 0.17f);
}

Buffer Tired() {
    Rng rng(700);
    Buffer slide = ToneCurve(Wave::Sine,
                             [](float t) {
                                 // The glide ends at 0.85 s although the tone lasts 0.9 s, so the
                                 // pitch holds at the bottom while the sound dies.
                                 float u = std::min(1.0f, t / 0.85f);
                                 // The power curve falls by equal musical steps: halfway down the
                                 // pitch is about 607 Hz, not the 735 Hz a straight line would
                                 // give.
                                 return (1150.0f * std::pow(320.0f / 1150.0f, u)) * (1.0f + 0.035f * std::sin(kTwoPi * 7.0f * t));
                             },
                             0.9f);
    Buffer h = ToneCurve(Wave::Triangle, [](float t) { return 2.0f * 1150.0f * std::pow(320.0f / 1150.0f, std::min(1.0f, t / 0.85f)); },
                         0.9f);
    Mix(slide, h, 0, 0.15f);
    Adsr(slide, 0.02f, 0.1f, 0.8f, 0.2f);
    Buffer sigh = Noise(0.6f, rng);
    BandPassSweep(sigh, 1400, 500, 2.0f);
    Swell(sigh, 0.3f);
    // The sigh starts at 0.7 s, under the end of the slide, so the two run into each other.
    Mix(slide, sigh, 0.7f, 0.45f);
    return Finish(slide, 0.75f, 0.2f);
}

Buffer UnlockedFanfare() {
    Rng rng(800);
    Buffer out;
    const float notes[] = {MidiToHz(72), MidiToHz(76), MidiToHz(79)};
    for (int i = 0; i < 3; ++i) Mix(out, Brass(notes[i], 0.14f, 0.0f), 0.12f * static_cast<float>(i), 0.8f);
    // The held chord enters at 0.36 s, the next step after the three pickup notes at 0, 0.12 and
    // 0.24 s. The cymbal shares that start.
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) Mix(out, Brass(MidiToHz(m), 0.95f, 0.012f), 0.36f, 0.45f);
    Buffer cymbal = Noise(1.0f, rng);
    HighPass(cymbal, 6000);
    Decay(cymbal, 0.002f, 0.35f);
    Mix(out, cymbal, 0.36f, 0.25f);
    Mix(out, Sparkles(1.0f, 8, 2000, 4200, rng), 0.4f, 0.6f);
    SoftClip(out, 1.2f);
    return Finish(out, 0.75f, 0.24f);
}

Buffer Crowd(float seconds, unsigned seed, float excitement) {
    Rng rng(seed);
    Buffer out = Silence(seconds);
    // Many voices, each a band of breath that rises and falls on its own.
    for (int i = 0; i < 18; ++i) {
        // Each voice gets its own noise, band and tremolo rate. With a common rate, the crowd
        // would pulse as one.
        Buffer n = Noise(seconds, rng);
        BandPass(n, rng.Range(350, 1700), rng.Range(2.0f, 4.0f));
        Tremolo(n, rng.Range(1.5f, 5.0f), 0.7f);
        Mix(out, n, 0, 0.4f);
    }
    // A few "yay!"s: voiced vowels gliding up.
    for (int i = 0; i < static_cast<int>(6 * excitement); ++i) {
        // `excitement` sets the number of yells and claps, with the product cut to a whole number:
        // 1.4 gives 8 yells and 0.8 gives 4. The breath voices do not depend on it.
        float f0 = rng.Range(170, 340);
        float len = rng.Range(0.35f, 0.7f);
        const float fm[3] = {rng.Range(600, 800), rng.Range(1100, 1800), 2500};
        Buffer y = Grunt(f0, f0 * 1.3f, fm, len, rng);
        Normalize(y, 0.18f);
        Mix(out, y, rng.Range(0.05f, seconds * 0.5f), 1.0f);
    }
    // Claps.
    for (int i = 0; i < static_cast<int>(30 * excitement); ++i) {
        Buffer c = Noise(0.03f, rng);
        BandPass(c, rng.Range(900, 2200), 1.2f);
        Decay(c, 0.0005f, 0.008f);
        Mix(out, c, rng.Range(0.05f, seconds * 0.8f), rng.Range(0.2f, 0.5f));
    }
    // A yell can run past the end when `seconds` is small: at 1.0 s one may start at 0.5 s and
    // last 0.7 s. Trimming restores the requested length.
    Trim(out, seconds);
    HighPass(out, 150);
    return out;
}

Buffer GoalCheers() {
    Buffer out = Crowd(3.0f, 900, 1.4f);
    Adsr(out, 0.25f, 0.6f, 0.75f, 1.4f);
    Rng rng(901);
    // An air horn on top.
    Buffer horn = Tone(Wave::Saw, 233, 0.7f);
    // The two horn notes lie about a major third apart, the cheerful interval of a stadium horn.
    Mix(horn, Tone(Wave::Saw, 294, 0.7f), 0, 0.8f);
    LowPass(horn, 2200, 1.5f);
    Adsr(horn, 0.02f, 0.1f, 0.8f, 0.15f);
    Mix(out, horn, 0.1f, 0.12f);
    return Finish(out, 0.8f, 0.2f);
}

Buffer AchievementChime() {
    Rng rng(1000);
    Buffer out;
    const float notes[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
    for (int i = 0; i < 4; ++i) Mix(out, Glock(MidiToHz(notes[i]), 1.0f), 0.075f * static_cast<float>(i), 0.7f);
    Mix(out, Sparkles(1.2f, 10, 3000, 6000, rng), 0.2f, 0.5f);
    Buffer pad = Tone(Wave::Triangle, MidiToHz(76), 1.1f);
    Mix(pad, Tone(Wave::Triangle, MidiToHz(83), 1.1f), 0, 0.8f);
    Adsr(pad, 0.15f, 0.3f, 0.5f, 0.5f);
    Mix(out, pad, 0.2f, 0.25f);
    Trim(out, 1.4f);
    return Finish(out, 0.8f, 0.2f);
}

Buffer Pop() {
    Buffer b = Tone(Wave::Sine, 300, 0.12f, 1400);
    Decay(b, 0.001f, 0.03f);
    return Finish(b, 0.7f, 0.16f);
}

Buffer ScrollTick() {
    Rng rng(1100);
    Buffer wood = Additive(1750, {{1.0f, 1.0f, 0.012f}, {2.6f, 0.4f, 0.006f}}, 0.06f);
    Buffer click = Noise(0.008f, rng);
    BandPass(click, 3500, 1.5f);
    Decay(click, 0.0002f, 0.002f);
    Mix(wood, click, 0, 0.5f);
    return Finish(wood, 0.6f, 0.14f);
}

Buffer CurtainWhoosh() {
    Rng rng(1200);
    Buffer out = Whoosh(250, 3200, 0.75f, 1.2f, 0.55f, rng);
    Buffer cloth = Noise(0.75f, rng);
    LowPass(cloth, 900);
    Tremolo(cloth, 14.0f, 0.5f);
    Swell(cloth, 0.5f);
    Mix(out, cloth, 0, 0.6f);
    Buffer crowd = Crowd(1.8f, 1201, 0.8f);
    Adsr(crowd, 0.5f, 0.3f, 0.8f, 0.8f);
    // The crowd is levelled after its envelope, so its peak in the mix is fixed whatever the
    // random voices add up to.
    Normalize(crowd, 0.45f);
    Mix(out, crowd, 0.35f, 1.0f);
    return Finish(out, 0.8f, 0.2f);
}

Buffer Bling() {
    Rng rng(1300);
    Buffer out = Glock(MidiToHz(84), 0.5f);
    // The second note is a fifth higher and 70 ms later. The square tone starts with it to give it
    // an edge.
    Mix(out, Glock(MidiToHz(91), 0.45f), 0.07f, 0.9f);
    Buffer sq = Tone(Wave::Square, MidiToHz(91), 0.25f, 0, 0.25f);
    LowPass(sq, 5000);
    Decay(sq, 0.002f, 0.07f);
    Mix(out, sq, 0.07f, 0.15f);
    Mix(out, Sparkles(0.5f, 4, 4000, 6500, rng), 0.08f, 0.5f);
    Trim(out, 0.55f);
    return Finish(out, 0.8f, 0.2f);
}

Buffer LeagueWinFanfare() {
    Rng rng(1400);
    Buffer out;
    // Da-da-da-daaa, da-da-daaaa!
    const struct {
        float at, len, midi;
    } notes[] = {{0.0f, 0.14f, 67}, {0.16f, 0.14f, 72}, {0.32f, 0.14f, 76}, {0.48f, 0.5f, 79},
                 {1.0f, 0.14f, 76}, {1.16f, 0.14f, 79}, {1.32f, 1.1f, 84}};
    for (const auto& n : notes) {
        // Only notes longer than 0.3 s get vibrato, since the quick ones are too short to carry
        // it. The line below doubles the tune an octave lower.
        Mix(out, Brass(MidiToHz(n.midi), n.len, n.len > 0.3f ? 0.012f : 0.0f), n.at, 0.6f);
        Mix(out, Brass(MidiToHz(n.midi - 12), n.len, 0.0f), n.at, 0.3f);
    }
    for (float m : {72.0f, 76.0f, 79.0f}) Mix(out, Brass(MidiToHz(m), 1.1f, 0.01f), 1.32f, 0.3f);
    // Snare roll into a cymbal crash.
    for (int i = 0; i < 16; ++i) {
        // Sixteen strokes 25 ms apart swell from gain 0.12 to 0.42. The last starts at 1.275 s,
        // just ahead of the crash at 1.32 s.
        Buffer s = Noise(0.06f, rng);
        BandPass(s, 2500, 0.8f);
        Decay(s, 0.001f, 0.02f);
        Mix(out, s, 0.9f + 0.025f * static_cast<float>(i), 0.12f + 0.02f * static_cast<float>(i));
    }
    Buffer crash = Noise(1.3f, rng);
    HighPass(crash, 4500);
    Decay(crash, 0.002f, 0.45f);
    Mix(out, crash, 1.32f, 0.35f);
    Mix(out, Thud(120, 50, 0.4f, 0.12f), 1.32f, 0.8f);
    Mix(out, Sparkles(1.2f, 12, 2500, 5500, rng), 1.35f, 0.5f);
    Trim(out, 2.6f);
    // Sparkles and crash are still ringing near the cut, so this long fade hides it. The 10 ms
    // fade in Finish would be too abrupt.
    Fade(out, 0, 0.3f);
    SoftClip(out, 1.2f);
    return Finish(out, 0.85f, 0.24f);
}

Buffer Coins() {
    Buffer out = CoinTing(MidiToHz(83), 0.08f);  // B5
    // The higher coin comes in just before the first one ends, so the pair is heard as one pickup.
    Mix(out, CoinTing(MidiToHz(88), 0.4f), 0.075f);  // E6
    Trim(out, 0.48f);
    return Finish(out, 0.7f, 0.18f);
}

Buffer SwishUp() {
    Rng rng(1500);
    Buffer out = Whoosh(600, 4500, 0.28f, 1.5f, 0.6f, rng);
    Buffer blip = Tone(Wave::Sine, 600, 0.2f, 1300);
    Adsr(blip, 0.01f, 0.05f, 0.6f, 0.1f);
    Mix(out, blip, 0.05f, 0.25f);
    return Finish(out, 0.7f, 0.16f);
}

Buffer SwishDown() {
    Rng rng(1600);
    Buffer out = Whoosh(4000, 500, 0.3f, 1.5f, 0.4f, rng);
    return Finish(out, 0.7f, 0.16f);
}

Buffer Notification() {
    Rng rng(1700);
    Buffer rise = Tone(Wave::Sine, 900, 0.18f, 2100);
    Adsr(rise, 0.01f, 0.05f, 0.7f, 0.06f);
    Buffer out = rise;
    Gain(out, 0.35f);
    Mix(out, Glock(MidiToHz(96), 0.7f), 0.15f, 0.8f);
    Mix(out, Glock(MidiToHz(103), 0.6f), 0.22f, 0.5f);
    Mix(out, Sparkles(0.7f, 6, 4000, 7000, rng), 0.18f, 0.6f);
    Trim(out, 0.9f);
    return Finish(out, 0.8f, 0.2f);
}

Buffer CoinsBegin() {
    Buffer out;
    const float scale[] = {81, 84, 86, 88, 91, 93, 96, 98};  // pentatonic run up from A5
    // Each coin starts 65 ms after the last while ringing for 0.22 s, so the run overlaps, and the
    // gain climbs from 0.55 to 0.9 towards the top note.
    for (int i = 0; i < 8; ++i) Mix(out, CoinTing(MidiToHz(scale[i]), 0.22f), 0.065f * static_cast<float>(i), 0.55f + 0.05f * static_cast<float>(i));
    Trim(out, 0.95f);
    return Finish(out, 0.75f, 0.18f);
}

Buffer FailRing() {
    Rng rng(1800);
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        // Half brightness and the low-pass below dull the strike, so it reads as a muffled
        // counterpart of the round bell.
        Buffer s = BellStrike(540.0f, 1.3f, 0.5f, rng);
        LowPass(s, 2200);
        Mix(out, s, 0.32f * static_cast<float>(i), 1.0f);
    }
    // The pitch sinks from 220 to 132 Hz over 0.7 s and then holds for the last 0.1 s.
    Buffer womp = ToneCurve(Wave::Saw, [](float t) { return 220.0f * std::pow(0.6f, std::min(1.0f, t / 0.7f)) * (1.0f + 0.02f * std::sin(kTwoPi * 6 * t)); },
                            0.8f);
    LowPass(womp, 900, 2.0f);
    Adsr(womp, 0.03f, 0.2f, 0.7f, 0.3f);
    Mix(out, womp, 0.6f, 0.5f);
    Trim(out, 1.6f);
    Fade(out, 0, 0.3f);
    return Finish(out, 0.8f, 0.22f);
}

Buffer BannerSlam() {
    Rng rng(2100);
    Buffer out = Thud(120.0f, 38.0f, 0.9f, 0.22f);
    Buffer crash = Noise(0.9f, rng);
    BandPass(crash, 3200, 0.6f);
    Decay(crash, 0.002f, 0.18f);
    Mix(out, crash, 0.005f, 0.9f);
    Buffer sting = Tone(Wave::Saw, 196.0f, 0.6f, 185.0f);
    LowPass(sting, 1400);
    Adsr(sting, 0.01f, 0.15f, 0.5f, 0.3f);
    Mix(out, sting, 0.02f, 0.35f);
    SoftClip(out, 1.8f);
    Trim(out, 1.0f);
    Fade(out, 0, 0.2f);
    return Finish(out, kPeak, 0.3f);
}

Buffer Refused() {
    // Two short buzzes of a low square tone.
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        Buffer b = Tone(Wave::Square, 98.0f, 0.11f, 92.0f, 0.4f);
        LowPass(b, 1800);
        Adsr(b, 0.004f, 0.02f, 0.8f, 0.02f);
        // The second buzz starts 30 ms after the first one ends, and that gap is what keeps them
        // apart as two.
        Mix(out, b, 0.14f * static_cast<float>(i));
    }
    Trim(out, 0.3f);
    return Finish(out, 0.7f, 0.2f);
}

Buffer Select() {
    Buffer a = Tone(Wave::Triangle, MidiToHz(79), 0.1f);
    Decay(a, 0.002f, 0.05f);
    Buffer b = Tone(Wave::Triangle, MidiToHz(86), 0.25f);
    Decay(b, 0.002f, 0.08f);
    Buffer out = a;
    Mix(out, b, 0.075f);
    // The chime is an octave above the second note and starts with it, so it colours that note and
    // is not heard as a third.
    Mix(out, Glock(MidiToHz(98), 0.25f), 0.075f, 0.3f);
    Trim(out, 0.33f);
    return Finish(out, 0.7f, 0.17f);
}

Buffer ProgressUp() {
    Rng rng(1900);
    Buffer s = Tone(Wave::Saw, 280, 0.95f, 1150);
    Mix(s, Tone(Wave::Square, 282, 0.95f, 1160, 0.3f), 0, 0.5f);
    LowPassSweep(s, 900, 5000, 1.5f);
    Tremolo(s, 16.0f, 0.5f);
    Adsr(s, 0.05f, 0.1f, 0.8f, 0.08f);
    Buffer out = s;
    Gain(out, 0.6f);
    // The chime lands at 0.9 s, as the 0.95 s sweep is fading out at its top, so the rise seems to
    // arrive somewhere.
    Mix(out, Glock(MidiToHz(96), 0.5f), 0.9f, 0.9f);
    Mix(out, Sparkles(0.5f, 4, 4000, 6500, rng), 0.92f, 0.5f);
    Trim(out, 1.4f);
    return Finish(out, 0.75f, 0.18f);
}

Buffer ProgressDown() {
    // The pitch drops from 680 to about 184 Hz by 0.85 s and then holds, with a 4 percent wobble
    // at 9 Hz on top.
    Buffer s = ToneCurve(Wave::Saw, [](float t) { return 680.0f * std::pow(0.27f, std::min(1.0f, t / 0.85f)) * (1.0f + 0.04f * std::sin(kTwoPi * 9 * t)); },
                         0.95f);
    LowPassSweep(s, 3000, 500, 1.5f);
    Adsr(s, 0.03f, 0.1f, 0.8f, 0.15f);
    Buffer out = s;
    Gain(out, 0.7f);
    // The thud overlaps the last 50 ms of the fall, so no gap separates the drop from its landing.
    // It ends at 1.2 s, where the Trim cuts.
    Mix(out, Thud(110, 45, 0.3f, 0.08f), 0.9f, 0.9f);
    Trim(out, 1.2f);
    return Finish(out, 0.75f, 0.2f);
}

}  // namespace SoundFx
