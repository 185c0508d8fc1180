#pragma once
// The revive screen offered to a beaten player: a heart with the countdown of the offer around
// it, the watch button (a premium button: a rewarded video would revive the fighter) and the
// skip button. The screen itself only shows the countdown; the end sequence of the match closes
// it when the offer runs out.
#include <string>

#include "platform/core/Engine.h"

class Text;
class Image;

class ReviveScreen : public ComponentOf<ReviveScreen> {
public:
    float offerSeconds = 5;
    Ref<Text> countdownLabel;
    Ref<Image> countdownFill;

    ReviveScreen() = default;
    ReviveScreen(const ReviveScreen&) = default;

    void OnEnable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

    float timeLeft() const { return m_timeLeft; }
    // The ribbon's title: how the round was lost.
    Ref<Text> titleLabel;
    void SetTitle(const std::string& title);

    // Builds the screen, hidden, under parent (stretched over it); without a parent under the
    // arena's "UI Canvas", or on a canvas of its own. Child 0 is the dimmed backdrop, child 1 the
    // card; the card holds the watch button "ButtonRevive" and the skip button "ButtonSkip".
    static GameObject* Build(GameObject* parent);

private:
    void Show();
    float m_timeLeft = 5;
};
