/*
 * Swaps the shop's two video offers for a countdown panel while the rewarded cooldown runs.
 * BuildInto makes the panel inside the offer list and puts the component on the slot; each time it
 * is enabled, a sequence resets the list and asks AD_Manager whether the cooldown still holds.
 * Update then rewrites the label until the target time passes and asks again, which brings the
 * offers back. AD_Manager owns the cooldown state; coolDownEnabled and m_targetTime here are
 * copies, refreshed by CheckForCoolDown and ShowCoolDownPanel.
 */
#include "services/CoolDownForRewarded.h"

#include "app/ReportSections.h"
#include "menus/MenuArt.h"
#include "menus/MenuHooks.h"
#include "platform/core/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "services/AD_Manager.h"

using namespace UIKit;

namespace {
// The two video offers are the third and fourth cards of the shop's list.
constexpr int kFirstOffer = 2;

// Registered at program start through the constant's initialiser; the inner lambda looks the
// instance up anew for each report.
const bool g_reported = [] {
    ReportSections::Add("shop", [] {
        ReportSections::Json cool;  // null while no shop is built
        if (CoolDownForRewarded* c = CoolDownForRewarded::instance) {
            const Text* t = c->TimerText.get();
            cool = {{"panelShown", c->PanelShown()},
                    {"offersShown", c->OffersShown()},
                    {"label", t ? ReportSections::Json(t->text()) : ReportSections::Json()}};
        }
        return ReportSections::Json{{"coolDown", cool}};
    });
    return true;
}();
}  // namespace

void CoolDownForRewarded::Install() {
    // Hands the builder to the menu code through a hook. Must run before the hook is called for a
    // shop's slot, or that shop gets no panel from here.
    MenuHooks::BuildShopCooldownPanel = [](GameObject* slot) { BuildInto(slot); };
}

CoolDownForRewarded* CoolDownForRewarded::BuildInto(GameObject* slot) {
    if (!slot) return nullptr;
    // The offer list beside the slot, in the same shop card.
    ScrollRect* list = nullptr;
    // The list is found by the name "Offers" under the slot's parent, so renaming or moving it in
    // the shop leaves the shop without a countdown, with just the error below to tell.
    if (GameObject* card = slot->parent())
        if (Ref<GameObject> offers = card->FindChild("Offers")) list = offers->GetComponent<ScrollRect>();
    if (!list || !list->content) {
        Log::Error("VESK| CoolDownForRewarded: the shop has no offer list");
        return nullptr;
    }
    GameObject* content = list->content->gameObject();
    // As wide as the two offers it stands in for, with the gap between them.
    Image* panel = MakeImage(content, "CoolDownPanel", MenuArt::Card(), {0, 0.5f}, {0, 0}, {670, 440}, Palette::Navy);
    panel->type = ImageType::Sliced;
    GameObject* p = panel->gameObject();
    Label(p, "Title", "NEXT VIDEOS IN", 50, {0.5f, 1}, {0, -64}, {620, 76}, Color::white, 5);
    MakeImage(p, "Icon", MenuArt::Icon("clock"), {0.5f, 0.5f}, {-190, -20}, {150, 150})->raycastTarget = false;
    Image* pill = MakeImage(p, "Timer", PillSprite(Darker(Palette::Navy, 0.6f)), {0.5f, 0.5f}, {80, -20}, {360, 120});
    pill->type = ImageType::Sliced;
    Text* timer = Label(pill->gameObject(), "TimerText", "00:00:00", 72, {0.5f, 0.5f}, {0, 2}, {330, 100}, Palette::Yellow, 5);
    Label(p, "Note", "THE VIDEO OFFERS ARE RESTING", 30, {0.5f, 0}, {0, 60}, {620, 50}, Lighter(Palette::Navy, 0.6f), 0);
    // Hidden until Start, CheckForCoolDown or ShowCoolDownPanel decides otherwise.
    p->SetActive(false);

    // The shop is usually built hidden: the component wakes (and takes the instance) when it opens.
    auto* c = slot->AddComponent<CoolDownForRewarded>();
    if (!c) return nullptr;
    // These references are filled after AddComponent returns, so Awake must not rely on them.
    c->CoolDownPanel = Ref<GameObject>(p);
    c->TimerText = Ref<Text>(timer);
    c->OfferList = Ref<ScrollRect>(list);
    return c;
}

// A duplicate removes just itself, not the slot it sits on, which belongs to the shop.
void CoolDownForRewarded::Awake() {
    if (instance && instance != this) {
        Destroy(this);
        return;
    }
    instance = this;
}

