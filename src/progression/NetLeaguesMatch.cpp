/*
 * Runs a league tournament inside the arena: it sets up each match from the current run, scores
 * the result, pays the prize and handles leaving. InstallHooks connects the match code to these
 * functions, and BuildScreens makes the win, loss and leave screens they look up through
 * ProgressionScreens. A win moves the run on at once but leaves its prize on the InGameController,
 * to be paid later by ClaimNetLeagueReward or LeaveLeagueWin; the screen's claimed mark keeps
 * those two from both paying. A loss leaves the stage alone, so the player can replay it until the
 * run is reset or left.
 */
#include "progression/NetLeaguesMatch.h"

#include <algorithm>

#include "app/GameController.h"
#include "app/ReportSections.h"
#include "match/EndScreen.h"
#include "match/InGameController.h"
#include "match/InMatchScreens.h"
#include "match/MatchHooks.h"
#include "match/MatchReport.h"
#include "match/ScoreCounter.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "progression/NetLeaguesCTRL.h"
#include "progression/NetLeaguesTable.h"
#include "progression/ProgressionHooks.h"
#include "progression/ProgressionMatch.h"
#include "progression/StoryCTRL.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "save/SaveHooks.h"
#include "services/AD_Manager.h"

using namespace UIKit;

namespace {
using GM = GameController::GameMode;
using Sound = GameController::SoundType;
using Kind = ProgressionEndScreen::Kind;
using J = ReportSections::Json;

NetLeaguesCTRL* Ctrl() { return NetLeaguesCTRL::instance; }

void Play(Sound s, int choice = 0) {
    if (GameController* gc = GameController::instance) gc->PlaySound(s, choice);
}

ProgressionEndScreen* Screen(Kind k) {
    ProgressionScreens* ps = ProgressionScreens::instance;
    return ps ? ps->Screen(k) : nullptr;
}

// An id outside the catalogue, or no GameController, gives an empty name, so a result screen can
// still be filled in.
std::string BoxerName(int id) {
    GameController* gc = GameController::instance;
    if (!gc || id < 0 || id >= static_cast<int>(gc->AllBoxers.size())) return "";
    return gc->AllBoxers[static_cast<size_t>(id)].naming.boxerName;
}

const char* StageName(int s) {
    static const char* kStages[] = {"QUARTER-FINAL", "SEMI-FINAL", "FINAL", "BOSS FIGHT"};
    return kStages[std::clamp(s, 0, 3)];
}

// The quest panel is found by position: child 1 of the screen's first child. Changing the order of
// those children in the end screen would hand over the wrong object.
void GiveDailyQuestPanel(ProgressionEndScreen* screen) {
    if (!MatchHooks::GiveDailyQuestPanel || !screen) return;
    if (GameObject* content = screen->gameObject()->ChildAt(0))
        if (GameObject* panel = content->ChildAt(1)) MatchHooks::GiveDailyQuestPanel(panel);
}

// The flag check keeps a second press or a second error path from starting the scene change again.
void ToMenu() {
    if (InGameController* match = InGameController::instance)
        if (!match->changingSceneToMainMenu) match->StartChangeScene();
}

// The names are those built from CurrentName() plus " Mode", so they have to agree with
// NetLeaguesCTRL::TypeName. A name that matches none of them plays as Crazy.
GM ModeFromLeague(const std::string& modeName) {
    if (modeName == "Real Mode") return GM::RealMode;
    if (modeName == "Crazy Mode") return GM::CrazyMode;
    if (modeName == "Trap Mode") return GM::TrapMode;
    if (modeName == "Soccer Mode") return GM::SoccerMode;
    return GM::CrazyMode;
}

// A std::queue cannot be walked in place, so a copy is emptied to look for the page. The real
// queue keeps its order and gains the page only if it was not there, so the same box is not
// announced twice.
void QueueUnclaimedPrizeOnce() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    bool queued = false;
    auto copy = gc->StartPageQueue;
    while (!copy.empty()) {
        queued = queued || copy.front() == GameController::StartPageType::UnclaimedPrize;
        copy.pop();
    }
    if (!queued) gc->StartPageQueue.push(GameController::StartPageType::UnclaimedPrize);
}

