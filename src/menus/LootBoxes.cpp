/*
 * Offers, opens and shows loot boxes. LoadTables reads the full tables and SetLootBoxLists narrows
 * them to what the player can still win; Open rolls a class, draws an entry, writes it to the live
 * record and saves before GetCurrentLoot shows anything. FreeLootBoxCTRL runs the wait for the
 * free box, and CoolDownForFreeLootBox limits the rewarded ones within a time window, both through
 * PlayerPrefs. Install hooks all this into the menu and the arena, which each build their own
 * LootBoxes object.
 */
#include "menus/LootBoxes.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "app/ReportSections.h"
#include "fighters/BoxerArt.h"
#include "match/EndScreen.h"
#include "match/PrizeOverlay.h"
#include "match/MatchHooks.h"
#include "menus/LootBoxArt.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuArt.h"
#include "menus/MenuHooks.h"
#include "menus/MenuOverlayKit.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "progression/ProgressionHooks.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "services/PremiumButtonCTRL.h"

namespace {
using namespace UIKit;

// Does nothing for a reference that is not set, so RefreshLook also works when the menu has no
// badge.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

// One parsed table entry. For coins and diamonds, amount is how many; for "boxers" it is the
// boxer's ID.
struct Entry {
    int cls = -1;
    std::string kind;
    int amount = 0;
};
// "class^kind^amount"; false for anything else.
bool ParseEntry(const std::string& text, Entry& e) {
    // "2^coins^500" gives class 2, kind coins and amount 500. The first mark must be at index 1,
    // so the class is a single digit.
    const size_t a = text.find('^');
    const size_t b = a == std::string::npos ? a : text.find('^', a + 1);
    if (a != 1 || b == std::string::npos) return false;
    if (text[0] < '0' || text[0] > '3') return false;
    e.cls = text[0] - '0';
    e.kind = text.substr(a + 1, b - a - 1);
    if (e.kind != "coins" && e.kind != "diamonds" && e.kind != "boxers") return false;
    const std::string amount = text.substr(b + 1);
    // Nine digits at most keep stoi within an int. A minus sign fails the digit test, so a parsed
    // amount is not negative.
    if (amount.empty() || amount.size() > 9 || !std::all_of(amount.begin(), amount.end(), ::isdigit)) return false;
    e.amount = std::stoi(amount);
    return true;
}

// The prize overlay of the running scene: the menu's, or the arena's.
void Announce(const Entry& e) {
    // Without a live menu controller the arena's prize overlay is used. Open has already put the
    // loot in the record by the time this runs.
    MainUICtrl* menu = MainUICtrl::instance;
    if (e.kind == "coins") menu ? menu->AddCoins(e.amount, false) : PrizeOverlay::AddCoins(e.amount, false);
    else if (e.kind == "diamonds") menu ? menu->AddDiamonds(e.amount, false) : PrizeOverlay::AddDiamonds(e.amount, false);
    else menu ? menu->AddBoxerPrize(e.amount, false) : PrizeOverlay::AddBoxerPrize(e.amount, false);
}

// Keys of values kept between sessions: renaming one loses the wait or count a player already has
// stored.
constexpr const char* kNextFreeKey = "NextFreeLootBoxTime";
constexpr const char* kRewardedCountKey = "freeLootBoxCount";
constexpr const char* kRewardedWindowKey = "freeLootBoxCoolDownTargetTime";
}  // namespace

// ------------------------------------------------------------------------------------ tables

void LootBoxes::LoadTables() {
    const auto file = AuthoringDataFolder() / "lootboxes.json";
    std::ifstream in(file);
    if (!in) {
        Log::Errorf("VESK| {}: cannot be read; no loot boxes", file.string());
        SimpleLootBox.clear();
        EpicLootBox.clear();
        return;
    }
    // Parsing with exceptions off yields a discarded value for broken text, which the object test
    // below turns away.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        Log::Errorf("VESK| {}: not a JSON object; no loot boxes", file.string());
        return;
    }
    // A price that is absent or not an integer leaves the current value in place.
    if (j.contains("SimplePriceCoins") && j["SimplePriceCoins"].is_number_integer()) SimplePriceCoins = j["SimplePriceCoins"];
    if (j.contains("EpicPriceDiamonds") && j["EpicPriceDiamonds"].is_number_integer()) EpicPriceDiamonds = j["EpicPriceDiamonds"];
    // Without a GameController the count is 0 and all boxer entries are rejected, so it has to be
    // alive, with its boxers loaded, before the tables are read.
    const int boxers = GameController::instance ? static_cast<int>(GameController::instance->AllBoxers.size()) : 0;
    for (auto [name, table] : {std::pair{"SimpleLootBox", &SimpleLootBox}, std::pair{"EpicLootBox", &EpicLootBox}}) {
        table->clear();
        if (!j.contains(name) || !j[name].is_array()) {
            Log::Errorf("VESK| {}: no {} table", file.string(), name);
            continue;
        }
        int index = 0;
        for (const auto& item : j[name]) {
            Entry e;
            // A boxer's ID must exist in AllBoxers, as it is used later as an index there.
            const bool ok = item.is_string() && ParseEntry(item.get<std::string>(), e) &&
                            (e.kind != "boxers" || (e.amount >= 0 && e.amount < boxers)) && e.amount >= 0;
            // The text itself is kept, and later steps parse it again; its first character is what
            // Open compares with the class.
            if (ok) table->push_back(item.get<std::string>());
            else Log::Errorf("VESK| {}: {}[{}] is not a valid entry, left out", file.string(), name, index);
            // Counts rejected entries too, so the index in the log is the position in the file.
            ++index;
        }
    }
}

