/*
 * Renders looping stereo tracks from note tables and a seeded random melody. Render pairs the
 * TrackInfo and the Song at one index and hands both to Compose, which draws the melody phrases,
 * places lead, bass, chord and drum notes on a Sequencer, then mixes in a wrapped echo and sets
 * the peak. The instrument functions are passed to the sequencer as callbacks, and several ignore
 * the pitch or length they are given. The melody depends on the seed and on the order of the
 * random draws, so an added or moved draw changes the notes that follow it.
 */
#include "app/sounds/MusicTracks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MusicTracks {
using namespace Synth;

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// ---- Instruments: each renders one note (hz, seconds, velocity). ----

Buffer Kick(float, float, float vel) {
    // The unnamed parameters keep the signature the sequencer needs, though a kick has neither a
    // chosen pitch nor a chosen length. The generator restarts from the same seed on each call, so
    // kicks differ only by velocity.
    Buffer b = Tone(Wave::Sine, 150, 0.35f, 42);
    Decay(b, 0.001f, 0.11f);
    Rng rng(11);
    Buffer click = Noise(0.006f, rng);
    LowPass(click, 3000);
    Decay(click, 0.0002f, 0.0015f);
    Mix(b, click, 0, 0.4f);
    Gain(b, vel);
    return b;
}

Buffer Snare(float, float, float vel) {
    Rng rng(12);
    Buffer n = Noise(0.22f, rng);
    BandPass(n, 2200, 0.6f);
    Decay(n, 0.001f, 0.06f);
    Buffer body = Tone(Wave::Triangle, 190, 0.12f, 160);
    Decay(body, 0.001f, 0.04f);
    Mix(n, body, 0, 0.8f);
    Gain(n, vel);
    return n;
}

Buffer Clap(float, float, float vel) {
    Rng rng(13);
    Buffer out;
    // Three bursts 11 ms apart blur into one clap: two of 20 ms that die quickly, then a 150 ms
    // one whose slower decay forms the tail. They share one generator, so their noise differs.
    for (int i = 0; i < 3; ++i) {
        Buffer c = Noise(i == 2 ? 0.15f : 0.02f, rng);
        BandPass(c, 1400, 1.0f);
        Decay(c, 0.0005f, i == 2 ? 0.045f : 0.006f);
        Mix(out, c, 0.011f * static_cast<float>(i), 1.0f);
    }
    Gain(out, vel);
    return out;
}

Buffer HatClosed(float, float, float vel) {
    Rng rng(14);
    Buffer n = Noise(0.06f, rng);
    HighPass(n, 7500);
    Decay(n, 0.0005f, 0.015f);
    Gain(n, vel);
    return n;
}

Buffer HatOpen(float, float, float vel) {
    Rng rng(15);
    Buffer n = Noise(0.3f, rng);
    HighPass(n, 6500);
    Decay(n, 0.001f, 0.09f);
    Gain(n, vel);
    return n;
}

Buffer Tom(float hz, float, float vel) {
    // The pitch brackets the requested note instead of sitting on it: for 100 Hz the tone is given
    // 130 Hz and 80 Hz as its two ends.
    Buffer b = Tone(Wave::Sine, hz * 1.3f, 0.3f, hz * 0.8f);
    Decay(b, 0.001f, 0.09f);
    Gain(b, vel);
    return b;
}

Buffer Crash(float, float, float vel) {
    Rng rng(16);
    Buffer n = Noise(1.6f, rng);
    HighPass(n, 4000);
    BandPass(n, 7000, 0.4f);
    Decay(n, 0.002f, 0.5f);
    Gain(n, vel);
    return n;
}

// A round, plucky bass: triangle with a little saw bite, closing filter.
Buffer Bass(float hz, float seconds, float vel) {
    // The extra 0.05 s equals the release time given to Adsr below, leaving room for the note to
    // die away beyond its nominal length.
    float len = seconds + 0.05f;
    Buffer b = Tone(Wave::Triangle, hz, len);
    Buffer s = Tone(Wave::Saw, hz, len);
    Mix(b, s, 0, 0.35f);
    // Both cutoffs are multiples of the note's own frequency, so low and high notes keep a similar
    // tone colour.
    LowPassSweep(b, hz * 8.0f, hz * 2.5f, 1.2f);
    Adsr(b, 0.005f, 0.12f, 0.6f, 0.05f);
    Gain(b, vel);
    return b;
}

