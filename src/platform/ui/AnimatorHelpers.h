#pragma once
// The two waits the screens share, as timed sequences to co_await or start:
//
//   co_await WaitForAnimationFrame(announcerAnimator, 60);
//   StartSequence(HidePanel(panel));
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Animator.h"

// Waits 0.1 s of game time; then, every frame, until the animator's normalised time x state
// length x 60 reaches targetFrame. Ends at once when the animator's object is hidden (or gone)
// after the first 0.1 s, and also if it is hidden later, since a hidden animator never moves.
Sequence WaitForAnimationFrame(Ref<Animator> animator, float targetFrame);

// Fires the panel's animator trigger "Finish", waits 0.3 s of game time, then deactivates the
// panel; a panel without an animator is deactivated at once.
Sequence HidePanel(Ref<GameObject> panel);

// A panel's controller as HidePanel expects it: "Show" first, and from any state to "Hide" on the
// trigger "Finish".
std::shared_ptr<AnimatorController> ShowHideController(std::shared_ptr<AnimationClip> show,
                                                       std::shared_ptr<AnimationClip> hide);
// The usual "Hide" clip: the panel fades out over 16 of its 18 frames and holds there.
std::shared_ptr<AnimationClip> FadeOutClip();

// The frame the animator's current state has reached, counted at 60 per second of animation.
float AnimationFrame60(const Animator& animator);
