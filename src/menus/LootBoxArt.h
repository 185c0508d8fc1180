#pragma once
// The two loot boxes as the player knows them: the simple box a blue wooden crate with steel
// corners, the epic box a purple chest with gold bands, lock and gems. Drawn once, untinted.
#include "platform/render/Sprite.h"

namespace LootBoxArt {
Sprite SimpleBox();
Sprite EpicBox();
// The burst behind an opened box: warm rays fading out from the centre.
Sprite Rays();
}  // namespace LootBoxArt