void CoolDownForRewarded::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CoolDownForRewarded::Start() {
    // Takes the manager's flag as it stands, without testing whether the time has run out; the
    // sequence begun in OnEnable does that a frame later.
    if (AD_Manager::instance) coolDownEnabled = AD_Manager::instance->coolDownForShopRewarded;
    if (CoolDownPanel) CoolDownPanel->SetActive(coolDownEnabled);
}

// Runs at each opening, so a cooldown that ended while the shop was closed is noticed.
void CoolDownForRewarded::OnEnable() { StartSequence(ResetListThenCheck()); }

void CoolDownForRewarded::OnDisable() { m_ticking = false; }

Sequence CoolDownForRewarded::ResetListThenCheck() {
    co_await NextFrame();
    if (ScrollRect* list = OfferList.get()) {
        list->StopMovement();
        // Scrolls back to the left end and keeps the vertical position. StopMovement comes first
        // so that leftover momentum does not carry the list away again.
        list->SetNormalizedPosition({0, list->normalizedPosition().y});
    }
    CheckForCoolDown();
    // Set even when no cooldown runs; Update then still returns early, because it needs
    // coolDownEnabled as well.
    m_ticking = true;
}

void CoolDownForRewarded::ShowOffers(bool show) {
    ScrollRect* list = OfferList.get();
    if (!list || !list->content) return;
    GameObject* content = list->content->gameObject();
    // Goes by position in the list, children 2 and 3, so a card inserted before them would shift
    // which ones are hidden.
    for (int i = kFirstOffer; i < kFirstOffer + 2; ++i)
        if (GameObject* offer = content->ChildAt(i)) offer->SetActive(show);
}

void CoolDownForRewarded::CheckForCoolDown() {
    AD_Manager* ads = AD_Manager::instance;
    // Has to come before the flag is read: this call clears a cooldown that has expired. Without a
    // manager the cooldown counts as off and the offers are shown.
    if (ads) ads->CheckIfCoolDownForRewardedIsFinished();
    coolDownEnabled = ads && ads->coolDownForShopRewarded;
    if (coolDownEnabled) {
        ShowOffers(false);
        m_ticking = true;
        m_targetTime = ads->coolDownTargetTime;
        if (CoolDownPanel) CoolDownPanel->SetActive(true);
        Update();  // the label is right on the first frame it shows
    } else {
        ShowOffers(true);
        m_ticking = false;
        if (CoolDownPanel) CoolDownPanel->SetActive(false);
    }
}

// Called by AD_Manager right after a cooldown starts. It trusts that state and does not go back to
// the stored values, unlike CheckForCoolDown.
void CoolDownForRewarded::ShowCoolDownPanel() {
    ShowOffers(false);
    coolDownEnabled = true;
    m_ticking = true;
    if (AD_Manager::instance) m_targetTime = AD_Manager::instance->coolDownTargetTime;
    if (CoolDownPanel) CoolDownPanel->SetActive(true);
    Update();
}

void CoolDownForRewarded::Update() {
    if (!coolDownEnabled || !m_ticking) return;
    // Measured against the clock rather than by adding up frame times, so time spent with the shop
    // closed counts too.
    const TimeSpan remaining = m_targetTime - AD_Manager::GetCurrentTime();
    if (remaining.Ticks() > 0) {
        if (Text* t = TimerText.get()) t->SetText(TimerLabel(remaining));
        return;
    }
    // Stopped before the check, which may set it again: if the manager still reports a cooldown,
    // CheckForCoolDown takes the new target and shows the panel once more.
    m_ticking = false;
    if (CoolDownPanel) CoolDownPanel->SetActive(false);
    CheckForCoolDown();
}

// With 1145 seconds left the pattern receives 0, 19 and 5.
std::string CoolDownForRewarded::TimerLabel(TimeSpan remaining) {
    return FormatPattern(kTimerPattern, remaining.Hours(), remaining.Minutes(), remaining.Seconds());
}

bool CoolDownForRewarded::PanelShown() const { return CoolDownPanel && CoolDownPanel->activeSelf(); }

// True when both offers are there and active; a missing list or card counts as not shown.
bool CoolDownForRewarded::OffersShown() const {
    ScrollRect* list = OfferList.get();
    if (!list || !list->content) return false;
    GameObject* content = list->content->gameObject();
    for (int i = kFirstOffer; i < kFirstOffer + 2; ++i) {
        GameObject* offer = content->ChildAt(i);
        if (!offer || !offer->activeSelf()) return false;
    }
    return true;
}
