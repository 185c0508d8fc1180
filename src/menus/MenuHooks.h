#pragma once
// Where the main menu reaches the controllers that live elsewhere in the game: the story, the
// missions, the league tournaments, the league ladder, the daily quests and rewards, the loot
// boxes, the tutorial, the achievements' texts and the services. An empty slot means that part is
// absent: the menu goes on without it, and its panel or entry shows a "COMING SOON" card instead.
//
// Each owner fills its slots when it takes its `instance` (or when it installs itself at
// start-up) and empties them when it goes away.
#include <functional>
#include <map>
#include <string>
#include <vector>

class GameObject;
class MainUICtrl;

namespace MenuHooks {
// ------------------------------------------------------------------------------- story
// StoryCTRL: takes the story panel (builds its map into it) and refreshes it.
inline std::function<void(GameObject* storyPanel)> SetStoryMenuGO;
inline std::function<void()> UpdateStoryUI;
// The fight-button area of the current chapter, in the story map's content (for centring).
inline std::function<GameObject*()> StoryFightButtonArea;
// The opponent of the current story step: false when the step is outside the enemy table.
inline std::function<bool(int& enemyId)> StoryEnemyId;

// ----------------------------------------------------------------------------- missions
// MissionsCTRL: takes the missions panel (its scroll, content and template are built into it).
inline std::function<void(GameObject* missionsPanel)> GiveMissionsPanel;
inline std::function<void()> GetMissionsDATA;
inline std::function<void()> UpdateMissionsUI;
inline std::function<void()> MissionsCheckHoursPassed;
// Starts the missions scroll at MissionsCTRL.LastUnlockedMissionID.
inline std::function<void()> StartMissionsScroll;
inline std::function<void()> Missions_OnScrollSelectionChanged;
// Mission slot i is already done (Missions_Temp_Done[i] > 0).
inline std::function<bool(int slot)> MissionSlotDone;
// Chooses slot i: CurrentTempMissionID = i, CurrentMissionID = Missions_Temp_IDs[i].
inline std::function<void(int slot)> SelectMissionSlot;
// The opponent of the chosen mission slot: false when the slot is outside the enemy table.
inline std::function<bool(int& enemyId)> MissionEnemyId;
inline std::function<void()> GetMissionsRewardLootBox;

// ------------------------------------------------------------------ league tournaments
// NetLeaguesCTRL: takes the tournament panel and the league table panel (their content is built
// into them).
inline std::function<void(GameObject* netLeaguesPanel, GameObject* tablePanel)> GiveNetLeaguesPanels;
// Takes the entry fee of league type t when the coins cover it.
inline std::function<bool(int leagueType)> EntryToLeague;
inline std::function<void()> Refund;
inline std::function<void(int leagueType)> SetCurrNetLeagueType;
// GenerateNewLeague(t), then the first entry of L_EnemyID: false when the table is empty.
inline std::function<bool(int leagueType, int& enemyId)> NetLeagueEnemyId;
// The fee badge of league type t's card (shaken on a failed entry); empty when none.
inline std::function<GameObject*(int leagueType)> FeeBadge;

// --------------------------------------------------------------------------- the ladder
// LeaguesCTRL: takes the ladder panel; its current fight-button area; its opponent.
inline std::function<void(GameObject* leaguesPanel)> GiveLeaguesPanel;
inline std::function<GameObject*()> LeaguesFightButtonArea;
inline std::function<bool(int& enemyId)> LeaguesEnemyId;
// LeaguesCTRL.Leagues_TrophyRewardBoxersID: boxers that only the ladder gives (never in a loot box).
inline std::function<std::vector<int>()> LeaguesTrophyBoxers;

// ------------------------------------------------------------------------ daily quests
inline std::function<void(GameObject* overlay)> GiveDailyQuestsOverlay;
inline std::function<void()> CheckAllDQ;
inline std::function<void()> ShowOrHideNotification;
inline std::function<void(int _DQType)> CollectDailyQuestsReward;
inline std::function<void()> OpenDailyQuests;

// ------------------------------------------------------------ daily rewards, loot boxes
// DailyRewards.WhatAboutDailyRewards(): may put the daily-rewards page into the queue.
inline std::function<void()> WhatAboutDailyRewards;
// The daily-rewards overlay's claim button is active; hides the element shown again after a
// claim; shows the overlay.
inline std::function<bool()> DailyRewardsClaimActive;
inline std::function<void()> ShowDailyRewardsPage;
inline std::function<void()> OpenDailyRewards;
inline std::function<void()> FreeLootBoxCheckHoursPassed;
inline std::function<void(int callerId)> OpenFreeLootBox;
inline std::function<void()> OpenLootBoxes;
// The shop's rewarded-video cooldown panel, built into the slot the shop keeps for it.
inline std::function<void(GameObject* slot)> BuildShopCooldownPanel;

// ---------------------------------------------------------------------------- tutorial
// TutorialCTRL: its step, whether it runs, and the menu-side steps.
inline std::function<int()> TutorialType;
inline std::function<void(int step)> SetTutorialType;
inline std::function<bool()> ItIsTutorial;
inline std::function<void(bool on)> SetItIsTutorial;
inline std::function<void(MainUICtrl&)> StartTutorial;
inline std::function<void(MainUICtrl&)> SetTutorialOverlay;
// The talking master or the hand pointer shows (the back key waits for them).
inline std::function<bool()> TutorialOverlayShowing;

// ------------------------------------------------------------------------ achievements
// The title, description and colour of achievement n (counted from 1); false when unknown.
struct AchievementText {
    std::string title;
    std::string description;
};
inline std::function<bool(int number, AchievementText& out)> AchievementInfo;

// -------------------------------------------------------------------------- services
// SDK_Manager.m_MainUICtrl = menu (messages go to its BTN_ShowMsg).
inline std::function<void(MainUICtrl*)> RegisterWithSdkManager;

// --------------------------------------------------------------------------- building
// Later parts add their own overlays to the menu's overlay layer, above the controls chooser
// and below the league messages (drawing order decides what the back key closes first).
inline std::function<void(MainUICtrl&, GameObject* overlayLayer)> BuildOverlays;
// The loot-box opening screen (above the unclaimed prize, below the prize overlay).
inline std::function<void(MainUICtrl&, GameObject* overlayLayer)> BuildBoxOpening;
// The tutorial's overlays (above the messages, below the curtains).
inline std::function<void(MainUICtrl&, GameObject* overlayLayer)> BuildTutorialOverlays;

// ----------------------------------------------------------------------------- --open
// Pages and overlays that --open NAME opens after the menu start, as their entry button would.
// Later parts add their names (Story, Missions, Tournaments, ...).
inline std::map<std::string, std::function<void(MainUICtrl&)>>& OpenPages() {
    static std::map<std::string, std::function<void(MainUICtrl&)>> pages;
    return pages;
}
}  // namespace MenuHooks