// Rebuilds both offers from the full tables, which stay untouched. It must run again after any
// change to the locked boxers, or a boxer already won would still be on offer.
void LootBoxes::SetLootBoxLists() {
    m_CurrSimpleLootBox.clear();
    m_CurrEpicLootBox.clear();
    SaveData* rec = LiveRecord();
    GameController* gc = GameController::instance;
    // The ladder's trophy boxers are won only there.
    std::vector<int> trophies;
    // With the hook unset the list is empty and no boxer is held back as a trophy.
    if (MenuHooks::LeaguesTrophyBoxers) trophies = MenuHooks::LeaguesTrophyBoxers();
    // Coins and diamonds pass whenever the entry parses. A boxer passes only while still locked in
    // the record, with lock settings that are not AlwaysOwned, and when not a trophy; without a
    // record or controller no boxer is offered.
    auto offered = [&](const std::string& text) {
        Entry e;
        if (!ParseEntry(text, e)) return false;
        if (e.kind != "boxers") return true;
        if (!rec || !gc || e.amount >= static_cast<int>(gc->AllBoxers.size())) return false;
        const auto& lock = gc->AllBoxers[static_cast<size_t>(e.amount)].lockSettings;
        if (!rec->IsBoxerLocked(e.amount) || !lock || lock->_PriceType == LockSettings::TrophyType::AlwaysOwned) return false;
        return std::find(trophies.begin(), trophies.end(), e.amount) == trophies.end();
    };
    for (const std::string& s : SimpleLootBox)
        if (offered(s)) m_CurrSimpleLootBox.push_back(s);
    for (const std::string& s : EpicLootBox)
        if (offered(s)) m_CurrEpicLootBox.push_back(s);
}

// Out of 100 rolls, 1 to 50 give High, 51 to 80 Standart, 81 to 95 Rare and 96 to 100 SuperRare,
// so 50, 30, 15 and 5 percent. Open casts the result to an int and matches it with an entry's
// class digit, so the enum's values must keep agreeing with the tables.
LootBoxes::Chance LootBoxes::ChanceOf(int roll) {
    if (roll > 95) return Chance::SuperRare;
    if (roll > 80) return Chance::Rare;
    if (roll > 50) return Chance::Standart;
    return Chance::High;
}

LootBoxes::Chance LootBoxes::GetCurrentChance() {
    // Makes a roll of its own. Open does not go through here, because it also needs the number
    // rolled for its report.
    CurrentChance = ChanceOf(Random::RangeInclusive(1, 100));
    return CurrentChance;
}

// -------------------------------------------------------------------------------- life cycle

void LootBoxes::Awake() {
    // A second copy removes itself before it touches the tables or the hook, so the first one
    // stays in charge.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    LoadTables();
    ProgressionHooks::OpenFreeLootBox = [](int kind) { return instance && instance->OpenFreeLootBox(kind); };
}

void LootBoxes::Start() { SetLootBoxLists(); }

void LootBoxes::OnDestroy() {
    // Only the live instance clears the hook; a duplicate being destroyed must not unhook the one
    // that stays.
    if (instance == this) {
        instance = nullptr;
        ProgressionHooks::OpenFreeLootBox = nullptr;
    }
}

// ----------------------------------------------------------------------------------- opening

bool LootBoxes::OpenLootBox(bool _simple) {
    SaveData* rec = LiveRecord();
    if (!rec) return false;
    // Only checks the price. Open takes it, once it has an entry to give.
    const bool affordable = _simple ? rec->CurrentCoins() >= SimplePriceCoins : rec->CurrentDiamonds() >= EpicPriceDiamonds;
    if (!affordable) {
        if (MainUICtrl* menu = MainUICtrl::instance) menu->BTN_Shop();
        return false;
    }
    // The caller -1 marks a bought box: Open charges for it and does not swap an empty class for
    // another.
    return Open(_simple, -1);
}

