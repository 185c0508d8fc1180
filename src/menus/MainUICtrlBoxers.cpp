// Boxer selection: the roster scroll with one page per catalogue boxer, the looks of locked,
// selected and dimmed pages, obtaining a locked boxer by its price kind, and the fighter standing
// on the stage.
#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "fighters/BoxerArt.h"
#include "fighters/BoxerTemplates.h"
#include "fighters/LeftBoxer.h"
#include "match/PrizeOverlay.h"
#include "menus/BoxerPages.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuHooks.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "services/AD_Manager.h"
#include "services/PremiumButtonCTRL.h"

namespace {
using Kind = LockSettings::TrophyType;

// Tolerates an empty reference, so callers can switch optional page parts on and off without
// testing that the menu has them.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

// Looks up a page's button by its position in the action group, in the order listed at
// BoxerPage::actions. It gives null when the page has no action group, so every caller tests the
// result.
GameObject* ActionButton(const MainUICtrl::BoxerPage& p, int i) {
    GameObject* a = p.actions.get();
    return a ? a->ChildAt(i) : nullptr;
}

// What a page shows for its price kind.
struct LockLook {
    int icon;  // child of the icon group, -1 none
    const char* middle;
    const char* above;
    const char* below;
    int badge;  // -1 none
};
// Maps a price kind to indices into the page's icon and badge groups, so the order of those
// children must match these numbers. Coins, for instance, light icon 3 and no badge. DailyReward
// leaves the middle caption empty because ApplyBoxerLockLook builds it from the cost. Kinds
// without a row get -1 and empty texts, which the caller skips.
LockLook LookOf(Kind kind) {
    switch (kind) {
        case Kind::CrazyTrophy: return {0, "MAD", "GET FROM", "TOURNAMENTS", 2};
        case Kind::TrapTrophy: return {1, "MASTER", "GET FROM", "LEAGUES", 2};
        case Kind::SocialMedia: return {2, "INSTAGRAM", "FOLLOW OUR", "PAGE", 1};
        case Kind::Coins: return {3, "COINS", "SPEND", "AND UNLOCK!", -1};
        case Kind::Diamonds: return {4, "DIAMONDS", "SPEND", "AND UNLOCK!", 0};
        case Kind::RewardedVideo: return {5, "VIDEO", "WATCH", "AND UNLOCK!", 1};
        case Kind::DailyReward: return {6, "", "DAILY REWARD", "EXCLUSIVE!", 1};
        default: return {-1, "", "", "", -1};
    }
}

constexpr const char* kLinksFile = "links.json";
}  // namespace

// Reads the file anew on each call. A missing file, broken JSON or a "social" entry that is not a
// string is logged and gives an empty string.
std::string MainUICtrl::SocialPageAddress() {
    const auto file = AuthoringDataFolder() / kLinksFile;
    std::ifstream in(file);
    if (!in) {
        Log::Errorf("VESK| {}: cannot be read; the social page cannot be opened", file.string());
        return {};
    }
    // With exceptions switched off, malformed text yields a discarded value. That value is not an
    // object, so the check below handles it together with a missing address.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("social") || !j["social"].is_string()) {
        Log::Errorf("VESK| {}: no \"social\" address", file.string());
        return {};
    }
    return j["social"].get<std::string>();
}

// Picks the page shown when the roster is first built. The hooks are tested before they are called
// because they may not be set.
int MainUICtrl::StartingBoxerPage() const {
    // The tutorial's purchase step opens the roster on the first boxer to buy.
    if (MenuHooks::ItIsTutorial && MenuHooks::ItIsTutorial() && MenuHooks::TutorialType && MenuHooks::TutorialType() == 8)
        return ClampBoxer(1);
    return ClampBoxer(LastSelectedBoxer());
}