// A tuba-like oom for the circus track.
Buffer Tuba(float hz, float seconds, float vel) {
    float len = seconds + 0.04f;
    Buffer b = Tone(Wave::Saw, hz, len);
    Mix(b, Tone(Wave::Sine, hz, len), 0, 1.0f);
    LowPassSweep(b, hz * 5.0f, hz * 2.0f, 0.9f);
    Adsr(b, 0.02f, 0.08f, 0.7f, 0.05f);
    Gain(b, vel);
    return b;
}

// Marimba for chords.
Buffer Marimba(float hz, float, float vel) {
    // The partials sit at uneven ratios (3.93, 9.2), which makes the sound a struck bar and not a
    // string. The note length is ignored: each hit is built 0.7 s long.
    Buffer b = Additive(hz, {{1.0f, 1.0f, 0.28f}, {3.93f, 0.25f, 0.06f}, {9.2f, 0.06f, 0.02f}}, 0.7f);
    Fade(b, 0.001f, 0.05f);
    Gain(b, vel);
    return b;
}

Buffer Glock(float hz, float, float vel) {
    Buffer b = Additive(hz, {{1.0f, 1.0f, 0.5f}, {2.76f, 0.3f, 0.15f}, {5.4f, 0.12f, 0.06f}}, 0.9f);
    Fade(b, 0.001f, 0.05f);
    Gain(b, vel);
    return b;
}

// The lead: a soft square with a delayed vibrato, like a cartoon clarinet.
Buffer Lead(float hz, float seconds, float vel) {
    float len = seconds + 0.06f;
    // The vibrato bends the pitch by up to 0.8 percent at 5.5 Hz. Its depth grows from zero to
    // full over the first 0.25 s, so short notes stay almost steady.
    Buffer b = ToneCurve(Wave::Square,
                         [=](float t) { return hz * (1.0f + 0.008f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t * 4.0f)); },
                         len, 0.32f);
    Buffer t = Tone(Wave::Triangle, hz, len);
    Mix(b, t, 0, 0.8f);
    // The cutoff follows the note at six times its frequency until the 5200 Hz cap takes over,
    // from about 867 Hz up, which keeps high notes from turning shrill.
    LowPass(b, std::min(5200.0f, hz * 6.0f), 0.9f);
    Adsr(b, 0.012f, 0.08f, 0.7f, 0.06f);
    Gain(b, vel * 0.6f);
    return b;
}

Buffer BrassStab(float hz, float seconds, float vel) {
    // The floor of 0.12 s leaves room for the attack and decay, 0.095 s together, however short
    // the note is.
    float len = std::max(seconds, 0.12f);
    Buffer b = Tone(Wave::Saw, hz, len);
    // The second saw is 0.5 percent sharp, and the slow beating between the two makes the stab
    // sound wider.
    Mix(b, Tone(Wave::Saw, hz * 1.005f, len), 0, 0.8f);
    LowPassSweep(b, hz * 6.0f, hz * 2.0f, 1.0f);
    Adsr(b, 0.015f, 0.08f, 0.5f, 0.06f);
    Gain(b, vel * 0.5f);
    return b;
}

// ---- Harmony and melody. ----

