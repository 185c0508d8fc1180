/*
 * Drives the tutorial's talk hints and hand pointer over the menus. Build puts the component on a
 * layer and shares both overlays with MainUICtrl. SetTutorialOverlay asks ResumeFor what the
 * current step needs, then starts the training, closes the tutorial or restarts the Walk
 * coroutine. Walk reads the step from TutorialCTRL on every pass, opens a talk or points at a
 * button, waits until that overlay is hidden, and writes the next step with SetStep. Awake must
 * have run before SetTutorialOverlay, which finds the component through instance.
 */
#include "menus/TutorialMenu.h"

#include "app/GameController.h"
#include "menus/HandPointer.h"
#include "menus/MainUICtrl.h"
#include "menus/MasterTalkTutorial.h"
#include "menus/MenuHooks.h"
#include "menus/MenuOverlayKit.h"
#include "menus/TutorialCTRL.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "save/SaveData.h"

namespace {
// An empty reference counts as not shown, and so does a panel whose own flag is on but whose
// parent is hidden.
bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

std::string NotReadyLine(const char* what, int step) {
    return std::string(what) + " IS NOT ACTIVE! TUTORIAL OVERLAY CANNOT BE ACTIVATED! TUT_TYPE #" + std::to_string(step);
}
}  // namespace

void TutorialMenu::Awake() { instance = this; }

void TutorialMenu::OnDestroy() {
    // Only the registered component clears the pointer, so destroying an older one leaves a newer
    // one's registration alone.
    if (instance == this) instance = nullptr;
}

void TutorialMenu::Build(MainUICtrl& m, GameObject* layer) {
    GameObject* root = GameObject::Create("TutorialMenu", layer);
    root->AddComponent<RectTransform>()->Stretch();
    auto* t = root->AddComponent<TutorialMenu>();
    t->Menu = Ref<MainUICtrl>(&m);
    GameObject* pointer = BuildHandPointer(root, true);
    GameObject* talk = BuildTalkOverlay(root);
    t->HandPointerTut = Ref<GameObject>(pointer);
    t->Pointer = Ref<HandPointer>(pointer->GetComponent<HandPointer>());
    t->HeadTalkingTutOVERLAY = Ref<GameObject>(talk);
    t->Talk = Ref<MasterTalkTutorial>(talk->GetComponent<MasterTalkTutorial>());
    m.HeadTalkingTutOVERLAY = t->HeadTalkingTutOVERLAY;
    m.HandPointerTut = t->HandPointerTut;
}

// The order of the tests matters. Steps 12 and 13 come before the enabled check, so their pointers
// still run once the tutorial is switched off: (false, 12, 0) gives MissionsPointer, while (false,
// 9, 0) gives Nothing. When enabled, step 5 gives Training, step 9 gives Walk, and step 11 gives
// StoryPlay with key 0 but End with key 1.
TutorialMenu::Resume TutorialMenu::ResumeFor(bool enabled, int step, int storyFightStarted) {
    if (step == 12) return Resume::MissionsPointer;
    if (step == 13) return Resume::LeaguesPointer;
    if (!enabled || step >= 99) return Resume::Nothing;
    if (step < 8) return Resume::Training;
    if (step <= 10) return Resume::Walk;
    if (step == 11) return storyFightStarted >= 1 ? Resume::End : Resume::StoryPlay;
    return Resume::Nothing;
}

// ------------------------------------------------------------------------------- the training

void TutorialMenu::StartTutorial(MainUICtrl& m) {
    TutorialCTRL* t = TutorialCTRL::instance;
    if (!t) return;
    if (SaveData* rec = LiveRecord()) rec->SetFourButtonController(true);
    t->TutorialInGameSettings();
    t->itIsTutorial = true;
    t->SetQuickPunches(0);
    t->SetJumps(0);
    t->SetMarkers(0);
    t->Analytics_PunchButtonTaps = 0;
    t->SetStep(0);
    // The label is optional: if the overlay, the child or its Text is missing, the training starts
    // all the same.
    if (GameObject* loading = m.LoadingTutorialOverlay.get())
        if (GameObject* label = MenuOverlayKit::FindBelow(loading, "Text"))
            if (auto* text = label->GetComponent<Text>()) text->SetText("GETTING THE GYM READY");
    // Comes last, so whatever Play starts already finds the step and the counters reset.
    m.BTN_Play();
}

// ------------------------------------------------------------------------------ the menu walk

