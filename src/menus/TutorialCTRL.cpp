/*
 * Holds the tutorial's one controller and connects it to the menu, the match and the run report.
 * Install creates an object that outlives scene changes and fills the hook slots, through which
 * the other modules read the step, count punches and jumps or start a talk. Counter changes go
 * through setters that refresh the arena's panel, and step changes go through SetStep, which also
 * saves the steps worth keeping. Touching a floor marker raises both the count and the step, then
 * starts the arena's next sequence. Uninstall empties the slots and destroys the controller.
 */
#include "menus/TutorialCTRL.h"

#include <algorithm>
#include <cmath>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "app/GameControllerHooks.h"
#include "app/ReportSections.h"
#include "fighters/BoxerTemplates.h"
#include "match/CameraCTRL.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "menus/MenuHooks.h"
#include "menus/TutorialArena.h"
#include "menus/TutorialMenu.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "save/SaveData.h"

namespace {
// The arena and the menu may each be absent, so both are checked for null first. The menu hook,
// the game controller hook and the back-button block share this one answer.
bool OverlayShowing() {
    return (TutorialArena::instance && TutorialArena::instance->OverlayShowing()) ||
           (TutorialMenu::instance && TutorialMenu::instance->OverlayShowing());
}
}  // namespace

void TutorialCTRL::Awake() {
    // A second controller removes itself before it loads anything, so the first one keeps its step
    // and counters.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    Hints = LoadHints(AuthoringDataFolder() / "hints.json");
    // Bad hints are logged one by one and do not stop the controller from starting.
    for (const std::string& e : Hints.errors) Log::Error(e);
    // The saved step is assigned directly rather than through SetStep, so resuming adds no history
    // entry and writes no save. Without a record the step stays 0.
    if (SaveData* rec = LiveRecord()) TutorialType = rec->TutorialStep;
}

void TutorialCTRL::OnDestroy() {
    // Only the registered controller clears the pointer; a rejected duplicate being destroyed must
    // leave it alone.
    if (instance == this) instance = nullptr;
}

// ------------------------------------------------------------------------------------ steps

void TutorialCTRL::SetStep(int step) {
    // The comparison has to come before the assignment, or no step would ever count as changed.
    const bool changed = step != TutorialType;
    TutorialType = step;
    // Entering the same step again is still logged, although it is not saved again.
    History.emplace_back(Time::realtimeSinceStartup(), step);
    // Steps that are not saved leave the record as it was: going from 8 to 9 keeps 8 there, and
    // that is what Awake reads next time.
    if (!changed || !IsSavedStep(step)) return;
    // A saved step reaches the disk when it is entered, so a kill right after keeps it.
    if (SaveData* rec = LiveRecord()) {
        // The record must hold the new step before SaveGameData is called, or the file would miss
        // it.
        rec->TutorialStep = step;
        if (GameData::instance) GameData::instance->SaveGameData();
    }
}

// Only the flag is cleared. TutorialType keeps its value, but RunningType answers -1 from here on.
void TutorialCTRL::EndTutorials() { itIsTutorial = false; }


// --------------------------------------------------------------------------------- counters

void TutorialCTRL::SetQuickPunches(int v) {
    // The value is stored first because the refresh passes no count along. The other two setters
    // keep the same order.
    m_QuickPunches = v;
    UpdateInGameUI();
}

void TutorialCTRL::SetJumps(int v) {
    m_Jumps = v;
    UpdateInGameUI();
}

void TutorialCTRL::SetMarkers(int v) {
    m_Markers = v;
    UpdateInGameUI();
}

void TutorialCTRL::UpdateInGameUI() {
    // Without an arena the counters still change; there is just no panel to refresh.
    if (TutorialArena* arena = TutorialArena::instance) arena->UpdateInGameUI();
}

