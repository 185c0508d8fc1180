#pragma once
// What the boxer rig asks of controllers that come later in the game's build-up. Each slot is
// filled by its owner when it takes its `instance` and emptied when it goes away; an empty slot
// means that owner does not exist (the rig then skips the call).
#include <functional>

namespace RigHooks {
// GameController::instance->PlaySound(type, manualChoice); type is a GameController::SoundType.
inline std::function<void(int soundType, int manualChoice)> PlaySound;
// ModeCTRLReal::instance: lowers the left (true) or right fighter's stamina by cost through its
// setter.
inline std::function<void(bool left, float cost)> SpendStamina;
// TutorialCTRL::instance: the TutorialType of the tutorial that runs, or -1 when none runs.
inline std::function<int()> RunningTutorialType;
}  // namespace RigHooks
