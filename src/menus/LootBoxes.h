#pragma once
// Loot boxes: a simple box bought with coins and an epic box bought with diamonds, each drawing
// coins, diamonds or a locked boxer from its table (data/lootboxes.json) by a rarity roll; prize
// boxes from quests, missions, story and tournaments; and the free box that recharges every five
// hours on the game clock. An opening changes the whole record and writes it once before the box
// even shakes, so a kill never takes the price without the loot.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/system/DateTime.h"

class MainUICtrl;
class PremiumButtonCTRL;
class Text;
class CoolDownForFreeLootBox;

class LootBoxes : public ComponentOf<LootBoxes> {
public:
    enum class Chance { High = 0, Standart = 1, Rare = 2, SuperRare = 3 };
    static inline LootBoxes* instance = nullptr;

    int SimplePriceCoins = 300;
    int EpicPriceDiamonds = 30;
    Ref<GameObject> _OpenLootBoxGO;  // the opening panel; its child 0 holds the simple and the epic box
    Chance CurrentChance = Chance::High;
    std::vector<std::string> SimpleLootBox, EpicLootBox;
    std::vector<std::string> m_CurrSimpleLootBox, m_CurrEpicLootBox, m_CurrChanceList;

    // What each opening of this run drew, for the report.
    struct Opening {
        int caller;  // -1 bought
        std::string kind;
        int roll;
        int cls;
        std::string entry;
        bool refunded;
    };
    static inline std::vector<Opening> opened;

    LootBoxes() = default;
    LootBoxes(const LootBoxes&) = default;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetLootBoxLists();
    static Chance ChanceOf(int roll);
    Chance GetCurrentChance();
    // Buys and opens a box; false when it could not be bought (the shop opens when short).
    bool OpenLootBox(bool _simple);
    // Opens a prize box of a caller (1-7; other ids epic; negative: nothing).
    bool OpenFreeLootBox(int _CallerID);

    // Reads prices and tables from data/lootboxes.json; a bad entry is logged and left out.
    void LoadTables();
    // Installs the menu's loot-box overlay and slots; called once at start-up.
    static void Install();

private:
    bool Open(bool simple, int caller);
    Sequence GetCurrentLoot(std::string entry);
};

// The free box: ready, or counting down to "NextFreeLootBoxTime" on the game clock.
class FreeLootBoxCTRL : public ComponentOf<FreeLootBoxCTRL> {
public:
    static inline FreeLootBoxCTRL* instance = nullptr;
    bool freeLootBoxIsReady = false;
    float DelayBetweenFreeLootBoxes = 5;  // hours
    Ref<Text> m_TimerText;
    Ref<GameObject> GO_Alert, BTN_FreeOpen, BTN_PremiumOpen, Pnl_FreeBanner, Pnl_TimerBanner;
    Ref<CoolDownForFreeLootBox> MainMenuCoolDown;  // may be empty

    FreeLootBoxCTRL() = default;
    FreeLootBoxCTRL(const FreeLootBoxCTRL&) = default;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void CheckHoursPassed();
    void OpenFreeLootBoxRightNow(bool _Rewarded);
    std::string Label() const;
    DateTime TargetTime() const { return m_targetTime; }

private:
    void SetUpTimer(DateTime target);
    void RefreshLook();
    DateTime m_targetTime;
    bool m_ticking = false;
};

// How many free boxes a player may take by rewarded video: CoolDownCountCondition in a window of
// CoolDownHours, kept in "freeLootBoxCount" and "freeLootBoxCoolDownTargetTime". The window starts
// when the component is first created and starts again at the first activation after it ends.
class CoolDownForFreeLootBox : public ComponentOf<CoolDownForFreeLootBox> {
public:
    bool CoolDownEnabled = false;
    int CoolDownCountCondition = 5;
    int CoolDownHours = 12;
    int freeLootBoxCount = 0;
    DateTime coolDownTargetTime;
    Ref<PremiumButtonCTRL> CurrentPremiumCTRL;

    CoolDownForFreeLootBox() = default;
    CoolDownForFreeLootBox(const CoolDownForFreeLootBox&) = default;

    void Awake() override;
    void OnEnable() override;
    // One more rewarded free box taken in this window.
    void FreeLootBoxRewarded();

private:
    void StartWindow();
    void Compare();
};
