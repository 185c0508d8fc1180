#pragma once
// The arena side of the tutorial: the training against the dummy (punch it seven times, jump
// twice, hop onto a floor marker far left and then far right), the coach's talks in between,
// the reload into the first real fight, and the coach's word at that fight's end. It lives on
// the arena's canvas with the talking overlay, the hand pointer and the training panel.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

class HandPointer;
class InGameController;
class MasterTalkTutorial;

class TutorialArena : public ComponentOf<TutorialArena> {
public:
    static inline TutorialArena* instance = nullptr;

    Ref<GameObject> HeadTalkingTutOVERLAY;
    Ref<MasterTalkTutorial> Talk;
    Ref<GameObject> HandPointerTut;
    Ref<HandPointer> Pointer;
    // The training panel: 0 the punch counter (7 marks), 1 the jump counter (2), 2 the marker
    // counter (2); each counter's child 1 holds its marks, each mark's child 1 its filled look.
    Ref<GameObject> TutorialUIOverlay;

    TutorialArena() = default;
    TutorialArena(const TutorialArena&) = default;
    void Awake() override;
    void OnDestroy() override;

    static void Build(GameObject* canvas);
    // "Tutorial/Marker": the glowing floor ring with its bouncing chevron.
    static void RegisterTemplates();

    // Runs the sequence of the current step (it ends at once unless a tutorial runs).
    void RunTutorialMode();
    Sequence SetTutorialMode();
    // The training panel after a counter changed.
    void UpdateInGameUI();
    // The first fight's end: hint 4 with its lines replaced, opened over the arena.
    void StartEndTalk(int hint, const std::string& line1, const std::string& line2);

    bool TalkShowing() const;
    bool OverlayShowing() const;
    int HintShowing() const { return m_hint; }
    void ReportInto(nlohmann::ordered_json& talk, nlohmann::ordered_json& pointer) const;

private:
    void OpenTalk(int hint, const std::string& trigger);
    Sequence TalkingMaster();
    void PointAtControl(int button, bool closeOnPress);
    void FillMarks(int counter, int filled);
    void ShowCounter(int counter);
    void FinishCounter(int counter);
    void StrawBurst(Vec2 at);
    int m_hint = -1;
};

// The marker's trigger: the player's boxer touching it counts once.
class MarkerCTRL : public ComponentOf<MarkerCTRL> {
public:
    bool enabled = true;
    MarkerCTRL() = default;
    MarkerCTRL(const MarkerCTRL&) = default;
    void OnTriggerEnter2D(const struct Collision2D& touch) override;
};
