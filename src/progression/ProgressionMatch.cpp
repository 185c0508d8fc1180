/*
 * Turns a finished story or mission fight into its result screen, reward and saved progress, and
 * sets such a fight up beforehand. InstallHooks hands these functions to the match through
 * MatchHooks, so the match asks for the mode and the opponent first and for the result at the end.
 * The result functions read the match's end text, fill a Content and open the fitting screen that
 * ProgressionScreens holds. A story reward stays on the match until it is claimed or the player
 * leaves, while a mission reward is credited at once. The step or slot that was fought has to be
 * read before the controllers advance it, and balances before they are credited.
 */
#include "progression/ProgressionMatch.h"

#include <algorithm>

#include "app/GameController.h"
#include "fighters/LeftBoxer.h"
#include "match/InGameController.h"
#include "match/EndScreen.h"
#include "match/InMatchScreens.h"
#include "match/MatchHooks.h"
#include "match/MatchReport.h"
#include "match/ScoreCounter.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "progression/MissionsCTRL.h"
#include "progression/NetLeaguesMatch.h"
#include "progression/ProgressionArt.h"
#include "progression/ProgressionHooks.h"
#include "progression/LeaguesMenu.h"
#include "progression/StoryMissionsReport.h"
#include "progression/StoryCTRL.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "save/SaveHooks.h"
#include "services/AD_Manager.h"

namespace {
using GM = GameController::GameMode;
using Sound = GameController::SoundType;
using Kind = ProgressionEndScreen::Kind;

void Play(Sound s, int choice = 0) {
    if (GameController* gc = GameController::instance) gc->PlaySound(s, choice);
}

// The hook may be empty, in which case nothing is written here.
void SaveNow() {
    if (SaveHooks::SaveGameData) SaveHooks::SaveGameData();
}

// Matches the mode names of the data exactly, capitals and space included. An unknown name yields
// Crazy Mode with `known` false: the story plays that mode, while a mission treats it as an error.
GM ModeFromName(const std::string& name, bool& known) {
    known = true;
    if (name == "Real Mode") return GM::RealMode;
    if (name == "Crazy Mode") return GM::CrazyMode;
    if (name == "Trap Mode") return GM::TrapMode;
    if (name == "Soccer Mode") return GM::SoccerMode;
    known = false;
    return GM::CrazyMode;
}

// The panel of the match's mode.
GameObject* ModePanel(InGameController& match, GM mode) {
    // KickMode has no panel of its own and shares the one of Real Mode. Any mode not listed gives
    // null, which PanelLabel accepts.
    switch (mode) {
        case GM::CrazyMode: return match.UICrazyMode.get();
        case GM::RealMode:
        case GM::KickMode: return match.UIRealMode.get();
        case GM::TrapMode: return match.UITrapMode.get();
        case GM::SoccerMode: return match.UISoccerMode.get();
    }
    return nullptr;
}

// A label hung under a mode panel (made on first use, kept by name).
Text* PanelLabel(GameObject* panel, const std::string& name, Vec2 pos, Vec2 size, float font, Color colour) {
    // Null comes back for a missing panel, so callers test the result before setting the text.
    if (!panel) return nullptr;
    // A label found by name is reused as it stands: position, size, font and colour count only on
    // the call that makes it. Two labels on one panel therefore need different names.
    if (Ref<GameObject> existing = panel->FindChild(name)) return existing->GetComponent<Text>();
    Image* pill = UIKit::MakeImage(panel, name + "Back", UIKit::PillSprite(colour), {0.5f, 0}, pos, size);
    pill->type = ImageType::Sliced;
    pill->raycastTarget = false;
    // The text box is 30 units narrower than its pill, so the boss badge's 260 leaves 230 for the
    // word.
    Text* t = UIKit::Label(panel, name, "", font, {0.5f, 0}, pos, {size.x - 30, size.y}, Color::white, 5);
    return t;
}

// The badge sits at -46 and the mission label at -124. The 78 units between them exceed both
// heights (72 and 70), so a boss mission can show the two together.
void ShowBossBadge(InGameController& match, GM mode) {
    GameObject* panel = ModePanel(match, mode);
    if (Text* t = PanelLabel(panel, "BossBadge", {0, -46}, {260, 72}, 44, UIKit::Palette::Purple)) t->SetText("BOSS");
    // In Soccer mode the score panel carries its own boss marker.
    if (mode == GM::SoccerMode && panel)
        if (Ref<GameObject> marker = panel->FindChild("BossMarker")) marker->SetActive(true);
}

void ShowMissionLabel(GameObject* panel, const std::string& text) {
    if (Text* t = PanelLabel(panel, "MissionLabel", {0, -124}, {1100, 70}, 38, UIKit::Palette::Navy)) t->SetText(text);
}

// Each line break character becomes one space, so the length stays the same and "\r\n" leaves two
// spaces.
std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// An id outside the roster gives an empty name rather than an error, so a result screen can still
// open.
std::string BoxerName(int id) {
    GameController* gc = GameController::instance;
    if (!gc || id < 0 || id >= static_cast<int>(gc->AllBoxers.size())) return "";
    return gc->AllBoxers[static_cast<size_t>(id)].naming.boxerName;
}

// Every code other than Diamonds reads the coin balance, boxes and None included. Without a record
// the balance is 0.
int Balance(int rewardType) {
    SaveData* r = LiveRecord();
    if (!r) return 0;
    return rewardType == RewardCode::Diamonds ? r->CurrentDiamonds() : r->CurrentCoins();
}

// Pays coins or diamonds into the record. Boxes, None and amounts of 0 or less change nothing, so
// callers may pass a reward without checking its type first.
void Credit(int rewardType, int amount) {
    SaveData* r = LiveRecord();
    if (!r || amount <= 0) return;
    if (rewardType == RewardCode::Coins) r->SetCurrentCoins(r->CurrentCoins() + amount);  // the setters save
    else if (rewardType == RewardCode::Diamonds) r->SetCurrentDiamonds(r->CurrentDiamonds() + amount);
    else return;
    // Read back after the setter, so the report holds the balance that includes this payment.
    MatchReport::Get().balanceAfterClaim = Balance(rewardType);
}

// Points the daily quests' panel at a result screen.
void GiveDailyQuestPanel(ProgressionEndScreen* screen) {
    // Finds the panel by child index (Content is 0, the quest panel 1 inside it), so reordering
    // the children of the screen breaks this. A null screen is accepted, which lets callers run it
    // before they check that the screen exists.
    if (!MatchHooks::GiveDailyQuestPanel || !screen) return;
    if (GameObject* content = screen->gameObject()->ChildAt(0))
        if (GameObject* panel = content->ChildAt(1)) MatchHooks::GiveDailyQuestPanel(panel);
}

// Runs the achievement and daily quest checks. The result functions call it after raising the win,
// draw and loss counters, so the checks can see this match, and before SaveNow, so whatever they
// change in the record is saved too.
void RoundChecks() {
    if (MatchHooks::CheckForRoundAchs) MatchHooks::CheckForRoundAchs();
    if (MatchHooks::CheckAllDQ) MatchHooks::CheckAllDQ();
}

void ToMenu() {
    if (InGameController* match = InGameController::instance) match->StartChangeScene();
}
}  // namespace