void TutorialCTRL::TutorialInGameSettings() {
    // The mode is set on the game controller, while the time, scores and boxers go into GameData.
    // Each part is skipped if its owner does not exist.
    if (GameController* gc = GameController::instance) gc->_GameMode = GameController::GameMode::CrazyMode;
    if (GameData* gd = GameData::instance) {
        gd->crazy_saved_roundTime = 99999;
        gd->crazy_saved_leftScore = gd->crazy_saved_rightScore = 0;
        gd->LeftBoxerId = 0;
        gd->RightBoxerId = 1;
    }
}

// ---------------------------------------------------------------------------------- markers

void TutorialCTRL::AddMarkerTarget(bool leftMarker) {
    // Gone at once for every search (the destroy itself happens at the end of the frame).
    for (GameObject* old : FindGameObjectsWithTag("Marker")) {
        old->SetActive(false);
        Destroy(old);
    }
    Engine& e = Engine::Get();
    // The earlier markers are already gone by this point, so a missing template leaves the arena
    // without one.
    if (!e.HasTemplate(TutorialMarkerTemplate)) {
        Log::Error("VESK| The tutorial's marker template is missing; the movement steps cannot be finished");
        return;
    }
    // The two positions mirror each other about x 0, at -25 and 25, at the same height.
    GameObject* marker = Instantiate(e.LoadTemplate(TutorialMarkerTemplate), Vec2{leftMarker ? -25.0f : 25.0f, -3.2f}, 0);
    // Activating the copy here means it does not depend on whether the template itself is active.
    marker->SetActive(true);
    // The camera searches last, when the new marker is active and the old ones are switched off,
    // so it cannot pick up a stale one.
    if (CameraCTRL* cam = CameraCTRL::OnMainCamera()) cam->FindMarker();
}

// The step must rise before RunTutorialMode, which plays the sequence of the current step; called
// earlier, it would repeat the one just finished.
void TutorialCTRL::MarkerAchieved() {
    SetMarkers(m_Markers + 1);
    SetStep(TutorialType + 1);
    if (TutorialArena* arena = TutorialArena::instance) arena->RunTutorialMode();
}

// -------------------------------------------------------------------------------- reporting

void TutorialCTRL::SetAnalytics(int k) {
    const std::string key = "tut_analytics_" + std::to_string(k);
    // The key lives in PlayerPrefs, so a moment counts once across runs, not once per run.
    // AnalyticsSet therefore lists only the moments first reached in this run.
    if (PlayerPrefs::GetInt(key, 0) >= 1) return;
    PlayerPrefs::SetInt(key, 1);
    AnalyticsSet.push_back(k);
    // The moments that also complete an attribution step.
    static const std::pair<int, const char*> steps[] = {
        {0, "Tutorials Started!"}, {1, "Let's Start With Punches!"}, {2, "Hit the Dummy 7 times!"},
        {-1, nullptr},             {3, "Jump 2 Times!"},             {-1, nullptr},
        {4, "Jump to the Left corner!"}, {5, "Jump to the Right corner!"}, {6, "First !"}};
    // The position in the table is k, and the number beside the name is the step reported. For
    // example, k 4 reports step 3, "Jump 2 Times!", while k 3 and k 5 have no name and report
    // nothing. Values outside the table are ignored too.
    if (k >= 0 && k < static_cast<int>(std::size(steps)) && steps[k].second) ReportStep(steps[k].first, steps[k].second);
}

void TutorialCTRL::ReportStep(int number, const std::string& name) {
    // The attribution service would take it here; this build has none, so the run keeps it.
    Log::Debugf("VESK| Tutorial step completed: {} {}", number, name);
    // The list is kept in memory and written out by the report section registered in Install.
    Reports.emplace_back(number, name);
}

// ---------------------------------------------------------------------------------- install

namespace {
// The back-button check that was in the slot before Install, kept so that Uninstall can put it
// back.
std::function<bool()> g_previousBackBlocked;
// A separate flag is needed because the earlier check may itself be empty, so an empty
// g_previousBackBlocked does not show whether the chain is in place.
bool g_chainedBackBlocked = false;
}  // namespace

