#pragma once
// The result screens of the story and the missions: one component, configured per progression
// and result, made of the quick-match end screen's parts.
//
//   UIEndScreenStoryComplete   "YOU WIN!", the opponent, the step's reward with its balance, CLAIM,
//                              CLAIM x2 (a rewarded video, so disabled); NEXT FIGHT, STORY, HOME
//   UIEndScreenStoryFail       "YOU LOSE!" or "YOU FAILED!" (a tie), the opponent; RETRY, STORY, HOME
//   UIEndScreenMissionComplete the mission's card, its reward counted into the balance at once;
//                              NEXT MISSION (or ALL MISSIONS DONE!), HOME
//   UIEndScreenMissionFail     the mission's card in its locked colour and its reward; RETRY,
//                              MISSIONS, HOME
//   UIEndScreenNetLeagueComplete  "YOU WIN!", the opponent, the stage's diamonds with their balance
//                              (or the boss's box), CLAIM, CLAIM x2 (disabled); NEXT MATCH (hidden
//                              after the boss), HOME
//   UIEndScreenNetLeagueFail   "YOU LOSE!" or "YOU FAILED!", the opponent, the run's progress with
//                              the boss's box, RESET, STAY (a rewarded video, so disabled);
//                              CONTINUE (only after a stay), LEAVE
//
// Layout by child index: child 0 "Content" holds 0 "Card", 1 "DailyQuestPanel", 2 "Buttons".
// There is no back button, and Escape does nothing while one of them shows.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class Text;
class Image;
class Button;
class ScoreCounter;

class ProgressionEndScreen : public ComponentOf<ProgressionEndScreen> {
public:
    enum class Kind { StoryComplete, StoryFail, MissionComplete, MissionFail, LeagueComplete, LeagueFail };

    Kind kind = Kind::StoryComplete;
    Ref<Text> headline;
    Ref<Image> ribbon;
    Ref<GameObject> winDecoration;
    Ref<GameObject> pictureBlock;
    Ref<Image> cardBack;
    Ref<Image> picture;
    Ref<Text> cardTitle;
    Ref<Text> cardName;
    Ref<Text> cardMode;
    Ref<GameObject> rewardLine;
    Ref<Text> rewardText;
    Ref<Image> rewardIcon;
    Ref<GameObject> balancePanel;
    Ref<Image> balanceIcon;
    Ref<ScoreCounter> counter;
    Ref<GameObject> claimButton;
    Ref<GameObject> premiumButton;
    Ref<GameObject> note;          // "COINS COLLECTED!" after a claim; the next-mission line
    Ref<GameObject> allDoneNote;   // a fully won set
    // The league screens: the next-match button of a win; the loss's progress line (0 the bar,
    // its label child 1 of the line), its reset and stay buttons, and CONTINUE.
    Ref<GameObject> nextMatchButton;
    Ref<GameObject> progressLine;
    Ref<GameObject> resetButton;
    Ref<GameObject> stayButton;
    Ref<GameObject> continueButton;

    ProgressionEndScreen() = default;
    ProgressionEndScreen(const ProgressionEndScreen&) = default;

    // What the screen shows. `rewardType` is a reward code; `balance` the balance of its currency
    // before the reward; `waitForClaim` pauses the screen at its claim point (story coins,
    // diamonds or a box); otherwise a coin or diamond reward counts in at once when `countIn`.
    struct Content {
        std::string headline;
        std::string title;        // over the picture: "CHAPTER 2 - Rooftop Rumble", "Mission #3"
        std::string name;         // the opponent's name, or the mission's description
        std::string modeName;     // the mode name under it ("" for none)
        int portraitBoxer = 0;
        bool face = false;        // the face picture instead of the portrait
        Color cardColour = Color::white;
        int rewardType = -1;
        int rewardAmount = 0;
        int balance = 0;
        bool waitForClaim = false;
        bool countIn = false;
        // A league loss: the run's progress (0..1, below 0 for none), its label and the boss's box.
        float progress = -1;
        std::string progressText;
        int progressIcon = -1;
    };
    void Open(const Content& c);
    bool opened() const { return m_opened; }
    const Content& content() const { return m_content; }
    // The claim was pressed (or the reward credited on leaving).
    bool claimed() const { return m_claimed; }
    void MarkClaimed() { m_claimed = true; }
    // The screen stands at its claim point, waiting for the player.
    bool WaitingForClaim() const;
    // Nothing more happens on the screen until the player acts.
    bool Settled() const;
    // The mission win: the all-done element instead of the next-mission element.
    void ShowAllDone(bool allDone);

    void Update() override;
    void OnApplicationQuit() override;
    void OnCloned(const CloneMap& map) override;

    // Builds the screen, hidden, under the canvas, named after its kind.
    static GameObject* Build(GameObject* canvas, Kind kind);
    static const char* ObjectName(Kind kind);

private:
    bool m_opened = false;
    bool m_claimed = false;
    Content m_content;
    Ref<GameObject> m_confetti;
};

// The final overlay of a completed story: panel 0 for the first completion, panel 1 for a
// completed replay, and a CONTINUE button that closes it.
class StoryFinalOverlay : public ComponentOf<StoryFinalOverlay> {
public:
    StoryFinalOverlay() = default;
    StoryFinalOverlay(const StoryFinalOverlay&) = default;
    Ref<GameObject> box;  // panel 0, panel 1, the CONTINUE button
    void OnCloned(const CloneMap& map) override { box = map.Remap(box); }
    void Show(int panel);
    void BTN_Continue();
    int shownPanel() const { return m_panel; }
    bool open() const;
    void Update() override;
    static GameObject* Build(GameObject* canvas);

private:
    int m_panel = -1;
};
