#pragma once
// The game's sound banks, by the names the global controller knows them by:
//   "AC_MalePunches", "AC_FemalePunches", "AC_HitDetected", "AC_ChooseBoxer", "AC_Compliments",
//   "AC_Knockout" (drawn at random), "AC_SFXs", "AC_Announcers", "AC_EndScreen" (by index),
//   "AC_GotMatch" (one clip) and "AC_MUSICS" (0 the menu track, 1.. the arena tracks).
//
// Building the banks synthesises nothing: every clip carries its recipe, and one sound worker
// thread renders them in the order they are likely needed (effects, then voices, then music) while
// the game starts. A clip played before its turn is rendered then, whole, before it plays. While
// the sound is muted nothing is synthesised at all. With the null audio backend every clip is a
// placeholder with its name and length.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace GameSounds {

// Builds every bank. Synthesises only with a real audio device and not headless; call after
// Audio::Init. Building again replaces the banks.
void Build(bool headless);
// Builds with synthesis on or off regardless of the device (tests, the sound preview).
void BuildWith(bool synthesize);
bool IsBuilt();
bool Synthesized();
void Clear();

// The clips of a bank; an empty list (logged once) for an unknown name.
const std::vector<AudioClipRef>& Bank(const std::string& name);
// A music clip by its clip name, or nullptr.
AudioClipRef Music(const std::string& name);
std::vector<std::string> BankNames();

// Renders waiting clips on this thread until about `budgetSeconds` of real time is used; returns
// how many clips are still waiting.
int RenderPending(double budgetSeconds);
// Whether the sound worker is rendering clips ahead (synthesised and not muted when built).
bool RenderingAhead();

// Indices of "AC_SFXs" that the game's screens ask for by number.
namespace Sfx {
constexpr int ButtonClick = 0, RoundRing = 1, RefereeWhistle = 2, Tired = 3, BoxerUnlocked = 4, GoalCheers = 5,
              AchUnlocked = 6, Pop = 7, ScrollTick = 8, Curtain = 9, Bling = 10, LeagueWin = 11, Coins = 12,
              ScrollNext = 13, SwishDown = 14, Notification = 15, CoinsBegin = 16, FailRing = 17, Select = 18,
              ProgressUp = 19, ProgressDown = 20, BannerSlam = 21, Refused = 22, Count = 23;
}

}  // namespace GameSounds
