#pragma once
// The audio service: an effects channel of overlapping one-shots and a looping music channel.
//
// The real backend mixes with SDL2_mixer (44100 Hz, 16-bit stereo, kEffectChannels channels
// for one-shots plus one reserved for music). When no device opens, or when running headless,
// the null backend takes over: nothing is heard, clips need no samples, and every request is
// recorded (game time, channel, clip name) so tests can assert what played. The real backend
// records too. Before Init the service behaves as the null backend.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

struct AudioEvent {
    double time = 0;      // Time::time when it was asked for
    std::string channel;  // "effects" or "music"
    std::string clip;     // clip name
};

namespace Audio {
constexpr int kEffectChannels = 32;

// Opens the device unless headless; logs one line and falls back to the null backend when it
// cannot. `mute` silences the real backend (SetMuted). Returns true when a device is open.
bool Init(bool headless, bool mute);
void Shutdown();
// A device is open and mixing.
bool HasDevice();
// Sounds should be synthesised (a device is open). The null backend skips synthesis.
bool SynthesisEnabled();

// Effects channel: one-shots overlap; when every channel is busy the oldest one is cut.
// Returns false when nothing was started (no clip).
bool PlayOneShot(const AudioClipRef& clip, float volume = 1.0f);
void StopEffects();
int PlayingEffects();  // one-shots audible now (0 on the null backend)
// Mono clips holding a stereo copy for the device: those a channel may be playing (tests).
size_t DeviceCopies();

// Music channel: one clip at a time, from its start. A track not yet rendered is rendered on a
// thread of its own and starts on the device once ready (it counts as playing meanwhile).
void PlayMusic(const AudioClipRef& clip, bool loop = true);
void StopMusic();
bool IsMusicPlaying();
bool MusicOnDevice();  // the track sounds on the device (not while it is still being rendered)
std::string CurrentMusicName();  // "" when nothing plays
AudioClipRef CurrentMusic();

// Volumes 0..1 of the two channels; mute silences both without forgetting them.
void SetMusicVolume(float volume);
float MusicVolume();
void SetEffectsVolume(float volume);
float EffectsVolume();
void SetMuted(bool muted);
bool IsMuted();

// What was played (both backends; the oldest entries are dropped past a few thousand).
const std::vector<AudioEvent>& Recorded();
void ClearRecorded();
}  // namespace Audio
