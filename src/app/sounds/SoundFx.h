#pragma once
// Recipes of the game's sound effects. Each returns a mono buffer at 44100 Hz, peak-normalised
// below full scale; `variant` picks one of a few takes of the same sound.
#include "platform/audio/Synth.h"

namespace SoundFx {

Synth::Buffer Punch(bool male, int variant);  // swing whoosh with an effort grunt
Synth::Buffer HitThump(int variant);          // glove on head: thump, smack, crack
Synth::Buffer ButtonClick();
Synth::Buffer RingBell();                     // ding-ding-ding of the round bell
Synth::Buffer RefereeWhistle();
Synth::Buffer Tired();                        // dizzy slide down and an exhale
Synth::Buffer UnlockedFanfare();
Synth::Buffer GoalCheers();
Synth::Buffer AchievementChime();
Synth::Buffer Pop();
Synth::Buffer ScrollTick();
Synth::Buffer CurtainWhoosh();                // a sweep of cloth into the cheer of a crowd
Synth::Buffer Bling();                        // pick-up, prompt, done
Synth::Buffer LeagueWinFanfare();
Synth::Buffer Coins();
Synth::Buffer SwishUp();
Synth::Buffer SwishDown();
Synth::Buffer Notification();
Synth::Buffer CoinsBegin();
Synth::Buffer FailRing();
Synth::Buffer Select();
Synth::Buffer ProgressUp();
Synth::Buffer ProgressDown();
Synth::Buffer BannerSlam();                   // the round's end banner landing: boom and crash
Synth::Buffer Refused();                      // the "bzz" of a button that cannot be pressed
Synth::Buffer Crowd(float seconds, unsigned seed, float excitement);

}  // namespace SoundFx
