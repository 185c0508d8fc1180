#pragma once
// The menu side of the tutorial: the start of the training, the walk after the first real fight
// (home: STORY; the story: FIGHT; the boxers: BUY boxer 1, then PLAY into the first story
// fight) and the one-time pointers at MISSIONS and at the tournaments when they unlock. Each
// step waits for its panel; a panel not shown yet logs why and the step tries again a second
// later.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

class Button;
class HandPointer;
class MainUICtrl;
class MasterTalkTutorial;

class TutorialMenu : public ComponentOf<TutorialMenu> {
public:
    static inline TutorialMenu* instance = nullptr;

    Ref<MainUICtrl> Menu;
    Ref<GameObject> HeadTalkingTutOVERLAY;
    Ref<MasterTalkTutorial> Talk;
    Ref<GameObject> HandPointerTut;
    Ref<HandPointer> Pointer;
    // The last "not ready" line (tests read it).
    std::string LastNotReady;

    TutorialMenu() = default;
    TutorialMenu(const TutorialMenu&) = default;
    void Awake() override;
    void OnDestroy() override;

    static void Build(MainUICtrl& m, GameObject* layer);
    // The training: four-button controls, its settings, step 0, then Play.
    static void StartTutorial(MainUICtrl& m);
    // The menu-side sequence of the current step.
    static void SetTutorialOverlay(MainUICtrl& m);

    bool OverlayShowing() const;
    void ReportInto(nlohmann::ordered_json& talk, nlohmann::ordered_json& pointer) const;

    // Where a menu start resumes, by the saved step and the first story fight's key.
    enum class Resume { Nothing, Training, Walk, StoryPlay, End, MissionsPointer, LeaguesPointer };
    static Resume ResumeFor(bool enabled, int step, int storyFightStarted);

private:
    Sequence Walk();
    void NotReady(const std::string& line);
    void OpenTalk(int hint, const std::string& trigger);
    void PointAt(GameObject* target, Vec2 handOffset = {0, 0});
    Sequence TalkingMaster();
    Sequence HandPointerTutISActive();
    void Restart();
    SequenceHandle m_walk;
    int m_hint = -1;
};