bool LootBoxes::OpenFreeLootBox(int _CallerID) {
    // A negative ID would make Open treat the free box as a bought one and charge for it.
    if (_CallerID < 0) return false;
    // Callers 2, 4 and 6 get the simple box, all others the epic one. The free box in the menu is
    // caller 2; the missions' box is caller 3 and so epic.
    const bool simple = _CallerID == 2 || _CallerID == 4 || _CallerID == 6;
    return Open(simple, _CallerID);
}

bool LootBoxes::Open(bool simple, int caller) {
    // Each return of false in this method comes before the first change to the record, so a failed
    // opening leaves coins, diamonds and boxers as they were.
    SaveData* rec = LiveRecord();
    if (!rec) return false;
    // The offer may be out of date, for instance when a boxer was unlocked in another way since
    // the last rebuild.
    SetLootBoxLists();
    const std::vector<std::string>& table = simple ? m_CurrSimpleLootBox : m_CurrEpicLootBox;
    const int roll = Random::RangeInclusive(1, 100);
    CurrentChance = ChanceOf(roll);
    const int rolled = static_cast<int>(CurrentChance);
    // Fills m_CurrChanceList with the entries of one class and tells whether there are any. The
    // draw below uses whatever the last successful call left there.
    auto collect = [&](int cls) {
        m_CurrChanceList.clear();
        for (const std::string& s : table)
            if (!s.empty() && s[0] == static_cast<char>('0' + cls)) m_CurrChanceList.push_back(s);
        return !m_CurrChanceList.empty();
    };
    int cls = rolled;
    if (!collect(cls)) {
        if (caller < 0) {
            // A bought box whose class has nothing on offer is not charged.
            Log::Errorf("VESK| LootBoxes: class {} of the {} box is empty; the price is refunded", rolled, simple ? "simple" : "epic");
            // The price is taken only further down, so nothing has to be paid back here; the
            // report keeps the roll with an empty entry.
            opened.push_back({caller, simple ? "simple" : "epic", roll, rolled, "", true});
            if (MainUICtrl* menu = MainUICtrl::instance) menu->BTN_ShowMsg("The box was empty: your price is refunded.", true);
            return false;
        }
        // A prize is never lost: the nearest class with an entry, the lower one first.
        bool found = false;
        // With class 2 rolled and empty, the order is 1, 3, 0. The test of found comes before
        // collect, so a later class cannot overwrite the list that was found.
        for (int d = 1; d <= 3 && !found; ++d)
            for (int c : {rolled - d, rolled + d})
                if (!found && c >= 0 && c <= 3 && collect(c)) {
                    cls = c;
                    found = true;
                }
        if (!found) {
            Log::Errorf("VESK| LootBoxes: the {} box offers nothing", simple ? "simple" : "epic");
            return false;
        }
    }
    // The list has at least one entry here, since collect succeeded for either the rolled class or
    // its substitute. An entry listed twice in the table is drawn twice as often.
    const std::string entryText = m_CurrChanceList[static_cast<size_t>(Random::Range(0, static_cast<int>(m_CurrChanceList.size())))];
    Entry e;
    if (!ParseEntry(entryText, e)) return false;

    // The whole opening goes into the record, then one write: price, loot and counter together.
    if (caller < 0) {
        if (simple) rec->PayCoins(SimplePriceCoins);
        else rec->PayDiamonds(EpicPriceDiamonds);
    }
    // Paying and crediting touch only the record in memory; the single SaveGameData below writes
    // both, so the file does not hold a price paid without its loot.
    if (e.kind == "coins") rec->CreditCoins(e.amount);
    else if (e.kind == "diamonds") rec->CreditDiamonds(e.amount);
    else {
        auto& locked = rec->Boxers_Locked_IDs;
        // Taking the ID out of the locked list is what unlocks the boxer; remove and erase
        // together drop every copy of it.
        locked.erase(std::remove(locked.begin(), locked.end(), e.amount), locked.end());
    }
    // The counter stops at the largest value instead of overflowing.
    if (simple) rec->SetSimpleLootboxOpened(SaturatingAdd(rec->SimpleLootboxOpened(), 1));
    else rec->SetEpicLootboxOpened(SaturatingAdd(rec->EpicLootboxOpened(), 1));
    if (GameData::instance) GameData::instance->SaveGameData();
    // A stored unclaimed prize is cleared only by its own box.
    if (caller >= 0 && PlayerPrefs::GetInt("unclaimedPrizeBool", 0) != 0 && PlayerPrefs::GetInt("unclaimedPrizeId", -1) == caller) {
        PlayerPrefs::SetInt("unclaimedPrizeBool", 0);
        PlayerPrefs::SetInt("unclaimedPrizeId", -1);
    }
    // The missions' box is claimed once its loot is on disk.
    if (caller == 3 && ProgressionHooks::MissionsLootBoxClaimed) ProgressionHooks::MissionsLootBoxClaimed();
    // The preferences follow straight away, so the two files never stay apart for longer than a write.
    PlayerPrefs::Save();
    // Records the class really drawn from, which can differ from the one the roll gave: a roll of
    // 97 with no SuperRare entry on offer is listed with a lower class.
    opened.push_back({caller, simple ? "simple" : "epic", roll, cls, entryText, false});
    // A boxer just won must drop out of the offer before another box is opened.
    SetLootBoxLists();

    if (MainUICtrl* menu = MainUICtrl::instance) menu->SetCoinsDiamondsUI();
    if (GameObject* panel = _OpenLootBoxGO.get()) {
        // Relies on the child order made in BuildOpeningPanel: child 1 holds the pictures, the
        // simple box first and the epic one second.
        if (GameObject* boxes = panel->ChildAt(1)) {
            if (GameObject* s = boxes->ChildAt(0)) s->SetActive(simple);
            if (GameObject* p = boxes->ChildAt(1)) p->SetActive(!simple);
        }
        // Switching off first makes a panel that is already showing go through a fresh activation
        // for this box.
        panel->SetActive(false);
        panel->SetActive(true);
    }
    if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::BoxerUnlocked, 0);
    StartSequence(GetCurrentLoot(entryText));
    return true;
}

