#pragma once
// The scrolling fight maps (story and ladder) share their way back to the fight button: two arrow
// buttons at the map's edges that show while the button lies beyond that edge, and centring the
// map on a point of its content.
#include <string>

#include "platform/core/Engine.h"

class ScrollRect;

namespace MapArrows {
struct Layout {
    float y = 0;             // the arrows' row, from the parent's middle
    float width = 1920;      // the row's design width (it stretches with the parent)
    float inset = 150;       // each arrow's middle from its edge
    Vec2 size{260, 170};     // an arrow button
    int fontSize = 34;       // the fight's name on the arrow
    float fightWidth = 230;  // the "< FIGHT" / "FIGHT >" label's width
};

// "ContinueArrows" under `parent`: child 0 "ArrowLeft", child 1 "ArrowRight", both hidden, each
// showing `label` (the fight's name) over "< FIGHT" or "FIGHT >"; a click calls `onClick`.
GameObject* Build(GameObject* parent, const Layout& layout, const std::string& label, void (*onClick)());

// Shows the left or right arrow while `fightArea` is shown and wholly beyond that edge of the
// map's viewport; hides both otherwise. Only changes what differs.
void Follow(ScrollRect* map, GameObject* fightArea, GameObject* arrows);

// Scrolls the map (at once) so content x `x` sits in the middle of its viewport.
void CentreOn(ScrollRect* map, float x, float viewportFallback);
}  // namespace MapArrows