// The announcer's league card holds a bracket of its own (made on first use, kept by name).
NetLeaguesTable* AnnouncerTable(InGameController& match) {
    // The league card is taken as child 5 of the announcer, so that order matters. Without the
    // card the result is null, and SetNetLeaguesMode then leaves CurrNetTable as it was.
    GameObject* announcer = match.UIAnnouncer.get();
    GameObject* card = announcer ? announcer->ChildAt(5) : nullptr;
    if (!card) return nullptr;
    if (Ref<GameObject> existing = card->FindChild("NetLeaguesTable")) return existing->GetComponent<NetLeaguesTable>();
    if (Ref<GameObject> placeholder = card->FindChild("Bracket")) placeholder->SetActive(false);
    NetLeaguesTable* table = NetLeaguesTable::Build(card, {0, -20}, 0.88f);
    // The card's own title names the league above the bracket.
    if (Text* t = table->LeageNameTEXT.get()) t->gameObject()->SetActive(false);
    return table;
}

// The leave question's label: the overlay's box (child 0 of the dim layer) holds it by name.
Text* QuestionText(GameObject* overlay) {
    GameObject* dim = overlay ? overlay->ChildAt(0) : nullptr;
    GameObject* box = dim ? dim->ChildAt(0) : nullptr;
    Ref<GameObject> q = box ? box->FindChild("Question") : Ref<GameObject>();
    return q ? q->GetComponent<Text>() : nullptr;
}

// Gives null JSON until a bracket has been drawn, so the report can tell "no league" from a run at
// stage 0. A negative stageBefore is likewise written as null. The slots are written as name and
// boxer id, paired by index from SlotNames and SlotId.
J LeagueField() {
    NetLeaguesCTRL* c = Ctrl();
    const NetLeaguesMatch::Report& r = NetLeaguesMatch::Report::Get();
    if (!c || !c->drawn()) return J();
    J j;
    const int t = static_cast<int>(c->CurrNetLeagueType);
    j["type"] = t;
    j["stageBefore"] = r.stageBefore >= 0 ? J(r.stageBefore) : J();
    j["stageAfter"] = c->CurrentStepID;
    j["over"] = c->LeagueIsOver;
    j["fee"] = c->EntryFees[static_cast<size_t>(t)];
    j["prizes"] = c->L_RewardAmount;
    j["enemies"] = c->L_EnemyID;
    J slots = J::object();
    const auto& names = NetLeaguesCTRL::SlotNames();
    for (int i = 0; i < 16; ++i) slots[names[static_cast<size_t>(i)]] = c->SlotId(i);
    j["slots"] = slots;
    return j;
}
}  // namespace