// Takes the text by value: the sequence goes on after Open has returned, when a reference to
// Open's local string would dangle.
Sequence LootBoxes::GetCurrentLoot(std::string entry) {
    Entry e;
    if (!ParseEntry(entry, e)) co_return;
    // The loot is on disk already; this only shows it once the box has burst open (frame 54).
    co_await Wait(0.1f);
    while (true) {
        GameObject* panel = _OpenLootBoxGO.get();
        // If the panel is closed early or has no animator, the wait ends and the prize is still
        // announced below.
        auto* animator = panel && panel->activeInHierarchy() ? panel->GetComponent<Animator>() : nullptr;
        if (!animator) break;
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
        const AnimationClip* clip = animator->currentClip();
        // Turns the clip's progress into frames at 60 per second: the 90-frame clip lasts 1.5
        // seconds, so progress 0.6 gives 0.6 * 1.5 * 60 = 54, the burst.
        if (!clip || info.normalizedTime >= 1 || info.normalizedTime * info.length * 60 >= 54) break;
        co_await NextFrame();
    }
    // Leaves the rays on screen for about 18 more frames before the prize overlay takes over.
    co_await Wait(0.3f);
    Show(_OpenLootBoxGO, false);
    Announce(e);
    SetLootBoxLists();
}

// ------------------------------------------------------------------------------- free box

void FreeLootBoxCTRL::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void FreeLootBoxCTRL::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FreeLootBoxCTRL::CheckHoursPassed() {
    const std::string stored = PlayerPrefs::GetString(kNextFreeKey, "");
    DateTime t;
    // Nothing stored means no free box has been taken yet, so the first one is ready at once.
    if (stored.empty()) {
        freeLootBoxIsReady = true;
        m_ticking = false;
    } else if (!DateTime::TryParseExact(stored, t)) {
        Log::Errorf("VESK| FreeLootBox: unreadable {} '{}', the box is ready", kNextFreeKey, stored);
        freeLootBoxIsReady = true;
        m_ticking = false;
    } else {
        SetUpTimer(t);
    }
    RefreshLook();
}

void FreeLootBoxCTRL::SetUpTimer(DateTime target) {
    m_targetTime = target;
    const DateTime now = GameController::Now();
    // The target moment itself still counts as waiting: the timer keeps ticking and the next
    // Update brings it back here.
    if (now > target) {
        freeLootBoxIsReady = true;
        m_ticking = false;
        RefreshLook();
        return;
    }
    freeLootBoxIsReady = false;
    m_ticking = true;
    const TimeSpan left = target - now;
    // Uses the total hours, so a wait of 26 hours reads 26h and not 2h. Update replaces this text
    // on its next run.
    if (Text* t = m_TimerText.get())
        t->SetText(fmt::format("Free Loot Box: {:02d}h {:02d}m", static_cast<int>(left.TotalHours()), left.Minutes()));
}

void FreeLootBoxCTRL::Update() {
    if (!m_ticking || !m_TimerText) return;
    const TimeSpan left = m_targetTime - GameController::Now();
    // Hands the expiry back to SetUpTimer, which alone decides that the box is ready and refreshes
    // the look.
    if (left.TotalSeconds() <= 0) {
        SetUpTimer(m_targetTime);
        return;
    }
    std::string label;
    // The units shrink with the wait: 2 hours 5 minutes reads "02h 05m", 40 minutes 10 seconds
    // "40m 10s", and 30 seconds "30s".
    if (left.TotalHours() > 1) label = fmt::format("Free Loot Box in: {:02d}h {:02d}m", static_cast<int>(left.TotalHours()), left.Minutes());
    else if (left.TotalMinutes() > 1) label = fmt::format("Free Loot Box in: {:02d}m {:02d}s", left.Minutes(), left.Seconds());
    else label = fmt::format("Free Loot Box in: {:02d}s", left.Seconds());
    m_TimerText->SetText(label);
}

