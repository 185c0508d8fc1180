#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

AudioClipRef Beep(const std::string& name, float seconds) {
    return Synth::ToClip(name, Synth::Tone(Synth::Wave::Sine, 440.0f, seconds));
}

class AudioService : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        Audio::Shutdown();
        Audio::ClearRecorded();
    }
    void TearDown() override {
        Audio::Shutdown();
        Audio::ClearRecorded();
        Time::Reset();
    }
};

TEST_F(AudioService, NullBackendRecordsWhatPlayedWithGameTime) {
    EXPECT_FALSE(Audio::Init(true, false));
    EXPECT_FALSE(Audio::HasDevice());
    EXPECT_FALSE(Audio::SynthesisEnabled());
    auto hit = AudioClip::Placeholder("hit_0", 0.3f);
    auto song = AudioClip::Placeholder("menu_theme", 30.0f, 2);
    Time::time = 1.5;
    EXPECT_TRUE(Audio::PlayOneShot(hit));
    EXPECT_TRUE(Audio::PlayOneShot(hit, 0.5f));
    Time::time = 2.0;
    Audio::PlayMusic(song);
    EXPECT_FALSE(Audio::PlayOneShot(nullptr));

    const auto& rec = Audio::Recorded();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].channel, "effects");
    EXPECT_EQ(rec[0].clip, "hit_0");
    EXPECT_DOUBLE_EQ(rec[0].time, 1.5);
    EXPECT_EQ(rec[2].channel, "music");
    EXPECT_EQ(rec[2].clip, "menu_theme");
    EXPECT_DOUBLE_EQ(rec[2].time, 2.0);
    EXPECT_EQ(Audio::CurrentMusicName(), "menu_theme");
    Audio::ClearRecorded();
    EXPECT_TRUE(Audio::Recorded().empty());
}

TEST_F(AudioService, MusicSwitchesStopsAndEndsWhenNotLooping) {
    Audio::Init(true, false);
    auto menu = AudioClip::Placeholder("menu", 30.0f);
    auto arena = AudioClip::Placeholder("arena_1", 25.0f);
    Audio::PlayMusic(menu);
    EXPECT_EQ(Audio::CurrentMusicName(), "menu");
    Audio::PlayMusic(arena);
    EXPECT_EQ(Audio::CurrentMusicName(), "arena_1");
    EXPECT_EQ(Audio::CurrentMusic(), arena);
    // A looping track runs on forever.
    Time::unscaledTime = 500;
    EXPECT_TRUE(Audio::IsMusicPlaying());
    Audio::StopMusic();
    EXPECT_EQ(Audio::CurrentMusicName(), "");
    EXPECT_FALSE(Audio::IsMusicPlaying());
    // A single pass ends after its length of real time.
    Audio::PlayMusic(arena, false);
    Time::unscaledTime = 520;
    EXPECT_EQ(Audio::CurrentMusicName(), "arena_1");
    Time::unscaledTime = 526;
    EXPECT_EQ(Audio::CurrentMusicName(), "");
}

TEST_F(AudioService, VolumesClampAndMuteIsRemembered) {
    Audio::Init(true, true);
    EXPECT_TRUE(Audio::IsMuted());
    Audio::SetMusicVolume(0.333f);
    Audio::SetEffectsVolume(1.7f);
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 0.333f);
    EXPECT_FLOAT_EQ(Audio::EffectsVolume(), 1.0f);
    Audio::SetMuted(false);
    EXPECT_FALSE(Audio::IsMuted());
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 0.333f);
}

// SDL's dummy driver (set in the test environment) mixes without hardware.
TEST_F(AudioService, RealMixerOverlapsOneShotsAndLoopsMusic) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card from a test
    if (!Audio::Init(false, false)) GTEST_SKIP() << "no audio device, even the dummy one";
    EXPECT_TRUE(Audio::SynthesisEnabled());
    auto clip = Beep("beep", 2.0f);
    for (int i = 0; i < 10; ++i) Audio::PlayOneShot(clip, 0.5f);
    EXPECT_EQ(Audio::PlayingEffects(), 10);
    // Past the channel count the oldest is cut; nothing fails.
    for (int i = 0; i < 30; ++i) Audio::PlayOneShot(clip);
    EXPECT_EQ(Audio::PlayingEffects(), Audio::kEffectChannels);
    Audio::StopEffects();
    EXPECT_EQ(Audio::PlayingEffects(), 0);

    auto a = Beep("loop_a", 0.05f);
    auto b = Beep("loop_b", 0.05f);
    Audio::PlayMusic(a);
    EXPECT_EQ(Audio::CurrentMusicName(), "loop_a");
    Audio::PlayMusic(b);
    EXPECT_EQ(Audio::CurrentMusicName(), "loop_b");
    // Far longer than the clip: a loop keeps playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(Audio::CurrentMusicName(), "loop_b");
    Audio::PlayMusic(a, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(Audio::CurrentMusicName(), "") << "a single pass ends";
    Audio::PlayMusic(b);
    Audio::StopMusic();
    EXPECT_EQ(Audio::CurrentMusicName(), "");
    // A clip without samples is recorded but does not break the mixer.
    Audio::PlayOneShot(AudioClip::Placeholder("silent", 1.0f));
    EXPECT_EQ(Audio::Recorded().back().clip, "silent");
    Audio::SetMuted(true);
    Audio::PlayOneShot(clip);
    EXPECT_EQ(Audio::PlayingEffects(), 1);  // muted clips still run, silently
}

}  // namespace

