// The menu's small screens: balances, the prize overlay, messages, settings, the controls
// chooser, the shop's offers and the achievements list.
#include <array>

#include "match/PrizeOverlay.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuHooks.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "services/AD_Manager.h"

namespace {
// A reference that resolves to null is skipped, so callers may pass labels without checking them
// first.
void SetLabel(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->SetText(s);
}

// Gives null when the object, the named child or its Text is missing, so a caller needs only the
// one test on the result.
Text* ChildText(GameObject* o, const char* name) {
    GameObject* c = o ? o->FindChild(name).get() : nullptr;
    return c ? c->GetComponent<Text>() : nullptr;
}
}  // namespace

// ------------------------------------------------------------------------------- balances

void MainUICtrl::SetCoinsDiamondsUI() {
    // Without a record the labels keep the text they had. Both pairs are filled from the same two
    // strings, so the menu and the shop can't disagree.
    SaveData* rec = LiveRecord();
    if (!rec) return;
    const std::string coins = std::to_string(rec->CurrentCoins());
    const std::string diamonds = std::to_string(rec->CurrentDiamonds());
    SetLabel(BalanceLabels[0], coins);
    SetLabel(BalanceLabels[1], diamonds);
    SetLabel(ShopBalanceLabels[0], coins);
    SetLabel(ShopBalanceLabels[1], diamonds);
}

// Zero and negative amounts are dropped, so this can't be used to spend. The prize overlay gets
// the amount and the save flag, its last argument telling coins (false) from diamonds (true). The
// labels are then read afresh from the record instead of adding the amount here, and that happens
// even when there is no overlay.
void MainUICtrl::AddCoins(int _amountToAdd, bool _saveToData) {
    if (_amountToAdd <= 0) return;
    GameObject* o = YouGotPrizeUIOverlay.get();
    if (auto* overlay = o ? o->GetComponent<PrizeOverlay>() : nullptr) overlay->ShowCurrency(_amountToAdd, _saveToData, false);
    SetCoinsDiamondsUI();
}

void MainUICtrl::AddDiamonds(int _amountToAdd, bool _saveToData) {
    if (_amountToAdd <= 0) return;
    GameObject* o = YouGotPrizeUIOverlay.get();
    if (auto* overlay = o ? o->GetComponent<PrizeOverlay>() : nullptr) overlay->ShowCurrency(_amountToAdd, _saveToData, true);
    SetCoinsDiamondsUI();
}

// Adds nothing to the balance itself: the amount goes to the ad manager together with the
// placement name. With no ad manager the request is dropped silently.
void MainUICtrl::RequestRewardCoins(int _amountToAdd) {
    if (_amountToAdd <= 0 || !AD_Manager::instance) return;
    AD_Manager::instance->ShowRewardedVideo("rewarded_add_balance_coins", _amountToAdd);
}

void MainUICtrl::RequestRewardDiamonds(int _amountToAdd) {
    if (_amountToAdd <= 0 || !AD_Manager::instance) return;
    AD_Manager::instance->ShowRewardedVideo("rewarded_add_balance_diamonds", _amountToAdd);
}

void MainUICtrl::RequestRewardFreeLootBox() {
    if (!AD_Manager::instance) return;
    // This placement carries no currency sum, hence the amount 0, which the two requests above
    // would refuse.
    AD_Manager::instance->ShowRewardedVideo("rewarded_open_lootbox", 0);
}

// -------------------------------------------------------------------------------- messages

void MainUICtrl::BTN_ShowMsg(const std::string& MSG, bool _itIserrorMsg) {
    GameObject* box = OverlayOopsMessage.get();
    Text* body = OopsMsgText.get();
    // Both parts are checked before the overlay opens, so a box without its text doesn't come up.
    if (!box || !body) return;
    OpenOverlay(OverlayOopsMessage);
    body->SetText(MSG.empty() ? "No ERROR code..." : MSG);
    body->color = _itIserrorMsg ? LigthRedColor : LigthBlueColor;
    // The title is looked up inside the second child, so the order of the box's children matters.
    if (GameObject* card = box->ChildAt(1))
        if (Text* title = ChildText(card, "Title")) title->SetText(_itIserrorMsg ? "Oops!" : "Great!");
}

// -------------------------------------------------------------------------------- settings