void TutorialMenu::SetTutorialOverlay(MainUICtrl& m) {
    TutorialCTRL* t = TutorialCTRL::instance;
    TutorialMenu* self = instance;
    if (!t || !self) return;
    self->Menu = Ref<MainUICtrl>(&m);
    // Steps the record cannot resume are brought back to where they can.
    SaveData* rec = LiveRecord();
    const int step = t->TutorialType;
    // Without a record the tutorial counts as enabled, and a missing key reads as 0, meaning the
    // first story fight has not started.
    switch (ResumeFor(rec ? rec->TutorialEnabled : true, step, PlayerPrefs::GetInt("TutorStory1stMatchStarted", 0))) {
        case Resume::Training:
            StartTutorial(m);
            return;
        case Resume::End:
            // The first story fight was left or cut short: the tutorial is over, and the start
            // pages it held back may show again.
            t->itIsTutorial = false;
            if (rec) rec->TutorialEnabled = false;
            t->SetStep(99);
            if (GameController* gc = GameController::instance) gc->StartPageCanShow = true;
            if (MenuHooks::WhatAboutDailyRewards) MenuHooks::WhatAboutDailyRewards();
            return;
        case Resume::Walk:
            // Steps 9 and 10 are never saved: a walk resumes at home.
            if (step != 8 && !t->itIsTutorial) t->SetStep(8);
            break;
        // StoryPlay and the two pointer cases need no preparation, because Walk has its own
        // branches for steps 11, 12 and 13.
        default: break;
    }
    self->Restart();
}

// The running walk is stopped first, so that two of them never drive the same overlays and step.
void TutorialMenu::Restart() {
    StopSequence(m_walk);
    m_walk = StartSequence(Walk());
}

// The hint is a zero-based index into Hints.menu, and Walk uses 0 to 3. With only three entries,
// hint 3 opens nothing and leaves m_hint as it was.
void TutorialMenu::OpenTalk(int hint, const std::string& trigger) {
    TutorialCTRL* t = TutorialCTRL::instance;
    if (!t || !Talk || hint < 0 || hint >= static_cast<int>(t->Hints.menu.size())) return;
    m_hint = hint;
    Talk->Open(t->Hints.menu[static_cast<size_t>(hint)], trigger);
}

// A missing target, or one without a Button, is logged and the hand is left as it is. If the hand
// is hidden, the wait that follows in Walk then ends without a press.
void TutorialMenu::PointAt(GameObject* target, Vec2 handOffset) {
    Button* b = target ? target->GetComponent<Button>() : nullptr;
    if (!b || !Pointer) {
        Log::Error("VESK| The tutorial's pointer has nothing to point at");
        return;
    }
    Pointer->PointAtButton(b, handOffset);
}

// Ends when the talk overlay is hidden. A missing overlay counts as hidden, so the walk cannot
// hang on it.
Sequence TutorialMenu::TalkingMaster() {
    co_await Until([this] { return !(HeadTalkingTutOVERLAY && HeadTalkingTutOVERLAY->activeInHierarchy()); });
}

Sequence TutorialMenu::HandPointerTutISActive() {
    co_await Until([this] { return !(HandPointerTut && HandPointerTut->activeInHierarchy()); });
}

void TutorialMenu::NotReady(const std::string& line) {
    LastNotReady = line;
    Log::Error("VESK| " + line);
}

