#pragma once
// The coach's speech: the talking overlay (a tap anywhere shows the next line) with the coach at
// the lower left and a speech bubble whose line types itself in light blue, 0.02 s per
// character. The overlay closes itself after the last line; closing deactivates it, which ends
// every wait on the talk.
#include <string>

#include "menus/HintDATA.h"
#include "platform/core/Engine.h"

class Animator;
class Image;
class Text;

class MasterTalkTutorial : public ComponentOf<MasterTalkTutorial> {
public:
    Ref<Animator> CurrentAnimator;
    Ref<Image> CurrentHeadObject;
    Ref<Text> TalkingTextUI;
    float delay = 0.1f;  // not read: the typing delay is fixed
    HintDATA CurrHintData;
    bool _enabled = true;
    bool _typingText = false;
    int _currTextID = 0;
    Color LigthBlueColor = Color::RGB8(48, 177, 231, 255);
    static constexpr float kCharacterDelay = 0.02f;

    MasterTalkTutorial() = default;
    MasterTalkTutorial(const MasterTalkTutorial&) = default;

    void OnEnable() override;
    // The overlay's tap: the next line, or the end after the last one.
    void NextText();
    void FinishTextShow();
    // Opens the overlay with a hint and an opening ("FirstStart": the coach walks in;
    // "MidStart": he is already there).
    void Open(const HintDATA& hint, const std::string& trigger);
    bool Showing() const;
    // The label's line as far as it has been typed.
    int TypedCharacters() const { return m_typed; }

private:
    Sequence TypeLine(std::string line);
    int m_typed = 0;
};

// Builds the talking overlay under a layer (hidden): child 0 the full-screen tap catcher, child 1
// the coach, child 2 the speech bubble (its tail, the label and the "tap" hint).
GameObject* BuildTalkOverlay(GameObject* layer);
