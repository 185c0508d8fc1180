#pragma once
// The match side of the story and the missions: setting up their matches, scoring their results,
// paying rewards, the result screens' buttons and the story's final overlay. Reached by the arena
// through MatchHooks; the screens live on the match controller's object (ProgressionScreens).
#include <string>

#include "platform/core/Engine.h"
#include "progression/ProgressionEndScreen.h"

class InGameController;
class Animator;

// The arena's story and mission screens and the timed sequences that run over them.
class ProgressionScreens : public ComponentOf<ProgressionScreens> {
public:
    static inline ProgressionScreens* instance = nullptr;

    Ref<GameObject> UIEndScreenStoryComplete;
    Ref<GameObject> UIEndScreenStoryFail;
    Ref<GameObject> UIEndScreenMissionComplete;
    Ref<GameObject> UIEndScreenMissionFail;
    Ref<GameObject> StoryFinalOverlay;
    Ref<GameObject> UIEndScreenNetLeagueComplete;
    Ref<GameObject> UIEndScreenNetLeagueFail;
    Ref<GameObject> Overlay_NetLeaguesLeave;

    ProgressionScreens() = default;
    ProgressionScreens(const ProgressionScreens&) = default;
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

    ProgressionEndScreen* Screen(ProgressionEndScreen::Kind kind) const;
    // The screen that shows now, or nullptr.
    ProgressionEndScreen* Shown() const;
    class StoryFinalOverlay* Overlay() const;
    // Any of the result screens, the story's final overlay or the leave-league question shows.
    bool AnyShown() const;
    // The story's final pause: waits until the win screen's clip reaches the frame (or ends, or
    // the screen goes), then pauses the counter's animation and shows the final overlay.
    Sequence WaitUntilTargetFrame(Ref<Animator> currAnimator, int targetFrame);
};

namespace ProgressionMatch {
// The boss badge of the running mode's panel (in Soccer also its score panel's boss marker).
void ShowBossBadgeForMode(InGameController& match);
// Set-ups, called by the arena's mode set-up.
void SetStoryMode(InGameController& match);
void SetMissionMode(InGameController& match);
// The right fighter of a story or mission match, or -1.
int ProgressionEnemyId();
// Results, called once the match has ended.
void CalculateGameResultForStory(InGameController& match);
void CalculateGameResultForMissions(InGameController& match);
// The story win's claim (doubled by a watched video) and its premium button.
void ClaimStoryReward(bool Premium2xReward);
void BTN_RequestPremiumClaimStoryReward();
// Leaving a story win: coins or diamonds left unclaimed are credited; an unopened box stays the
// unclaimed prize, queued once for the menu.
void LeaveStoryWin();
// The screens' buttons.
void BTN_NextStory();
void BTN_NextMission();
void BTN_NextFight();
void BTN_Retry();
void BTN_Home();

// Sets up the next match as the menu's fight button and Play would, for --progression
// ("story" or "mission:K"). Returns 0, or the exit status with a one-line message.
int SetUpFromCommandLine(const std::string& progression, int leftBoxer, std::string& message);
// The menu's reset of the saved match state before a new match.
void ResetSavedMatchState();

// Fills the match hooks; builds the screens under the arena's canvas.
void InstallHooks();
void BuildScreens(GameObject* canvas, InGameController& match);
}  // namespace ProgressionMatch
