#pragma once
// The quick-match end screen (UIEndScreen): the headline, the reward line with its coin, the
// balance panel whose counter counts the reward in, the claim and premium claim buttons, the
// picture block for the match screenshot, and the row of replay, share and home buttons.
//
// Its layout, by child index: child 0 "Content" holds 0 "Card", 1 "DailyQuestPanel" (the daily
// quests fill it), 2 "Buttons" (0 replay, 1 share, 2 home) and 3 "ButtonBack".
//
// The reward reaches the saved balance exactly once: by the claim button, or, left unclaimed, when
// the player leaves the screen (replay, home, back) or quits the game.
#include <string>

#include "platform/core/Engine.h"

class Text;
class Image;
class Button;
class ScoreCounter;
class InGameController;

class EndScreen : public ComponentOf<EndScreen> {
public:
    // Automation (--claim): press the claim button as soon as the screen waits for it.
    static inline bool autoClaim = false;

    Ref<Text> headline;
    Ref<Image> ribbon;
    Ref<GameObject> winDecoration;
    Ref<GameObject> pictureBlock;
    Ref<Image> picture;
    Ref<Text> pictureCaption;
    Ref<GameObject> rewardLine;
    Ref<Text> rewardText;
    Ref<GameObject> balancePanel;
    Ref<ScoreCounter> QuickMReward_currScoreCounter;
    Ref<GameObject> ButtonQuickMatchClaimRewardGO;
    Ref<GameObject> ButtonQuickMatchPremiumClaimRewardGO;
    Ref<Button> shareButton;
    Ref<GameObject> collectedNote;

    EndScreen() = default;
    EndScreen(const EndScreen&) = default;

    // Opens the screen with a headline ("YOU WIN!", "YOU LOSE!", "TIE GAME!") and a coin reward
    // (0 or less: no reward line, no balance panel, no claim buttons).
    void Open(const std::string& headlineText, int rewardCoins, bool win);
    // The claim button: credits the reward, counts it into the shown balance with its coin
    // sounds, resumes the screen's animation and hides both claim buttons. Once only.
    void BTN_ClaimQuickMatchReward();
    // The premium claim button: asks for the doubling rewarded video (none plays).
    void BTN_RequestPremiumClaimQuickMatchReward();
    // Leaving the screen: an unclaimed reward is credited now.
    void CreditUnclaimed();

    bool opened() const { return m_opened; }
    int reward() const { return m_reward; }
    bool claimed() const { return m_claimed; }
    // The animation stands at its claim point, waiting for the player.
    bool WaitingForClaim() const;
    // Nothing more happens on the screen until the player acts (the automation may stop).
    bool Settled() const;

    void Update() override;
    void OnApplicationQuit() override;
    void OnCloned(const CloneMap& map) override;

    // Builds the screen, hidden, under the canvas.
    static GameObject* Build(GameObject* canvas);
    // The end screen of the running match, or nullptr.
    static EndScreen* Current();

private:
    void Credit();
    bool m_opened = false;
    bool m_claimed = false;
    int m_reward = 0;
    Ref<GameObject> m_confetti;
};

// Builds the arena's result screens (end screen, prize overlay, message box, confetti) under
// the canvas and gives them to the match controller before it wakes.
void BuildEndScreens(GameObject* canvas, InGameController& match);