namespace NetLeaguesMatch {

// One shared record for the whole program; set-up writes stageBefore, while scoring and the
// buttons that end a run write stageAfter.
Report& Report::Get() {
    static Report r;
    return r;
}

// ------------------------------------------------------------------------------------ set-up

void SetNetLeaguesMode(InGameController& match) {
    GameData* gd = GameData::instance;
    GameController* gc = GameController::instance;
    NetLeaguesCTRL* c = Ctrl();
    if (!gd || !gc) return;
    SaveData* record = LiveRecord();
    // A replay of the same match (itIsReset) is not counted as another match held.
    if (!gd->itIsReset && record) record->SetLeaguesMatchHeld(record->LeaguesMatchHeld() + 1);
    if (!c) {
        Log::Error("VESK| League tournaments are not running; playing a Crazy match");
        gc->_GameMode = GM::CrazyMode;
        return;
    }
    // The table has to be in place before UpdateUI, which draws into CurrNetTable and does nothing
    // without one.
    if (NetLeaguesTable* table = AnnouncerTable(match)) c->CurrNetTable = Ref<NetLeaguesTable>(table);
    c->UpdateUI();
    // Stage 3 is the boss. The flag is set here because the badge below depends on it.
    match.itIsBossFight = c->CurrentStepID == 3;
    gc->_GameMode = ModeFromLeague(c->CurrentName() + " Mode");
    if (match.itIsBossFight) ProgressionMatch::ShowBossBadgeForMode(match);
    Report& r = Report::Get();
    r.type = static_cast<int>(c->CurrNetLeagueType);
    // A replay keeps the first stageBefore, so the report still shows where the match began; a
    // negative value means none was recorded yet, and then even a replay fills it in.
    if (!gd->itIsReset || r.stageBefore < 0) r.stageBefore = c->CurrentStepID;
}

// ------------------------------------------------------------------------------------ result

void CalculateGameResultForNetLeague(InGameController& match) {
    // Works on a finished match: it first checks that there is a run to score, then fills one
    // Content for either outcome, and at the end runs the achievement and quest checks before
    // saving, so that the save comes after their changes.
    GameController* gc = GameController::instance;
    GameData* gd = GameData::instance;
    NetLeaguesCTRL* c = Ctrl();
    if (!gd || !gd->itIsNetLeagues) {
        Log::Error("ERROR !itIsNetLeagues. Returning to Main Menu!");
        ToMenu();
        return;
    }
    // These sizes make the indexing below valid: four opponents for stages 0 to 3, and three
    // diamond prizes for stages 0 to 2. A refused draw leaves L_EnemyID empty and is caught here.
    if (!gc || !c || c->L_EnemyID.size() < 4 || c->L_RewardAmount.size() < 3) {
        Log::Error("VESK| No league tournament run to score. Returning to Main Menu!");
        ToMenu();
        return;
    }
    SaveData* record = LiveRecord();
    // The stage is copied before PlayerWonMatch changes it. The opponent, stage name and prize on
    // the screen belong to the match just played, and after a boss win CurrentStepID is already
    // back at 0.
    const int s = std::clamp(c->CurrentStepID, 0, 3);
    const int bt = c->BossRewardType[static_cast<size_t>(c->CurrNetLeagueType)];
    const int opponent = c->L_EnemyID[static_cast<size_t>(s)];
    ProgressionEndScreen::Content content;
    content.title = c->CurrentName() + " LEAGUE";
    content.name = BoxerName(opponent);
    content.modeName = StageName(s);
    content.portraitBoxer = opponent;
    content.cardColour = Palette::Purple;
    const std::string& end = match.m_currEndText;
    if (end == "LEFT WON!") {
        Play(Sound::VoiceEndScreen, 0);
        ProgressionEndScreen* screen = Screen(Kind::LeagueComplete);
        GiveDailyQuestPanel(screen);
        const bool over = c->PlayerWonMatch();
        if (record) {
            // The trophy is counted only for the boss, while the win counters below rise for each
            // stage won.
            if (over) ++record->Stat_LeagueTrophy;
            ++record->Stat_WinToAI;
            ++record->Stat_WinToAILeague;
            if (gc->_GameMode == GM::TrapMode) ++record->Stat_WinToAITrap;
            if (gc->_GameMode == GM::SoccerMode) ++record->Stat_WinToAISoccer;
        }
        if (!over) {
            match.canShowTransitionStart = true;
            // The next opponent is set now, so that a reload starts the right match. The index s +
            // 1 is at most 3 here, because a win at stage 3 ends the run and skips this block.
            gd->RightBoxerId = c->L_EnemyID[static_cast<size_t>(s + 1)];
        }
        content.headline = "YOU WIN!";
        if (!over) {
            content.rewardType = RewardCode::Diamonds;
            // The first three wins pay by stage: with a league prize of 55, the quarter-final pays
            // 11, the semi-final 16 and the final 28.
            content.rewardAmount = c->L_RewardAmount[static_cast<size_t>(s)];
        } else {
            // BossRewardType is added to the simple box's code, so 0 gives the simple box and 1
            // the code after it. This relies on EpicBox directly following SimpleBox in
            // RewardCode.
            content.rewardType = RewardCode::SimpleBox + bt;
            content.rewardAmount = 0;
            // The box is recorded as unclaimed as soon as the boss falls, before any button is
            // pressed; ClaimNetLeagueReward clears the record once the box has really been opened.
            // The ids 6 and 7 are the ones it passes to OpenFreeLootBox.
            PlayerPrefs::SetInt("unclaimedPrizeBool", 1);
            PlayerPrefs::SetInt("unclaimedPrizeId", bt == 0 ? 6 : 7);
        }
        // This is the balance before the prize, since no diamonds are added while scoring.
        content.balance = record ? record->CurrentDiamonds() : 0;
        content.waitForClaim = true;
        // The claim functions read the prize from these two fields, not from the screen. A box has
        // amount 0, which they accept; only negative values mean there is nothing to claim.
        match.NetLeagueReward_Type = content.rewardType;
        match.NetLeagueReward_Amount = over ? 0 : content.rewardAmount;
        if (screen) {
            screen->Open(content);
            // Without its amount a box shows no double claim.
            if (over && screen->premiumButton) screen->premiumButton->SetActive(false);
            if (over && screen->nextMatchButton) screen->nextMatchButton->SetActive(false);
            // The box's claim stands alone in the middle.
            if (GameObject* claim = screen->claimButton.get())
                if (auto* rt = claim->GetComponent<RectTransform>()) rt->anchoredPosition.x = over ? 0.0f : -185.0f;
        } else {
            Log::Error("VESK| The league win screen is missing");
        }
        if (over) Log::Debug("VESK| League tournament won");
    } else if (end == "TIE GAME!" || end == "RIGHT WON!") {
        // A tie does not win the stage: it opens the same screen as a defeat and differs only in
        // the voice line, the counter and the headline.
        const bool tie = end == "TIE GAME!";
        Play(Sound::VoiceEndScreen, tie ? 1 : 2);
        if (record) ++(tie ? record->Stat_DrawToAI : record->Stat_LoseToAI);
        ProgressionEndScreen* screen = Screen(Kind::LeagueFail);
        GiveDailyQuestPanel(screen);
        content.headline = tie ? "YOU FAILED!" : "YOU LOSE!";
        // The bar includes the stage that was lost: failing the semi-final (s = 1) gives 2 * 0.25
        // = 0.5 and the text "2/4". The run is neither advanced nor ended here, as the player may
        // still stay in it.
        content.progress = static_cast<float>(s + 1) * 0.25f;
        content.progressText = std::to_string(s + 1) + "/" + std::to_string(4);
        content.progressIcon = RewardCode::SimpleBox + bt;
        if (screen) screen->Open(content);
        else Log::Error("VESK| The league loss screen is missing");
    } else {
        Log::Error("Something went wrong with end text!..");
    }
    Report::Get().stageAfter = c->CurrentStepID;
    if (MatchHooks::CheckForRoundAchs) MatchHooks::CheckForRoundAchs();
    if (MatchHooks::CheckAllDQ) MatchHooks::CheckAllDQ();
    if (SaveHooks::SaveGameData) SaveHooks::SaveGameData();
}

// ------------------------------------------------------------------------------------ the win

void ClaimNetLeagueReward(bool Premium2xReward) {
    // Pays the prize of the open win screen once. An earlier claim, a missing screen or a negative
    // type or amount ends the call before anything changes.
    InGameController* match = InGameController::instance;
    ProgressionEndScreen* screen = Screen(Kind::LeagueComplete);
    if (!match || !screen || screen->claimed()) return;
    const int type = match->NetLeagueReward_Type;
    const int amount = match->NetLeagueReward_Amount;
    if (type < 0 || amount < 0) return;
    Play(Sound::ButtonClick);
    ScoreCounter* sc = screen->counter.get();
    SaveData* record = LiveRecord();
    bool opened = false;
    if (type == RewardCode::Diamonds) {
        // Doubling applies to diamonds only: a prize of 16 becomes 32 and the label is rewritten
        // to "+32". A box is never doubled, whatever the argument says.
        const int n = Premium2xReward ? 2 * amount : amount;
        // The screen is marked before the payment, so a repeated press, or LeaveLeagueWin on the
        // way out, finds it claimed and pays nothing more.
        screen->MarkClaimed();
        if (Premium2xReward && screen->rewardText) screen->rewardText->SetText("+" + std::to_string(n));
        if (sc) {
            sc->m_playRewardSFX = true;
            // The counter has to take its starting value before the balance is raised. With 100
            // diamonds and a prize of 16 it starts at 100 and is given a change of 16; read
            // afterwards, it would start at 116.
            sc->currentScore = static_cast<float>(record ? record->CurrentDiamonds() : 0);
            sc->targetChange = n;
        }
        if (record && n > 0) record->SetCurrentDiamonds(record->CurrentDiamonds() + n);  // the setter saves
        // A value of -1 in the report means there was no save record to pay into.
        MatchReport::Get().balanceAfterClaim = record ? record->CurrentDiamonds() : -1;
    } else {
        screen->MarkClaimed();
        const int id = type == RewardCode::SimpleBox ? 6 : 7;
        // An unset hook counts as a failed opening, and the box then follows the path below that
        // keeps it for the menu.
        opened = ProgressionHooks::OpenFreeLootBox && ProgressionHooks::OpenFreeLootBox(id);
        if (opened) {
            // Only an opened box clears the stored prize; clearing it earlier would lose the box
            // when opening fails.
            PlayerPrefs::SetInt("unclaimedPrizeBool", 0);
            PlayerPrefs::SetInt("unclaimedPrizeId", -1);
        } else {
            // Without loot boxes in the arena the box stays the unclaimed prize for the menu.
            Log::Error("VESK| League tournament: there are no loot boxes to open here; the box waits in the menu");
            QueueUnclaimedPrizeOnce();
        }
    }
    if (sc) {
        // The flag is set before the animation is started, here and in the loss screen's
        // functions; keep that order when adding another call.
        sc->forceDontPause = true;
        sc->AAA_PlayAnimHere();
    }
    // The buttons give way to a note, which tells apart collected diamonds, an opened box and a
    // box still waiting.
    if (screen->claimButton) screen->claimButton->SetActive(false);
    if (screen->premiumButton) screen->premiumButton->SetActive(false);
    if (screen->note) {
        screen->note->SetActive(true);
        if (Text* t = screen->note->GetComponent<Text>())
            t->SetText(type == RewardCode::Diamonds ? "DIAMONDS COLLECTED!" : opened ? "BOX COLLECTED!" : "YOUR BOX WAITS IN THE MENU!");
    }
}

// Only asks for the video and pays nothing itself. The amount passed is already doubled, 32 for a
// prize of 16, while ClaimNetLeagueReward does its own doubling from the single amount.
void BTN_RequestPremiumClaimNetLeagueReward() {
    InGameController* match = InGameController::instance;
    if (match && AD_Manager::instance)
        AD_Manager::instance->ShowRewardedVideo("rewarded_win_master_2xclaim", 2 * match->NetLeagueReward_Amount);
}

// Keeps a prize that the player did not claim before moving on. Diamonds are paid at the single
// amount; a box is only queued for the menu, since scoring has already stored it as unclaimed. It
// does nothing after a claim or when the win screen never opened, so any exit may call it.
void LeaveLeagueWin() {
    InGameController* match = InGameController::instance;
    ProgressionEndScreen* screen = Screen(Kind::LeagueComplete);
    if (!match || !screen || !screen->opened() || screen->claimed()) return;
    screen->MarkClaimed();
    const int type = match->NetLeagueReward_Type;
    if (type == RewardCode::Diamonds) {
        if (SaveData* r = LiveRecord(); r && match->NetLeagueReward_Amount > 0)
            r->SetCurrentDiamonds(r->CurrentDiamonds() + match->NetLeagueReward_Amount);
    } else if (type == RewardCode::SimpleBox || type == RewardCode::EpicBox) {
        QueueUnclaimedPrizeOnce();
    }
}

// The unclaimed prize is settled before the reload, while this match and its screen are still
// there to read it from.
void BTN_NextMatch() {
    LeaveLeagueWin();
    if (InMatchScreens::instance) InMatchScreens::instance->PlayButtonSound();
    // The win has moved the run on and set the next opponent.
    if (InGameController* match = InGameController::instance) match->ReloadMode();
}

// With stages still to play, the prize is not settled here, as the player may yet choose to stay;
// BTN_LeaveCurrentLeague settles it if they go. After a boss win LeagueIsOver is true, so the box
// is queued at once.
void BTN_Home() {
    // During a running tournament home asks first; otherwise the win is kept and the arena left.
    if (!LeagueRunning()) LeaveLeagueWin();
    if (InMatchScreens::instance) InMatchScreens::instance->BTN_Home();
    else ToMenu();
}

// ------------------------------------------------------------------------------------ the loss

void BTN_RequestPremiumStayInNetLeague() {
    if (AD_Manager::instance) AD_Manager::instance->ShowRewardedVideo("rewarded_stay_in_league", 1);
}

// Puts the loss screen into its "stay" state: the reset and stay buttons go and the continue
// button appears. The run itself needs no change, because a loss never moved or ended it. If the
// screen is not open, the call is ignored.
void SuccessStayInNetLeaguePremium() {
    ProgressionEndScreen* screen = Screen(Kind::LeagueFail);
    if (!screen || !screen->opened()) return;
    if (screen->resetButton) screen->resetButton->SetActive(false);
    if (screen->stayButton) screen->stayButton->SetActive(false);
    if (ScoreCounter* sc = screen->counter.get()) {
        sc->forceDontPause = true;
        sc->AAA_PlayAnimFromThisFrame(352);
        sc->SFX_NextMissions();
    }
    // The stage is replayed against the same opponent: the run keeps its stage.
    if (screen->continueButton) screen->continueButton->SetActive(true);
}

// Gives up the run from the loss screen. The controller is reset even if the screen is missing, so
// the run cannot stay open for lack of a display.
void BTN_ResetCurrentNetLeague() {
    ProgressionEndScreen* screen = Screen(Kind::LeagueFail);
    if (InMatchScreens::instance) InMatchScreens::instance->PlayButtonSound();
    if (screen) {
        if (screen->resetButton) screen->resetButton->SetActive(false);
        if (screen->stayButton) screen->stayButton->SetActive(false);
        if (ScoreCounter* sc = screen->counter.get()) {
            // Both targets are set before the backward animation starts, so that it runs down to
            // an empty bar and "OUT!" instead of the stage reached.
            sc->ProgressBarTargetFill = 0;
            sc->ProgressTextTarget = "OUT!";
            sc->AAA_ProgressBarBackward();
            sc->forceDontPause = true;
            sc->AAA_PlayAnimHere();
        }
        // Continue would reload a match of a run that is now over, so it is hidden.
        if (screen->continueButton) screen->continueButton->SetActive(false);
    }
    if (NetLeaguesCTRL* c = Ctrl()) c->ResetCurrentLeagueFAIL();
    Report::Get().stageAfter = Ctrl() ? Ctrl()->CurrentStepID : -1;
}

// Leaving after a win still pays that win's prize, since LeaveLeagueWin runs first, while the
// arena's screen is there. The run is then ended before the scene changes. After a loss the prize
// step does nothing.
void BTN_LeaveCurrentLeague() {
    if (InMatchScreens::instance) InMatchScreens::instance->PlayButtonSound();
    LeaveLeagueWin();
    if (NetLeaguesCTRL* c = Ctrl()) c->ResetCurrentLeagueFAIL();
    Report::Get().stageAfter = Ctrl() ? Ctrl()->CurrentStepID : -1;
    ToMenu();
}

// Replays the lost stage: neither CurrentStepID nor the opponent changed with the loss, so a plain
// reload is enough.
void BTN_Continue() {
    if (InMatchScreens::instance) InMatchScreens::instance->PlayButtonSound();
    if (InGameController* match = InGameController::instance) match->ReloadMode();
}

// ------------------------------------------------------------------------------ leave question

bool LeagueRunning() {
    // LeagueIsOver starts out false even before a first run, so it cannot answer alone;
    // itIsNetLeagues is what rules out matches of other modes.
    GameData* gd = GameData::instance;
    NetLeaguesCTRL* c = Ctrl();
    return gd && gd->itIsNetLeagues && c && !c->LeagueIsOver;
}

void ShowLeaveLeagueOverlay() {
    ProgressionScreens* ps = ProgressionScreens::instance;
    GameObject* o = ps ? ps->Overlay_NetLeaguesLeave.get() : nullptr;
    // An overlay already on show is left alone, so a repeated press does not restart its
    // animation.
    if (!o || o->activeSelf()) return;
    // The default question is filled in only while the label is empty, so a text set through
    // SetLeaveLeagueQuestion is kept. For the Crazy league it reads "Crazy LEAGUE?" under the
    // ribbon's "LEAVE THE".
    if (Text* t = QuestionText(o); t && t->text().empty() && Ctrl()) t->SetText(Ctrl()->CurrentName() + " LEAGUE?");
    o->SetActive(true);
    if (auto* a = o->GetComponent<Animator>()) a->Play("Show", 0);
}

namespace {
// Builds the leave question hidden, and ShowLeaveLeagueOverlay shows it. The dim layer has to be
// the first child of the root and the box the first child of the dim layer, because both the scale
// keys and QuestionText reach the box by position.
GameObject* BuildLeaveOverlay(GameObject* canvas) {
    GameObject* root = GameObject::Create("Overlay_NetLeaguesLeave", canvas);
    RectOf(root)->Stretch();
    root->AddComponent<CanvasGroup>();
    // The controller is made on the first build and shared by later ones, so a change to its clip
    // affects every overlay that uses it.
    static std::shared_ptr<AnimatorController> ctrl = [] {
        auto clip = AnimationClip::Make("Show", 24, 60, ClipEnd::Hold);
        clip->KeyAlpha("", 0, 0).KeyAlpha("", 8, 1);
        clip->KeyScale("#0/#0", 0, {0.6f, 0.6f}, Ease::OutBack).KeyScale("#0/#0", 16, {1, 1});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Show", clip);
        return c;
    }();
    auto* animator = root->AddComponent<Animator>();
    animator->controller = ctrl;
    // The question is asked over a paused game: it runs in real time.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    GameObject* dim = Overlay(root, "Dim", 0.62f);
    GameObject* box = Panel(dim, "Box", {0.5f, 0.5f}, {0, 0}, {1000, 560}, Palette::Cream, Palette::Navy);
    Image* ribbon = MakeImage(box, "Ribbon", PillSprite(Palette::Red), {0.5f, 1}, {0, 0}, {700, 120});
    ribbon->type = ImageType::Sliced;
    Label(ribbon->gameObject(), "Title", "LEAVE THE", 64, {0.5f, 0.5f}, {0, 4}, {660, 100}, Color::white, 6);
    // The label starts empty on purpose: the empty text is what tells ShowLeaveLeagueOverlay to
    // write the league's name. QuestionText finds it by the name "Question".
    Label(box, "Question", "", 80, {0.5f, 1}, {0, -180}, {900, 110}, Palette::Red, 0);
    Text* hint = Label(box, "Hint", "Your run ends and the entry fee is not returned.", 36, {0.5f, 0.5f}, {0, -20},
                       {860, 60}, Palette::Navy, 0);
    hint->raycastTarget = false;
    Button* leave = MakeButton(box, "button_LeaveLeague", "LEAVE", {0.5f, 0}, {-200, 100}, {330, 128}, Palette::Red, 60);
    leave->onClick.AddListener([] { BTN_LeaveCurrentLeague(); });
    Button* stay = MakeButton(box, "button_KeepPlayingLeague", "PLAY ON", {0.5f, 0}, {200, 100}, {330, 128}, Palette::Green, 56);
    // Playing on only hides the overlay; the run and any unclaimed prize are left as they were.
    stay->onClick.AddListener([] {
        if (InMatchScreens::instance) InMatchScreens::instance->PlayButtonSound();
        if (ProgressionScreens* ps = ProgressionScreens::instance)
            if (GameObject* o = ps->Overlay_NetLeaguesLeave.get()) o->SetActive(false);
    });
    root->SetActive(false);
    return root;
}
}  // namespace

// ------------------------------------------------------------------------------------ automation

int SetUpFromCommandLine(const std::string& progression, std::string& message) {
    GameData* gd = GameData::instance;
    NetLeaguesCTRL* c = Ctrl();
    // Cuts off the seven characters of "league:", so the caller has to pass a text that begins
    // with them; substr throws on one shorter than seven characters.
    const std::string rest = progression.substr(7);
    auto digit = [](char ch) { return ch >= '0' && ch <= '3' ? ch - '0' : -1; };
    const int t = rest.size() >= 1 ? digit(rest[0]) : -1;
    int s = 0;
    // The stage is read inside the condition, and only when the text has exactly three characters
    // with a colon in the middle. "league:2:1" gives t = 2 and s = 1, "league:2" leaves s at 0,
    // and "league:2:" or "league:4" is refused.
    bool ok = t >= 0 && (rest.size() == 1 || (rest.size() == 3 && rest[1] == ':' && (s = digit(rest[2])) >= 0));
    if (!ok) {
        message = "--progression: expected league:T or league:T:S with T and S from 0 to 3, got '" + progression + "'";
        // The return codes separate the causes: 2 for a malformed argument, 1 when the controller
        // or game data is absent, 3 when the league cannot be entered or drawn, and 0 for success.
        return 2;
    }
    if (!gd || !c) {
        message = "--progression: the league tournaments are not running";
        return 1;
    }
    SaveData* record = LiveRecord();
    if (!c->Available[static_cast<size_t>(t)]) {
        message = "--progression " + progression + ": the " + NetLeaguesCTRL::TypeName(t) +
                  " league is not available (data/tournaments.json)";
        return 3;
    }
    // The start from the command line pays the normal fee, so the save needs enough coins.
    if (!c->EntryToLeague(t)) {
        message = "--progression " + progression + ": " + std::to_string(record ? record->CurrentCoins() : 0) +
                  " coins do not cover the " + NetLeaguesCTRL::TypeName(t) + " league's fee of " +
                  std::to_string(c->EntryFees[static_cast<size_t>(t)]);
        return 3;
    }
    c->CurrNetLeagueType = static_cast<NetLeaguesCTRL::NetLeagueType>(t);
    gd->itIsNetLeagues = true;
    c->GenerateNewLeague(t);
    if (c->L_EnemyID.size() < 4) {
        message = "--progression " + progression + ": the catalogue holds too few boxers for a bracket";
        return 3;
    }
    // As if S stages were won.
    c->CurrentStepID = s;
    gd->RightBoxerId = c->L_EnemyID[static_cast<size_t>(s)];
    return 0;
}

// ------------------------------------------------------------------------------------ wiring

void InstallHooks() {
    // The hooks let the match code call the league without depending on it. They look up the
    // controller and the screens at the time of each call, so they can be installed before either
    // exists.
    MatchHooks::SetNetLeaguesMode = [](InGameController& m) { SetNetLeaguesMode(m); };
    MatchHooks::CalculateNetLeagueResult = [](InGameController& m) { CalculateGameResultForNetLeague(m); };
    MatchHooks::LeagueRunning = [] { return LeagueRunning(); };
    MatchHooks::ShowLeaveLeagueOverlay = [] { ShowLeaveLeagueOverlay(); };
    MatchHooks::LeagueAnnouncerCard = [](AnnouncerCardInfo& info) {
        NetLeaguesCTRL* c = Ctrl();
        // Returning false leaves info untouched and says that there is no drawn league to
        // announce.
        if (!c || !c->drawn()) return false;
        info.leagueTypeName = c->CurrentName();
        return true;
    };
    MatchHooks::SetLeaveLeagueQuestion = [](const std::string& question) {
        ProgressionScreens* ps = ProgressionScreens::instance;
        GameObject* o = ps ? ps->Overlay_NetLeaguesLeave.get() : nullptr;
        if (!o) return;
        if (Text* t = QuestionText(o)) t->SetText(question);
    };
    ReportSections::Add("league", LeagueField);
}

void BuildScreens(GameObject* canvas, InGameController& match) {
    // The ProgressionScreens component has to be on the match's object already; without it or the
    // canvas nothing is built, and the functions that look up these screens have to cope with
    // null.
    ProgressionScreens* holder = match.gameObject()->GetComponent<ProgressionScreens>();
    if (!canvas || !holder) return;
    holder->UIEndScreenNetLeagueComplete = Ref<GameObject>(ProgressionEndScreen::Build(canvas, Kind::LeagueComplete));
    holder->UIEndScreenNetLeagueFail = Ref<GameObject>(ProgressionEndScreen::Build(canvas, Kind::LeagueFail));
    holder->Overlay_NetLeaguesLeave = Ref<GameObject>(BuildLeaveOverlay(canvas));
}

}  // namespace NetLeaguesMatch