struct Chord {
    int root;     // semitones above the key's tonic
    bool minor;
    bool seventh;
    std::vector<int> Tones() const {
        // Tones are stacked upwards and not folded into one octave: root 7 with a seventh gives 7,
        // 11, 14, 17. Callers that compare or voice them reduce them modulo 12 themselves.
        std::vector<int> t = {root, root + (minor ? 3 : 4), root + 7};
        if (seventh) t.push_back(root + 10);
        return t;
    }
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

bool InScale(int semis) {
    // The double modulo is needed because % keeps the sign in C++: -3 becomes 9, which is in the
    // scale, where a single % would leave -3 and match nothing.
    int m = ((semis % 12) + 12) % 12;
    for (int s : kMajor)
        if (s == m) return true;
    return false;
}

bool IsChordTone(int semis, const Chord& c) {
    // A seventh chord may hold notes outside the major scale. Root 2, major, with a seventh
    // contains 6, which passes here although InScale rejects it.
    int m = ((semis % 12) + 12) % 12;
    for (int t : c.Tones())
        if (((t % 12) + 12) % 12 == m) return true;
    return false;
}

// Nearest pitch to `from` that satisfies `ok`, searching outward, preferring `dir`.
template <class F>
int Nearest(int from, int dir, int lo, int hi, F ok) {
    // Distance 0 comes first, so a fitting start is kept. At equal distance the `dir` side wins.
    // Eleven steps each way cover every pitch class, and the clamp after the loop is a fallback
    // whose result need not satisfy `ok`.
    for (int d = 0; d < 12; ++d) {
        int a = from + dir * d, b = from - dir * d;
        if (a >= lo && a <= hi && ok(a)) return a;
        if (b >= lo && b <= hi && ok(b)) return b;
    }
    return std::clamp(from, lo, hi);
}

struct MelNote {
    float beat;  // within the phrase
    float len;
    int pitch;   // semitones above the tonic (melody octave)
};

// Rhythm of one bar: onsets in beats and lengths.
struct BarRhythm {
    std::vector<std::pair<float, float>> notes;
};

BarRhythm PickRhythm(Rng& rng, bool ending) {
    // Notes in these bars stay within four beats, so none crosses a bar line. Onsets fall on whole
    // or half beats, the only positions that Phrase and Swung distinguish.
    static const std::vector<BarRhythm> kBars = {
        {{{0, 1}, {1, 0.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}}},
        {{{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 0.5f}, {2.5f, 0.5f}, {3, 1}}},
        {{{0, 1.5f}, {1.5f, 0.5f}, {2, 1}, {3, 0.5f}, {3.5f, 0.5f}}},
        {{{0, 0.5f}, {0.5f, 1}, {1.5f, 0.5f}, {2, 0.5f}, {2.5f, 0.5f}, {3, 0.5f}, {3.5f, 0.5f}}},
        {{{0, 1}, {1, 1}, {2, 0.5f}, {2.5f, 1.5f}}},
        {{{0.5f, 0.5f}, {1, 0.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}}},
    };
    // Endings close on a note of 1.5 beats or more, which lets the phrase come to rest.
    static const std::vector<BarRhythm> kEndings = {
        {{{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 2}}},
        {{{0, 1}, {1, 0.5f}, {1.5f, 2.5f}}},
        {{{0, 2}, {2, 1.5f}}},
    };
    const auto& set = ending ? kEndings : kBars;
    // Costs one random draw. Phrase skips this call when it reuses a rhythm, so the draws that
    // follow differ between the two cases.
    return set[static_cast<size_t>(rng.Int(0, static_cast<int>(set.size()) - 1))];
}

// A four-bar phrase over four chords. Strong beats take chord tones, the rest move by step.
std::vector<MelNote> Phrase(const std::vector<Chord>& chords, Rng& rng, int start, bool cadence,
                            const std::vector<BarRhythm>* reuse = nullptr, std::vector<BarRhythm>* used = nullptr) {
    std::vector<MelNote> out;
    int pitch = start;
    int dir = 1;
    // The range spans more than an octave and contains the tonic at 0 and 12, so the cadence
    // search has a target to find.
    const int lo = -3, hi = 17;
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& ch = chords[static_cast<size_t>(bar)];
        bool last = bar == 3;
        // `chords` and, when given, `reuse` must hold at least four entries, as both are indexed
        // by bar without a check.
        BarRhythm r = reuse ? (*reuse)[static_cast<size_t>(bar)] : PickRhythm(rng, last);
        if (used) used->push_back(r);
        for (size_t i = 0; i < r.notes.size(); ++i) {
            auto [at, len] = r.notes[i];
            // Strong means any onset on a whole beat, not just the first of the bar. Half-beat
            // onsets are the weak ones.
            bool strong = std::fmod(at, 1.0f) == 0.0f;
            // The line turns round by chance one time in five. The two range checks come
            // afterwards so that they override the chance and steer the melody back towards the
            // middle.
            if (rng.Uniform() < 0.2f) dir = -dir;
            if (pitch > 12) dir = -1;
            if (pitch < 2) dir = 1;
            if (last && i + 1 == r.notes.size() && cadence) {
                // The closing note goes to the nearest tonic in either octave, with ties going
                // down: from 6 it falls to 0, from 7 it rises to 12.
                pitch = Nearest(pitch, -1, lo, hi, [](int p) { return ((p % 12) + 12) % 12 == 0; });
            } else if (strong) {
                // With pitch 4, direction up and a step of 2, the target is 6, and over the chord
                // 0, 4, 7 the search settles on 7. A step of 1 gives 5, which falls back to 4, so
                // a note can repeat.
                int target = pitch + dir * rng.Int(1, 3);
                pitch = Nearest(target, dir, lo, hi, [&](int p) { return IsChordTone(p, ch); });
            } else {
                int target = pitch + dir * rng.Int(1, 2);
                pitch = Nearest(target, dir, lo, hi, [](int p) { return InScale(p); });
            }
            out.push_back(MelNote{static_cast<float>(bar) * 4.0f + at, len, pitch});
        }
    }
    return out;
}