// A track asked for before it is rendered holds no frame: it renders on a thread of its own, counts
// as playing meanwhile, and starts on the device once ready; a track stopped while it renders never
// starts.
TEST_F(AudioService, MusicNotYetRenderedStartsOnceReadyWithoutHoldingTheFrame) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card from a test
    if (!Audio::Init(false, false)) GTEST_SKIP() << "no audio device, even the dummy one";
    auto gate = std::make_shared<std::atomic<bool>>(false);
    auto slowTrack = [gate](const char* name) {
        return AudioClip::Lazy(name, 0.5f, [gate] {
            while (!gate->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            SampleBuffer b;
            b.data = Synth::Tone(Synth::Wave::Sine, 220.0f, 0.5f);
            return b;
        });
    };
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Get().Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    auto stopped = slowTrack("stopped_track");
    Audio::PlayMusic(stopped);  // returns while the recipe is still held at the gate
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_FALSE(Audio::MusicOnDevice());
    Audio::StopMusic();
    auto track = slowTrack("slow_track");
    Audio::PlayMusic(track);
    EXPECT_EQ(Audio::CurrentMusicName(), "slow_track");
    frames(5);
    EXPECT_FALSE(Audio::MusicOnDevice()) << "still rendering";
    gate->store(true);
    for (int i = 0; i < 500 && !Audio::MusicOnDevice(); ++i) frames(1);
    EXPECT_TRUE(Audio::MusicOnDevice());
    EXPECT_EQ(Audio::CurrentMusicName(), "slow_track");
    // The stopped track's thread was let through the same gate and may still be finishing.
    for (int i = 0; i < 500 && !stopped->IsRendered(); ++i) frames(1);
    EXPECT_TRUE(stopped->IsRendered());
    frames(3);
    EXPECT_EQ(Audio::CurrentMusicName(), "slow_track") << "the stopped track does not come back";
}

// Only the track playing keeps its samples: the one switched away from lets them go and, played
// again, renders them again (off the main loop) and starts whole.
TEST_F(AudioService, ATrackSwitchedAwayFromLetsItsSamplesGoAndComesBackWhole) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card from a test
    if (!Audio::Init(false, false)) GTEST_SKIP() << "no audio device, even the dummy one";
    auto renders = std::make_shared<std::atomic<int>>(0);
    auto lazyTrack = [renders](const char* name, float hz) {
        return AudioClip::Lazy(name, 0.5f, [renders, hz] {
            ++*renders;
            SampleBuffer b;
            b.channels = 2;
            for (float v : Synth::Tone(Synth::Wave::Sine, hz, 0.5f)) b.data.insert(b.data.end(), {v, -v});
            return b;
        }, 2);
    };
    auto untilOnDevice = [] {
        for (int i = 0; i < 2000 && !Audio::MusicOnDevice(); ++i) {
            Engine::Get().Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Audio::MusicOnDevice();
    };
    auto menu = lazyTrack("menu_track", 220.0f), arena = lazyTrack("arena_track", 330.0f);
    Audio::PlayMusic(menu);
    ASSERT_TRUE(untilOnDevice());
    const std::vector<int16_t> first = menu->Pcm();
    ASSERT_EQ(first.size(), 2 * Synth::FramesFor(0.5f));
    Audio::PlayMusic(menu);  // the same track again keeps its samples
    EXPECT_TRUE(menu->IsRendered());
    Audio::PlayMusic(arena);
    EXPECT_FALSE(menu->IsRendered()) << "let go";
    EXPECT_TRUE(menu->CanPlay());
    ASSERT_TRUE(untilOnDevice());
    EXPECT_EQ(Audio::CurrentMusicName(), "arena_track");
    Audio::PlayMusic(menu);
    EXPECT_FALSE(arena->IsRendered());
    ASSERT_TRUE(untilOnDevice());
    EXPECT_EQ(menu->Pcm(), first) << "rendered again, whole";
    EXPECT_EQ(renders->load(), 3);
    Audio::Shutdown();
}

// A mono clip is spread to stereo for the device only while a channel may be playing it.
TEST_F(AudioService, AMonoClipKeepsItsDeviceCopyOnlyWhilePlaying) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card from a test
    if (!Audio::Init(false, false)) GTEST_SKIP() << "no audio device, even the dummy one";
    auto shortHit = Beep("short_hit", 0.02f), longHit = Beep("long_hit", 5.0f), other = Beep("other_hit", 3.0f);
    ASSERT_TRUE(Audio::PlayOneShot(shortHit));
    ASSERT_TRUE(Audio::PlayOneShot(longHit));
    EXPECT_EQ(Audio::DeviceCopies(), 2u);
    for (int i = 0; i < 2000 && Audio::PlayingEffects() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(Audio::PlayingEffects(), 1) << "the short one has finished";
    ASSERT_TRUE(Audio::PlayOneShot(other));
    EXPECT_EQ(Audio::DeviceCopies(), 2u) << "the finished clip's copy went; the one still playing kept its own";
    ASSERT_TRUE(Audio::PlayOneShot(shortHit));  // spread again, from the clip's own samples
    EXPECT_EQ(Audio::PlayingEffects(), 3);
    EXPECT_EQ(shortHit->Pcm().size(), Synth::FramesFor(0.02f));
    Audio::Shutdown();
    EXPECT_EQ(Audio::DeviceCopies(), 0u);
}
