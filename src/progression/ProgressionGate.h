#pragma once
// The progression controllers live for the whole run but begin only once the player's record is
// loaded and the terms are accepted: before that a draw would read default counters, and nothing
// may be written.
#include "platform/storage/PlayerPrefs.h"
#include "save/GameData.h"

namespace ProgressionGate {
inline SaveData* Record() {
    GameData* gd = GameData::instance;
    return gd && gd->CurrSaveData ? gd->CurrSaveData.get() : nullptr;
}
inline bool Open() {
    GameData* gd = GameData::instance;
    return gd && gd->CurrSaveData && gd->savingsLoaded && PlayerPrefs::GetInt("TermsAccepted", 0) == 1;
}
}  // namespace ProgressionGate
