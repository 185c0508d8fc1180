/*
 * Runs a ladder of fourteen daily rewards whose progress is two fields of the save record: the
 * current day and the time its reward falls due. CheckDailyReward reads that time and hands it to
 * SetUpTimer, which either starts a countdown that Update shows each frame or, once the time has
 * come, shows the claim buttons. Claim pays the reward, advances both fields and goes back through
 * CheckDailyReward, so the next countdown starts from the record. UpdateUI repaints the claimed
 * days from the day number alone and has to follow the timer setup, since it has the last word
 * when the ladder is finished. Install connects all this to the menu through MenuHooks.
 */
#include "menus/DailyRewards.h"

#include <fmt/format.h>

#include "app/GameController.h"
#include "app/ReportSections.h"
#include "match/EndScreen.h"
#include "match/PrizeOverlay.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuArt.h"
#include "menus/MenuHooks.h"
#include "menus/MenuOverlayKit.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "fighters/BoxerArt.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "services/AD_Manager.h"
#include "services/PremiumButtonCTRL.h"

namespace {
using namespace UIKit;

// An empty reference is skipped, which lets callers switch elements that may not exist, such as
// the notification icon, set only when its badge was made.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

constexpr const char* kAllCollected = "NEW DAILY REWARDS WILL COME WITH THE NEW UPDATES!";
const Color kClaimedTint(0.03f, 0.23f, 0.32f, 0.3f);
const Color kClaimedPicture(0.2f, 0.2f, 0.2f, 1);

// Coins and diamonds of the ladder by day (1-based); days 3 and 7 give a boxer.
struct DayTable {
    int coins, diamonds;
};
// Row 0 is a filler so that the day can be the index directly. Rows 3 and 7 are zero because those
// days pay with a boxer instead.
constexpr DayTable kTable[15] = {{0, 0},    {250, 0},  {0, 5},     {0, 0},  {500, 0},   {0, 10},   {750, 0}, {0, 0},
                                 {0, 15},   {1000, 0}, {0, 20},    {1250, 0}, {0, 25}, {5000, 0}, {0, 100}};

template <class F>
void OnClick(Button* b, F fn) {
    b->onClick.AddListener([fn] {
        if (DailyRewards* d = DailyRewards::instance) fn(*d);
    });
}
}  // namespace

// Keeps a single instance: a second component destroys its own object and returns before it
// touches anything shared. The surviving one then looks up the boxers of days 3 and 7, and if
// several boxers match a day, the last in the catalogue wins.
void DailyRewards::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // The boxers of days 3 and 7 are the catalogue's daily-reward boxers of cost 3 and 7.
    if (GameController* gc = GameController::instance)
        for (size_t i = 0; i < gc->AllBoxers.size(); ++i) {
            const auto& lock = gc->AllBoxers[i].lockSettings;
            if (!lock || lock->_PriceType != LockSettings::TrophyType::DailyReward) continue;
            if (lock->cost == 3) Day3BoxerID = static_cast<int>(i);
            if (lock->cost == 7) Day7BoxerID = static_cast<int>(i);
        }
}

void DailyRewards::OnDestroy() {
    // A duplicate that Awake turned away also ends up here, and it must not clear the pointer to
    // the real instance.
    if (instance == this) instance = nullptr;
}

// The day about to be claimed, not the last one claimed. Without a record it is 1, and a stored
// day below 1 is corrected in the record itself, because callers use day - 1 as an index. There is
// no upper limit: 15 means that all fourteen are collected.
int DailyRewards::CurrentDay() const {
    SaveData* rec = LiveRecord();
    if (!rec) return 1;
    if (rec->DailyRewardsCurrentDay < 1) {
        Log::Errorf("VESK| DailyRewards: day {} read as day 1", rec->DailyRewardsCurrentDay);
        rec->DailyRewardsCurrentDay = 1;
    }
    return rec->DailyRewardsCurrentDay;
}

