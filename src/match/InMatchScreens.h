#pragma once
// The arena's small screens and buttons around the fight: the message box other parts of the
// game report errors and successes with, the back key and back button, the home button, the way
// back to the menu, the confetti over the new-fighter screen and the arena's button click.
// Lives on the match controller's object and dies with the arena.
#include <string>

#include "platform/core/Engine.h"

class Text;
class InGameController;

class InMatchScreens : public ComponentOf<InMatchScreens> {
public:
    static inline InMatchScreens* instance = nullptr;

    Ref<GameObject> OverlayOopsMessage;  // child 1 the card, whose child 2 is the title
    Ref<Text> OopsMsgText;
    Ref<GameObject> UINewBoxerUnlocked;

    InMatchScreens() = default;
    InMatchScreens(const InMatchScreens&) = default;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

    // The message box: MSG (or "No ERROR code..." when empty) under "Oops!" in red for an error,
    // under "Great!" in blue otherwise. Without the box, nothing happens.
    void BTN_ShowMsg(const std::string& MSG, bool _itIserrorMsg);
    // Back: the pause menu during play; on the end screen the prize overlay's button or else the
    // home button of the row; nothing with only the revive screen shown.
    void BTN_Back();
    // Home: to the menu at once, except during a running league tournament (its leave overlay).
    void BTN_Home();
    // To the menu (the controller's scene change).
    void ReturnToHome();
    // Confetti over the new-fighter screen: after 1.5 s, for 5 s.
    void ShowConfetti();
    void PlayButtonSound();

    // Builds the message box, hidden, under the canvas.
    static GameObject* BuildMessageBox(GameObject* canvas, InMatchScreens& screens);

private:
    Sequence ConfettiLater();
};
