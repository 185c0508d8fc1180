#pragma once
// The twenty achievement icons, drawn in code: a medallion in the colour of the achievement's
// statistic with its picture (glove, fist, trophy, ball, spikes...) and one to four stars for
// the step of its chain. Shared by the banner and the achievements list.
#include "platform/render/Sprite.h"

namespace AchievementIcons {
// Icon n (0..19); an empty sprite for any other number.
Sprite Icon(int n);
// The step of achievement n in the chain of its statistic (1 for the first).
int Tier(int n);
}  // namespace AchievementIcons