// Builds one page per entry of AllBoxers, so page index and boxer id are the same number
// throughout this code. The early branch also covers a missing scroll or content: the current page
// and the left fighter are still set, just without pages to show.
void MainUICtrl::AddBoxersToScroll() {
    ScrollRect* scroll = BoxerScroll.get();
    // Built once per visit of the menu; later calls return to the last boxer chosen.
    if (!BoxerPages.empty() || !scroll || !scroll->content) {
        m_leftBoxerID = ClampBoxer(LastSelectedBoxer());
        m_boxerPage = m_leftBoxerID;
        if (scroll) scroll->GoToPage(m_boxerPage, false);
        OnScrollSelectionChanged(false);
        return;
    }
    SaveData* rec = LiveRecord();
    GameObject* content = scroll->content->gameObject();
    const int count = static_cast<int>(AllBoxers.size());
    BoxerPages.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The page must be in the vector before it is styled, since both look methods ignore an
        // index beyond BoxerPages. Every page starts dimmed; the one at rest is lit at the end by
        // OnScrollSelectionChanged.
        BoxerPages.push_back(BoxerPages::BuildPage(content, i, *this));
        if (rec && rec->IsBoxerLocked(i)) ApplyBoxerLockLook(i);
        SetBoxerPageLook(i, false);
    }
    if (count > 0) {
        for (size_t end = 0; end < 2; ++end) {
            GameObject* deco = ScrollDecorations[end].get();
            GameObject* page = BoxerPages[end == 0 ? 0 : static_cast<size_t>(count - 1)].root.get();
            if (!deco || !page) continue;
            // The offset is saved before the move and written back after it, so the end piece
            // keeps the same anchored offset relative to its new parent page. With a single boxer
            // both pieces land on page 0.
            const Vec2 at = RectOf(deco)->anchoredPosition;
            deco->SetParent(page, false);
            RectOf(deco)->anchoredPosition = at;
            deco->SetActive(true);
        }
    }
    m_boxerPage = StartingBoxerPage();
    m_leftBoxerID = m_boxerPage;
    // -1 means no page has been lit yet, so the refresh below has no former page to dim.
    m_previousBoxerPage = -1;
    scroll->startingPage = m_boxerPage;
    scroll->GoToPage(m_boxerPage, false);
    // The first page is always refreshed, locked or not, so Play and its buttons are right.
    OnScrollSelectionChanged(false);
}

// Moves to a page, keeping the request within the roster: with 10 boxers, 12 becomes 9 and -1
// becomes 0. This differs from ClampBoxer, which wraps.
void MainUICtrl::GoToBoxerPage(int page) {
    const int count = static_cast<int>(AllBoxers.size());
    if (count <= 0) return;
    page = std::clamp(page, 0, count - 1);
    // Asking for the page already at rest does nothing, which avoids a repeated sound and refresh.
    // Before the first refresh the previous page is -1, so that request still goes through.
    if (page == m_boxerPage && m_previousBoxerPage >= 0) return;
    m_boxerPage = page;
    if (ScrollRect* scroll = BoxerScroll.get()) scroll->GoToPage(page, true);
    OnScrollSelectionChanged(true);
}