struct Song {
    // Sets the sequencer's tempo, while TrackInfo has its own bpm for Seconds(). The two must
    // agree or the stated length will not match the audio.
    float bpm;
    int key;                  // midi of the tonic, melody octave
    std::vector<Chord> a, b;  // four chords each
    unsigned seed;
    float swing;              // 0 straight; 0.16 gives a lilt to off-beat eighths
    int style;                // 0 menu bounce, 1 arena drive, 2 circus
};

float Swung(float beat, float swing) {
    float whole = std::floor(beat);
    float frac = beat - whole;
    // Only onsets on the half beat move: with swing 0.16, 2.5 becomes 2.66 and 2.0 stays. The
    // tolerance absorbs float rounding from adding bar offsets.
    if (std::fabs(frac - 0.5f) < 1e-3f) return whole + 0.5f + swing;
    return beat;
}

Stereo Compose(const TrackInfo& info, const Song& song) {
    const int bars = info.bars;
    // The loop is sized from the bar count, whereas the form below writes four phrases of 16
    // beats, or five from 20 bars up. So 16 bars (64 beats) and 20 bars (80 beats) are filled
    // exactly.
    Sequencer seq(song.bpm, static_cast<float>(bars) * 4.0f);
    const int tKick = seq.AddTrack(Kick, 0.9f, 0.0f);
    const int tSnare = seq.AddTrack(Snare, 0.45f, 0.08f);
    const int tClap = seq.AddTrack(Clap, 0.35f, -0.08f);
    const int tHat = seq.AddTrack(HatClosed, 0.22f, 0.35f);
    const int tHatO = seq.AddTrack(HatOpen, 0.16f, 0.35f);
    const int tTom = seq.AddTrack(Tom, 0.45f, -0.25f);
    const int tCrash = seq.AddTrack(Crash, 0.3f, 0.2f);
    const int tBass = seq.AddTrack(song.style == 2 ? Tuba : Bass, 0.75f, 0.0f);
    const int tChord = seq.AddTrack(Marimba, 0.32f, -0.35f);
    const int tLead = seq.AddTrack(Lead, 0.55f, 0.12f);
    const int tGlock = seq.AddTrack(Glock, 0.22f, 0.45f);
    const int tBrass = seq.AddTrack(BrassStab, 0.28f, -0.2f);

    // One generator feeds the phrases in turn, so their order here is part of the composition.
    Rng rng(song.seed);
    // Form: A A' B A'' for 16 bars; a 20-bar song adds a closing B.
    std::vector<BarRhythm> motif;
    auto phraseA = Phrase(song.a, rng, 4, false, nullptr, &motif);
    // Replays the rhythm recorded from the first phrase with freshly drawn pitches, so it sounds
    // like an answer, and this time it ends on the tonic.
    auto phraseA2 = Phrase(song.a, rng, 4, true, &motif);
    auto phraseB = Phrase(song.b, rng, 9, false);
    // The return keeps the first phrase's opening and lands on the tonic.
    auto phraseA3 = phraseA;
    {
        auto tail = phraseA2;
        // Beats 0 to 7 stay from the first phrase and beats 8 to 15 come from the second. The
        // rhythms match, so the join falls cleanly on a bar line.
        phraseA3.erase(std::remove_if(phraseA3.begin(), phraseA3.end(), [](const MelNote& n) { return n.beat >= 8; }),
                       phraseA3.end());
        for (const auto& n : tail)
            if (n.beat >= 8) phraseA3.push_back(n);
    }
    std::vector<std::vector<MelNote>> phrases = {phraseA, phraseA2, phraseB, phraseA3};
    // Runs parallel to `phrases`: entry p holds the chords that phrase p was written over, so both
    // lists must grow together.
    std::vector<const std::vector<Chord>*> harmony = {&song.a, &song.a, &song.b, &song.a};
    if (bars >= 20) {
        phrases.push_back(Phrase(song.b, rng, 7, true));
        harmony.push_back(&song.b);
    }

    const float sw = song.swing;
    for (size_t p = 0; p < phrases.size(); ++p) {
        const float base = static_cast<float>(p) * 16.0f;
        // Compares addresses, not chords, so a B section is recognised even if its chords equal
        // those of A.
        const bool bSection = harmony[p] == &song.b;
        for (const auto& n : phrases[p]) {
            float at = base + Swung(n.beat, sw);
            // Notes sound for 85 percent of their written length, which leaves a small gap so that
            // repeated pitches are heard as separate notes.
            float len = n.len * 0.85f;
            float vel = std::fmod(n.beat, 2.0f) == 0.0f ? 1.0f : 0.85f;
            seq.Note(tLead, at, len, static_cast<float>(song.key + n.pitch), vel);
            if (bSection || song.style == 2) seq.Note(tGlock, at, len, static_cast<float>(song.key + 12 + n.pitch), 0.7f * vel);
        }
        for (int bar = 0; bar < 4; ++bar) {
            const Chord& ch = (*harmony[p])[static_cast<size_t>(bar)];
            const float b0 = base + static_cast<float>(bar) * 4.0f;
            const int pc = ((song.key % 12) + 12) % 12;
            // Folds the bass into a low register by dropping sums of 8 or more an octave. For key
            // 65 the pitch class is 5: a chord on 0 gives 41, and one on 9 gives 36 + 14 - 12 =
            // 38.
            const int root = 36 + pc + ch.root - (ch.root + pc >= 8 ? 12 : 0);
            const auto tones = ch.Tones();
            // Bass.
            switch (song.style) {
                case 0:  // oom-pah with a walk-up into the next bar
                    seq.Note(tBass, b0, 0.9f, static_cast<float>(root), 1.0f);
                    seq.Note(tBass, b0 + 2, 0.9f, static_cast<float>(root + 7), 0.85f);
                    seq.Note(tBass, b0 + 3, 0.45f, static_cast<float>(root + 5), 0.7f);
                    seq.Note(tBass, Swung(b0 + 3.5f, sw), 0.45f, static_cast<float>(root + 4), 0.7f);
                    break;
                case 1:  // driving eighths, octave jumps
                    for (int e = 0; e < 8; ++e)
                        seq.Note(tBass, b0 + 0.5f * static_cast<float>(e), 0.4f, static_cast<float>(root + (e % 2 ? 12 : 0)),
                                 e % 2 ? 0.7f : 1.0f);
                    break;
                default:  // circus: root and fifth on every beat
                    // The last beat takes the fifth below the root instead of above it: offsets
                    // run 0, 7, 0, -5.
                    for (int q = 0; q < 4; ++q)
                        seq.Note(tBass, b0 + static_cast<float>(q), 0.55f, static_cast<float>(root + (q % 2 ? 7 : 0) - (q == 3 ? 12 : 0)),
                                 q % 2 ? 0.75f : 1.0f);
                    break;
            }
            // Chords.
            const int chordBase = 55 + pc - (pc > 5 ? 12 : 0);
            // Folding the tones into one octave keeps chord changes close together: 7, 11, 14, 17
            // become offsets 7, 11, 2, 5.
            auto playChord = [&](int track, float at, float len, float vel) {
                for (int t : tones) seq.Note(track, at, len, static_cast<float>(chordBase + ((t % 12) + 12) % 12), vel);
            };
            if (song.style == 0) {
                playChord(tChord, b0 + 1, 0.4f, 0.8f);
                playChord(tChord, b0 + 3, 0.4f, 0.8f);
                playChord(tChord, Swung(b0 + 3.5f, sw), 0.3f, 0.55f);
            } else if (song.style == 1) {
                playChord(tChord, b0, 0.4f, 0.7f);
                playChord(tChord, b0 + 1.5f, 0.4f, 0.6f);
                playChord(tBrass, b0 + 2.5f, 0.35f, 0.9f);
                playChord(tBrass, b0 + 3.5f, 0.4f, 0.7f);
            } else {
                for (int q = 0; q < 4; ++q) playChord(tChord, b0 + static_cast<float>(q) + 0.5f, 0.3f, 0.75f);
                if (bar % 2 == 1) playChord(tBrass, b0 + 3.5f, 0.45f, 0.8f);
            }
            // Drums.
            const bool fillBar = bar == 3;
            for (int q = 0; q < 4; ++q) {
                const float beat = b0 + static_cast<float>(q);
                const bool backbeat = q % 2 == 1;
                // Style 1 puts a kick on every beat, the other styles only on the first and third.
                if (song.style == 1) {
                    seq.Note(tKick, beat, 0.5f, 0, q == 0 ? 1.0f : 0.85f);
                } else if (!backbeat) {
                    seq.Note(tKick, beat, 0.5f, 0, 1.0f);
                }
                if (backbeat) {
                    seq.Note(tSnare, beat, 0.5f, 0, song.style == 0 ? 0.7f : 1.0f);
                    if (song.style >= 1) seq.Note(tClap, beat, 0.5f, 0, 0.8f);
                }
                // The fill closes every second phrase. Four toms a quarter beat apart, at 50, 47,
                // 44 and 41, take the place of the hats on that beat.
                if (fillBar && q == 3 && p % 2 == 1) {
                    for (int f = 0; f < 4; ++f)
                        seq.Note(tTom, beat + 0.25f * static_cast<float>(f), 0.25f, static_cast<float>(50 - 3 * f), 0.9f);
                } else {
                    seq.Note(tHat, beat, 0.25f, 0, 0.8f);
                    seq.Note(tHat, Swung(beat + 0.5f, sw), 0.25f, 0, 0.55f);
                    if (song.style == 1 && q == 3) seq.Note(tHatO, beat + 0.5f, 0.5f, 0, 0.6f);
                }
            }
        }
        seq.Note(tCrash, base, 1.0f, 0, p == 0 ? 0.8f : 0.6f);
    }
    Stereo out = seq.Render();
    // A little room: each side hears the other a moment later (wrapping, so the loop stays whole).
    const size_t n = out.l.size();
    const size_t d1 = FramesFor(0.023f), d2 = FramesFor(0.031f);
    // The echo reads from copies because the loop overwrites both channels. Reading the live
    // buffers would feed echoes back into later ones.
    Buffer l = out.l, r = out.r;
    // Adding n before subtracting keeps the unsigned index from wrapping below zero, provided the
    // loop is longer than the delays. Frame 0 hears the end of the loop, so the repeat has no gap
    // in its echo.
    for (size_t i = 0; i < n; ++i) {
        out.l[i] += 0.18f * r[(i + n - d1) % n];
        out.r[i] += 0.18f * l[(i + n - d2) % n];
    }
    float peak = std::max(Peak(out.l), Peak(out.r));
    // Both sides get the same gain, taken from the louder one, to preserve the stereo balance. The
    // test avoids dividing by zero on silence.
    if (peak > 1e-6f) {
        Gain(out.l, 0.85f / peak);
        Gain(out.r, 0.85f / peak);
    }
    return out;
}

