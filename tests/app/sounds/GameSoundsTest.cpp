#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "app/sounds/GameSounds.h"
#include "app/sounds/MusicTracks.h"
#include "app/sounds/SoundFx.h"
#include "app/sounds/Voices.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

namespace {

// The banks the global controller draws from, with the least number of clips each must hold
// (the indexed banks as far as the game's callers reach into them).
struct BankCase {
    const char* name;
    size_t atLeast;
};
const BankCase kBanks[] = {
    {"AC_MalePunches", 2}, {"AC_FemalePunches", 2}, {"AC_HitDetected", 2}, {"AC_ChooseBoxer", 1},
    {"AC_Compliments", 2}, {"AC_Knockout", 1},      {"AC_SFXs", 21},       {"AC_Announcers", 8},
    {"AC_EndScreen", 3},   {"AC_GotMatch", 1},      {"AC_MUSICS", 3},
};

void ExpectClean(const AudioClipRef& clip, bool loop = false) {
    const auto& s = clip->Samples();
    ASSERT_FALSE(s.data.empty()) << clip->Name();
    float peak = 0;
    double sum = 0;
    for (float v : s.data) {
        ASSERT_TRUE(std::isfinite(v)) << clip->Name();
        peak = std::max(peak, std::fabs(v));
        sum += v;
    }
    EXPECT_LE(peak, 0.95f) << clip->Name() << " clips";
    EXPECT_GE(peak, 0.3f) << clip->Name() << " is nearly silent";
    EXPECT_LT(std::fabs(sum / static_cast<double>(s.data.size())), 0.01) << clip->Name() << " has a DC offset";
    // No click at the end: a one-shot fades to zero, a loop runs on into its own start.
    if (!loop) {
        EXPECT_LT(std::fabs(s.data.back()), 0.05f) << clip->Name();
    } else {
        const size_t ch = static_cast<size_t>(s.channels);
        for (size_t c = 0; c < ch; ++c)
            EXPECT_LT(std::fabs(s.data[s.data.size() - ch + c] - s.data[c]), 0.25f) << clip->Name();
    }
}

class GameSoundsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Audio::Shutdown();
    }
    void TearDown() override {
        GameSounds::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(GameSoundsTest, HeadlessBuildHasEveryBankAsPlaceholders) {
    Audio::Init(true, false);
    GameSounds::Build(true);
    ASSERT_TRUE(GameSounds::IsBuilt());
    EXPECT_FALSE(GameSounds::Synthesized());
    std::set<std::string> names;
    for (const auto& b : kBanks) {
        const auto& bank = GameSounds::Bank(b.name);
        EXPECT_GE(bank.size(), b.atLeast) << b.name;
        for (const auto& clip : bank) {
            ASSERT_TRUE(clip) << b.name;
            EXPECT_FALSE(clip->CanPlay()) << clip->Name();
            EXPECT_GT(clip->Duration(), 0.03f) << clip->Name();
            EXPECT_TRUE(names.insert(clip->Name()).second) << "clip names are unique: " << clip->Name();
        }
    }
    EXPECT_EQ(GameSounds::Bank("AC_SFXs")[GameSounds::Sfx::RoundRing]->Name(), "sfx_01_round_ring");
    EXPECT_EQ(GameSounds::Bank("AC_SFXs")[GameSounds::Sfx::RefereeWhistle]->Name(), "sfx_02_referee_whistle");
    EXPECT_TRUE(GameSounds::Bank("AC_Nothing").empty());
    // Music clips are found by name; the tracks last 20 to 40 seconds.
    for (const auto& clip : GameSounds::Bank("AC_MUSICS")) {
        EXPECT_EQ(GameSounds::Music(clip->Name()), clip);
        EXPECT_GE(clip->Duration(), 20.0f);
        EXPECT_LE(clip->Duration(), 40.0f);
    }
    EXPECT_EQ(GameSounds::Music("no_such_track"), nullptr);
}

TEST_F(GameSoundsTest, SynthesisedBanksAreCleanAndRepeatable) {
    GameSounds::BuildWith(true);
    EXPECT_TRUE(GameSounds::Synthesized());
    // Building synthesises nothing on this thread; what the sound worker has not reached yet is
    // rendered here.
    EXPECT_GT(GameSounds::RenderPending(0.0), 0);
    EXPECT_EQ(GameSounds::RenderPending(1e9), 0);
    for (const char* bank : {"AC_MalePunches", "AC_FemalePunches", "AC_HitDetected", "AC_SFXs", "AC_Announcers",
                             "AC_EndScreen", "AC_Compliments", "AC_Knockout", "AC_ChooseBoxer", "AC_GotMatch",
                             "AC_MUSICS"})
        for (const auto& clip : GameSounds::Bank(bank)) ExpectClean(clip, std::string(bank) == "AC_MUSICS");
    // The same recipe gives the same samples.
    EXPECT_EQ(SoundFx::HitThump(2), SoundFx::HitThump(2));
    EXPECT_NE(SoundFx::HitThump(1), SoundFx::HitThump(2));
    {
        Synth::Stereo again = MusicTracks::Render(0);
        const auto& built = GameSounds::Bank("AC_MUSICS")[0]->Pcm();
        ASSERT_EQ(built.size(), 2 * again.l.size());
        for (size_t i = 0; i < again.l.size(); i += 97) ASSERT_EQ(built[2 * i], AudioClip::Quantize(again.l[i])) << i;
    }
    EXPECT_EQ(Voices::Cue("Fight!", Voices::Style::Announcer), Voices::Cue("Fight!", Voices::Style::Announcer));
}

// SDL's dummy driver (set in the test environment) opens a device without hardware.
TEST_F(GameSoundsTest, MutedNothingIsSynthesisedAndAFirstPlayIsWhole) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!Audio::Init(false, true)) GTEST_SKIP() << "no audio device, even the dummy one";
    GameSounds::Build(false);
    EXPECT_TRUE(GameSounds::Synthesized());
    EXPECT_FALSE(GameSounds::RenderingAhead());
    const AudioClipRef ring = GameSounds::Bank("AC_SFXs")[GameSounds::Sfx::RoundRing];
    const AudioClipRef track = GameSounds::Bank("AC_MUSICS")[1];
    Audio::PlayOneShot(ring);
    Audio::PlayMusic(track);
    EXPECT_EQ(Audio::CurrentMusicName(), track->Name());  // keeps time, silently
    for (const std::string& bank : GameSounds::BankNames())
        for (const auto& clip : GameSounds::Bank(bank)) EXPECT_FALSE(clip->IsRendered()) << clip->Name();

    // The sound comes back: the music starts on the device once rendered (off the main loop), a
    // clip plays whole the first time.
    // Bounded by the wall clock, generously: under a loaded sanitizer run the render takes seconds.
    auto untilOnDevice = [] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Audio::MusicOnDevice() && std::chrono::steady_clock::now() < deadline) {
            Engine::Get().Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Audio::MusicOnDevice();
    };
    Audio::SetMuted(false);
    EXPECT_TRUE(untilOnDevice());
    EXPECT_TRUE(track->IsRendered());
    EXPECT_EQ(Audio::CurrentMusicName(), track->Name());
    Audio::PlayOneShot(ring);
    ASSERT_TRUE(ring->IsRendered());
    {
        const std::vector<float> made = SoundFx::RingBell();
        std::vector<int16_t> kept;
        for (float v : made) kept.push_back(AudioClip::Quantize(v));
        EXPECT_EQ(ring->Pcm(), kept);
    }
    EXPECT_EQ(Audio::PlayingEffects(), 1);

    // Built with the sound on, the worker renders ahead; a track far down its list, played at
    // once, starts whole.
    GameSounds::Build(false);
    EXPECT_TRUE(GameSounds::RenderingAhead());
    const AudioClipRef last = GameSounds::Bank("AC_MUSICS").back();
    Audio::PlayMusic(last);
    EXPECT_TRUE(untilOnDevice());
    ASSERT_TRUE(last->IsRendered());
    EXPECT_NEAR(last->Duration(), MusicTracks::Tracks().back().Seconds(), 0.01f);
    Audio::Shutdown();
}

TEST_F(GameSoundsTest, MusicLoopsJoinWithoutAGap) {
    // A loop that starts and ends with silence would stutter at its seam.
    Synth::Stereo st = MusicTracks::Render(1);
    ASSERT_FALSE(st.l.empty());
    EXPECT_NEAR(Synth::SecondsOf(st.l), MusicTracks::Tracks()[1].Seconds(), 0.01f);
    const size_t tenth = Synth::FramesFor(0.1f);
    Synth::Buffer head(st.l.begin(), st.l.begin() + tenth), tail(st.l.end() - tenth, st.l.end());
    EXPECT_GT(Synth::Rms(head), 0.02f);
    EXPECT_GT(Synth::Rms(tail), 0.02f);
}

TEST_F(GameSoundsTest, CueStandsInForSpeech) {
    for (auto style : {Voices::Style::Announcer, Voices::Style::Crowd, Voices::Style::Female}) {
        Synth::Buffer cue = Voices::Cue("Knockout!", style);
        EXPECT_GT(Synth::SecondsOf(cue), 0.3f);
        EXPECT_LE(Synth::Peak(cue), 0.9f);
        for (float v : cue) ASSERT_TRUE(std::isfinite(v));
    }
}

}  // namespace