// ------------------------------------------------------------------------------- screens holder

void ProgressionScreens::Awake() {
    // The first holder keeps the instance; a second one leaves it alone.
    if (instance && instance != this) return;
    instance = this;
}

void ProgressionScreens::OnDestroy() {
    // Only the holder that owns the instance clears it, so destroying a duplicate does not cut off
    // the live one.
    if (instance == this) instance = nullptr;
}

// Points a clone's references at the cloned objects instead of the source's. A screen added to the
// holder needs its line here too.
void ProgressionScreens::OnCloned(const CloneMap& map) {
    UIEndScreenStoryComplete = map.Remap(UIEndScreenStoryComplete);
    UIEndScreenStoryFail = map.Remap(UIEndScreenStoryFail);
    UIEndScreenMissionComplete = map.Remap(UIEndScreenMissionComplete);
    UIEndScreenMissionFail = map.Remap(UIEndScreenMissionFail);
    StoryFinalOverlay = map.Remap(StoryFinalOverlay);
    UIEndScreenNetLeagueComplete = map.Remap(UIEndScreenNetLeagueComplete);
    UIEndScreenNetLeagueFail = map.Remap(UIEndScreenNetLeagueFail);
    Overlay_NetLeaguesLeave = map.Remap(Overlay_NetLeaguesLeave);
}

// Gives the component of a kind's screen whether or not it is showing. Null means the object or
// its component is absent, and callers go on without the screen.
ProgressionEndScreen* ProgressionScreens::Screen(Kind kind) const {
    const Ref<GameObject>* o = nullptr;
    switch (kind) {
        case Kind::StoryComplete: o = &UIEndScreenStoryComplete; break;
        case Kind::StoryFail: o = &UIEndScreenStoryFail; break;
        case Kind::MissionComplete: o = &UIEndScreenMissionComplete; break;
        case Kind::MissionFail: o = &UIEndScreenMissionFail; break;
        case Kind::LeagueComplete: o = &UIEndScreenNetLeagueComplete; break;
        case Kind::LeagueFail: o = &UIEndScreenNetLeagueFail; break;
    }
    return o && *o ? (*o)->GetComponent<ProgressionEndScreen>() : nullptr;
}

// Returns the first active screen in list order. An active object without the component is passed
// over and the search goes on.
ProgressionEndScreen* ProgressionScreens::Shown() const {
    // Asked every frame: the screens' objects are looked at first, their components only when one shows.
    for (const Ref<GameObject>* o : {&UIEndScreenStoryComplete, &UIEndScreenStoryFail, &UIEndScreenMissionComplete,
                                     &UIEndScreenMissionFail, &UIEndScreenNetLeagueComplete, &UIEndScreenNetLeagueFail})
        if (GameObject* g = o->get(); g && g->activeSelf())
            if (auto* s = g->GetComponent<ProgressionEndScreen>()) return s;
    return nullptr;
}

// The member StoryFinalOverlay hides the class of the same name inside this scope, so the type has
// to be written with `class`.
class StoryFinalOverlay* ProgressionScreens::Overlay() const {
    return StoryFinalOverlay ? StoryFinalOverlay->GetComponent<class StoryFinalOverlay>() : nullptr;
}

bool ProgressionScreens::AnyShown() const {
    return Shown() || (StoryFinalOverlay && StoryFinalOverlay->activeSelf()) ||
           (Overlay_NetLeaguesLeave && Overlay_NetLeaguesLeave->activeSelf());
}