void TutorialCTRL::Uninstall() {
    MenuHooks::TutorialType = nullptr;
    MenuHooks::SetTutorialType = nullptr;
    MenuHooks::ItIsTutorial = nullptr;
    MenuHooks::SetItIsTutorial = nullptr;
    MenuHooks::StartTutorial = nullptr;
    MenuHooks::SetTutorialOverlay = nullptr;
    MenuHooks::TutorialOverlayShowing = nullptr;
    MenuHooks::BuildTutorialOverlays = nullptr;
    GameControllerHooks::TutorialOverlayShowing = nullptr;
    MatchHooks::RunningTutorialType = nullptr;
    MatchHooks::SetTutorialMode = nullptr;
    MatchHooks::TutorialQuickPunch = nullptr;
    MatchHooks::TutorialJump = nullptr;
    MatchHooks::TutorialPunchTap = nullptr;
    MatchHooks::ReportTutorialStep = nullptr;
    MatchHooks::SetTutorialType = nullptr;
    MatchHooks::StartMasterTalk = nullptr;
    MatchHooks::MasterTalkRunning = nullptr;
    MatchHooks::EndTutorials = nullptr;
    MatchHooks::BuildTutorialScreens = nullptr;
    // This slot is restored rather than emptied, since it may have belonged to another module.
    // Without the flag, an Uninstall with no Install before it would wipe that module's check.
    if (g_chainedBackBlocked) {
        MatchHooks::BackBlockedByScreens = g_previousBackBlocked;
        g_previousBackBlocked = nullptr;
        g_chainedBackBlocked = false;
    }
    // OnDestroy then clears the instance pointer.
    if (instance) Destroy(instance->gameObject());
}