void MainUICtrl::BTN_Settings() {
    GameObject* root = OverlaySettings.get();
    if (!root) return;
    PlayButtonSound();
    GameObject* window = root->FindChild("Window").get();
    GameObject* content = window ? window->FindChild("Content").get() : nullptr;
    auto* animator = window ? window->GetComponent<Animator>() : nullptr;
    // Open means that the root and its content are both active. Closing turns the content off at
    // once, so a press while the root is still active takes the opening branch again. If the
    // window has no "Content" child, this stays false and each press opens.
    const bool shown = root->activeInHierarchy() && content && content->activeSelf();
    if (shown) {
        content->SetActive(false);
        if (animator) animator->SetTrigger("close");
        CloseOverlay(OverlaySettings);
    } else {
        OpenOverlay(OverlaySettings);
        if (content) content->SetActive(true);
        if (animator) animator->SetTrigger("open");
    }
}

// The index is the switch's place in SettingsSwitches: 0 music, 1 sound, 2 vibration, 3
// screenshots. The toggles below pass the value read back from the record, so the switch follows
// the stored setting and not its own state.
void MainUICtrl::ApplySwitchLook(int index, bool on) {
    if (index < 0 || index >= 4) return;
    GameObject* o = SettingsSwitches[static_cast<size_t>(index)].get();
    if (auto* sw = o ? o->GetComponentInChildren<Switch>(true) : nullptr) sw->SetIsOn(on, false);
}

void MainUICtrl::BTN_MusicOnOff() {
    SaveData* rec = LiveRecord();
    if (!rec) return;
    rec->SetmusicEnabled(!rec->musicEnabled());
    // Called after the flag has been flipped, whether the music was switched on or off.
    if (GameController::instance) GameController::instance->PlayMusic(0);
    ApplySwitchLook(0, rec->musicEnabled());
}

void MainUICtrl::BTN_SoundOnOff() {
    SaveData* rec = LiveRecord();
    if (!rec) return;
    rec->SetsfxEnabled(!rec->sfxEnabled());
    ApplySwitchLook(1, rec->sfxEnabled());
    PlayButtonSound();  // heard only when switched on
}

void MainUICtrl::BTN_VibrationsOnOff() {
    SaveData* rec = LiveRecord();
    if (!rec) return;
    rec->SetvibraEnabled(!rec->vibraEnabled());
    ApplySwitchLook(2, rec->vibraEnabled());
}

void MainUICtrl::BTN_ScreenShotsOnOff() {
    SaveData* rec = LiveRecord();
    if (!rec) return;
    rec->SetscreenEnabled(!rec->screenEnabled());
    ApplySwitchLook(3, rec->screenEnabled());
}

void MainUICtrl::BTN_AskDeleteAllSaves() {
    PlayButtonSound();
    OpenOverlay(DeleteConfirmOverlay);
}

void MainUICtrl::BTN_DeleteAllSaves() {
    // Every timer, counter, hint and marker goes. The terms stay accepted: without them nothing
    // more would be saved in this run and the terms would be asked again. The save record is
    // not touched.
    const int terms = PlayerPrefs::GetInt("TermsAccepted", 0);
    // Asked before the wipe, because afterwards the key is gone. It keeps an unanswered question
    // unanswered: without it the default 0 would be stored as if it were a reply.
    const bool hadTerms = PlayerPrefs::HasKey("TermsAccepted");
    PlayerPrefs::DeleteAll();
    // Put back before Save, so the answer is already in place when the preferences are written.
    if (hadTerms) PlayerPrefs::SetInt("TermsAccepted", terms);
    PlayerPrefs::Save();
    PlayButtonSound();
    // The menu starts again and shows the cleared state.
    if (!changingScene) LoadScene("Main_Scene");
}

// ------------------------------------------------------------------------- controls chooser

void MainUICtrl::SetControlsUI() {
    SaveData* rec = LiveRecord();
    // Four buttons is the default look when there is no record. The two marks get opposite values,
    // so one is lit at a time.
    const bool four = rec ? rec->FourButtonController() : true;
    if (GameObject* one = ControlsMarks[0].get()) one->SetActive(!four);
    if (GameObject* fourMark = ControlsMarks[1].get()) fourMark->SetActive(four);
}

void MainUICtrl::BTN_SwitchControls(bool SetAsFourBTN) {
    PlayButtonSound();
    if (SaveData* rec = LiveRecord()) rec->SetFourButtonController(SetAsFourBTN);
    // The marks are redrawn from the record, not from the argument, so without a record the choice
    // is lost and the four-button mark shows.
    SetControlsUI();
}

void MainUICtrl::BTN_TOGGLE_ShowCtrlSet(int) { SetControlsUI(); }

