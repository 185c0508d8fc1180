#pragma once
// Where the progression reaches the menu and the loot boxes, which are built elsewhere. Each slot
// is filled by its owner; an empty slot means that part is absent.
#include <functional>

namespace ProgressionHooks {
// MainUICtrl::instance->AddCoins / AddDiamonds(amount, true): the menu's prize announcement, which
// credits and saves. False (or empty) when no menu is open.
inline std::function<bool(int amount)> MenuAddCoins;
inline std::function<bool(int amount)> MenuAddDiamonds;
// LootBoxes::instance->OpenFreeLootBox(kind), in any scene; false (or empty) when no loot box
// could open. Without it, the menu's own box opening (MenuHooks::OpenFreeLootBox) serves there.
inline std::function<bool(int kind)> OpenFreeLootBox;
inline std::function<bool(int kind)> MenuOpenFreeLootBox;
// MissionsCTRL: the set's epic box has been opened: marks it claimed, refreshes the missions
// panel and stores the set.
inline std::function<void()> MissionsLootBoxClaimed;
// The menu's badge on its DAILY QUESTS entry.
inline std::function<void(bool shown)> ShowDailyQuestsBadge;
}  // namespace ProgressionHooks
