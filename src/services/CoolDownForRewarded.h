#pragma once
// The rest after a watched rewarded video: while the advert manager's cooldown runs, the shop shows
// "NEXT VIDEOS IN" with the time left in place of its two video offers, and brings them back when
// the time is up. The cooldown itself lives in the advert manager and the preference store, so the
// panel reads it again each time the shop opens (and after a restart).
// The component sits in the shop's cooldown slot, so it wakes with the shop; its panel stands in the
// offer list, after the offers, where the two hidden offers leave their room.
#include <string>

#include "platform/core/Engine.h"
#include "platform/system/DateTime.h"

class Text;
class ScrollRect;

class CoolDownForRewarded : public ComponentOf<CoolDownForRewarded> {
public:
    static inline CoolDownForRewarded* instance = nullptr;

    bool coolDownEnabled = false;
    bool m_ticking = false;
    DateTime m_targetTime{};
    Ref<GameObject> CoolDownPanel;  // its parent holds the two video offers as its third and fourth elements
    Ref<Text> TimerText;
    Ref<ScrollRect> OfferList;

    static constexpr const char* kTimerPattern = "{0:d2}:{1:d2}:{2:d2}";

    // Fills the shop's slot: the panel in the slot's offer list and this component on the slot.
    static void Install();
    static CoolDownForRewarded* BuildInto(GameObject* slot);

    CoolDownForRewarded() = default;
    CoolDownForRewarded(const CoolDownForRewarded&) = default;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void ShowCoolDownPanel();
    void CheckForCoolDown();

    // "00:19:05" for 19 min 5 s (hours, minutes and seconds of what is left).
    static std::string TimerLabel(TimeSpan remaining);
    bool PanelShown() const;
    bool OffersShown() const;

private:
    Sequence ResetListThenCheck();
    void ShowOffers(bool show);
};
