#pragma once
// Keeps a premium (rewarded-video) button's interactable state in step with the advert manager:
// checked half a second after the button shows and every 1.5 s while it stays shown. With no
// advert network attached the button stays visible and disabled, and looks it: a grey face, its
// label, icon and AD badge dimmed; a press on it then plays the refused "bzz" and does nothing else.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventSystem.h"

class Button;

class PremiumButtonCTRL : public ComponentOf<PremiumButtonCTRL>, public IPointerHandler {
public:
    enum class RewardedType {
        rewarded_add_balance_coins = 0,
        rewarded_add_balance_diamonds = 1,
        rewarded_unlock_boxer = 2,
        rewarded_daily_2xclaim = 3,
        rewarded_open_lootbox = 4,
        rewarded_revive = 5,
        rewarded_win_quick_2xclaim = 6,
        rewarded_win_master_2xclaim = 7,
        rewarded_stay_in_league = 8,
    };

    Ref<Button> CurrentButton;
    RewardedType CurrentRewardedType = RewardedType::rewarded_add_balance_coins;
    bool GOenabled = false;
    bool ManualDisabled = false;

    PremiumButtonCTRL() = default;
    PremiumButtonCTRL(const PremiumButtonCTRL&) = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

    // The look of the button for its current state (also run by every check).
    void ApplyLook();
    // A press while the button cannot be pressed: the refused sound.
    void Refuse();
    void OnPointerClick(const PointerEventData&) override;

    // Every premium button checked this run (shown for its first half second), for the report:
    // whether it was ever interactable, and whether it was visible when checked.
    struct Seen {
        std::string name;
        std::string placement;
        bool interactable = false;
        bool visible = false;
    };
    static const std::vector<Seen>& SeenThisRun();
    static void ClearSeen();

private:
    void NoteSeen();
    Sequence CheckStatusAgain(float delay);
    void Refresh();
    Sprite m_enabledFace;
    bool m_faceTaken = false;
    bool m_lookDisabled = false;
    std::string ParentName() const;
};
