#include "services/PremiumButtonCTRL.h"

#include "platform/ui/Button.h"
#include "services/AD_Manager.h"

void PremiumButtonCTRL::Awake() {
    if (!CurrentButton) CurrentButton = Ref<Button>(gameObject()->GetComponent<Button>());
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
    StartSequence(CheckStatusAgain(0.5f));
}

void PremiumButtonCTRL::OnDisable() { GOenabled = false; }

void PremiumButtonCTRL::Refresh() {
    const bool available =
        AD_Manager::instance &&
        AD_Manager::instance->ReturnPremiumButtonStatus(
            std::string(AD_Manager::PlacementName(static_cast<int>(CurrentRewardedType))));
    CurrentButton->interactable = !ManualDisabled && available;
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