// Sets up the lock panel, texts and buttons of a page from its lock settings. It first clears
// everything a price kind may switch on, then enables just the parts of this kind, so running it
// again leaves nothing over from before. Whether the action group as a whole is visible is decided
// elsewhere, by the selection.
void MainUICtrl::ApplyBoxerLockLook(int page) {
    if (page < 0 || page >= static_cast<int>(BoxerPages.size()) || page >= static_cast<int>(AllBoxers.size())) return;
    BoxerPage& p = BoxerPages[static_cast<size_t>(page)];
    const auto& settings = AllBoxers[static_cast<size_t>(page)].lockSettings;
    // 1. The main button reads BUY, without its video mark.
    if (Text* label = p.mainLabel.get()) label->SetText("BUY");
    Show(p.videoMark, false);
    for (int i = 0; i < 5; ++i)
        if (GameObject* b = ActionButton(p, i)) b->SetActive(false);
    if (GameObject* icons = p.icons.get())
        for (GameObject* icon : icons->children()) icon->SetActive(false);
    if (GameObject* badges = p.badges.get())
        for (GameObject* badge : badges->children()) badge->SetActive(false);
    if (Text* price = p.price.get()) price->SetText("");
    for (const Ref<Text>& caption : p.captions)
        if (Text* t = caption.get()) t->SetText("");
    // 2. By its price kind (a kind outside the table keeps the bare lock panel).
    if (settings) {
        const Kind kind = settings->_PriceType;
        const int cost = settings->cost;
        const LockLook look = LookOf(kind);
        if (look.icon >= 0)
            if (GameObject* icons = p.icons.get())
                if (GameObject* icon = icons->ChildAt(look.icon)) icon->SetActive(true);
        // The daily reward's cost is a day number rather than an amount: a cost of 7 reads
        // "DAY-7".
        if (Text* t = p.captions[0].get()) t->SetText(kind == Kind::DailyReward ? "DAY-" + std::to_string(cost) : look.middle);
        if (Text* t = p.captions[1].get()) t->SetText(look.above);
        if (Text* t = p.captions[2].get()) t->SetText(look.below);
        if (look.badge >= 0)
            if (GameObject* badges = p.badges.get())
                if (GameObject* badge = badges->ChildAt(look.badge)) badge->SetActive(true);
        Text* price = p.price.get();
        // Enables one button of the group and sets its horizontal place. A kind with a single
        // button puts it at 0; the video kind spreads two.
        auto place = [&p](int i, float x) {
            if (GameObject* b = ActionButton(p, i)) {
                b->SetActive(true);
                RectOf(b)->anchoredPosition = {x, 0};
            }
        };
        switch (kind) {
            case Kind::SocialMedia: place(3, 0); break;
            case Kind::Coins:
                if (price) price->SetText("x" + std::to_string(cost));
                place(0, 0);
                break;
            case Kind::Diamonds:
                if (price) price->SetText("x" + std::to_string(cost));
                place(1, 0);
                break;
            case Kind::RewardedVideo: {
                // Progress is read from the same key that UnlockBoxerFromReward writes, so the two
                // must stay alike. With one video watched out of 3 the label reads "1/3".
                if (price) price->SetText(std::to_string(PlayerPrefs::GetInt("VideoBoxer_" + std::to_string(page), 0)) + "/" +
                                          std::to_string(cost));
                if (Text* label = p.mainLabel.get()) label->SetText("WATCH");
                Show(p.videoMark, true);
                place(0, -58);
                place(2, 126);
                // Both ask for a rewarded video: they follow the advert manager's answer.
                for (int i : {0, 2}) {
                    GameObject* b = ActionButton(p, i);
                    // A button that already carries the component is left alone, so applying the
                    // look twice does not add a second one.
                    if (!b || b->GetComponent<PremiumButtonCTRL>()) continue;
                    auto* premium = b->AddComponent<PremiumButtonCTRL>();
                    premium->CurrentButton = Ref<Button>(b->GetComponent<Button>());
                    premium->CurrentRewardedType = PremiumButtonCTRL::RewardedType::rewarded_unlock_boxer;
                }
                break;
            }
            default: break;  // trophies and daily rewards say where they come from
        }
    }
    // 3.
    Show(p.lockPanel, true);
    // The portrait is shifted for the lock panel. OnScrollSelectionChanged uses the same -84 for a
    // locked page and 0 for an owned one, so these values must be changed together.
    if (Image* portrait = p.portrait.get()) RectOf(portrait->gameObject())->anchoredPosition = {-84, 48};
}

// Tints a page as selected or dimmed. A locked boxer's portrait stays gray even when selected,
// while its lock parts turn fully white. Without a save record no boxer counts as locked.
void MainUICtrl::SetBoxerPageLook(int page, bool selected) {
    if (page < 0 || page >= static_cast<int>(BoxerPages.size())) return;
    BoxerPage& p = BoxerPages[static_cast<size_t>(page)];
    SaveData* rec = LiveRecord();
    const bool locked = rec && rec->IsBoxerLocked(page);
    if (Image* portrait = p.portrait.get()) portrait->color = selected && !locked ? WhiteColor : GrayColor;
    for (const Ref<Image>& part : p.lockParts)
        if (Image* img = part.get()) img->color = selected ? WhiteColor : HalfWhiteColor;
    const Color text = selected ? WhiteColor : HalfWhiteColor;
    // Just the alpha changes, 255 when selected and 120 when dimmed, so the price keeps its own
    // colour. The captions below are treated the same way.
    if (Text* price = p.price.get()) price->color = Color(price->color.r, price->color.g, price->color.b, text.a);
    for (const Ref<Text>& caption : p.captions)
        if (Text* t = caption.get()) t->color = Color(t->color.r, t->color.g, t->color.b, text.a);
    // Buttons are hidden here but not shown, because showing them also depends on the lock, which
    // OnScrollSelectionChanged checks.
    if (!selected) Show(p.actions, false);
}

