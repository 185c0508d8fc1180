#pragma once
// What the saw and the spikes share: telling a fighter from anything else that touches them,
// pushing the fighter away, and the cut's blood, word and sparkles.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

struct Collision2D;

namespace HazardEffects {
// The fighter side of a touch: 1 for the left fighter, 0 for the right, -1 for anything else.
// Any part of a fighter counts (the root of the touching collider carries "Left" or "Right").
int FighterSide(const Collision2D& touch);
// The point where the hazard was touched (the first contact point; a trigger's overlap middle).
Vec2 TouchPoint(const Collision2D& touch);
// An impulse of 1000 along (point - hazard), normalised, on the fighter's body (child 1 of its
// root).
void PushFighter(const Collision2D& touch, Vec2 point, Vec2 hazard);
// Blood landing on the floor plane (gone after 4 s), one of the words (2 s) and sparkles (1 s),
// all at the point. Empty templates fall back to the heads' own effects.
void Play(Vec2 point, const Ref<GameObject>& blood, const Ref<GameObject>& words, const Ref<GameObject>& sparkles,
          const std::vector<Sprite>& wordFXs, const Ref<GameObject>& levelPlane);
// GameController::BloodFXForAllBoxers, or empty.
Ref<GameObject> SharedBlood();
inline constexpr float kPushPower = 1000;
}  // namespace HazardEffects
