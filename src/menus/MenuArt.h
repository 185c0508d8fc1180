#pragma once
// The menu's drawn pictures: entry icons, the mode cards' emblems, the stage, and the small
// marks (lock, tick, sparkle). Each is baked once and cached.
#include <string>

#include "platform/render/Sprite.h"

namespace MenuArt {
// Icons: "glove", "book", "target", "trophy", "chest", "gift", "list", "medal", "gear", "back",
// "plus", "clock", "heart", "boot", "saw", "ball", "lock", "tick", "cross", "video", "music",
// "sound", "vibration", "camera", "controls", "trash", "one", "four".
Sprite Icon(const std::string& name);
// The stage: its floor top, its front face, a spotlight cone and the backdrop's glow.
Sprite StageTop();
Sprite StageFront();
Sprite Spotlight(float lean);
Sprite BackdropGlow();
Sprite Sparkle();
// A white rounded card for tinting (mode cards, rows).
Sprite Card();
}  // namespace MenuArt