// --------------------------------------------------------------------------- achievements

int MainUICtrl::IntParseFast(const std::string& value) {
    unsigned result = 0;  // wraps rather than overflows on absurd input
    // Expects digits only. "38" goes 0, 3, then 3 * 10 + 8 = 38; an empty string gives 0.
    for (char c : value) result = result * 10u + static_cast<unsigned>(c - '0');
    return static_cast<int>(result);
}

namespace {
// Targets written into the progress labels, and the statistic each row compares with.
constexpr std::array<int, 20> kTargets{1, 10, 1, 1, 1, 20, 25, 3, 10, 10, 50, 100, 5, 10, 10, 100, 250, 10, 50, 25};

// The row counts from 0. Wins, punches and trophies come back every five rows with higher targets,
// such as wins at rows 0, 5, 10 and 15 for 1, 20, 50 and 100. Row 14 has no statistic, so `has`
// turns false and its label keeps the bare target.
int RowStatistic(const SaveData& r, int row, bool& has) {
    has = true;
    switch (row) {
        case 0: case 5: case 10: case 15: return r.Stat_WinToAI;
        case 1: case 6: case 11: case 16: return r.Stat_PunchToAI();
        case 2: case 7: case 12: case 17: return r.Stat_LeagueTrophy;
        case 3: case 19: return r.Stat_DrawToAI;
        case 4: return r.Stat_WinToAILeague;
        case 8: case 18: return r.Stat_GoalToAI();
        case 9: return r.Stat_SpikeHit();
        case 13: return r.Stat_LoseToAI;
        default: has = false; return 0;
    }
}
}  // namespace

// A row outside the table gives 0 instead of reading past its end.
int AchievementTarget(int row) { return row >= 0 && row < 20 ? kTargets[static_cast<size_t>(row)] : 0; }

// Two different indexes are at work: the number written in a row's label picks its flag and texts,
// while the row's position picks its target and statistic. Reordering rows therefore changes their
// progress but not their medals.
void MainUICtrl::SetAchievementsUI() {
    if (GameData::instance) GameData::instance->SaveGameData();
    SaveData* rec = LiveRecord();
    GameObject* content = AchievementsContent.get();
    if (!rec || !content) return;
    const Color lockedTint(0.18f, 0.62f, 0.80f, 1);
    int row = 0;
    for (GameObject* r : content->children()) {
        Text* numberLabel = ChildText(r, "Number");
        // Children without a number are passed over before the row counter moves, so a heading
        // between the rows doesn't shift the targets.
        if (!numberLabel) continue;
        const int number = IntParseFast(numberLabel->text());
        const auto& flags = rec->Achievements_Unlocked;
        // A record without the flag (a new one) reads as locked.
        const bool unlocked = number >= 1 && number <= static_cast<int>(flags.size()) && flags[static_cast<size_t>(number - 1)];
        if (GameObject* status = r->FindChild("Status").get())
            if (auto* img = status->GetComponent<Image>()) {
                img->sprite = boolImages[unlocked ? 1 : 0];
                img->color = unlocked ? Color::white : lockedTint;
            }
        if (GameObject* lock = r->FindChild("Lock").get()) lock->SetActive(!unlocked);
        // A locked medal is greyed until it is won.
        if (GameObject* icon = r->FindChild("Icon").get())
            if (auto* img = icon->GetComponent<Image>()) img->color = unlocked ? Color::white : Color(0.5f, 0.52f, 0.6f, 0.75f);
        MenuHooks::AchievementText info;
        // The number goes to the hook as written, counted from 1. If no hook is set or it returns
        // false, the title falls back to the number and the description is emptied.
        const bool known = MenuHooks::AchievementInfo && MenuHooks::AchievementInfo(number, info);
        if (Text* title = ChildText(r, "Title")) title->SetText(known ? info.title : "ACHIEVEMENT " + std::to_string(number));
        if (Text* desc = ChildText(r, "Description")) desc->SetText(known ? info.description : "");
        if (Text* progress = ChildText(r, "Progress")) {
            progress->SetText(std::to_string(AchievementTarget(row)));
            bool has = false;
            const int stat = RowStatistic(*rec, row, has);
            // The label shows the smaller of the two values. At row 5, with target 20, 7 wins show
            // 7 and 33 wins show 20.
            if (has && stat < IntParseFast(progress->text())) progress->SetText(std::to_string(stat));
        }
        ++row;
    }
}