// Days outside 1 to 14 give the default reward, which also keeps the table index in range. Day 5,
// for example, gives 10 diamonds, and day 7 gives Day7BoxerID with no coins or diamonds.
DailyRewards::Reward DailyRewards::RewardOf(int day) const {
    Reward r;
    if (day < 1 || day > 14) return r;
    if (day == 3) r.boxer = Day3BoxerID;
    else if (day == 7) r.boxer = Day7BoxerID;
    r.coins = kTable[day].coins;
    r.diamonds = kTable[day].diamonds;
    return r;
}

// No value comes back both for an empty time and for one that cannot be parsed. CheckDailyReward
// tests for the empty one first, so that only a damaged time is logged.
std::optional<DateTime> DailyRewards::NextRewardTime(const SaveData& record) {
    if (record.DailyRewardsTime.empty()) return std::nullopt;
    DateTime t;
    if (!DateTime::TryParseExact(record.DailyRewardsTime, t)) return std::nullopt;
    return t;
}

std::string DailyRewards::Label() const {
    const Text* t = TimerTickText.get();
    return t ? t->text() : std::string();
}

bool DailyRewards::ClaimActive() const {
    const GameObject* b = ClaimButtonGO.get();
    return b && b->activeSelf();
}

void DailyRewards::WhatAboutDailyRewards() {
    // The order matters: CheckDailyReward settles whether a reward is ready, and only then can the
    // start page be queued on that flag.
    CheckDailyReward();
    UpdateUI();
    if (m_dailyRewardIsReadyToClaim)
        if (GameController* gc = GameController::instance) gc->StartPageQueue.push(GameController::StartPageType::DailyRewards);
}

void DailyRewards::CheckDailyReward() {
    SaveData* rec = LiveRecord();
    const DateTime now = GameController::Now();
    // An empty time means that nothing was claimed yet, so the first reward is due at once.
    // Passing the present moment as the target gives that result, because SetUpTimer counts a
    // target equal to now as reached.
    if (!rec || rec->DailyRewardsTime.empty()) {
        SetUpTimer(now);
        return;
    }
    const std::optional<DateTime> next = NextRewardTime(*rec);
    if (!next) {
        // A damaged date hands out the reward now rather than never.
        Log::Errorf("VESK| DailyRewards: unreadable DailyRewardsTime '{}', the reward is ready", rec->DailyRewardsTime);
        SetUpTimer(now);
        return;
    }
    SetUpTimer(*next);
}

// Examples: 26 hours and 5 minutes left read "26h 05m", and 59 minutes and 8 seconds read "59m
// 08s".
std::string DailyRewards::Countdown(TimeSpan remaining) const {
    // A day or more shows its total hours, never a wrapped value.
    const int hours = static_cast<int>(remaining.TotalHours());
    if (remaining.TotalHours() > 1)
        return fmt::format("{:02d}h {:02d}m FOR THE NEXT REWARD", hours, remaining.Minutes());
    return fmt::format("{:02d}m {:02d}s FOR THE NEXT REWARD", remaining.Minutes(), remaining.Seconds());
}

// Switches between waiting and ready. A target that has been reached stops the ticking and leaves
// the rest to ShowClaimButtons; a later one hides the buttons and the badge and brings the label
// back, since ShowClaimButtons may have hidden it.
void DailyRewards::SetUpTimer(DateTime target) {
    const DateTime now = GameController::Now();
    m_targetTime = target;
    Text* label = TimerTickText.get();
    if (target <= now) {
        m_ticking = false;
        // ShowClaimButtons usually hides this label right afterwards, as the buttons take its
        // place, but Label() still returns the text for the report.
        if (label) label->SetText(fmt::format("YOUR DAY {} REWARD IS READY!", CurrentDay()));
        ShowClaimButtons(CurrentDay());
        return;
    }
    m_ticking = true;
    m_dailyRewardIsReadyToClaim = false;
    Show(ClaimButtonGO, false);
    Show(PremiumClaimButtonGO, false);
    Show(NotificationIcon, false);
    if (label) {
        label->gameObject()->SetActive(true);
        const TimeSpan left = target - now;
        // Only a first text: while the timer ticks, Update replaces it with the finer one from
        // Countdown.
        label->SetText(fmt::format("{:02d}h {:02d}m FOR THE NEXT REWARD", static_cast<int>(left.TotalHours()), left.Minutes()));
    }
}

