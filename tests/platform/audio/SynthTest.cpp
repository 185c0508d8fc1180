/*
 * Checks generated audio by measurable traits such as sign changes, peak, RMS level and length.
 * The tests start with raw tones and seeded noise, go on to filters and envelopes that change a
 * buffer in place, and then to a sequencer that mixes notes into a stereo loop. The last tests
 * wrap buffers as named clips, where a render counter shows when synthesis really runs, and write
 * one to disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/audio/Synth.h"

namespace {
using namespace Synth;

// Zero counts as non-negative, so -1, 0, 1 is one crossing and a wave that only touches zero from
// above adds none. A buffer with fewer than two samples gives 0.
int ZeroCrossings(const Buffer& b) {
    int n = 0;
    for (size_t i = 1; i < b.size(); ++i) n += (b[i - 1] < 0) != (b[i] < 0);
    return n;
}

TEST(Synth, OscillatorsHitTheirPitchAndSweep) {
    struct Case {
        Wave wave;
        float hz;
    };
    for (Case c : {Case{Wave::Sine, 440}, Case{Wave::Square, 220}, Case{Wave::Saw, 330}, Case{Wave::Triangle, 110}}) {
        Buffer b = Tone(c.wave, c.hz, 1.0f);
        EXPECT_EQ(b.size(), static_cast<size_t>(kRate));
        // The tone lasts one second and changes sign twice a cycle, so 440 Hz should give about
        // 880. The slack of 4 allows for where the wave is cut at its ends.
        EXPECT_NEAR(ZeroCrossings(b), 2 * c.hz, 4) << static_cast<int>(c.wave);
        EXPECT_LE(Peak(b), 1.3f);
    }
    // An upward sweep crosses zero more often in its second half.
    Buffer up = Tone(Wave::Sine, 200, 1.0f, 800);
    // If the pitch rises evenly from 200 to 800 Hz, the halves average 350 and 650 Hz, giving
    // about 350 and 650 crossings, well clear of the 3/2 ratio.
    Buffer first(up.begin(), up.begin() + kRate / 2), second(up.begin() + kRate / 2, up.end());
    EXPECT_GT(ZeroCrossings(second), ZeroCrossings(first) * 3 / 2);
}

TEST(Synth, FiltersShapeNoiseAndNoiseIsSeeded) {
    Rng a(7), b(7), c(8);
    Buffer n1 = Noise(0.5f, a), n2 = Noise(0.5f, b), n3 = Noise(0.5f, c);
    EXPECT_EQ(n1, n2);
    EXPECT_NE(n1, n3);
    // The filters overwrite their argument, so they get copies and n1 stays as the reference.
    Buffer low = n1, high = n1;
    LowPass(low, 300);
    HighPass(high, 8000);
    // Low-passed noise changes sign far less often than high-passed noise.
    EXPECT_LT(ZeroCrossings(low), ZeroCrossings(n1) / 4);
    EXPECT_GT(ZeroCrossings(high), ZeroCrossings(n1));
    EXPECT_LT(Rms(low), Rms(n1));
    Buffer swept = n1;
    LowPassSweep(swept, 8000, 200);
    for (float v : swept) ASSERT_TRUE(std::isfinite(v));
}

TEST(Synth, EnvelopesMixAndLevels) {
    Buffer t = Tone(Wave::Sine, 440, 1.0f);
    Decay(t, 0.005f, 0.1f);
    EXPECT_EQ(t.front(), 0.0f);
    EXPECT_NEAR(t.back(), 0.0f, 1e-6f);
    // A tenth of a second holds 44 cycles at 440 Hz, so the two RMS values compare loudness and
    // not phase.
    Buffer early(t.begin(), t.begin() + kRate / 10), late(t.end() - kRate / 10, t.end());
    EXPECT_GT(Rms(early), 100 * Rms(late));

    Buffer dst = Silence(0.1f);
    // The tone is placed at 0.2 s, beyond the end of the 0.1 s buffer, so Mix has to lengthen it
    // to 0.2 + 0.1 = 0.3 s. A full-scale sine at gain 0.5 then peaks at 0.5.
    Mix(dst, Tone(Wave::Sine, 440, 0.1f), 0.2f, 0.5f);
    EXPECT_EQ(dst.size(), FramesFor(0.3f));
    EXPECT_NEAR(Peak(dst), 0.5f, 0.01f);
    Normalize(dst, 0.8f);
    EXPECT_NEAR(Peak(dst), 0.8f, 1e-4f);
    Buffer hot = Tone(Wave::Square, 100, 0.1f);
    Gain(hot, 4);
    SoftClip(hot, 1.5f);
    EXPECT_LT(Peak(hot), 1.0f);
    Trim(hot, 0.05f);
    EXPECT_EQ(hot.size(), FramesFor(0.05f));
}

TEST(Synth, SequencerLoopsSeamlesslyAndRendersDeterministically) {
    auto pluck = [](float hz, float seconds, float vel) {
        Buffer b = Tone(Wave::Triangle, hz, seconds + 0.4f);
        Decay(b, 0.002f, 0.15f);
        Gain(b, vel);
        return b;
    };
    // 8 beats at 120 per minute last 8 * 60 / 120 = 4 s.
    Sequencer seq(120, 8);  // 4 s
    int t = seq.AddTrack(pluck, 0.8f, -0.5f);
    seq.Note(t, 7.75f, 1.0f, 60);  // rings past the loop end
    seq.Note(t, 2.0f, 0.5f, 67, 0.5f);
    // Rendering twice from one sequencer also shows that the first pass leaves nothing behind that
    // alters the second.
    Stereo a = seq.Render(), b = seq.Render();
    EXPECT_EQ(a.l.size(), FramesFor(4.0f));
    EXPECT_EQ(a.l, b.l);
    EXPECT_EQ(a.r, b.r);
    // The wrapped tail sounds at the loop's start; panned left, louder on the left.
    Buffer head(a.l.begin(), a.l.begin() + kRate / 4);
    // The other note starts at beat 2, one second in, so sound in the first quarter second can
    // only be the wrapped tail.
    EXPECT_GT(Peak(head), 0.05f);
    EXPECT_GT(Rms(a.l), Rms(a.r));
    EXPECT_LE(std::max(Peak(a.l), Peak(a.r)), 0.9f);
}

TEST(Synth, BankMakesPlaceholdersWithoutSynthesisAndLazyClipsRenderOnce) {
    int runs = 0;
    auto recipe = [&runs] {
        ++runs;
        return Tone(Wave::Sine, 440, 0.25f);
    };
    SynthBank off(false);
    auto p = off.Make("beep", 0.25f, recipe);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(p->Name(), "beep");
    EXPECT_FLOAT_EQ(p->Duration(), 0.25f);
    EXPECT_FALSE(p->CanPlay());
    EXPECT_TRUE(p->Samples().data.empty());

    SynthBank on(true);
    auto mono = on.Make("beep", 0.25f, recipe);
    EXPECT_EQ(runs, 0);  // rendered on first use too
    // Asking for the samples is what runs the recipe, so the count must be read before and after
    // this line.
    EXPECT_EQ(mono->Samples().data.size(), FramesFor(0.25f));
    EXPECT_EQ(runs, 1);

    auto lazy = on.MakeLazy("later", 1.0f, [&runs] {
        ++runs;
        SampleBuffer sb;
        sb.channels = 2;
        // The data is interleaved: kRate values over 2 channels make kRate / 2 frames, or 0.5 s.
        sb.data.assign(2 * kRate / 2, 0.25f);
        return sb;
    }, 2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(lazy->IsPending());
    EXPECT_FLOAT_EQ(lazy->Duration(), 1.0f);
    lazy->Render();
    lazy->Render();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(lazy->Channels(), 2);
    EXPECT_FLOAT_EQ(lazy->Duration(), 0.5f);  // the real length replaces the estimate
}

TEST(Synth, SaveWavWritesA16BitFile) {
    auto clip = ToClip("beep", Tone(Wave::Sine, 440, 0.1f));
    const std::string path = ::testing::TempDir() + "/tumbrix_beep.wav";
    ASSERT_TRUE(clip->SaveWav(path));
    std::ifstream f(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A 44-byte header and 2 bytes for each mono sample. Being an ASSERT, it also keeps substr
    // below from throwing on a file that is too short.
    ASSERT_EQ(bytes.size(), 44u + 2u * FramesFor(0.1f));
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    std::remove(path.c_str());
    EXPECT_FALSE(clip->SaveWav("/nonexistent-dir/x.wav"));
}

}  // namespace
