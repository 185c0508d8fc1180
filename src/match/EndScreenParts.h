#pragma once
// The pieces the arena's result screens are made of: the icons of their buttons, the gold star
// of a win, the icon button of the bottom row, and the show animation (the card pops in, the
// stars, ribbon, reward line, balance and claim buttons follow; the screen waits for the claim at
// frame 66, then the coins count into the balance from frame 70).
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Animator.h"

class Button;
class GameObject;

namespace EndScreenParts {
Sprite ReplayIcon();
Sprite HomeIcon();
Sprite ShareIcon();
Sprite BackIcon();
Sprite GoldStar();
Sprite PlayIcon();
// An icon button of the bottom row: a round face with its icon and a caption below.
Button* RowButton(GameObject* row, const std::string& name, const std::string& caption, float x, Color base,
                  const Sprite& icon);
// The show clip, at least 112 frames long; a longer clip holds its look after frame 112.
std::shared_ptr<AnimationClip> ShowClip(float lengthFrames);
// The quick-match screen's controller: the show clip of 112 frames.
std::shared_ptr<AnimatorController> EndScreenAnimation();
}  // namespace EndScreenParts
