/*
 * Builds one card for each of the four leagues, keeps the fees, prizes and boss boxes on them in
 * step with NetLeaguesCTRL, and fills the MenuHooks slots through which the menu reaches that
 * controller. InstallMenuHooks has to run before the menu calls those slots; the panels then
 * arrive through GivePanels, which builds what is absent and refreshes the cards. The cards are
 * shared through g_cards by league number, and their parts are found by child index, so the order
 * of building in BuildCard binds RefreshCards and FeeBadge.
 */
#include "progression/NetLeaguesMenu.h"

#include <array>

#include "menus/MainUICtrl.h"
#include "menus/MenuArt.h"
#include "menus/MenuHooks.h"
#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "progression/NetLeaguesCTRL.h"
#include "progression/NetLeaguesTable.h"
#include "progression/ProgressionArt.h"

using namespace UIKit;

namespace {
// May be null, so callers test the result; it is read again at each use instead of being kept.
NetLeaguesCTRL* Ctrl() { return NetLeaguesCTRL::instance; }

// Card child order: 0 "Ribbon" (its label the league's name), 1 "Icon", 2 "Mode", 3 "Prize"
// (0 caption, 1 icon, 2 amount), 4 "Boss" (0 caption, 1 box icon), 5 "FeeBadge" (0 coin, 1 fee),
// 6 "Unavailable".
struct LeagueLook {
    const char* mode;
    const char* icon;
    Color colour;
};
// Indexed by league number without a range check, so the order must follow the controller's league
// types.
constexpr std::array<LeagueLook, 4> kLooks{{{"Real Mode", "heart", Palette::Red},
                                            {"Crazy Mode", "clock", Palette::Orange},
                                            {"Soccer Mode", "ball", Palette::Green},
                                            {"Trap Mode", "saw", Palette::Grey}}};

// Filled by GivePanels and empty until then, which is why readers test an entry before using it.
std::array<Ref<GameObject>, 4> g_cards;

// The lambda initialises a function-local static, so the clips are made on the first call and the
// four badges share one controller.
std::shared_ptr<AnimatorController> BzzController() {
    static std::shared_ptr<AnimatorController> ctrl = [] {
        auto idle = AnimationClip::Make("Idle", 1, 60, ClipEnd::Hold);
        // Idle holds the same pose that Bzz starts and ends on, so passing between them causes no
        // jump.
        idle->KeyRotation("", 0, 0).KeyScale("", 0, {1, 1});
        // A quick refused shake with a red flush.
        auto bzz = AnimationClip::Make("Bzz", 30, 60, ClipEnd::Hold);
        // The swings die away, from 9 degrees down to 3, and are back at 0 on the last key.
        bzz->KeyRotation("", 0, 0).KeyRotation("", 4, -9).KeyRotation("", 9, 9).KeyRotation("", 14, -7).KeyRotation("", 19, 6)
            .KeyRotation("", 24, -3).KeyRotation("", 30, 0);
        bzz->KeyScale("", 0, {1, 1}).KeyScale("", 6, {1.14f, 1.14f}).KeyScale("", 30, {1, 1});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", idle);
        c->AddState("Bzz", bzz);
        c->AddParameter("bzz", ParamType::Trigger);
        // Reachable from Bzz itself too, so a second refusal during a shake starts it over instead
        // of being held back.
        c->AddAnyStateTransition("Bzz").When("bzz").canTransitionToSelf = true;
        // Leaves by itself once the clip has played through, with no parameter to set.
        c->AddTransition("Bzz", "Idle").ExitAt(1);
        return c;
    }();
    return ctrl;
}

// Adds the parts in the order listed above LeagueLook; a part put in between would shift the
// numbers RefreshCards and FeeBadge use. The amounts read 0 until RefreshCards writes them.
GameObject* BuildCard(GameObject* panel, int t) {
    const LeagueLook& look = kLooks[static_cast<size_t>(t)];
    // The cards are 400 wide and 440 apart, so 40 is left between them: t = 0, 1, 2, 3 gives x =
    // -660, -220, 220, 660, centred on the panel.
    const Vec2 pos{-660.0f + 440.0f * static_cast<float>(t), -60};
    Image* img = MakeImage(panel, "button_NetLeaguesSelect_" + NetLeaguesCTRL::TypeName(t), MenuArt::Card(), {0.5f, 0.5f}, pos,
                           {400, 640}, look.colour);
    img->type = ImageType::Sliced;
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    b->disabledColor = Color::RGB8(140, 140, 150);
    // t is captured by value, so each card keeps its own number after the building loop has moved
    // on, and the menu is looked up at the click.
    b->onClick.AddListener([t] {
        if (MainUICtrl::instance) MainUICtrl::instance->BTN_NetLeaguesSelect(t);
    });
    GameObject* o = img->gameObject();
    Image* ribbon = MakeImage(o, "Ribbon", PillSprite(Palette::Navy), {0.5f, 1}, {0, -58}, {360, 92});
    ribbon->type = ImageType::Sliced;
    // Decoration takes no raycasts, so a tap on it is left to the card's own image, the button's
    // target.
    ribbon->raycastTarget = false;
    Label(ribbon->gameObject(), "Name", NetLeaguesCTRL::TypeName(t) + " LEAGUE", 44, {0.5f, 0.5f}, {0, 2}, {340, 80},
          Palette::Yellow, 5);
    MakeImage(o, "Icon", MenuArt::Icon(look.icon), {0.5f, 1}, {0, -190}, {150, 150})->raycastTarget = false;
    Label(o, "Mode", look.mode, 32, {0.5f, 1}, {0, -292}, {360, 44}, Color::white, 4);
    GameObject* prize = Element(o, "Prize", {0.5f, 0.5f}, {0, -60}, {340, 70});
    Label(prize, "Caption", "PRIZE", 34, {0, 0.5f}, {70, 0}, {140, 50}, Color::white, 4, TextAnchor::MiddleLeft);
    MakeImage(prize, "Icon", DiamondSprite(), {1, 0.5f}, {-34, 0}, {60, 60})->raycastTarget = false;
    Label(prize, "Amount", "0", 50, {1, 0.5f}, {-120, 2}, {130, 64}, Palette::Yellow, 5, TextAnchor::MiddleRight);
    GameObject* boss = Element(o, "Boss", {0.5f, 0.5f}, {0, -140}, {340, 80});
    Label(boss, "Caption", "BOSS", 34, {0, 0.5f}, {70, 0}, {140, 50}, Color::white, 4, TextAnchor::MiddleLeft);
    MakeImage(boss, "Icon", ProgressionArt::SimpleBoxIcon(), {1, 0.5f}, {-44, 0}, {84, 84})->raycastTarget = false;
    // The fee: what the card costs, shaken when the coins fall short.
    Image* fee = MakeImage(o, "FeeBadge", PillSprite(Palette::Navy), {0.5f, 0}, {0, 76}, {300, 100});
    fee->type = ImageType::Sliced;
    fee->raycastTarget = false;
    MakeImage(fee->gameObject(), "Coin", CoinSprite(), {0, 0.5f}, {56, 2}, {76, 76})->raycastTarget = false;
    Label(fee->gameObject(), "Fee", "0", 58, {0.5f, 0.5f}, {36, 2}, {190, 80}, Color::white, 5);
    // The Animator sits on the badge and the clips use an empty path, so the badge turns as a
    // whole, coin and fee included.
    fee->gameObject()->AddComponent<Animator>()->controller = BzzController();
    // A league missing from the data stays on show, greyed.
    Image* off = MakeImage(o, "Unavailable", PillSprite(Palette::Red), {0.5f, 0.5f}, {0, -100}, {360, 90});
    off->type = ImageType::Sliced;
    off->raycastTarget = false;
    off->gameObject()->SetLocalRotation(-6);
    Label(off->gameObject(), "Text", "UNAVAILABLE", 44, {0.5f, 0.5f}, {0, 2}, {340, 80}, Color::white, 5);
    off->gameObject()->SetActive(false);
    return o;
}

// Accepts null and objects without a Text, so callers can pass a ChildAt result straight in.
void SetLabel(GameObject* o, const std::string& s) {
    if (auto* t = o ? o->GetComponent<Text>() : nullptr) t->SetText(s);
}

// An unavailable league loses its prize, boss and fee, shows the banner instead and can't be
// pressed. Without a controller all four are treated that way.
void RefreshCards() {
    NetLeaguesCTRL* c = Ctrl();
    for (int t = 0; t < 4; ++t) {
        GameObject* card = g_cards[static_cast<size_t>(t)].get();
        if (!card) continue;
        const bool available = c && c->Available[static_cast<size_t>(t)];
        if (auto* b = card->GetComponent<Button>()) b->interactable = available;
        if (GameObject* prize = card->ChildAt(3)) {
            SetLabel(prize->ChildAt(2), std::to_string(c ? c->TotalRewardsAmount(t) : 0));
            prize->SetActive(available);
        }
        if (GameObject* boss = card->ChildAt(4)) {
            // The reward type is shifted by 2 to give RewardIcon's number, so type 0 asks for 2
            // and type 1 for 3.
            if (GameObject* icon = boss->ChildAt(1))
                if (auto* img = icon->GetComponent<Image>())
                    img->sprite = ProgressionArt::RewardIcon(2 + (c ? c->BossRewardType[static_cast<size_t>(t)] : 0));
            boss->SetActive(available);
        }
        if (GameObject* fee = card->ChildAt(5)) {
            SetLabel(fee->ChildAt(1), std::to_string(c ? c->EntryFees[static_cast<size_t>(t)] : 0));
            fee->SetActive(available);
        }
        if (GameObject* off = card->ChildAt(6)) off->SetActive(!available);
    }
}
}  // namespace