void DailyRewards::ShowClaimButtons(int day) {
    Text* label = TimerTickText.get();
    // 1.
    if (day >= 15) {
        // Past the last day there is no cell to light up, and day - 1 would point beyond the
        // fourteen. The flag also stops Update and blocks Claim.
        m_allCollected = true;
        if (label) label->SetText(kAllCollected);
        Show(ClaimButtonGO, false);
        Show(PremiumClaimButtonGO, false);
        return;
    }
    // 2.
    DayCell& cell = DaysGO[static_cast<size_t>(day - 1)];
    Show(cell.highlight, true);
    Show(cell.ready, true);
    if (Image* bg = cell.background.get()) bg->color = Color::white;
    // 3. Boxer days are not doubled; their single button sits in the middle.
    const bool doubled = day != 3 && day != 7;
    // On doubled days the plain button stands at -190 and the premium one at 190; at 340 wide
    // each, that leaves 40 between them.
    if (GameObject* claim = ClaimButtonGO.get()) RectOf(claim)->anchoredPosition = {doubled ? -190.0f : 0.0f, 70};
    // 4.
    Show(ClaimButtonGO, true);
    Show(PremiumClaimButtonGO, doubled);
    if (label) label->gameObject()->SetActive(false);
    // Opens the ladder for one claim: Claim needs the first flag set and the second clear, and it
    // reverses both before paying.
    m_dailyRewardIsReadyToClaim = true;
    m_claimedThisDay = false;
    Show(NotificationIcon, true);
}

void DailyRewards::Update() {
    if (m_allCollected || !m_ticking) return;
    const TimeSpan remaining = m_targetTime - GameController::Now();
    if (remaining.TotalSeconds() <= 0) {
        // SetUpTimer reads the clock again, finds this target reached and turns the ticking off,
        // so the switch to ready happens once and not on every frame.
        SetUpTimer(GameController::Now());
        return;
    }
    if (Text* label = TimerTickText.get()) label->SetText(Countdown(remaining));
    m_dailyRewardIsReadyToClaim = false;
}

void DailyRewards::BTN_CollectReward() { Claim(false); }

// Only asks for the video; nothing is paid here. The doubled payment is made by
// SuccessCollectReward2X, and without an AD_Manager the press has no effect.
void DailyRewards::BTN_Request2xCollectReward() {
    if (AD_Manager::instance) AD_Manager::instance->ShowRewardedVideo("rewarded_daily_2xclaim", 1);
}

void DailyRewards::SuccessCollectReward2X() { Claim(true); }

void DailyRewards::Claim(bool doubled) {
    // One claim per ready day: a second press, or the doubled claim after the plain one, does nothing.
    if (!m_dailyRewardIsReadyToClaim || m_claimedThisDay || m_allCollected) return;
    SaveData* rec = LiveRecord();
    if (!rec) return;
    const int day = CurrentDay();
    const Reward reward = RewardOf(day);
    // Leaves before the flags below change, so the boxer can still be collected with the plain
    // button.
    if (doubled && reward.boxer >= 0) return;  // boxer days are never doubled
    m_claimedThisDay = true;
    m_dailyRewardIsReadyToClaim = false;
    // 1.
    Show(ClaimButtonGO, false);
    Show(PremiumClaimButtonGO, false);
    // The next day and its time go into the record before the reward's write, so the one write of
    // Save.json carries the reward and the advanced ladder together.
    rec->DailyRewardsTime = GameController::FormatDate(GameController::Now().AddDays(1));
    // The next reward is due one day after this claim, not after the old due time, and a late
    // claim loses no progress: day 4 claimed at 18:00 makes day 5 ready at 18:00 the next day,
    // however long day 4 had waited.
    rec->DailyRewardsCurrentDay = day + 1;
    // 2.
    MainUICtrl* menu = MainUICtrl::instance;
    // Multiplies coins and diamonds alike: day 5 claimed doubled pays 20 diamonds instead of 10.
    const int k = doubled ? 2 : 1;
    bool written = false;
    if (reward.boxer >= 0) {
        if (menu) menu->AddBoxerPrize(reward.boxer, true);
        else PrizeOverlay::GrantBoxer(reward.boxer, true);
        written = true;
    }
    if (reward.coins > 0) {
        if (menu) menu->AddCoins(reward.coins * k, true);
        else rec->SetCurrentCoins(SaturatingAdd(rec->CurrentCoins(), reward.coins * k));
        written = true;
    }
    if (reward.diamonds > 0) {
        if (menu) menu->AddDiamonds(reward.diamonds * k, true);
        else rec->SetCurrentDiamonds(SaturatingAdd(rec->CurrentDiamonds(), reward.diamonds * k));
        written = true;
    }
    // When none of the three grants ran, the advanced day and time still have to be saved.
    if (!written && GameData::instance) GameData::instance->SaveGameData();
    // 3-4.
    Show(ShownAfterClaim, true);
    if (menu) menu->SetCoinsDiamondsUI();
    if (Text* label = TimerTickText.get()) label->gameObject()->SetActive(true);
    // 6.
    CheckDailyReward();
    Show(NotificationIcon, false);
    // Comes after CheckDailyReward on purpose. After day 14 the record says 15 with a time one day
    // ahead, so the timer has just started a countdown; UpdateUI then sets the finished flag and
    // puts the closing text over it.
    UpdateUI();
}