// Waits for the win screen's animation to reach a frame, then pauses it and shows the final
// overlay. The reference is taken by value because the sequence lives on after its caller has
// returned.
Sequence ProgressionScreens::WaitUntilTargetFrame(Ref<Animator> currAnimator, int targetFrame) {
    while (true) {
        // Fetched again on every pass, since the screen can be hidden or destroyed between two
        // frames.
        Animator* a = currAnimator.get();
        // The screen went away, or its clip ended (held or not): the pause comes now.
        if (!a || !a->gameObject()->activeInHierarchy()) break;
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
        if (info.normalizedTime >= 1) break;
        const AnimationClip* clip = a->currentClip();
        // Without a clip this is 0, so a target above 0 is not met by frame count and the wait
        // ends through the other two exits.
        const float frames = clip ? clip->frameRate * clip->length : 0;
        const float frac = info.normalizedTime - static_cast<float>(static_cast<int>(info.normalizedTime));
        // With a clip of 30 frames a second and 16 seconds there are 480 frames; at a normalized
        // time of 0.925 the position is 444, which passes a target of 443. A clip shorter than the
        // target ends the wait through the check for 1 above.
        if (static_cast<int>(frames * frac) >= targetFrame) break;
        co_await NextFrame();
    }
    if (ProgressionEndScreen* win = Screen(Kind::StoryComplete))
        if (ScoreCounter* sc = win->counter.get()) {
            // The claim set this flag to let the animation run on, so it is cleared before the
            // pause is asked for.
            sc->forceDontPause = false;
            sc->AAA_PauseAnimHere();
        }
    InGameController* match = InGameController::instance;
    // The flag was copied from the record before the win was scored, so a first completion still
    // reads false and gets panel 0, while a replay gets panel 1.
    const int panel = match && match->currentStoryAllBosses ? 1 : 0;
    if (class StoryFinalOverlay* o = Overlay()) o->Show(panel);
    // Recorded even when the overlay is missing, because ResultsShown holds back a claimed final
    // win until this value is no longer negative.
    StoryMissionsReport::Get().finalOverlay = panel;
}

