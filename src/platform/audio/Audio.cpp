#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/SharedLibrary.h"
#include "platform/core/Time.h"
#include "platform/core/Threads.h"

namespace Audio {
namespace {

// SDL_mixer, opened with the first sound device: a headless run never loads it (nor the
// synthesisers, codecs and sound servers it links).
#define TUMBRIX_MIXER_FUNCTIONS(X) \
    X(OpenAudioDevice) X(CloseAudio) X(AllocateChannels) X(ReserveChannels) X(GroupChannels) X(GroupAvailable) \
    X(GroupOldest) X(QuickLoad_RAW) X(FreeChunk) X(PlayChannelTimed) X(HaltChannel) X(Playing) X(Volume)
struct MixerApi {
#define TUMBRIX_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    TUMBRIX_MIXER_FUNCTIONS(TUMBRIX_MIXER_POINTER)
#undef TUMBRIX_MIXER_POINTER
    // Older SDL_mixer has Mix_PlayChannel only as a macro over the timed call.
    int PlayChannel(int channel, Mix_Chunk* chunk, int loops) const { return PlayChannelTimed(channel, chunk, loops, -1); }
};

MixerApi g_mix;
SharedLibrary& MixerLibrary() {
    static SharedLibrary lib({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, "sound");
    return lib;
}
bool OpenMixer() {
    return MixerLibrary().Open([](SharedLibrary& lib) {
        bool ok = true;
#define TUMBRIX_MIXER_BIND(name) ok = lib.Bind(g_mix.name, "Mix_" #name) && ok;
        TUMBRIX_MIXER_FUNCTIONS(TUMBRIX_MIXER_BIND)
#undef TUMBRIX_MIXER_BIND
        return ok;
    });
}

constexpr int kMusicChannel = 0;  // reserved; effects use 1..kEffectChannels
constexpr int kEffectsGroup = 1;
constexpr size_t kKeepEvents = 4000;

// A clip wrapped in a mixer chunk. A stereo clip's own 16-bit samples are what the mixer plays;
// a mono one is spread to both channels here. The entry holds the clip so the samples outlive
// every channel that plays them.
struct DeviceChunk {
    AudioClipRef clip;
    std::vector<int16_t> stereo;  // mono clips only
    Mix_Chunk* chunk = nullptr;
};

struct State {
    bool device = false;
    bool muted = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    std::array<float, kEffectChannels + 1> channelScale{};
    std::unordered_map<const AudioClip*, std::unique_ptr<DeviceChunk>> chunks;
    // The clip each effect channel was last handed (a mono clip's stereo copy is kept only while
    // a channel may still be playing it).
    std::array<const AudioClip*, kEffectChannels + 1> onChannel{};
    // Music.
    AudioClipRef music;
    bool musicLoop = true;
    bool musicOnDevice = false;  // false: timed by the clock (null backend or a clip without samples)
    double musicStart = 0;
    // Music asked for before its samples exist is rendered on a thread of its own and started on
    // the device once ready, so no frame waits for a track.
    struct MusicRender {
        AudioClipRef clip;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<MusicRender> musicWaited;
    struct RenderThread {
        std::thread thread;
        std::shared_ptr<MusicRender> job;
    };
    std::vector<RenderThread> musicRenders;
    int hook = 0;
    std::vector<AudioEvent> recorded;
};

State& S() {
    static State s;
    return s;
}

void Record(const char* channel, const AudioClipRef& clip) {
    auto& rec = S().recorded;
    if (rec.size() >= kKeepEvents) rec.erase(rec.begin(), rec.begin() + kKeepEvents / 2);
    rec.push_back(AudioEvent{Time::time, channel, clip ? clip->Name() : std::string()});
}

int MixLevel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

void ApplyMusicVolume() {
    auto& s = S();
    if (s.device) g_mix.Volume(kMusicChannel, s.muted ? 0 : MixLevel(s.musicVolume));
}

void ApplyEffectsVolume(int channel) {
    auto& s = S();
    if (!s.device) return;
    float v = s.muted ? 0.0f : s.effectsVolume * s.channelScale[static_cast<size_t>(channel)];
    g_mix.Volume(channel, MixLevel(v));
}

void ApplyAllVolumes() {
    ApplyMusicVolume();
    for (int ch = 1; ch <= kEffectChannels; ++ch) ApplyEffectsVolume(ch);
}

// The stereo copies of mono clips that no effect channel plays go (spreading a clip again when it
// is next played takes microseconds; kept, every clip played once would hold a copy twice its size).
void LetGoIdleCopies() {
    auto& s = S();
    std::erase_if(s.chunks, [&](auto& kv) {
        DeviceChunk& entry = *kv.second;
        if (entry.stereo.empty() || kv.first == s.music.get()) return false;
        for (int ch = 1; ch <= kEffectChannels; ++ch)
            if (s.onChannel[static_cast<size_t>(ch)] == kv.first && g_mix.Playing(ch)) return false;
        if (entry.chunk) g_mix.FreeChunk(entry.chunk);
        return true;
    });
}

// The device chunk of a clip, built on first use; nullptr when the clip has no samples.
Mix_Chunk* ChunkFor(const AudioClipRef& clip) {
    auto& s = S();
    auto it = s.chunks.find(clip.get());
    if (it != s.chunks.end()) return it->second->chunk;
    if (s.device && clip->Channels() == 1) LetGoIdleCopies();
    auto entry = std::make_unique<DeviceChunk>();
    entry->clip = clip;
    const std::vector<int16_t>& pcm = clip->Pcm();
    if (pcm.empty()) return nullptr;
    const int16_t* data = pcm.data();
    size_t samples = pcm.size();
    if (clip->Channels() == 1) {
        entry->stereo.resize(pcm.size() * 2);
        for (size_t i = 0; i < pcm.size(); ++i) entry->stereo[2 * i] = entry->stereo[2 * i + 1] = pcm[i];
        data = entry->stereo.data();
        samples = entry->stereo.size();
    }
    // The mixer only reads a chunk it was handed.
    entry->chunk = g_mix.QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(data)),
                                       static_cast<Uint32>(samples * sizeof(int16_t)));
    if (!entry->chunk) {
        Log::Errorf("VESK| Audio: could not prepare clip {}: {}", clip->Name(), Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = entry->chunk;
    s.chunks.emplace(clip.get(), std::move(entry));
    return chunk;
}

}  // namespace

bool Init(bool headless, bool mute) {
    Shutdown();
    auto& s = S();
    s.muted = mute;
    if (headless) {
        Log::Debug("VESK| Audio: headless, sounds are recorded, not played");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Errorf("VESK| Audio: no audio device ({}), playing silently", SDL_GetError());
        return false;
    }
    // The mixer library is loaded only once there is a device to play on.
    if (!OpenMixer()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (g_mix.OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Errorf("VESK| Audio: no audio device ({}), playing silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    g_mix.AllocateChannels(kEffectChannels + 1);
    g_mix.ReserveChannels(1);
    g_mix.GroupChannels(1, kEffectChannels, kEffectsGroup);
    s.device = true;
    s.channelScale.fill(1.0f);
    ApplyAllVolumes();
    Log::Debug("VESK| Audio: device open, 44100 Hz stereo");
    return true;
}

void Shutdown() {
    auto& s = S();
    s.music.reset();
    s.musicOnDevice = false;
    s.musicWaited.reset();
    for (State::RenderThread& t : s.musicRenders) t.thread.join();
    s.musicRenders.clear();
    if (s.hook) Engine::Get().RemoveHook(s.hook);
    s.hook = 0;
    if (!s.device) {
        s.chunks.clear();
        return;
    }
    g_mix.HaltChannel(-1);
    for (auto& [key, entry] : s.chunks)
        if (entry->chunk) g_mix.FreeChunk(entry->chunk);
    s.chunks.clear();
    s.onChannel.fill(nullptr);
    g_mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = false;
}

bool HasDevice() { return S().device; }
bool SynthesisEnabled() { return S().device; }

bool PlayOneShot(const AudioClipRef& clip, float volume) {
    if (!clip) return false;
    auto& s = S();
    Record("effects", clip);
    if (!s.device) return true;
    if (s.muted && clip->IsPending()) return true;  // muted: never synthesised for silence
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return true;
    int ch = g_mix.GroupAvailable(kEffectsGroup);
    if (ch < 0) {
        ch = g_mix.GroupOldest(kEffectsGroup);
        if (ch < 0) ch = 1;
        g_mix.HaltChannel(ch);
    }
    s.channelScale[static_cast<size_t>(ch)] = std::clamp(volume, 0.0f, 1.0f);
    ApplyEffectsVolume(ch);
    if (g_mix.PlayChannel(ch, chunk, 0) < 0) Log::Errorf("VESK| Audio: could not play {}: {}", clip->Name(), Mix_GetError());
    s.onChannel[static_cast<size_t>(ch)] = clip.get();
    return true;
}

void StopEffects() {
    if (!S().device) return;
    for (int ch = 1; ch <= kEffectChannels; ++ch) g_mix.HaltChannel(ch);
}

int PlayingEffects() {
    if (!S().device) return 0;
    int n = 0;
    for (int ch = 1; ch <= kEffectChannels; ++ch) n += g_mix.Playing(ch) ? 1 : 0;
    return n;
}

namespace {
bool StartMusicOnDevice() {
    auto& s = S();
    Mix_Chunk* chunk = ChunkFor(s.music);
    if (!chunk) return false;
    ApplyMusicVolume();
    if (g_mix.PlayChannel(kMusicChannel, chunk, s.musicLoop ? -1 : 0) < 0) {
        Log::Errorf("VESK| Audio: could not play music {}: {}", s.music->Name(), Mix_GetError());
        return false;
    }
    s.musicOnDevice = true;
    return true;
}

// Each frame: the track waited for starts once its thread has rendered it (from its start; it kept
// time by the clock until then).
void StartReadyMusic() {
    auto& s = S();
    if (!s.musicWaited || !s.musicWaited->done.load(std::memory_order_acquire)) return;
    std::shared_ptr<State::MusicRender> ready = std::move(s.musicWaited);
    s.musicWaited.reset();
    if (!s.device || s.music != ready->clip || s.musicOnDevice || s.muted) return;
    s.musicStart = Time::unscaledTime;
    StartMusicOnDevice();
}
}  // namespace

namespace {
// Only the track playing keeps its samples: one switched away from lets them go (with its device
// chunk) and renders them again, off the main loop, when it is played again.
void LetGoOfTrack(const AudioClipRef& track) {
    auto& s = S();
    if (!track || !track->IsRendered()) return;
    auto it = s.chunks.find(track.get());
    if (it != s.chunks.end()) {
        if (s.device && it->second->chunk) g_mix.FreeChunk(it->second->chunk);
        s.chunks.erase(it);
    }
    track->LetGoSamples();
}
}  // namespace

void PlayMusic(const AudioClipRef& clip, bool loop) {
    auto& s = S();
    const AudioClipRef previous = s.music;
    StopMusic();
    if (previous != clip) LetGoOfTrack(previous);
    if (!clip) return;
    Record("music", clip);
    s.music = clip;
    s.musicLoop = loop;
    s.musicStart = Time::unscaledTime;
    s.musicOnDevice = false;
    if (!s.device) return;
    if (s.muted && clip->IsPending()) return;  // timed by the clock until the sound comes back
    if (clip->IsPending() && !s.chunks.count(clip.get())) {
        auto job = std::make_shared<State::MusicRender>();
        job->clip = clip;
        s.musicWaited = job;
        std::erase_if(s.musicRenders, [](State::RenderThread& t) {
            if (!t.job->done.load(std::memory_order_acquire)) return false;
            t.thread.join();
            return true;
        });
        s.musicRenders.push_back({});
        s.musicRenders.back().job = job;
        s.musicRenders.back().thread = std::thread([job] {
            Threads::RunInBackground();
            job->clip->Render();
            Memory::ReturnFreedPages();  // the sequencer's freed scratch tracks go back to the system
            job->done.store(true, std::memory_order_release);
        });
        if (!s.hook) s.hook = Engine::Get().AddHook(FramePhase::Late, StartReadyMusic);
        return;
    }
    StartMusicOnDevice();
}

void StopMusic() {
    auto& s = S();
    s.musicWaited.reset();
    if (s.device) g_mix.HaltChannel(kMusicChannel);
    s.music.reset();
    s.musicOnDevice = false;
}

bool IsMusicPlaying() {
    auto& s = S();
    if (!s.music) return false;
    if (s.musicOnDevice) return g_mix.Playing(kMusicChannel) != 0;
    return s.musicLoop || Time::unscaledTime - s.musicStart < s.music->Duration();
}

bool MusicOnDevice() { return S().device && S().musicOnDevice; }

std::string CurrentMusicName() { return IsMusicPlaying() ? S().music->Name() : std::string(); }
AudioClipRef CurrentMusic() { return IsMusicPlaying() ? S().music : AudioClipRef{}; }

void SetMusicVolume(float volume) {
    S().musicVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}
float MusicVolume() { return S().musicVolume; }

void SetEffectsVolume(float volume) {
    S().effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    for (int ch = 1; ch <= kEffectChannels; ++ch) ApplyEffectsVolume(ch);
}
float EffectsVolume() { return S().effectsVolume; }

void SetMuted(bool muted) {
    auto& s = S();
    s.muted = muted;
    ApplyAllVolumes();
    // Music that kept time silently while muted starts on the device.
    if (!muted && s.device && s.music && !s.musicOnDevice && IsMusicPlaying()) {
        AudioClipRef music = s.music;  // PlayMusic lets go of the current one first
        PlayMusic(music, s.musicLoop);
    }
}
bool IsMuted() { return S().muted; }

size_t DeviceCopies() {
    size_t n = 0;
    for (auto& kv : S().chunks) n += kv.second->stereo.empty() ? 0 : 1;
    return n;
}

const std::vector<AudioEvent>& Recorded() { return S().recorded; }
void ClearRecorded() { S().recorded.clear(); }

}  // namespace Audio