void DailyRewards::UpdateUI() {
    // The number of days already claimed: on day 4 it is 3, and cells 0 to 2 are painted. On day 1
    // nothing is claimed, so the cells keep the look they were built with.
    int n = CurrentDay() - 1;
    if (n <= 0) return;
    if (n > 13) {
        m_allCollected = true;
        if (Text* label = TimerTickText.get()) {
            label->gameObject()->SetActive(true);
            label->SetText(kAllCollected);
        }
        Show(ClaimButtonGO, false);
        Show(PremiumClaimButtonGO, false);
        // Keeps the loop within the fourteen cells, whatever larger day the record holds.
        n = 14;
    }
    for (int k = 0; k < n; ++k) {
        DayCell& cell = DaysGO[static_cast<size_t>(k)];
        Show(cell.claimed, true);
        Show(cell.highlight, false);
        Show(cell.ready, false);
        if (Image* bg = cell.background.get()) bg->color = kClaimedTint;
        if (Image* frame = cell.frame.get()) frame->color = kClaimedTint;
        // Takes the place of the "DAY n" heading. Cells are only ever turned to claimed here, and
        // this text is not put back.
        if (Text* t = cell.caption[0].get()) t->SetText("CLAIMED");
        for (const Ref<Text>& t : cell.caption)
            if (Text* tt = t.get()) tt->color = kClaimedTint;
        if (Image* pic = cell.picture.get()) pic->color = kClaimedPicture;
    }
}

void DailyRewards::OpenOverlay(bool asStartPage) {
    MainUICtrl* menu = MainUICtrl::instance;
    if (!menu || !OverlayDailyRewards) return;
    // The clock and the record are looked at again on opening, so the window starts from the
    // present state.
    CheckDailyReward();
    UpdateUI();
    // Opened as a start page, the window leaves out the hint about coming back until Claim shows
    // it; opened from the menu, it has the hint from the beginning.
    Show(ShownAfterClaim, !asStartPage);
    menu->OpenOverlay(OverlayDailyRewards);
}

// ------------------------------------------------------------------------------ building

