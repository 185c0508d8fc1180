#pragma once
// What the global controller's focus handling asks of the scene controllers that come later in
// the game's build-up. Each slot is filled by its controller when it takes its `instance` and
// emptied when it goes away; an empty slot means that controller does not exist.
#include <functional>

namespace GameControllerHooks {
// The tutorial (TutorialCTRL::instance): a hand pointer, talking overlay or tutorial overlay shows.
inline std::function<bool()> TutorialOverlayShowing;
// The main menu (MainUICtrl::instance); without it the scene name "Main_Scene" decides.
inline std::function<bool()> MainMenuExists;
// The notification service: cancels every scheduled reminder.
inline std::function<void()> CancelAllNotifications;
}  // namespace GameControllerHooks
