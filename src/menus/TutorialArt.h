#pragma once
// The tutorial's pictures, drawn from code: the old coach (one face per mood), the white
// pointing hand with its ring, the training panel's marks and the floor marker.
#include "menus/HintDATA.h"
#include "platform/render/Sprite.h"

namespace TutorialArt {
Sprite Coach(CoachFace face);
Sprite PointingHand(bool down = false);  // fingertip at the top (or, pointing down, the bottom)
Sprite Ring();
Sprite GloveMark(bool filled);
Sprite JumpMark(bool filled);
Sprite FlagMark(bool filled);
Sprite FloorGlow();  // the marker's glowing ring on the floor (world sprite, 100 px per unit)
Sprite Chevron();    // the marker's bouncing arrow (world sprite)
Sprite Straw();      // one wisp of the bag's straw
Sprite BubbleTail(); // the speech bubble's tail, pointing left toward the coach
Sprite LightBeam();  // a soft column of light rising from the marker
}  // namespace TutorialArt