namespace {
// The component sits on a holder of its own beside the window, not inside it, so showing or hiding
// the window does not switch the holder that carries the timer.
void BuildInto(MainUICtrl& m, GameObject* layer) {
    GameObject* holder = GameObject::Create("DailyRewards", layer);
    auto* d = holder->AddComponent<DailyRewards>();

    GameObject* root = MenuOverlayKit::OverlayWindow(layer, "OverlayDailyRewards", {1600, 890}, "DAILY REWARDS", Palette::Orange);
    // Relies on OverlayWindow putting the card second among the root's children; everything below
    // is placed on that card.
    GameObject* card = root->ChildAt(1);
    Text* hint = Label(card, "Hint", "Come back every day: each reward is bigger!", 36, {0.5f, 1}, {0, -140}, {1200, 60},
                       Palette::Navy, 0);
    d->ShownAfterClaim = Ref<GameObject>(hint->gameObject());

    // Fourteen day cells in two rows of seven, the rows far enough apart that the "TODAY!" tag
    // hanging under a cell clears the highlight of the cell below it and the buttons.
    const Vec2 cellSize{196, 232};
    for (int k = 0; k < 14; ++k) {
        const int row = k / 7, col = k % 7;
        // Day 1 lands at (-642, 144) and day 14 at (642, -148). Rows 292 apart with cells 232 high
        // leave 60 between them, of which the tag takes 30 from above and the highlight 11 from
        // below.
        const Vec2 pos{(col - 3) * 214.0f, 144 - row * 292.0f};
        DailyRewards::DayCell& c = d->DaysGO[static_cast<size_t>(k)];
        GameObject* cell = Element(card, "Day" + std::to_string(k + 1), {0.5f, 0.5f}, pos, cellSize);
        c.root = Ref<GameObject>(cell);
        Image* hl = MakeImage(cell, "Highlight", PillSprite(Palette::Yellow), {0.5f, 0.5f}, {0, 0}, cellSize + Vec2{22, 22});
        hl->type = ImageType::Sliced;
        hl->raycastTarget = false;
        hl->gameObject()->SetActive(false);
        c.highlight = Ref<GameObject>(hl->gameObject());
        Image* frame = MakeImage(cell, "Frame", MenuArt::Card(), {0.5f, 0.5f}, {0, 0}, cellSize, Palette::Navy);
        frame->type = ImageType::Sliced;
        frame->raycastTarget = false;
        c.frame = Ref<Image>(frame);
        Image* bg = MakeImage(cell, "Background", MenuArt::Card(), {0.5f, 0.5f}, {0, 0}, cellSize - Vec2{12, 12},
                              Color::RGB8(220, 226, 240));
        bg->type = ImageType::Sliced;
        bg->raycastTarget = false;
        c.background = Ref<Image>(bg);
        // The cell's picture, its size and its lower caption all come from the same RewardOf that
        // Claim pays from, so the ladder shows what it gives.
        const DailyRewards::Reward r = d->RewardOf(k + 1);
        Sprite pic = r.boxer >= 0 ? BoxerArt::IconFor(r.boxer) : r.diamonds > 0 ? DiamondSprite() : CoinSprite();
        Image* picture = MakeImage(cell, "Reward", pic, {0.5f, 0.5f}, {0, 12}, r.boxer >= 0 ? Vec2{140, 140} : Vec2{110, 110});
        picture->raycastTarget = false;
        c.picture = Ref<Image>(picture);
        const std::string what = r.boxer >= 0 ? "NEW BOXER!" : r.coins > 0 ? std::to_string(r.coins) : std::to_string(r.diamonds);
        c.caption[0] = Ref<Text>(Label(cell, "Caption0", "DAY " + std::to_string(k + 1), 30, {0.5f, 1}, {0, -26}, {180, 40},
                                       Palette::Navy, 0));
        c.caption[1] = Ref<Text>(Label(cell, "Caption1", what, 34, {0.5f, 0}, {0, 30}, {164, 44}, Palette::Navy, 0));
        Image* ready = MakeImage(cell, "Ready", PillSprite(Palette::Green), {0.5f, 0}, {0, -8}, {150, 44});
        ready->type = ImageType::Sliced;
        ready->raycastTarget = false;
        Label(ready->gameObject(), "Text", "TODAY!", 28, {0.5f, 0.5f}, {0, 1}, {140, 38}, Color::white, 3);
        ready->gameObject()->SetActive(false);
        c.ready = Ref<GameObject>(ready->gameObject());
        Image* tick = MakeImage(cell, "Claimed", MenuArt::Icon("tick"), {0.5f, 0.5f}, {0, 12}, {120, 120}, Palette::Green);
        tick->raycastTarget = false;
        tick->gameObject()->SetActive(false);
        c.claimed = Ref<GameObject>(tick->gameObject());
    }

    d->TimerTickText = Ref<Text>(Label(card, "TimerTickText", "", 44, {0.5f, 0}, {0, 70}, {1400, 70}, Palette::Navy, 0));
    Button* claim = MakeButton(card, "button_DailyRewardClaim", "CLAIM", {0.5f, 0}, {-190, 70}, {340, 110}, Palette::Green, 56);
    OnClick(claim, [](DailyRewards& r) { r.BTN_CollectReward(); });
    claim->gameObject()->SetActive(false);
    d->ClaimButtonGO = Ref<GameObject>(claim->gameObject());
    Button* premium = MakeButton(card, "button_DailyRewardClaim2x", "CLAIM x2", {0.5f, 0}, {190, 70}, {340, 110},
                                 Palette::Purple, 50);
    // Starts out not interactable, unlike the plain button, and is handed to PremiumButtonCTRL
    // together with the type of its video.
    premium->interactable = false;
    auto* pc = premium->gameObject()->AddComponent<PremiumButtonCTRL>();
    pc->CurrentButton = Ref<Button>(premium);
    pc->CurrentRewardedType = PremiumButtonCTRL::RewardedType::rewarded_daily_2xclaim;
    OnClick(premium, [](DailyRewards& r) { r.BTN_Request2xCollectReward(); });
    premium->gameObject()->SetActive(false);
    d->PremiumClaimButtonGO = Ref<GameObject>(premium->gameObject());

    MenuOverlayKit::CloseButton(card, Ref<GameObject>(root));
    d->OverlayDailyRewards = Ref<GameObject>(root);

    // The badge on the home entry while a reward waits.
    if (GameObject* badge = MenuOverlayKit::EntryBadge(layer->parent(), "button_DailyRewards", "NotificationIcon"))
        d->NotificationIcon = Ref<GameObject>(badge);
    (void)m;
}
}  // namespace

