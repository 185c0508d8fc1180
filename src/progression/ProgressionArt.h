#pragma once
// Pictures the story and missions screens draw from code: the loot-box icons of their rewards,
// the boss crown, the done tick, and a colour read from its "#RRGGBBAA" text.
#include <string_view>

#include "platform/render/Sprite.h"

namespace ProgressionArt {
Sprite SimpleBoxIcon();
Sprite EpicBoxIcon();
Sprite CrownIcon();
Sprite TickIcon();
// The icon of a reward type code (coins, diamonds, simple box, epic box); empty for none.
Sprite RewardIcon(int rewardType);
// "#RRGGBBAA"; white for anything else.
Color HtmlColour(std::string_view text);
}  // namespace ProgressionArt