void TutorialCTRL::Install() {
    // The dummy's template (and its art) is loaded when a tutorial match first spawns it, not here:
    // a run that never plays the tutorial would hold its pictures for nothing.
    if (!instance) {
        GameObject* obj = GameObject::Create("TutorialCTRL");
        DontDestroyOnLoad(obj);
        obj->AddComponent<TutorialCTRL>();
    }
    // The hooks look up the instance on each call instead of capturing the object, so without a
    // controller they answer -1 or false, or do nothing. This one gives the step even when no
    // tutorial runs, unlike RunningTutorialType below.
    MenuHooks::TutorialType = [] { return instance ? instance->TutorialType : -1; };
    MenuHooks::SetTutorialType = [](int step) {
        if (instance) instance->SetStep(step);
    };
    MenuHooks::ItIsTutorial = [] { return instance && instance->itIsTutorial; };
    MenuHooks::SetItIsTutorial = [](bool on) {
        if (instance) instance->itIsTutorial = on;
    };
    MenuHooks::StartTutorial = [](MainUICtrl& m) { TutorialMenu::StartTutorial(m); };
    MenuHooks::SetTutorialOverlay = [](MainUICtrl& m) { TutorialMenu::SetTutorialOverlay(m); };
    MenuHooks::TutorialOverlayShowing = OverlayShowing;
    MenuHooks::BuildTutorialOverlays = [](MainUICtrl& m, GameObject* layer) { TutorialMenu::Build(m, layer); };
    GameControllerHooks::TutorialOverlayShowing = OverlayShowing;

    MatchHooks::RunningTutorialType = [] { return instance ? instance->RunningType() : -1; };
    MatchHooks::SetTutorialMode = [](InGameController& match) {
        // Ordinary matches leave here, so their controller is not stored and no sequence starts.
        if (!instance || !instance->itIsTutorial) return;
        // The match is stored before the sequence starts, so the sequence can already find it.
        instance->CurrInGameCTRL = Ref<InGameController>(&match);
        if (TutorialArena* arena = TutorialArena::instance) arena->RunTutorialMode();
    };
    MatchHooks::TutorialQuickPunch = [] {
        // Going through the setter, not the field, is what refreshes the panel.
        if (instance) instance->SetQuickPunches(instance->m_QuickPunches + 1);
    };
    MatchHooks::TutorialJump = [] {
        if (instance) instance->SetJumps(instance->m_Jumps + 1);
    };
    MatchHooks::TutorialPunchTap = [] {
        // Taps are counted only during steps 0 and 1 of a running tutorial, and apart from
        // m_QuickPunches, so they do not advance the punch counter.
        if (instance && instance->itIsTutorial && (instance->TutorialType == 0 || instance->TutorialType == 1))
            ++instance->Analytics_PunchButtonTaps;
    };
    MatchHooks::ReportTutorialStep = [](int step, const std::string& text) {
        if (instance) instance->ReportStep(step, text);
    };
    MatchHooks::SetTutorialType = [](int step) {
        if (instance) instance->SetStep(step);
    };
    MatchHooks::StartMasterTalk = [](int hint, const std::string& line1, const std::string& line2) {
        if (TutorialArena* arena = TutorialArena::instance) arena->StartEndTalk(hint, line1, line2);
    };
    MatchHooks::MasterTalkRunning = [] { return TutorialArena::instance && TutorialArena::instance->TalkShowing(); };
    MatchHooks::EndTutorials = [] {
        if (instance) instance->EndTutorials();
    };
    // Chaining happens only once. On a second Install the slot already holds this wrapper, and
    // saving it as the previous check would lose the real one.
    if (!g_chainedBackBlocked) {
        g_chainedBackBlocked = true;
        g_previousBackBlocked = MatchHooks::BackBlockedByScreens;
        // The wrapper captures its own copy, so it does not depend on the global that Uninstall
        // clears.
        auto previous = g_previousBackBlocked;
        MatchHooks::BackBlockedByScreens = [previous] { return (previous && previous()) || OverlayShowing(); };
    }
    MatchHooks::BuildTutorialScreens = [](GameObject* canvas, InGameController&) { TutorialArena::Build(canvas); };
    // AddMarkerTarget needs the marker template, so it is registered before any match can ask for
    // it.
    TutorialArena::RegisterTemplates();

    ReportSections::Add("tutorial", [] {
        TutorialCTRL* t = instance;
        SaveData* rec = LiveRecord();
        // The section stays registered after Uninstall, so it has to cope with a missing
        // controller and then gives null.
        if (!t) return ReportSections::Json();
        ReportSections::Json j;
        j["step"] = t->TutorialType;
        // This can differ from "step": during step 9 of the menu walk the record still says 8.
        // Without a record it is null.
        j["savedStep"] = rec ? ReportSections::Json(rec->TutorialStep) : ReportSections::Json();
        j["enabled"] = rec ? ReportSections::Json(rec->TutorialEnabled) : ReportSections::Json();
        j["running"] = t->itIsTutorial;
        j["counters"] = {{"quickPunches", t->m_QuickPunches}, {"jumps", t->m_Jumps}, {"markers", t->m_Markers}};
        ReportSections::Json talk, pointer;
        if (TutorialArena::instance) TutorialArena::instance->ReportInto(talk, pointer);
        // The arena is asked first, and the menu only if both values are still null, so the menu
        // cannot overwrite what the arena reported.
        if (talk.is_null() && pointer.is_null() && TutorialMenu::instance) TutorialMenu::instance->ReportInto(talk, pointer);
        j["talk"] = talk;
        j["pointer"] = pointer;
        ReportSections::Json history = ReportSections::Json::array();
        // Times are rounded to hundredths of a second, so 12.3456 becomes 12.35.
        for (auto [time, step] : t->History) history.push_back({{"t", std::round(time * 100) / 100}, {"step", step}});
        j["history"] = history;
        ReportSections::Json reports = ReportSections::Json::array();
        // The first element is a number, so nlohmann builds a two-element array such as [3, "Jump
        // 2 Times!"] and not an object.
        for (const auto& [n, name] : t->Reports) reports.push_back({n, name});
        j["reports"] = reports;
        j["analytics"] = t->AnalyticsSet;
        j["punchButtonTaps"] = t->Analytics_PunchButtonTaps;
        return j;
    });
}