// One pass per step; a step that moves on, or a panel not shown yet (after a second), goes round
// again for the step it leaves.
Sequence TutorialMenu::Walk() {
    while (true) {
        // Both are looked up again on each pass, since either may have gone during the waits of
        // the pass before.
        TutorialCTRL* t = TutorialCTRL::instance;
        MainUICtrl* m = Menu.get();
        if (!t || !m) co_return;
        const int step = t->TutorialType;
        if (step < 7) co_return;
        switch (step) {
            case 8: {
                // A miss waits another second before the next pass, so the home menu is looked for
                // about every 1.5 seconds.
                co_await Wait(0.5f);
                if (!Shown(m->HomeMenu)) {
                    NotReady(NotReadyLine("HOME MENU", step));
                    co_await Wait(1.0f);
                    continue;
                }
                t->SetAnalytics(9);
                OpenTalk(0, "FirstStart");
                co_await TalkingMaster();
                PointAt(m->button_StoryMode.get());
                co_await HandPointerTutISActive();
                t->SetAnalytics(10);
                // The step moves on only after the hand is gone; the next pass then reads 9 and
                // looks for the story panel.
                t->SetStep(9);
                continue;
            }
            case 9: {
                co_await Wait(0.2f);
                if (!Shown(m->StoryMenu)) {
                    NotReady(NotReadyLine("Story", step));
                    co_await Wait(1.0f);
                    continue;
                }
                PointAt(MenuOverlayKit::FindBelow(m->StoryMenu.get(), "StoryModeFightBTN_Tut"));
                co_await HandPointerTutISActive();
                t->SetAnalytics(11);
                t->SetStep(10);
                continue;
            }
            case 10: {
                co_await Wait(0.2f);
                if (!Shown(m->BoxerMenu)) {
                    NotReady(NotReadyLine("BoxerMenu", step));
                    co_await Wait(1.0f);
                    continue;
                }
                // After a relaunch the roster rests on the last boxer played: the pointer needs page 1.
                m->GoToBoxerPage(1);
                OpenTalk(1, "MidStart");
                co_await TalkingMaster();
                t->SetAnalytics(12);
                m->OnScrollSelectionChanged(false);
                // The target is the first child of the actions on the second page entry. It stays
                // null when either is missing, and PointAt logs that.
                GameObject* buy = nullptr;
                if (m->BoxerPages.size() > 1)
                    if (GameObject* actions = m->BoxerPages[1].actions.get()) buy = actions->ChildAt(0);
                PointAt(buy, {0, -10});
                co_await HandPointerTutISActive();
                t->SetAnalytics(13);
                // Step 11 is set before the prize and PLAY pointers, yet this branch carries on to
                // its own end. The case for step 11 is reached only by a walk started later.
                t->SetStep(11);
                // The new boxer's card comes up over the roster: the hand takes its COLLECT first.
                co_await Wait(0.3f);
                if (Shown(m->YouGotPrizeUIOverlay)) {
                    PointAt(m->button_Overlay_Prize_GETIT.get());
                    co_await HandPointerTutISActive();
                    // The hand leaving is not enough: PLAY is pointed at only once the prize
                    // overlay itself has closed.
                    co_await Until([this] { return !Menu || !Shown(Menu->YouGotPrizeUIOverlay); });
                }
                PointAt(m->Choose_Play_BTN.get());
                co_await HandPointerTutISActive();
                t->SetAnalytics(14);
                co_await Wait(1.0f);
                co_return;
            }
            case 11: {
                if (PlayerPrefs::GetInt("TutorStory1stMatchStarted", 0) < 1) {
                    // Set before Play is called, so that its handling can already see a story
                    // fight.
                    if (GameData* gd = GameData::instance) gd->itIsStory = true;
                    m->BTN_Play();
                }
                co_await Wait(1.0f);
                co_return;
            }
            case 12:
            case 13: {
                co_await Wait(0.5f);
                if (!Shown(m->HomeMenu)) {
                    NotReady(NotReadyLine("HOME MENU", step));
                    co_await Wait(1.0f);
                    continue;
                }
                const bool missions = step == 12;
                OpenTalk(missions ? 2 : 3, "FirstStart");
                co_await TalkingMaster();
                PointAt(missions ? m->button_ChallengingMissions.get() : m->button_MasterLeagues.get());
                // Unlike steps 8 to 10, the step closes while the hand is still up. A walk
                // restarted during the wait below reads 99 and does not point again.
                t->itIsTutorial = false;
                t->SetStep(99);
                if (missions) m->_UnlockedMissionsTut = false;
                else m->_UnlockedLeaguesTut = false;
                co_await HandPointerTutISActive();
                co_await Wait(1.0f);
                co_return;
            }
            // Step 7 and those past 13, 99 included, have nothing to show.
            default: co_await Wait(1.0f); co_return;
        }
    }
}

bool TutorialMenu::OverlayShowing() const {
    return (HeadTalkingTutOVERLAY && HeadTalkingTutOVERLAY->activeInHierarchy()) ||
           (HandPointerTut && HandPointerTut->activeInHierarchy());
}

// Each output is written only while its overlay is showing; otherwise the caller's value stays
// untouched.
void TutorialMenu::ReportInto(nlohmann::ordered_json& talk, nlohmann::ordered_json& pointer) const {
    if (HeadTalkingTutOVERLAY && HeadTalkingTutOVERLAY->activeInHierarchy() && Talk) {
        const MasterTalkTutorial& tk = *Talk;
        const Vec2 at = ScriptPointOf(HeadTalkingTutOVERLAY->ChildAt(2));
        // The line is one less than _currTextID but never below 0: 0 and 1 both report 0, and 3
        // reports 2.
        talk = {{"hint", m_hint},           {"scene", "Main_Scene"}, {"line", std::max(0, tk._currTextID - 1)},
                {"typing", tk._typingText}, {"x", std::lround(at.x)}, {"y", std::lround(at.y)}};
    }
    if (HandPointerTut && HandPointerTut->activeInHierarchy() && Pointer) {
        const Vec2 at = Pointer->ScriptPoint();
        GameObject* target = Pointer->Target.get();
        pointer = {{"target", target ? target->name() : ""}, {"x", std::lround(at.x)}, {"y", std::lround(at.y)}};
    }
}
