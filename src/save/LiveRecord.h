#pragma once
// The live save record that menus, matches and progressions read and change, or null before a
// record is loaded (tests and early start-up).
#include "save/GameData.h"

inline SaveData* LiveRecord() {
    GameData* gd = GameData::instance;
    return gd && gd->CurrSaveData ? gd->CurrSaveData.get() : nullptr;
}
