#pragma once
// Calls from the save record into its neighbours: the store itself and the controllers that
// come later in the game's build-up (achievements, missions). Each slot is filled by its owner
// when it takes its `instance` and emptied when it goes away; an empty slot means the owner does
// not exist, and the call is skipped.
#include <functional>

namespace SaveHooks {
// GameData::instance->SaveGameData(): the currency setters save through it.
inline std::function<void()> SaveGameData;
// AchievementsCTRL::instance->CheckForInGameAchs(): the in-match achievement and mission check.
inline std::function<void()> CheckForInGameAchs;
// MissionsCTRL::instance->SaveMissionsDATA(): writes the per-mission flags into the record.
inline std::function<void()> SaveMissionsDATA;
}  // namespace SaveHooks