// Brings the whole screen in line with m_boxerPage, which the caller must set beforehand. The lock
// is read from the save record each time, so calling this again after an unlock is enough to
// update the buttons, the play mark and the stage.
void MainUICtrl::OnScrollSelectionChanged(bool sfxPlay) {
    // 1.
    if (sfxPlay) PlaySoundManual8();
    // 2.
    const int page = m_boxerPage;
    const bool known = page >= 0 && page < static_cast<int>(AllBoxers.size());
    SaveData* rec = LiveRecord();
    const bool locked = rec && rec->IsBoxerLocked(page);
    // 3.
    const bool diamonds = known && AllBoxers[static_cast<size_t>(page)].lockSettings &&
                          AllBoxers[static_cast<size_t>(page)].lockSettings->_PriceType == Kind::Diamonds;
    // The diamond element disappears once the boxer is owned, even though its price kind is still
    // diamonds.
    Show(BoxerDiamondElement, diamonds && locked);
    if (Text* name = BoxerNameText.get()) name->SetText(known ? AllBoxers[static_cast<size_t>(page)].naming.boxerName : std::string());
    // 4.
    SetBoxerPageLook(page, true);
    if (page >= 0 && page < static_cast<int>(BoxerPages.size())) {
        BoxerPage& p = BoxerPages[static_cast<size_t>(page)];
        Show(p.actions, locked);
        Show(p.lockPanel, locked);
        Show(p.badges, locked);
        if (Image* portrait = p.portrait.get())
            RectOf(portrait->gameObject())->anchoredPosition = {locked ? -84.0f : 0.0f, 48};
    }
    // 5. A locked boxer cannot be played.
    if (GameObject* play = Choose_Play_BTN.get())
        if (auto* b = play->GetComponent<Button>()) b->interactable = !locked;
    Show(PlayIndicator, !locked);
    // 6.
    if (m_previousBoxerPage >= 0 && m_previousBoxerPage != page) SetBoxerPageLook(m_previousBoxerPage, false);
    m_previousBoxerPage = page;
    ShowStageBoxer(page);
}

// Coins and diamonds are paid here and lead on to the grant at the end. The social and video kinds
// return early, since their unlock comes later through SocialUnlock or UnlockBoxerFromReward.
// Trophy and daily reward boxers cannot be obtained from this button.
void MainUICtrl::BuyThisBoxerAndUnlock() {
    const int b = Boxer_Select_CurrentPage();
    SaveData* rec = LiveRecord();
    if (!rec || b < 0 || b >= static_cast<int>(AllBoxers.size())) return;
    // Only a locked boxer is obtained: a second press in the same frame would pay twice.
    if (!rec->IsBoxerLocked(b)) return;
    const auto& settings = AllBoxers[static_cast<size_t>(b)].lockSettings;
    if (!settings) return;
    switch (settings->_PriceType) {
        case Kind::SocialMedia:
            // One visit per boxer: presses while the unlock is on its way open nothing more.
            if (std::find(m_socialPending.begin(), m_socialPending.end(), b) != m_socialPending.end()) return;
            m_socialPending.push_back(b);
            Device::OpenURL(SocialPageAddress());
            StartSequence(SocialUnlock(b));
            return;
        case Kind::Coins:
            // The price and the unlock go into the record together and reach the disk in one write.
            if (!rec->PayCoins(settings->cost)) {
                BTN_Shop();
                return;
            }
            break;
        case Kind::Diamonds:
            if (!rec->PayDiamonds(settings->cost)) {
                BTN_Shop();
                return;
            }
            break;
        case Kind::RewardedVideo:
            // The boxer's id travels with the request as its value. Nothing is counted yet at this
            // point.
            if (AD_Manager::instance) AD_Manager::instance->ShowRewardedVideo("rewarded_unlock_boxer", b);
            return;
        default: return;
    }
    PlayButtonSound();
    // The balance labels are refreshed after the payment and before the prize is announced.
    SetCoinsDiamondsUI();
    AddBoxerPrize(b, true);
}

// Grants the boxer after SocialUnlockDelay, 1.5 seconds by default. The pending mark is removed
// first, and the lock is then checked again, because the boxer may have been obtained some other
// way during the wait.
Sequence MainUICtrl::SocialUnlock(int boxer) {
    co_await Wait(SocialUnlockDelay);
    m_socialPending.erase(std::remove(m_socialPending.begin(), m_socialPending.end(), boxer), m_socialPending.end());
    SaveData* rec = LiveRecord();
    if (rec && rec->IsBoxerLocked(boxer)) AddBoxerPrize(boxer, true);
}

