#pragma once
// The tutorial's state for the whole run: the current step, whether a guided match or menu walk
// runs, the training match's counters, the coach's hints and what the tutorial has reported.
//
// Steps: 0-6 the training against the dummy (punch 7 times, jump twice, the two floor markers),
// 7 the first real fight, 8-11 the menu walk (home, story, buy a boxer, the first story fight),
// 12 and 13 the one-time pointers at the missions and at the tournaments, 99 over. Only 8, 11,
// 12, 13 and 99 are written to the record (and Save.json at once); any other step is lost when
// the game ends, so an interrupted training starts over and an interrupted walk resumes at 8.
#include <string>
#include <utility>
#include <vector>

#include "app/Catalogue.h"
#include "menus/HintDATA.h"
#include "platform/core/Engine.h"

class InGameController;

class TutorialCTRL : public ComponentOf<TutorialCTRL> {
public:
    static inline TutorialCTRL* instance = nullptr;

    int TutorialType = 0;
    bool itIsTutorial = false;
    Ref<InGameController> CurrInGameCTRL;
    // The floor marker of the movement steps.
    std::string TutorialMarkerTemplate = "Tutorial/Marker";
    int Analytics_PunchButtonTaps = 0;
    HintsData Hints;
    // The training dummy's name, portrait and face (its template is loaded by DummyBoxerPrefab).
    Naming DummyNaming{-1, "Dummy", "", ""};

    // What the run did, for the report: steps entered (run seconds, step), attribution reports
    // (number, name) and the analytics keys set.
    std::vector<std::pair<double, int>> History;
    std::vector<std::pair<int, std::string>> Reports;
    std::vector<int> AnalyticsSet;

    TutorialCTRL() = default;
    TutorialCTRL(const TutorialCTRL&) = default;
    void Awake() override;
    void OnDestroy() override;

    // Creates the one controller (surviving every scene) and fills the menu's and match's slots;
    // Uninstall empties them again (tests).
    static void Install();
    static void Uninstall();

    // Counters of the training match; each setter refreshes the training panel.
    int QuickPunches() const { return m_QuickPunches; }
    int Jumps() const { return m_Jumps; }
    int Markers() const { return m_Markers; }
    void SetQuickPunches(int v);
    void SetJumps(int v);
    void SetMarkers(int v);
    void ResetJumpsQuietly() { m_Jumps = 0; }
    void ResetCounters() { m_QuickPunches = m_Jumps = m_Markers = 0; }

    // Enters a step; a saved step goes into the record and Save.json at once.
    void SetStep(int step);
    static bool IsSavedStep(int step) { return step == 8 || step == 11 || step == 12 || step == 13 || step == 99; }
    // The step while a guided match or walk runs, else -1.
    int RunningType() const { return itIsTutorial ? TutorialType : -1; }

    // The training match's settings: Crazy mode without a clock, the first boxer against the second.
    void TutorialInGameSettings();
    // The training panel after a counter changed (and the step advance it may cause).
    void UpdateInGameUI();
    // Places the floor marker far left or far right (any earlier marker goes).
    void AddMarkerTarget(bool leftMarker);
    void MarkerAchieved();

    // "tut_analytics_k" = 1 the first time the moment is reached.
    void SetAnalytics(int k);
    // An attribution report of a finished tutorial step.
    void ReportStep(int number, const std::string& name);
    // Switches the tutorials off for good (the record's part is done by whoever ends them).
    void EndTutorials();

private:
    int m_QuickPunches = 0;
    int m_Jumps = 0;
    int m_Markers = 0;
};