namespace ProgressionMatch {

// ------------------------------------------------------------------------------------ set-ups

void ShowBossBadgeForMode(InGameController& match) {
    // Uses the mode already stored in the controller, so that has to be set before this is called.
    if (GameController* gc = GameController::instance) ShowBossBadge(match, gc->_GameMode);
}

// Prepares the match for the current story step: mode, boss badge, arena and report. `itIsReset`
// marks a continuation of the same match, which must not be counted again or moved to another
// arena.
void SetStoryMode(InGameController& match) {
    GameData* gd = GameData::instance;
    GameController* gc = GameController::instance;
    StoryCTRL* story = StoryCTRL::instance;
    SaveData* record = LiveRecord();
    if (!gd || !gc) return;
    if (!gd->itIsReset && record) record->SetStoryMatchHeld(record->StoryMatchHeld() + 1);
    if (!story || story->StoryCount == 0) {
        Log::Error("VESK| Story: there are no story fights; playing a Crazy match");
        gc->_GameMode = GM::CrazyMode;
        return;
    }
    // StoryCount is at least 1 here, so the clamp has a valid upper bound, and a stored step past
    // the end plays the last fight.
    const int s = std::clamp(story->CurrentStoryID, 0, story->StoryCount - 1);
    match.itIsBossFight = story->IsBossStep(s);
    bool known = false;
    // `known` is not looked at: a step with an unknown mode name plays as a Crazy match.
    gc->_GameMode = ModeFromName(story->Story_ModeName[static_cast<size_t>(s)], known);
    if (match.itIsBossFight) ShowBossBadge(match, gc->_GameMode);
    // The chapter's arena, except on a continuation, which keeps the arena of the match.
    if (!gd->itIsReset) {
        const int map = story->CurrentChapterMap();
        // An arena number outside the list falls back to arena 0 with an error in the log. With no
        // arenas at all the current one is left as it is.
        if (map >= 0 && map < static_cast<int>(gc->Maps.size())) {
            gc->currentMapID = map;
            gc->CurrentMap = gc->Maps[static_cast<size_t>(map)];
        } else if (!gc->Maps.empty()) {
            Log::Errorf("VESK| Story: chapter arena {} does not exist; arena 0 instead", map);
            gc->currentMapID = 0;
            gc->CurrentMap = gc->Maps[0];
        }
    }
    StoryMissionsReport& report = StoryMissionsReport::Get();
    // A continuation keeps the step noted at the start of the match; it is filled in then only if
    // none was noted.
    if (!gd->itIsReset || report.stepBefore < 0) report.stepBefore = s;
    report.bossFight = match.itIsBossFight;
}

// Prepares the match for the chosen mission. CurrentMissionID picks the entry in the catalogue,
// while CurrentTempMissionID is the slot of the set, used here just for the number on the label.
void SetMissionMode(InGameController& match) {
    GameData* gd = GameData::instance;
    GameController* gc = GameController::instance;
    MissionsCTRL* missions = MissionsCTRL::instance;
    if (!gd || !gc) return;
    const int id = missions ? missions->CurrentMissionID : -1;
    // Only the description list is measured, yet the same id also indexes the mode names, so the
    // catalogue's lists must stay equally long.
    const bool valid = missions && id >= 0 && id < static_cast<int>(missions->Missions_Desc.size());
    if (!valid) {
        Log::Errorf("VESK| Missions: mission {} is not in the catalogue", id);
        gc->_GameMode = GM::CrazyMode;
        ShowMissionLabel(match.UIRealMode.get(), "Mission #0 : ERROR!");
        return;
    }
    const std::string mode = missions->Missions_ModeName[static_cast<size_t>(id)];
    const std::string desc = OneLine(missions->Missions_Desc[static_cast<size_t>(id)]);
    // Done for a fresh match and skipped on a continuation, which goes on with the settings as
    // they stand. The boss flag is read after it.
    if (!gd->itIsReset) missions->GetModeStartSettings();
    match.itIsBossFight = missions->ItIsBossFight;
    bool known = false;
    const GM m = ModeFromName(mode, known);
    if (!known) {
        gc->_GameMode = GM::CrazyMode;
        ShowMissionLabel(match.UIRealMode.get(), "Mission #0 : ERROR!");
        return;
    }
    gc->_GameMode = m;
    // Slots count from 0 and the label from 1, so slot 2 reads "Mission #3: " and its description
    // on one line.
    ShowMissionLabel(ModePanel(match, m), "Mission #" + std::to_string(missions->CurrentTempMissionID + 1) + ": " + desc);
    if (match.itIsBossFight) ShowBossBadge(match, m);
    StoryMissionsReport::Get().bossFight = match.itIsBossFight;
}

// Gives the roster id of the opponent for the running story step or mission. The story is looked
// at first, and -1 stands for neither progression or an id outside its list.
int ProgressionEnemyId() {
    GameData* gd = GameData::instance;
    if (!gd) return -1;
    if (gd->itIsStory) {
        StoryCTRL* story = StoryCTRL::instance;
        if (!story || story->CurrentStoryID < 0 || story->CurrentStoryID >= static_cast<int>(story->Story_EnemyID.size()))
            return -1;
        return story->Story_EnemyID[static_cast<size_t>(story->CurrentStoryID)];
    }
    if (gd->itIsMissions) {
        MissionsCTRL* m = MissionsCTRL::instance;
        if (!m || m->CurrentMissionID < 0 || m->CurrentMissionID >= static_cast<int>(m->Missions_EnemyID.size()))
            return -1;
        return m->Missions_EnemyID[static_cast<size_t>(m->CurrentMissionID)];
    }
    return -1;
}

// ------------------------------------------------------------------------------------ story result

void CalculateGameResultForStory(InGameController& match) {
    // Scores a finished story fight: advances the story on a win, raises the counters, opens the
    // win or loss screen and saves. It credits no reward itself. Without a player against the AI
    // in a story it goes back to the menu and changes nothing.
    GameController* gc = GameController::instance;
    GameData* gd = GameData::instance;
    StoryCTRL* story = StoryCTRL::instance;
    ProgressionScreens* screens = ProgressionScreens::instance;
    if (!gc || !gd || gc->TwoPlayer || match.leftIsAi || !gd->itIsStory) {
        Log::Error("ERROR WITH AI-TwoPlayer | !itIsStory. Returning to Main Menu!");
        ToMenu();
        return;
    }
    if (!story || story->StoryCount == 0 || story->CurrentStoryID < 0 || story->CurrentStoryID >= story->StoryCount) {
        Log::Error("VESK| Story: no story step to score. Returning to Main Menu!");
        ToMenu();
        return;
    }
    SaveData* record = LiveRecord();
    // Copied before PlayerWonMatch moves the story on, so that reward, title and opponent belong
    // to the step that was fought.
    const int s = story->CurrentStoryID;
    const int type = story->Story_RewardType[static_cast<size_t>(s)];
    const int amount = story->Story_RewardAmount[static_cast<size_t>(s)];
    // Has to be taken before PlayerWonMatch, since it decides later whether the final overlay
    // greets a first completion or a replay.
    match.currentStoryAllBosses = record && record->StoryAllBosses;
    const int opponent = story->Story_EnemyID[static_cast<size_t>(s)];
    const int chapter = StoryCTRL::ReturnChapterNumber(s);
    // Chapters count from 1 and the names from 0, so chapter 2 takes name 1. A chapter without a
    // name shows just its number.
    std::string title = "CHAPTER " + std::to_string(chapter);
    if (chapter >= 1 && chapter <= static_cast<int>(story->Story_ChapterName.size()))
        title += " - " + story->Story_ChapterName[static_cast<size_t>(chapter - 1)];
    ProgressionEndScreen::Content c;
    c.title = title;
    c.name = BoxerName(opponent);
    c.modeName = story->Story_ModeName[static_cast<size_t>(s)];
    c.portraitBoxer = opponent;
    c.cardColour = ProgressionArt::HtmlColour(story->Story_Color[static_cast<size_t>(s)]);
    // These exact texts are how the match passes its result on. Any other text logs an error and
    // opens no screen, but the checks and the save at the end still run.
    const std::string& end = match.m_currEndText;
    if (end == "LEFT WON!") {
        Play(Sound::VoiceEndScreen, 0);
        ProgressionEndScreen* screen = screens ? screens->Screen(Kind::StoryComplete) : nullptr;
        GiveDailyQuestPanel(screen);
        // True means the story is complete; the claim then reads currentStoryIsFinal to lead on to
        // the overlay.
        if (story->PlayerWonMatch()) {
            match.currentStoryIsFinal = true;
            Log::Debug("VESK| Showing Final Screen");
        } else {
            Log::Debug("VESK| Story Step ++");
        }
        if (record) {
            ++record->Stat_WinToAI;
            if (gc->_GameMode == GM::TrapMode) ++record->Stat_WinToAITrap;
            if (gc->_GameMode == GM::SoccerMode) ++record->Stat_WinToAISoccer;
        }
        // Sets up the next opponent from the copied step: with 20 steps, winning step 18 brings in
        // the enemy of step 19, and winning step 19 leaves the opponent as it is.
        if (s < story->StoryCount - 1) {
            match.canShowTransitionStart = true;
            gd->RightBoxerId = story->Story_EnemyID[static_cast<size_t>(s + 1)];
        }
        // Kept on the match because claiming, asking for the video and leaving read the reward
        // later, after this function has ended.
        match.StoryReward_Type = type;
        match.StoryReward_Amount = amount;
        // A box is noted as unclaimed before the player presses anything, so that walking away
        // does not lose it. The note is removed once the box has opened in ClaimStoryReward.
        if (type == RewardCode::SimpleBox || type == RewardCode::EpicBox) {
            PlayerPrefs::SetInt("unclaimedPrizeBool", 1);
            PlayerPrefs::SetInt("unclaimedPrizeId", type == RewardCode::SimpleBox ? 4 : 5);
        }
        c.headline = "YOU WIN!";
        c.rewardType = type;
        c.rewardAmount = amount;
        c.balance = Balance(type);
        // The screen stops for the player, and payment is left to ClaimStoryReward or
        // LeaveStoryWin.
        c.waitForClaim = true;
        if (screen) screen->Open(c);
        else Log::Error("VESK| The story win screen is missing");
    } else if (end == "TIE GAME!" || end == "RIGHT WON!") {
        const bool tie = end == "TIE GAME!";
        Play(Sound::VoiceEndScreen, tie ? 1 : 2);
        // The condition picks which of the two counters the increment applies to.
        if (record) ++(tie ? record->Stat_DrawToAI : record->Stat_LoseToAI);
        ProgressionEndScreen* screen = screens ? screens->Screen(Kind::StoryFail) : nullptr;
        GiveDailyQuestPanel(screen);
        match.canShowTransitionStart = true;
        c.headline = tie ? "YOU FAILED!" : "YOU LOSE!";
        if (screen) screen->Open(c);
        else Log::Error("VESK| The story loss screen is missing");
    } else {
        Log::Error("Something went wrong with end text!..");
    }
    // Read after the scoring, so together with stepBefore it shows whether the story moved.
    StoryMissionsReport::Get().stepAfter = story->CurrentStoryID;
    RoundChecks();
    SaveNow();
}

// Pays the reward of a story win once, doubled after a rewarded video, then lets the paused screen
// run on. The claimed mark shared with LeaveStoryWin keeps the two from both paying.
void ClaimStoryReward(bool Premium2xReward) {
    InGameController* match = InGameController::instance;
    ProgressionScreens* screens = ProgressionScreens::instance;
    if (!match || !screens) return;
    const int type = match->StoryReward_Type;
    const int amount = match->StoryReward_Amount;
    if (type < 0 || amount < 0) return;
    ProgressionEndScreen* screen = screens->Screen(Kind::StoryComplete);
    if (!screen || screen->claimed()) return;
    if (GameController* gc = GameController::instance) gc->PlaySound(Sound::ButtonClick, 0);
    // A reward of 50 becomes 100 with the premium claim. Boxes do not use this number: a box claim
    // opens one box either way.
    const int n = Premium2xReward ? 2 * amount : amount;
    ScoreCounter* sc = screen->counter.get();
    bool opened = false;
    if (type == RewardCode::Coins || type == RewardCode::Diamonds) {
        // Returns before the claimed mark is set, so without a counter the reward is still
        // credited when the player leaves.
        if (!sc) return;
        screen->MarkClaimed();
        sc->m_playRewardSFX = true;
        if (Premium2xReward && screen->rewardText) screen->rewardText->SetText("+" + std::to_string(n));
        // The count has to start from the balance before Credit. With 300 coins and a doubled 50,
        // the counter starts at 300 with a change of 100, and the record then holds 400.
        sc->currentScore = static_cast<float>(Balance(type));
        sc->targetChange = n;
        Credit(type, n);
        // Set before the animation resumes, so that it runs past its claim point instead of
        // stopping there again.
        sc->forceDontPause = true;
        sc->AAA_PlayAnimHere();
    } else {
        screen->MarkClaimed();
        // The hook is tested first because calling an empty std::function throws. Box kind 4 is
        // the simple box and 5 the epic one, the same numbers as in unclaimedPrizeId.
        opened = ProgressionHooks::OpenFreeLootBox && ProgressionHooks::OpenFreeLootBox(type == RewardCode::SimpleBox ? 4 : 5);
        if (opened) {
            PlayerPrefs::SetInt("unclaimedPrizeBool", 0);
            PlayerPrefs::SetInt("unclaimedPrizeId", -1);
        } else {
            // Without loot boxes the box stays the unclaimed prize, offered at the next menu start.
            Log::Error("VESK| Story: there are no loot boxes to open; the box stays unclaimed");
        }
        if (sc) {
            // A box has no amount to count, but the animation still has to be released from its
            // claim point.
            sc->forceDontPause = true;
            sc->AAA_PlayAnimHere();
        }
    }
    if (screen->claimButton) screen->claimButton->SetActive(false);
    if (screen->premiumButton) screen->premiumButton->SetActive(false);
    if (screen->note) {
        screen->note->SetActive(true);
        if (Text* t = screen->note->GetComponent<Text>())
            t->SetText(type == RewardCode::Coins      ? "COINS COLLECTED!"
                       : type == RewardCode::Diamonds ? "DIAMONDS COLLECTED!"
                       : opened                       ? "BOX COLLECTED!"
                                                      : "YOUR BOX WAITS IN THE MENU!");
    }
    // Only the win that completes the story goes on to the overlay. If the screen has no Animator,
    // the wait ends on its first pass and the overlay shows at once.
    if (match->currentStoryIsFinal) {
        auto* animator = screen->gameObject()->GetComponent<Animator>();
        screens->StartSequence(screens->WaitUntilTargetFrame(Ref<Animator>(animator), 443));
    }
}

void BTN_RequestPremiumClaimStoryReward() {
    InGameController* match = InGameController::instance;
    if (!match) return;
    // Passes the doubled amount along with the request and pays nothing here. Without an ad
    // manager the press does nothing and the plain claim remains.
    if (AD_Manager::instance) AD_Manager::instance->ShowRewardedVideo("rewarded_win_quick_2xclaim", 2 * match->StoryReward_Amount);
}

// Settles a story win whose reward was not claimed, paying the single amount. It does nothing when
// no win screen was opened or the claim was already made, so buttons shared with other screens can
// call it freely.
void LeaveStoryWin() {
    InGameController* match = InGameController::instance;
    ProgressionScreens* screens = ProgressionScreens::instance;
    ProgressionEndScreen* screen = screens ? screens->Screen(Kind::StoryComplete) : nullptr;
    if (!match || !screen || !screen->opened() || screen->claimed()) return;
    screen->MarkClaimed();
    const int type = match->StoryReward_Type;
    if (type == RewardCode::Coins || type == RewardCode::Diamonds) {
        Credit(type, match->StoryReward_Amount);
    } else if (type == RewardCode::SimpleBox || type == RewardCode::EpicBox) {
        // The unopened box waits for the menu, once.
        if (GameController* gc = GameController::instance) {
            bool queued = false;
            // A std::queue cannot be walked through, so a copy is emptied to look for the prize
            // page, and the real queue keeps its order.
            auto copy = gc->StartPageQueue;
            while (!copy.empty()) {
                queued = queued || copy.front() == GameController::StartPageType::UnclaimedPrize;
                copy.pop();
            }
            if (!queued) gc->StartPageQueue.push(GameController::StartPageType::UnclaimedPrize);
        }
    }
}

// ------------------------------------------------------------------------------------ mission result

void CalculateGameResultForMissions(InGameController& match) {
    // Scores a finished mission: raises the counters, asks the missions whether the goal was met,
    // opens the screen and pays a win at once. Without the player against the AI in a mission it
    // returns to the menu.
    GameController* gc = GameController::instance;
    GameData* gd = GameData::instance;
    MissionsCTRL* missions = MissionsCTRL::instance;
    ProgressionScreens* screens = ProgressionScreens::instance;
    if (!gc || !gd || gc->TwoPlayer || match.leftIsAi || !gd->itIsMissions || !missions) {
        Log::Error("VESK| Missions: no mission result without the player against the AI. Returning to Main Menu!");
        ToMenu();
        return;
    }
    SaveData* record = LiveRecord();
    const std::string& end = match.m_currEndText;
    // The code handed to CheckForRoundMissions is 0 for a tie, 1 for a win and 2 for a loss. It
    // starts at 2, so an unknown end text counts as a loss.
    int endINT = 2;
    if (end == "LEFT WON!") {
        endINT = 1;
        if (record) {
            ++record->Stat_WinToAI;
            if (gc->_GameMode == GM::SoccerMode) ++record->Stat_WinToAISoccer;
            if (gc->_GameMode == GM::TrapMode) ++record->Stat_WinToAITrap;
        }
    } else if (end == "RIGHT WON!") {
        endINT = 2;
        if (record) ++record->Stat_LoseToAI;
    } else if (end == "TIE GAME!") {
        endINT = 0;
        if (record) ++record->Stat_DrawToAI;
    } else if (end == "MISSION COMPLETED!") {
        // The two mission texts set the code without touching the win, draw and loss counters,
        // which follow fights decided between the boxers.
        endINT = 1;
    } else if (end == "MISSION FAILED!") {
        endINT = 2;
    } else {
        Log::Error("ERROR CASE IN MISSIONS CALCULATION ENDSCREEN");
    }
    // The slot is clamped because it indexes the stored set. The catalogue id is checked instead,
    // and an unknown one leaves the card blank.
    const int slot = std::clamp(missions->CurrentTempMissionID, 0, MissionsCTRL::kSlots - 1);
    const int id = missions->CurrentMissionID;
    const bool known = id >= 0 && id < static_cast<int>(missions->Missions_Desc.size());
    ProgressionEndScreen::Content c;
    c.title = "Mission #" + std::to_string(slot + 1);
    c.name = known ? OneLine(missions->Missions_Desc[static_cast<size_t>(id)]) : "";
    c.modeName = known ? missions->Missions_ModeName[static_cast<size_t>(id)] : "";
    c.portraitBoxer = known ? missions->Missions_EnemyID[static_cast<size_t>(id)] : 0;
    c.face = true;
    // The slot's stored copy is what the panel showed, so it is what is paid.
    c.rewardType = missions->Missions_Temp_RewardType[static_cast<size_t>(slot)];
    c.rewardAmount = missions->Missions_Temp_RewardAmount[static_cast<size_t>(slot)];
    // This answer, not the fight's own result, chooses between the win and the loss screen.
    const bool won = missions->CheckForRoundMissions(endINT);
    StoryMissionsReport::Get().missionSucceeded = won ? 1 : 0;
    if (won) {
        Play(Sound::VoiceEndScreen, 0);
        ProgressionEndScreen* screen = screens ? screens->Screen(Kind::MissionComplete) : nullptr;
        GiveDailyQuestPanel(screen);
        // Read before NextMission marks the slot as done; afterwards a first win would look like a
        // repeated one.
        const bool alreadyDone = missions->Missions_Temp_Done[static_cast<size_t>(slot)] != 0;
        c.headline = "MISSION COMPLETED!";
        c.cardColour = known ? ProgressionArt::HtmlColour(missions->Missions_ColorUNLocked[static_cast<size_t>(id)])
                             : Color::white;
        // Taken before the payment, so the screen can count up from it: with 300 coins and a
        // reward of 75 it opens at 300 while the record ends at 375.
        c.balance = Balance(c.rewardType);
        c.countIn = !alreadyDone;
        if (alreadyDone) {
            c.rewardType = RewardCode::None;
            Log::Errorf("VESK| Missions: slot {} was won before; it pays nothing again", slot);
        }
        if (screen) screen->Open(c);
        else Log::Error("VESK| The mission win screen is missing");
        // The slot is marked done (and stored) before the reward reaches the save, so a kill in
        // between can never pay the same slot twice.
        const bool allDone = missions->NextMission();
        // Flushes the mark to storage before the payment below.
        PlayerPrefs::Save();
        if (!alreadyDone) Credit(c.rewardType, c.rewardAmount);
        // Comes last because the answer is known only after NextMission, when the screen is
        // already open.
        if (screen) screen->ShowAllDone(allDone);
    } else {
        // A failed mission uses the loss voice even after a tie, unlike the story, which has a
        // separate choice for ties.
        Play(Sound::VoiceEndScreen, 2);
        if (match._leftBoxer) match._leftBoxer->BoxerDead();
        ProgressionEndScreen* screen = screens ? screens->Screen(Kind::MissionFail) : nullptr;
        GiveDailyQuestPanel(screen);
        c.headline = "MISSION FAILED!";
        c.cardColour = known ? ProgressionArt::HtmlColour(missions->Missions_ColorLocked[static_cast<size_t>(id)])
                             : Color::white;
        // The reward is shown but not paid: `countIn` stays false and nothing is credited on this
        // path.
        c.balance = Balance(c.rewardType);
        if (screen) screen->Open(c);
        else Log::Error("VESK| The mission loss screen is missing");
    }
    match.canShowTransitionStart = true;
    RoundChecks();
    SaveNow();
}

// ------------------------------------------------------------------------------------ buttons

void BTN_NextStory() {
    // Settles the reward before the scene changes. It also puts an unclaimed box into the page
    // queue ahead of the story page, so the box comes first in the menu.
    LeaveStoryWin();
    if (InMatchScreens::instance) InMatchScreens::instance->PlayButtonSound();
    if (GameController* gc = GameController::instance) gc->StartPageQueue.push(GameController::StartPageType::StoryMode);
    ToMenu();
}

// Needs no settling step, since a mission's reward was credited when its screen opened.
void BTN_NextMission() {
    if (InMatchScreens::instance) InMatchScreens::instance->PlayButtonSound();
    if (GameController* gc = GameController::instance) gc->StartPageQueue.push(GameController::StartPageType::MissionMode);
    ToMenu();
}

void BTN_NextFight() {
    // Pays an unclaimed reward first, because reloading leaves the win screen behind.
    LeaveStoryWin();
    if (InMatchScreens::instance) InMatchScreens::instance->PlayButtonSound();
    // The rematch plays the story's current step, which the win has advanced.
    if (InGameController* match = InGameController::instance) match->ReloadMode();
}

// A loss does not advance the story, so the reload plays the same step again.
void BTN_Retry() {
    if (InMatchScreens::instance) InMatchScreens::instance->PlayButtonSound();
    if (InGameController* match = InGameController::instance) match->ReloadMode();
}

void BTN_Home() {
    // Home serves the other result screens too; there this call finds no open story win and does
    // nothing.
    LeaveStoryWin();
    if (InMatchScreens::instance) InMatchScreens::instance->BTN_Home();
    else ToMenu();
}

// ------------------------------------------------------------------------------------ automation

void ResetSavedMatchState() {
    if (GameData* gd = GameData::instance) gd->ResetCarryOverForNewMatch();
}

// Sets up a progression match for an automated run, without the menu. It returns 0 when ready, 1
// when a needed part is not running, 2 for a bad argument and 3 when there is nothing to play;
// `message` explains a failure.
int SetUpFromCommandLine(const std::string& progression, int leftBoxer, std::string& message) {
    GameData* gd = GameData::instance;
    GameController* gc = GameController::instance;
    // Comes before the story and mission instances are read below.
    EnsureProgressionControllers();
    if (!gd || !gc) {
        message = "--progression: the game data store is not running";
        return 1;
    }
    SaveData* record = LiveRecord();
    const int count = static_cast<int>(gc->AllBoxers.size());
    // A given boxer wins over the last one selected, which wins over the current one. Out of range
    // values wrap: with 10 boxers, 12 becomes 0 and -1 becomes 9.
    int left = leftBoxer >= 0 ? leftBoxer : record ? record->LastSelectedBoxer : gd->LeftBoxerId;
    if (count > 0 && left > count - 1) left = 0;
    if (count > 0 && left < 0) left = count - 1;
    // Cleared together, so that a progression left from before cannot run beside the one chosen
    // below.
    gd->itIsStory = gd->itIsMissions = gd->itIsNetLeagues = gd->itIsOldLeagues = false;
    ResetSavedMatchState();
    gd->LeftBoxerId = left;
    gd->FirstTimeKnockouted = true;
    StoryMissionsReport& report = StoryMissionsReport::Get();
    if (progression == "story") {
        StoryCTRL* story = StoryCTRL::instance;
        if (!story || story->StoryCount == 0) {
            message = "--progression story: the story has no fights (data/story.json)";
            return 3;
        }
        gd->itIsStory = true;
        gd->RightBoxerId = story->Story_EnemyID[static_cast<size_t>(story->CurrentStoryID)];
        report.progression = "story";
        return 0;
    }
    if (progression.rfind("mission:", 0) == 0) {
        MissionsCTRL* missions = MissionsCTRL::instance;
        const std::string k = progression.substr(8);
        // The text after the 8 characters of "mission:" must be one digit from 0 to 4: "mission:3"
        // gives slot 3, while "mission:12" and "mission:" give -1 and are refused.
        const int slot = k.size() == 1 && k[0] >= '0' && k[0] <= '4' ? k[0] - '0' : -1;
        if (slot < 0) {
            message = "--progression: expected mission:K with K from 0 to 4, got '" + progression + "'";
            return 2;
        }
        if (!missions) {
            message = "--progression: the missions are not running";
            return 1;
        }
        // A set is drawn first when none is stored or it is due, as the menu's start would.
        DateTime due;
        // The order of the tests matters: DueTime fills `due` before the last one compares it with
        // the current time.
        if (!missions->HasSet() || !missions->DueTime(due) || GameController::Now() > due) missions->CheckHoursPassed();
        // Asked again because the draw can fail when the catalogue is too small for a full set.
        if (!missions->HasSet()) {
            message = "--progression " + progression + ": there is no mission set (the catalogue holds fewer than 5)";
            return 3;
        }
        if (missions->Missions_Temp_Done[static_cast<size_t>(slot)] > 0) {
            message = "--progression " + progression + ": mission slot " + std::to_string(slot) + " is already won";
            return 3;
        }
        // Slot and catalogue id must be set as a pair: the result pays and marks the slot, while
        // mode and description come from the id.
        missions->CurrentTempMissionID = slot;
        missions->CurrentMissionID = missions->Missions_Temp_IDs[static_cast<size_t>(slot)];
        gd->itIsMissions = true;
        gd->RightBoxerId = missions->Missions_Temp_EnemyID[static_cast<size_t>(slot)];
        report.progression = "mission";
        report.slot = slot;
        return 0;
    }
    if (progression.rfind("league:", 0) == 0) {
        const int status = NetLeaguesMatch::SetUpFromCommandLine(progression, message);
        // The report names the league only once its own set-up has succeeded.
        if (status == 0) report.progression = "league";
        return status;
    }
    if (progression == "ladder") {
        report.progression = "ladder";
        return LeaguesMenu::SetUpFromCommandLine(message);
    }
    message = "--progression: unknown progression '" + progression + "' (story, mission:K, league:T[:S], ladder)";
    return 2;
}

// ------------------------------------------------------------------------------------ wiring

void InstallHooks() {
    // Fills the match's slots with this file's functions, so the match code can run them without
    // knowing the progressions.
    MatchHooks::SetStoryMode = [](InGameController& m) { SetStoryMode(m); };
    MatchHooks::SetMissionMode = [](InGameController& m) { SetMissionMode(m); };
    MatchHooks::ProgressionEnemyId = [] { return ProgressionEnemyId(); };
    MatchHooks::CalculateStoryResult = [](InGameController& m) { CalculateGameResultForStory(m); };
    MatchHooks::CalculateMissionResult = [](InGameController& m) { CalculateGameResultForMissions(m); };
    MatchHooks::ProgressionScreenShowing = [] {
        return ProgressionScreens::instance && ProgressionScreens::instance->AnyShown();
    };
    // The automation waits for these screens as it waits for the quick match's.
    auto quickShown = MatchHooks::ResultsShown;
    // Wraps the handler that was there before, so this must run after the quick match has set its
    // own; an empty one would count as shown.
    MatchHooks::ResultsShown = [quickShown] {
        if (ProgressionScreens* ps = ProgressionScreens::instance) {
            // The overlay counts as a result to stop at, except when claims are made
            // automatically: then the answer stays false until it is closed.
            if (ps->StoryFinalOverlay && ps->StoryFinalOverlay->activeSelf()) return !EndScreen::autoClaim;
            if (ProgressionEndScreen* s = ps->Shown()) {
                if (!s->Settled()) return false;
                // A completed story's claim leads on to the final overlay.
                InGameController* match = InGameController::instance;
                // After the claim the screen may look settled while the animation is still on its
                // way to the overlay, so the answer waits until finalOverlay has been set.
                if (s->kind == Kind::StoryComplete && match && match->currentStoryIsFinal && s->claimed() &&
                    StoryMissionsReport::Get().finalOverlay < 0)
                    return false;
                return true;
            }
        }
        return !quickShown || quickShown();
    };
    // The start announcer's cards.
    MatchHooks::StoryAnnouncerCard = [](AnnouncerCardInfo& info) {
        // False leaves the card untouched and tells the announcer that there is no valid step.
        StoryCTRL* story = StoryCTRL::instance;
        if (!story || story->CurrentStoryID < 0 || story->CurrentStoryID >= story->StoryCount) return false;
        const size_t s = static_cast<size_t>(story->CurrentStoryID);
        info.chapter = StoryCTRL::ReturnChapterNumber(story->CurrentStoryID);
        if (info.chapter >= 1 && info.chapter <= static_cast<int>(story->Story_ChapterName.size()))
            info.chapterName = story->Story_ChapterName[static_cast<size_t>(info.chapter - 1)];
        info.modeName = story->Story_ModeName[s];
        info.colorHtml = story->Story_Color[s];
        info.enemyId = story->Story_EnemyID[s];
        return true;
    };
    MatchHooks::MissionAnnouncerCard = [](AnnouncerCardInfo& info) {
        MissionsCTRL* m = MissionsCTRL::instance;
        // Checks the catalogue id against the descriptions, then reads the other lists with the
        // same index.
        if (!m || m->CurrentMissionID < 0 || m->CurrentMissionID >= static_cast<int>(m->Missions_Desc.size())) return false;
        const size_t id = static_cast<size_t>(m->CurrentMissionID);
        info.tempMissionId = m->CurrentTempMissionID;
        info.enemyId = m->Missions_EnemyID[id];
        info.description = m->Missions_Desc[id];
        info.modeName = m->Missions_ModeName[id];
        info.colorHtml = m->Missions_ColorUNLocked[id];
        return true;
    };
    StoryMissionsReport::Install();
}

void BuildScreens(GameObject* canvas, InGameController& match) {
    if (!canvas) return;
    // The holder lives on the match's object and is added first, since every screen built below is
    // stored in it.
    auto* holder = match.gameObject()->AddComponent<ProgressionScreens>();
    holder->UIEndScreenStoryComplete = Ref<GameObject>(ProgressionEndScreen::Build(canvas, Kind::StoryComplete));
    holder->UIEndScreenStoryFail = Ref<GameObject>(ProgressionEndScreen::Build(canvas, Kind::StoryFail));
    holder->UIEndScreenMissionComplete = Ref<GameObject>(ProgressionEndScreen::Build(canvas, Kind::MissionComplete));
    holder->UIEndScreenMissionFail = Ref<GameObject>(ProgressionEndScreen::Build(canvas, Kind::MissionFail));
    holder->StoryFinalOverlay = Ref<GameObject>(StoryFinalOverlay::Build(canvas));
    // The league's screens are built by their own module, after the holder exists.
    NetLeaguesMatch::BuildScreens(canvas, match);
}

}  // namespace ProgressionMatch
