/*
 * Polls the advert manager while a button is shown and mirrors its answer in the button's
 * interactable flag and look. OnEnable paints the current state at once, then starts a sequence
 * that waits, runs Refresh and waits again. Refresh sets the flag first, because the repaint and
 * the record that follow both read it. GOenabled is the stop signal from OnDisable to the
 * sequence. The list of seen buttons is shared by all instances and feeds a report section
 * registered during static initialisation.
 */
#include "services/PremiumButtonCTRL.h"

#include <algorithm>

#include "app/GameController.h"
#include "app/sounds/GameSounds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "app/ReportSections.h"
#include "services/AD_Manager.h"

namespace {
std::vector<PremiumButtonCTRL::Seen>& SeenList() {
    static std::vector<PremiumButtonCTRL::Seen> seen;
    return seen;
}

const bool g_reported = [] {
    ReportSections::Add("premiumButtons", [] {
        ReportSections::Json list = ReportSections::Json::array();
        for (const auto& s : SeenList())
            list.push_back({{"name", s.name}, {"placement", s.placement}, {"interactable", s.interactable}, {"visible", s.visible}});
        return list;
    });
    return true;
}();
}  // namespace

const std::vector<PremiumButtonCTRL::Seen>& PremiumButtonCTRL::SeenThisRun() { return SeenList(); }
void PremiumButtonCTRL::ClearSeen() { SeenList().clear(); }

void PremiumButtonCTRL::NoteSeen() {
    Button* b = CurrentButton.get();
    if (!b) return;
    // One entry per button name and placement (the copies in a list share theirs).
    const std::string name = b->gameObject()->name();
    const std::string placement(AD_Manager::PlacementName(static_cast<int>(CurrentRewardedType)));
    auto& seen = SeenList();
    auto it = std::find_if(seen.begin(), seen.end(), [&](const Seen& e) { return e.name == name && e.placement == placement; });
    if (it == seen.end()) it = seen.insert(seen.end(), {name, placement, false, false});
    // Within an entry both flags only turn on: a button disabled at one check and interactable at
    // the next stays recorded as interactable.
    it->interactable = it->interactable || b->interactable;
    it->visible = it->visible || b->gameObject()->activeInHierarchy();
}

void PremiumButtonCTRL::Awake() {
    if (!CurrentButton) CurrentButton = Ref<Button>(gameObject()->GetComponent<Button>());
}

void PremiumButtonCTRL::OnPointerClick(const PointerEventData&) { Refuse(); }

void PremiumButtonCTRL::Refuse() {
    Button* b = CurrentButton.get();
    if (!b || b->IsInteractable()) return;
    if (GameController::instance)
        GameController::instance->PlaySound(GameController::SoundType::SFXManual, GameSounds::Sfx::Refused);
}

void PremiumButtonCTRL::ApplyLook() {
    Button* b = CurrentButton.get();
    if (!b) return;
    const bool disabled = !b->interactable;
    auto* face = dynamic_cast<Image*>(b->targetGraphic.get());
    // The enabled sprite is taken once, before the first grey can replace it; taken later, the
    // grey face could be stored as the enabled one.
    if (face && !m_faceTaken) {
        m_enabledFace = face->sprite;
        m_faceTaken = true;
    }
    if (face) face->sprite = disabled ? UIKit::ButtonSprite(UIKit::Palette::Grey) : m_enabledFace;
    // The tint pass over the children runs only when the state flips, while the face above is set
    // on every call.
    if (disabled == m_lookDisabled) return;
    m_lookDisabled = disabled;
    // Everything drawn on the face (label, icon, the AD badge and its text) dims with it.
    const float alpha = disabled ? 0.45f : 1.0f;
    for (Graphic* g : b->gameObject()->GetComponentsInChildren<Graphic>(true))
        if (g != face) g->stateTint = Color(1, 1, 1, alpha);
}

// The copied reference still names the source's button, so it goes through the clone map to reach
// the copy's own.
void PremiumButtonCTRL::OnCloned(const CloneMap& map) { CurrentButton = map.Remap(CurrentButton); }

std::string PremiumButtonCTRL::ParentName() const {
    GameObject* p = gameObject()->parent();
    return p ? p->name() : std::string("none");
}

void PremiumButtonCTRL::OnEnable() {
    if (!CurrentButton) {
        Log::Error("VESK| OnEnable CurrentPremiumButtonNull parent: " + ParentName());
        return;
    }
    GOenabled = true;
    ApplyLook();
    StartSequence(CheckStatusAgain(0.5f));
}

void PremiumButtonCTRL::OnDisable() { GOenabled = false; }

// Needs CurrentButton set, which the sequence tests just before the call. Without an advert
// manager the advert counts as unavailable, and ManualDisabled wins over an available one.
void PremiumButtonCTRL::Refresh() {
    const bool available =
        AD_Manager::instance &&
        AD_Manager::instance->ReturnPremiumButtonStatus(
            std::string(AD_Manager::PlacementName(static_cast<int>(CurrentRewardedType))));
    CurrentButton->interactable = !ManualDisabled && available;
    ApplyLook();
    NoteSeen();
}

Sequence PremiumButtonCTRL::CheckStatusAgain(float delay) {
    float wait = delay;
    for (;;) {
        co_await Wait(wait);
        // Tested only after a wait: a button hidden at 0.7 s ends its sequence at the 2.0 s check
        // (0.5 + 1.5).
        if (!GOenabled) co_return;
        if (!CurrentButton) {
            Log::Error("VESK| CheckStatusAgain CurrentPremiumButtonNull parent: " + ParentName());
            co_return;
        }
        Refresh();
        wait = 1.5f;
    }
}