// Counts one watched video and unlocks the boxer when the count reaches its cost. With a cost of
// 3, the first two calls change the label to "1/3" and "2/3", and the third grants the boxer.
void MainUICtrl::UnlockBoxerFromReward(int _BoxerID) {
    if (_BoxerID < 0 || _BoxerID >= static_cast<int>(AllBoxers.size())) return;
    const std::string key = "VideoBoxer_" + std::to_string(_BoxerID);
    // 1. The count is kept for good, even once the boxer is unlocked.
    const int n = PlayerPrefs::GetInt(key, 0) + 1;
    PlayerPrefs::SetInt(key, n);
    const auto& settings = AllBoxers[static_cast<size_t>(_BoxerID)].lockSettings;
    // Without lock settings the cost is 0, so the first counted video already meets it.
    const int cost = settings ? settings->cost : 0;
    // 2.
    if (n >= cost) {
        AddBoxerPrize(_BoxerID, true);
        return;
    }
    // 3.
    if (_BoxerID < static_cast<int>(BoxerPages.size()))
        if (Text* price = BoxerPages[static_cast<size_t>(_BoxerID)].price.get())
            price->SetText(std::to_string(n) + "/" + std::to_string(cost));
    if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::SFXManual, 12);
}

// The grant has to come before the lock is hidden, since the refresh at the end of
// HideLockInBoxerSelectMenu reads the lock from the save record again.
void MainUICtrl::AddBoxerPrize(int _BoxerID, bool _saveToData) {
    // 1-2. The overlay announces the boxer; with saving, the lists change and the record is written
    // once (carrying a price already taken from the balance).
    GameObject* o = YouGotPrizeUIOverlay.get();
    // If the overlay object or its component is absent, the boxer is granted directly, so a paid
    // price still yields the boxer.
    if (auto* overlay = o ? o->GetComponent<PrizeOverlay>() : nullptr) overlay->ShowBoxer(_BoxerID, _saveToData);
    else PrizeOverlay::GrantBoxer(_BoxerID, _saveToData);
    // 3-4.
    HideLockInBoxerSelectMenu(_BoxerID, true);
}

// Clears the lock parts of the given boxer's page, which need not be the page at rest; the refresh
// at the end applies to the page at rest. An id without a built page skips the first part.
void MainUICtrl::HideLockInBoxerSelectMenu(int _BoxerID, bool sfxOn) {
    if (_BoxerID >= 0 && _BoxerID < static_cast<int>(BoxerPages.size())) {
        BoxerPage& p = BoxerPages[static_cast<size_t>(_BoxerID)];
        Show(p.lockPanel, false);
        Show(p.badges, false);
        Show(p.actions, false);
        if (Image* portrait = p.portrait.get()) RectOf(portrait->gameObject())->anchoredPosition = {0, 48};
    }
    // The stage's fighter is shown again undimmed.
    if (_BoxerID == m_stageBoxerId) m_stageBoxerId = -1;
    OnScrollSelectionChanged(sfxOn);
}

// Replaces the fighter on the stage, or keeps it when the same boxer already stands there. Does
// nothing when the scene has no spawn point.
void MainUICtrl::ShowStageBoxer(int id) {
    GameObject* spot = StageSpawn.get();
    if (!spot) return;
    if (m_stageBoxer && m_stageBoxerId == id) return;
    if (GameObject* old = m_stageBoxer.get()) Destroy(old);
    // The reference is emptied before spawning, so if no rig comes back the next call tries again,
    // even for the same id.
    m_stageBoxer.Reset();
    LeftBoxer* rig = SpawnLeftRig(BoxerPrefab(ClampBoxer(id)), spot->position());
    if (!rig) return;
    m_stageBoxer = Ref<GameObject>(rig->gameObject());
    m_stageBoxerId = id;
    // A boxer not owned yet stands in the shadows (an unlock spawns it anew, in the light).
    SaveData* rec = LiveRecord();
    if (rec && rec->IsBoxerLocked(id)) {
        std::vector<SpriteRenderer*> parts;
        rig->gameObject()->GetComponentsInChildren<SpriteRenderer>(parts, true);
        // Each part's own colour is scaled, with blue reduced a little less for a cool shade:
        // white (1, 1, 1) becomes (0.45, 0.45, 0.5). Alpha is kept, so transparent parts stay as
        // they were.
        for (SpriteRenderer* r : parts) r->color = Color(r->color.r * 0.45f, r->color.g * 0.45f, r->color.b * 0.5f, r->color.a);
    }
}
