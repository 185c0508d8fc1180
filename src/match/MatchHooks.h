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
// Builds the tutorial's screens (the coach, the hand pointer, the training panel) under the
// arena's canvas, before the controller wakes.
inline std::function<void(GameObject* canvas, InGameController& match)> BuildTutorialScreens;
// A press of the punch button (counted during the punch exercise).
inline std::function<void()> TutorialPunchTap;
// Gives a result screen's daily-quest panel (an empty element: the quick-match end screen's, or a
// progression's result screen) to the daily quests, which build their rows into it and draw there.
inline std::function<void(GameObject* panel)> GiveDailyQuestPanel;
// Registers the controller with the services manager at the first frame.
inline std::function<void(InGameController*)> RegisterWithSdkManager;
// Escape is ignored while any of these screens shows (announcer, prize overlay, tutorial talk...).
inline std::function<bool()> BackBlockedByScreens;
// The on-screen back action (pause menu, or leaving a screen).
inline std::function<void()> BTN_Back;
// Hides the advert banner before leaving for the menu.
inline std::function<void()> HideBanner;
// The arena's loot boxes (story, tournament and daily-quest bonus boxes): built into the canvas
// after the result screens, so an opening and its prize show above them.
inline std::function<void(GameObject* canvas)> BuildArenaLootBoxes;
}  // namespace MatchHooks

// --- fight rules ---
// What the hit rules, the end sequence and the revive read and change in the modes that are
// built elsewhere, what they ask of the tutorial, the achievements and the
// screenshots, and the result computations of the progressions.
#include <string>

// Scores, lives and clock of the running mode.
struct ModeValues {
    int leftScore = 0, rightScore = 0;
    int leftLife = 0, rightLife = 0;
    float roundTime = 0;
};

namespace MatchHooks {
// Tutorial counters of the training match: a right hit in Crazy mode, a jump in Crazy mode.
inline std::function<void()> TutorialQuickPunch;
inline std::function<void()> TutorialJump;
// The first-match tutorial's ending: the step report to the services, the master's talk (hint
// entry 4 with its two lines replaced) and whether that talk still runs, and switching the
// tutorials off (the controller's part; the record's part is done by the match).
inline std::function<void(int step, const std::string& text)> ReportTutorialStep;
inline std::function<void(int step)> SetTutorialType;
inline std::function<void(int hintEntry, const std::string& line1, const std::string& line2)> StartMasterTalk;
inline std::function<bool()> MasterTalkRunning;
inline std::function<void()> EndTutorials;
// AchievementsCTRL::instance->NotifyCombo() and ScreenShotCTRL::instance->TakeScreenShotNOW().
inline std::function<void()> NotifyCombo;
// MissionsCTRL::instance->CheckForInGameMissions(): 0 nothing, 1 goal reached, 2 failed, 3 not yet.
// Also run after each goal the right fighter scores in a mission (a conceded goal can end it).
inline std::function<int()> CheckForInGameMissions;
// Shows (true) or hides the achievement and combo banners; the arena hides them for clean recordings.
inline std::function<void(bool visible)> ShowAchievementBanners;
inline std::function<void()> TakeScreenShotNOW;
// The result computations, in their order of precedence after the end of a match.
inline std::function<void(InGameController&)> CalculateNetLeagueResult;
inline std::function<void(InGameController&)> CalculateStoryResult;
inline std::function<void(InGameController&)> CalculateMissionResult;
inline std::function<void(InGameController&)> CalculateGameResultForQuickMatches;
// Whether the result screen that the hand-over opened has finished showing; empty means the
// hand-over itself is the result (automation stops there).
inline std::function<bool()> ResultsShown;
}  // namespace MatchHooks

// --- results and in-match screens ---
// The round achievements (AchievementsCTRL::instance->CheckForRoundAchs) and the daily quests
// (DailyQuestsCTRL::instance->CheckAllDQ), checked after every quick-match result.
namespace MatchHooks {
inline std::function<void()> CheckForRoundAchs;
inline std::function<void()> CheckAllDQ;
// DailyQuestsCTRL::instance->CollectDailyQuestsReward(n): a claim button of a quest panel.
inline std::function<void(int dqType)> CollectDailyQuestsReward;
// ScreenShotCTRL::instance->PreviewScreenShotOnUINOW: fills the end screen's picture block with
// the match screenshot (a win); ShareScreenShotNOW shares it.
inline std::function<void(GameObject* pictureBlock)> PreviewScreenShotOnUINOW;
inline std::function<void()> ShareScreenShotNOW;
// A league tournament runs and is not over yet (NetLeaguesCTRL); its leave-league overlay.
inline std::function<bool()> LeagueRunning;
inline std::function<void()> ShowLeaveLeagueOverlay;
}  // namespace MatchHooks

// --- the start announcer ---
// What the running progression shows on the announcer's card before its match. Each slot is
// filled by its progression's controller (through its `instance`) and answers false when it has
// nothing for the current match.
#include <string>
struct AnnouncerCardInfo {
    // A mission: its temporary number (CurrentTempMissionID), mode name, opponent and description.
    int tempMissionId = 0;
    int enemyId = -1;
    std::string description;
    // A story step: its chapter number and the chapter's name.
    int chapter = 0;
    std::string chapterName;
    // Mission and story: the mode name and the card colour as an HTML colour ("#RRGGBB").
    std::string modeName;
    std::string colorHtml;
    // A league tournament: the league type's name.
    std::string leagueTypeName;
};
namespace MatchHooks {
inline std::function<bool(AnnouncerCardInfo&)> MissionAnnouncerCard;
inline std::function<bool(AnnouncerCardInfo&)> StoryAnnouncerCard;
inline std::function<bool(AnnouncerCardInfo&)> LeagueAnnouncerCard;
// The league tournament's leave overlay takes its question ("Crazy LEAGUE?") from the announcer.
inline std::function<void(const std::string& question)> SetLeaveLeagueQuestion;
}  // namespace MatchHooks

// --- progressions ---
namespace MatchHooks {
// A story or mission result screen (or the story's final overlay) shows: Escape does nothing and
// the pause button hides.
inline std::function<bool()> ProgressionScreenShowing;
// Builds the story and mission screens under the arena's canvas, before the controller wakes.
inline std::function<void(GameObject* canvas, InGameController& match)> BuildProgressionScreens;
}  // namespace MatchHooks

// --- the league ladder ---
// A ladder fight (GameData::itIsOldLeagues) is played and paid as a quick match.
namespace MatchHooks {
// The offered ladder fight's opponent, kept as the next match's so REPLAY retries the fight; -1
// when no ladder fight is offered.
inline std::function<int()> LadderOpponent;
// The player beat this boxer in a ladder match: LeaguesCTRL keeps the win for its claim.
inline std::function<void(int enemyId)> LadderMatchWon;
}  // namespace MatchHooks