std::string FreeLootBoxCTRL::Label() const {
    const Text* t = m_TimerText.get();
    return t ? t->text() : std::string();
}

void FreeLootBoxCTRL::RefreshLook() {
    // The two groups are opposites. BuildInto puts both OPEN buttons, and both banners, at the
    // same spot on the card, so exactly one of each pair may show.
    Show(GO_Alert, freeLootBoxIsReady);
    Show(Pnl_FreeBanner, freeLootBoxIsReady);
    Show(BTN_FreeOpen, freeLootBoxIsReady);
    Show(Pnl_TimerBanner, !freeLootBoxIsReady);
    Show(BTN_PremiumOpen, !freeLootBoxIsReady);
}

void FreeLootBoxCTRL::OpenFreeLootBoxRightNow(bool _Rewarded) {
    LootBoxes* boxes = LootBoxes::instance;
    // A rewarded box does not look at freeLootBoxIsReady and leaves the free box's next time
    // alone; it counts towards the rewarded window instead.
    if (_Rewarded) {
        if (boxes) boxes->OpenFreeLootBox(2);
        RefreshLook();
        if (CoolDownForFreeLootBox* c = MainMenuCoolDown.get()) c->FreeLootBoxRewarded();
        return;
    }
    if (!freeLootBoxIsReady || !boxes) return;
    // Cleared before the opening, so a second call made while the box is being opened finds
    // nothing ready. A failed opening sets it back.
    freeLootBoxIsReady = false;
    // The box's loot is written first; its next time follows (a kill between them leaves the box
    // ready again, never taken without its loot).
    if (!boxes->OpenFreeLootBox(2)) {
        freeLootBoxIsReady = true;
        return;
    }
    // The next wait runs from the moment of opening, not from when the box became ready, so time
    // left unused is not saved up.
    PlayerPrefs::SetString(kNextFreeKey, GameController::FormatDate(GameController::Now().AddHours(DelayBetweenFreeLootBoxes)));
    PlayerPrefs::Save();
    DateTime t;
    // Reads the stored text back, so the running timer uses exactly the value that a later start
    // will read.
    if (DateTime::TryParseExact(PlayerPrefs::GetString(kNextFreeKey, ""), t)) SetUpTimer(t);
    RefreshLook();
}

// ---------------------------------------------------------------------- rewarded free boxes

void CoolDownForFreeLootBox::Awake() {
    freeLootBoxCount = PlayerPrefs::GetInt(kRewardedCountKey, 0);
    if (PlayerPrefs::GetString(kRewardedWindowKey, "").empty()) StartWindow();
}

void CoolDownForFreeLootBox::OnEnable() {
    const std::string stored = PlayerPrefs::GetString(kRewardedWindowKey, "");
    if (stored.empty()) return;
    DateTime end;
    const bool readable = DateTime::TryParseExact(stored, end);
    if (!readable) Log::Errorf("VESK| FreeLootBox: unreadable {} '{}', a new window starts", kRewardedWindowKey, stored);
    // An expired or unreadable window resets the count and the end time together. A new window
    // with the old count could start out already used up.
    if (!readable || end <= GameController::Now()) {
        freeLootBoxCount = 0;
        PlayerPrefs::SetInt(kRewardedCountKey, 0);
        StartWindow();
    } else {
        coolDownTargetTime = end;
    }
    Compare();
}

void CoolDownForFreeLootBox::FreeLootBoxRewarded() {
    // The count is stored as well as kept in memory, so leaving the menu does not give the player
    // a fresh allowance.
    freeLootBoxCount = SaturatingAdd(freeLootBoxCount, 1);
    PlayerPrefs::SetInt(kRewardedCountKey, freeLootBoxCount);
    Compare();
}

void CoolDownForFreeLootBox::StartWindow() {
    // The end is fixed when the window starts; further rewarded boxes do not push it back.
    coolDownTargetTime = GameController::Now().AddHours(CoolDownHours);
    PlayerPrefs::SetString(kRewardedWindowKey, GameController::FormatDate(coolDownTargetTime));
}

void CoolDownForFreeLootBox::Compare() {
    // With a condition of 3, counts 0 to 2 keep the button usable and the third box closes it
    // until the window ends.
    CoolDownEnabled = freeLootBoxCount >= CoolDownCountCondition;
    if (PremiumButtonCTRL* p = CurrentPremiumCTRL.get()) {
        p->ManualDisabled = CoolDownEnabled;
        // Off at once; the button's own checks keep it so while the window is used up.
        if (CoolDownEnabled)
            if (Button* b = p->CurrentButton.get()) b->interactable = false;
        // Called after the flag and the button are set, so the look is drawn from the new state.
        p->ApplyLook();
    }
}