const std::vector<Song>& Songs() {
    // Chords as scale roots: I=0, ii=2, iii=4, IV=5, V=7, vi=9.
    static const std::vector<Song> songs = {
        {116, 65, {{0, false, false}, {9, true, false}, {2, true, false}, {7, false, true}},
         {{5, false, false}, {0, false, false}, {2, false, true}, {7, false, true}}, 7, 0.16f, 0},
        {140, 64, {{0, false, false}, {5, false, false}, {9, true, false}, {7, false, false}},
         {{5, false, false}, {7, false, false}, {4, true, false}, {9, true, false}}, 21, 0.0f, 1},
        {152, 67, {{0, false, false}, {7, false, true}, {7, false, true}, {0, false, false}},
         {{5, false, false}, {0, false, false}, {2, false, true}, {7, false, true}}, 33, 0.0f, 2},
    };
    return songs;
}

}  // namespace

const std::vector<TrackInfo>& Tracks() {
    static const std::vector<TrackInfo> tracks = {
        {"music_menu_bounce", 116, 16},
        {"music_arena_rumble", 140, 16},
        {"music_arena_circus", 152, 20},
    };
    return tracks;
}

Stereo Render(size_t index) {
    // An index out of range yields an empty result. Only the size of Tracks() is checked, so
    // Songs() must have at least as many entries.
    if (index >= Tracks().size()) return {};
    return Compose(Tracks()[index], Songs()[index]);
}

}  // namespace MusicTracks
