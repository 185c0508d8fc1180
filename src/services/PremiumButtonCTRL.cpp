#include "services/PremiumButtonCTRL.h"

#include "app/GameController.h"
#include "app/sounds/GameSounds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "services/AD_Manager.h"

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
    if (face && !m_faceTaken) {
        m_enabledFace = face->sprite;
        m_faceTaken = true;
    }
    if (face) face->sprite = disabled ? UIKit::ButtonSprite(UIKit::Palette::Grey) : m_enabledFace;
    if (disabled == m_lookDisabled) return;
    m_lookDisabled = disabled;
    // Everything drawn on the face (label, icon, the AD badge and its text) dims with it.
    const float alpha = disabled ? 0.45f : 1.0f;
    for (Graphic* g : b->gameObject()->GetComponentsInChildren<Graphic>(true))
        if (g != face) g->stateTint = Color(1, 1, 1, alpha);
}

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

void PremiumButtonCTRL::Refresh() {
    const bool available =
        AD_Manager::instance &&
        AD_Manager::instance->ReturnPremiumButtonStatus(
            std::string(AD_Manager::PlacementName(static_cast<int>(CurrentRewardedType))));
    CurrentButton->interactable = !ManualDisabled && available;
    ApplyLook();
}

Sequence PremiumButtonCTRL::CheckStatusAgain(float delay) {
    float wait = delay;
    for (;;) {
        co_await Wait(wait);
        if (!GOenabled) co_return;
        if (!CurrentButton) {
            Log::Error("VESK| CheckStatusAgain CurrentPremiumButtonNull parent: " + ParentName());
            co_return;
        }
        Refresh();
        wait = 1.5f;
    }
}