// ------------------------------------------------------------------------------- building

namespace {
// Shared with OpenOverlay, which runs from hooks that carry no reference to the menu. Each menu
// build points it at the new overlay.
Ref<GameObject> g_overlay;  // the menu's loot-box overlay

template <class F>
void OnClick(Button* b, F fn) {
    b->onClick.AddListener(fn);
}

std::shared_ptr<AnimatorController> OpeningAnimation() {
    // Built on first use and then shared by the menu's panel and the arena's. The paths "#1" and
    // "#2" are the panel's children, the boxes and the rays, so their order must not change.
    static std::shared_ptr<AnimatorController> ctrl = [] {
        // The box shakes, swells and bursts at frame 54; rays spread behind the prize.
        auto open = AnimationClip::Make("Open", 90, 60, ClipEnd::Hold);
        open->KeyRotation("#1", 0, 0).KeyRotation("#1", 8, -9).KeyRotation("#1", 16, 9).KeyRotation("#1", 24, -11)
            .KeyRotation("#1", 32, 11).KeyRotation("#1", 40, -6).KeyRotation("#1", 46, 0);
        // The box pops in over 10 frames, holds its size until 44, then swells to 1.5 by the burst
        // while its alpha drops to 0 between 50 and 56.
        open->KeyScale("#1", 0, {0.7f, 0.7f}, Ease::OutBack).KeyScale("#1", 10, {1, 1}).KeyScale("#1", 44, {1, 1}, Ease::InQuad)
            .KeyScale("#1", 54, {1.5f, 1.5f});
        open->KeyAlpha("#1", 50, 1).KeyAlpha("#1", 56, 0);
        // The rays stay clear until frame 52 and come up while the box fades, so the two overlap
        // for a few frames.
        open->KeyAlpha("#2", 0, 0).KeyAlpha("#2", 52, 0).KeyAlpha("#2", 58, 0.9f);
        open->KeyScale("#2", 52, {0.3f, 0.3f}, Ease::OutQuad).KeyScale("#2", 80, {1.1f, 1.1f});
        open->KeyRotation("#2", 52, 0).KeyRotation("#2", 90, 40);
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddState("Open", open);
        return ctrl;
    }();
    return ctrl;
}

// The opening: modal, the box shaking then bursting into rays. Child 1 holds the two boxes.
GameObject* BuildOpeningPanel(GameObject* parent, LootBoxes& boxes) {
    GameObject* opening = GameObject::Create("OpenLootBoxPanel", parent);
    RectOf(opening)->Stretch();
    opening->SetTag("OverlayUI");
    Image* shade = MakeImage(opening, "Backdrop", Sprite{}, {0.5f, 0.5f}, {0, 0}, {10, 10}, Color(0.03f, 0.02f, 0.1f, 0.82f));
    RectOf(shade->gameObject())->Stretch();
    GameObject* pics = Element(opening, "Boxes", {0.5f, 0.5f}, {0, 0}, {420, 420});
    pics->AddComponent<CanvasGroup>();  // the burst fades both pictures at once
    MakeImage(pics, "Simple", LootBoxArt::SimpleBox(), {0.5f, 0.5f}, {0, 0}, {420, 420})->raycastTarget = false;
    MakeImage(pics, "Epic", LootBoxArt::EpicBox(), {0.5f, 0.5f}, {0, 0}, {420, 420})->raycastTarget = false;
    Image* rays = MakeImage(opening, "Rays", LootBoxArt::Rays(), {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    rays->raycastTarget = false;
    // Clear from the start, as at the clip's first key, so the rays cannot flash before the
    // animation drives them.
    rays->color.a = 0;
    opening->AddComponent<Animator>()->controller = OpeningAnimation();
    // Stays hidden until Open switches it on.
    opening->SetActive(false);
    boxes._OpenLootBoxGO = Ref<GameObject>(opening);
    return opening;
}

// The arena's loot boxes: story, tournament and daily-quest bonus boxes open over the result
// screens, and the prize overlay shows their loot above the opening.
void BuildInArena(GameObject* canvas) {
    if (!canvas) return;
    // The arena gets the boxes and their opening, but no shop cards, no free box and no timer.
    GameObject* holder = GameObject::Create("LootBoxes", canvas);
    auto* boxes = holder->AddComponent<LootBoxes>();
    BuildOpeningPanel(canvas, *boxes);
    // Being the last child draws the prize over the opening. Sibling order only counts under one
    // parent, hence the test that both share this canvas.
    if (PrizeOverlay* prize = PrizeOverlay::Live())
        if (prize->gameObject()->parent() == canvas) prize->gameObject()->SetAsLastSibling();
}

void BuildInto(MainUICtrl& m, GameObject* layer) {
    GameObject* holder = GameObject::Create("LootBoxes", layer);
    auto* boxes = holder->AddComponent<LootBoxes>();
    auto* free = holder->AddComponent<FreeLootBoxCTRL>();

    // The overlay behind LOOT BOXES: two boxes to buy and the free box.
    GameObject* root = MenuOverlayKit::OverlayWindow(layer, "LootBoxesOverlay", {1560, 860}, "LOOT BOXES", Palette::Purple);
    GameObject* card = root->ChildAt(1);
    struct BoxCard {
        const char* name;
        const char* title;
        Color colour;
        const char* button;
    };
    const BoxCard cards[] = {{"SimpleBox", "SIMPLE BOX", Palette::Blue, "button_BuySimpleBox"},
                             {"EpicBox", "EPIC BOX", Palette::Purple, "button_BuyEpicBox"},
                             {"FreeBox", "FREE BOX", Palette::Green, "button_FreeLootBox"}};
    for (int i = 0; i < 3; ++i) {
        const BoxCard& c = cards[i];
        // The three cards sit at x -480, 0 and 480; at 430 wide they leave gaps of 50 and fit the
        // 1560 window.
        Image* panel = MakeImage(card, c.name, MenuArt::Card(), {0.5f, 0.5f}, {(i - 1) * 480.0f, -40}, {430, 600}, Lighter(c.colour, 0.55f));
        panel->type = ImageType::Sliced;
        GameObject* p = panel->gameObject();
        Label(p, "Title", c.title, 50, {0.5f, 1}, {0, -60}, {400, 70}, Color::white, 5);
        // The free box is a simple box, as its opening shows.
        MakeImage(p, "Box", i == 1 ? LootBoxArt::EpicBox() : LootBoxArt::SimpleBox(), {0.5f, 0.5f}, {0, 60}, {270, 270})
            ->raycastTarget = false;
        if (i < 2) {
            const bool simple = i == 0;
            MakeImage(p, "PriceIcon", simple ? CoinSprite() : DiamondSprite(), {0.5f, 0}, {-60, 190}, {70, 70})->raycastTarget = false;
            // The price is written once, when the card is built, and does not follow later changes
            // to the values.
            Label(p, "Price", std::to_string(simple ? boxes->SimplePriceCoins : boxes->EpicPriceDiamonds), 52, {0.5f, 0},
                  {40, 190}, {160, 70}, Palette::Navy, 0);
            Button* buy = MakeButton(p, c.button, "BUY", {0.5f, 0}, {0, 80}, {300, 110}, Palette::Green, 56);
            // Looks the instances up at the click instead of keeping pointers, so a click does
            // nothing when they are gone.
            OnClick(buy, [simple] {
                if (MainUICtrl* menu = MainUICtrl::instance) menu->PlayButtonSound();
                if (LootBoxes::instance) LootBoxes::instance->OpenLootBox(simple);
            });
        } else {
            Image* ready = MakeImage(p, "FreeBanner", PillSprite(Palette::Yellow), {0.5f, 0}, {0, 200}, {340, 70});
            ready->type = ImageType::Sliced;
            Label(ready->gameObject(), "Text", "READY!", 44, {0.5f, 0.5f}, {0, 2}, {300, 60}, Palette::Navy, 0);
            free->Pnl_FreeBanner = Ref<GameObject>(ready->gameObject());
            Image* timer = MakeImage(p, "TimerBanner", PillSprite(Palette::Navy), {0.5f, 0}, {0, 200}, {400, 70});
            timer->type = ImageType::Sliced;
            free->m_TimerText = Ref<Text>(Label(timer->gameObject(), "Text", "", 30, {0.5f, 0.5f}, {0, 2}, {380, 60}, Color::white, 2));
            free->Pnl_TimerBanner = Ref<GameObject>(timer->gameObject());
            Button* open = MakeButton(p, c.button, "OPEN", {0.5f, 0}, {0, 80}, {300, 110}, Palette::Green, 56);
            OnClick(open, [] {
                if (MainUICtrl* menu = MainUICtrl::instance) menu->PlayButtonSound();
                if (FreeLootBoxCTRL::instance) FreeLootBoxCTRL::instance->OpenFreeLootBoxRightNow(false);
            });
            free->BTN_FreeOpen = Ref<GameObject>(open->gameObject());
            Button* video = MakeButton(p, "button_FreeLootBoxVideo", "OPEN", {0.5f, 0}, {0, 80}, {300, 110}, Palette::Purple, 50);
            video->interactable = false;
            MakeImage(video->gameObject(), "Video", MenuArt::Icon("video"), {0, 0.5f}, {48, 4}, {60, 60})->raycastTarget = false;
            auto* premium = video->gameObject()->AddComponent<PremiumButtonCTRL>();
            premium->CurrentButton = Ref<Button>(video);
            premium->CurrentRewardedType = PremiumButtonCTRL::RewardedType::rewarded_open_lootbox;
            OnClick(video, [] {
                if (MainUICtrl* menu = MainUICtrl::instance) menu->RequestRewardFreeLootBox();
            });
            free->BTN_PremiumOpen = Ref<GameObject>(video->gameObject());
            // The window of rewarded boxes lives on the free card: checked each time the overlay opens.
            auto* window = p->AddComponent<CoolDownForFreeLootBox>();
            // The link lets Compare switch the video button off once the window is used up; the
            // one below lets the free box report each rewarded opening.
            window->CurrentPremiumCTRL = Ref<PremiumButtonCTRL>(premium);
            free->MainMenuCoolDown = Ref<CoolDownForFreeLootBox>(window);
        }
    }
    MenuOverlayKit::CloseButton(card, Ref<GameObject>(root));
    g_overlay = Ref<GameObject>(root);

    BuildOpeningPanel(layer, *boxes);

    // A menu without that entry gives no badge; GO_Alert then stays unset and Show passes over it.
    if (GameObject* badge = MenuOverlayKit::EntryBadge(layer->parent(), "button_LootBoxes", "FreeBoxAlert"))
        free->GO_Alert = Ref<GameObject>(badge);
    // Comes last: RefreshLook skips references that are not set yet, so an earlier call would
    // leave those parts as they were built.
    free->CheckHoursPassed();
    (void)m;
}

void OpenOverlay() {
    MainUICtrl* menu = MainUICtrl::instance;
    if (!menu) return;
    // Reads the stored time again before the overlay shows, so the card opens with the right
    // button and banner.
    if (FreeLootBoxCTRL::instance) FreeLootBoxCTRL::instance->CheckHoursPassed();
    if (MenuHooks::CheckAllDQ) MenuHooks::CheckAllDQ();
    menu->OpenOverlay(g_overlay);
}
}  // namespace

void LootBoxes::Install() {
    static bool chained = false;
    // The builder wraps the one registered before it. Without this guard a second Install would
    // wrap itself and build the boxes twice into each menu. The plain assignments below can be
    // repeated without harm.
    if (!chained) {
        chained = true;
        auto previous = MenuHooks::BuildBoxOpening;
        MenuHooks::BuildBoxOpening = [previous](MainUICtrl& m, GameObject* layer) {
            if (previous) previous(m, layer);
            BuildInto(m, layer);
        };
    }
    MenuHooks::OpenLootBoxes = [] { OpenOverlay(); };
    MatchHooks::BuildArenaLootBoxes = [](GameObject* canvas) { BuildInArena(canvas); };
    // This hook drops the result; callers that must know whether a box opened use the
    // ProgressionHooks one set in Awake.
    MenuHooks::OpenFreeLootBox = [](int caller) {
        if (instance) instance->OpenFreeLootBox(caller);
    };
    MenuHooks::FreeLootBoxCheckHoursPassed = [] {
        if (FreeLootBoxCTRL::instance) FreeLootBoxCTRL::instance->CheckHoursPassed();
    };
    // Opening the page by name goes through the same OpenOverlay as the menu entry, so the free
    // box is refreshed here too.
    MenuHooks::OpenPages()["LootBoxes"] = [](MainUICtrl&) {
        OpenOverlay();
        // Automation: --claim opens a ready free box (it never buys).
        if (EndScreen::autoClaim && FreeLootBoxCTRL::instance) FreeLootBoxCTRL::instance->OpenFreeLootBoxRightNow(false);
    };
    ReportSections::Add("lootBoxes", [] {
        LootBoxes* b = instance;
        // With no LootBoxes alive the section is a null value, not an object with empty fields.
        if (!b) return ReportSections::Json();
        ReportSections::Json j;
        j["simplePrice"] = b->SimplePriceCoins;
        j["epicPrice"] = b->EpicPriceDiamonds;
        j["offered"] = {{"simple", b->m_CurrSimpleLootBox}, {"epic", b->m_CurrEpicLootBox}};
        // The list of openings belongs to the class and not to an object, so boxes opened in the
        // arena still appear after the return to the menu.
        ReportSections::Json list = ReportSections::Json::array();
        for (const Opening& o : opened)
            list.push_back({{"caller", o.caller}, {"kind", o.kind}, {"roll", o.roll}, {"class", o.cls}, {"entry", o.entry},
                            {"refunded", o.refunded}});
        j["opened"] = list;
        return j;
    });
    ReportSections::Add("freeLootBox", [] {
        FreeLootBoxCTRL* f = FreeLootBoxCTRL::instance;
        if (!f) return ReportSections::Json();
        ReportSections::Json j;
        j["ready"] = f->freeLootBoxIsReady;
        // The stored text as it stands, empty until the first free box has been taken.
        j["next"] = PlayerPrefs::GetString(kNextFreeKey, "");
        j["label"] = f->Label();
        return j;
    });
}