void DailyRewards::Install() {
    // Install may run more than once, but the chain must grow only once: a second link would wrap
    // the first and build the whole window twice. The other hooks are plain assignments, so
    // setting them again does no harm.
    static bool chained = false;
    if (!chained) {
        chained = true;
        auto previous = MenuHooks::BuildOverlays;
        MenuHooks::BuildOverlays = [previous](MainUICtrl& m, GameObject* layer) {
            // Whatever was hooked in before still builds its overlays, and does so first.
            if (previous) previous(m, layer);
            BuildInto(m, layer);
        };
    }
    MenuHooks::WhatAboutDailyRewards = [] {
        // This and the other hooks look at the instance when called, since they are set up
        // independently of the menu that creates it; without one they do nothing.
        if (instance) instance->WhatAboutDailyRewards();
    };
    MenuHooks::DailyRewardsClaimActive = [] { return instance && instance->ClaimActive(); };
    MenuHooks::ShowDailyRewardsPage = [] {
        if (instance) instance->OpenOverlay(true);
    };
    MenuHooks::OpenDailyRewards = [] {
        if (instance) instance->OpenOverlay(false);
    };
    MenuHooks::OpenPages()["DailyRewards"] = [](MainUICtrl&) {
        if (!instance) return;
        instance->OpenOverlay(false);
        // Automation: --claim presses CLAIM on a ready reward (never the doubled one).
        if (EndScreen::autoClaim) instance->BTN_CollectReward();
    };
    ReportSections::Add("dailyRewards", [] {
        DailyRewards* d = instance;
        SaveData* rec = LiveRecord();
        if (!d || !rec) return ReportSections::Json();
        ReportSections::Json j;
        // Reads the stored day directly and not through CurrentDay, which would correct a bad
        // value and so change the record while reporting on it.
        j["day"] = rec->DailyRewardsCurrentDay;
        j["time"] = rec->DailyRewardsTime;
        j["ready"] = d->ReadyToClaim();
        j["allCollected"] = d->AllCollected();
        j["label"] = d->Label();
        j["claimShown"] = d->ClaimActive();
        j["doubleShown"] = d->PremiumClaimButtonGO && d->PremiumClaimButtonGO->activeSelf();
        return j;
    });
}
