#pragma once
// Where the match reaches rules and screens that live elsewhere in the game: the mode rule
// components, the AI, the start announcer, the progressions and the tutorials. An empty slot
// means that part is absent, and the match goes on without it.
#include <functional>

class GameObject;
class InGameController;

namespace MatchHooks {
// Adds the rule component of GameController::_GameMode to the controller's object and writes the
// carried values (scores, lives, round time) into it before it starts.
inline std::function<void(InGameController&)> AddModeComponent;
// Writes the running mode's clock, scores and lives into the store's carry-over fields.
inline std::function<void(InGameController&)> SaveCarryOver;
// Attaches an AI to a spawned rig (left true for the left fighter).
inline std::function<void(GameObject* rigRoot, bool left)> AddAI;
// Starts the start announcer, which freezes input until its call ends.
inline std::function<void(InGameController&)> StartAnnouncer;
// Progression set-ups of a story, league-tournament or mission match.
inline std::function<void(InGameController&)> SetStoryMode;
inline std::function<void(InGameController&)> SetNetLeaguesMode;
inline std::function<void(InGameController&)> SetMissionMode;
// The right fighter's id in a story or mission match (the progression's enemy list), or -1.
inline std::function<int()> ProgressionEnemyId;
// The running tutorial's type, or -1 when no tutorial runs.
inline std::function<int()> RunningTutorialType;
// Starts the training-match sequence (returns at once unless a tutorial runs).
inline std::function<void(InGameController&)> SetTutorialMode;
// Gives the quick-match end screen's daily-quest panel to the daily quests.
inline std::function<void(GameObject* panel)> GiveDailyQuestPanel;
// Registers the controller with the services manager at the first frame.
inline std::function<void(InGameController*)> RegisterWithSdkManager;
// Escape is ignored while any of these screens shows (announcer, prize overlay, tutorial talk...).
inline std::function<bool()> BackBlockedByScreens;
// The on-screen back action (pause menu, or leaving a screen).
inline std::function<void()> BTN_Back;
// Hides the advert banner before leaving for the menu.
inline std::function<void()> HideBanner;
}  // namespace MatchHooks