namespace NetLeaguesMenu {

// Null for a number outside 0 to 3 and for a card not built yet, so the caller has to test it.
GameObject* FeeBadge(int t) {
    if (t < 0 || t > 3) return nullptr;
    GameObject* card = g_cards[static_cast<size_t>(t)].get();
    return card ? card->ChildAt(5) : nullptr;
}

// Either panel may be null and is then skipped. Repeated calls with the same panels build nothing
// twice, because both halves first look for their child by name.
void GivePanels(GameObject* netLeaguesPanel, GameObject* tablePanel) {
    if (netLeaguesPanel) {
        if (Ref<GameObject> soon = netLeaguesPanel->FindChild("ComingSoon")) soon->SetActive(false);
        if (!netLeaguesPanel->FindChild("LeagueCards")) {
            GameObject* cards = Element(netLeaguesPanel, "LeagueCards", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
            RectOf(cards)->Stretch();
            Label(cards, "Hint", "Pay the fee, beat four boxers and the boss, win the trophy!", 38, {0.5f, 1}, {0, -200},
                  {1400, 56}, Color::white, 4);
            for (int t = 0; t < 4; ++t) g_cards[static_cast<size_t>(t)] = Ref<GameObject>(BuildCard(cards, t));
        }
        RefreshCards();
    }
    if (tablePanel) {
        if (Ref<GameObject> soon = tablePanel->FindChild("ComingSoon")) soon->SetActive(false);
        NetLeaguesTable* table = nullptr;
        // This search relies on Build naming its root "NetLeaguesTable"; renaming it there would
        // add another bracket on each call.
        if (Ref<GameObject> existing = tablePanel->FindChild("NetLeaguesTable")) table = existing->GetComponent<NetLeaguesTable>();
        else table = NetLeaguesTable::Build(tablePanel, {0, -60}, 1);
        // The menu's bracket is the one drawn until a league match starts.
        if (NetLeaguesCTRL* c = Ctrl()) c->CurrNetTable = Ref<NetLeaguesTable>(table);
    }
}

// The lambdas fetch the controller when they are called, so the slots can be filled before it
// exists.
void InstallMenuHooks() {
    MenuHooks::GiveNetLeaguesPanels = [](GameObject* a, GameObject* b) { GivePanels(a, b); };
    MenuHooks::EntryToLeague = [](int t) { return Ctrl() && Ctrl()->EntryToLeague(t); };
    MenuHooks::Refund = [] {
        if (NetLeaguesCTRL* c = Ctrl()) c->Refund();
    };
    // The range is checked before the cast because the type is later used as an index into
    // per-league arrays; a bad number leaves the current type alone.
    MenuHooks::SetCurrNetLeagueType = [](int t) {
        if (NetLeaguesCTRL* c = Ctrl(); c && t >= 0 && t < 4) c->CurrNetLeagueType = static_cast<NetLeaguesCTRL::NetLeagueType>(t);
    };
    // Not a plain query: each call runs GenerateNewLeague before reading the first opponent. On
    // false, enemyId is left untouched.
    MenuHooks::NetLeagueEnemyId = [](int t, int& enemyId) {
        NetLeaguesCTRL* c = Ctrl();
        if (!c) return false;
        c->GenerateNewLeague(t);
        if (c->L_EnemyID.empty()) return false;
        enemyId = c->L_EnemyID[0];
        return true;
    };
    MenuHooks::FeeBadge = [](int t) { return FeeBadge(t); };
    MenuHooks::OpenPages()["Tournaments"] = [](MainUICtrl& m) { m.BTN_NetLeagues(); };
}

}  // namespace NetLeaguesMenu
