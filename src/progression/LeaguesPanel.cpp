/*
 * Builds the ladder map, redraws it from the controller's flags, scrolls it and feeds claimed
 * prizes to the overlay one at a time. BuildInto creates the objects once, FindParts then hands
 * the controller its containers, and DrawPanel only changes objects that exist, so the three must
 * run in that order. Builder and redraw agree on child positions, not names: the order of creation
 * inside an entry is a contract between them. The prize queue is independent of the map and
 * outlives a single claim, and button presses leave through two function pointers set from
 * outside.
 */
#include "progression/LeaguesPanel.h"

#include <algorithm>
#include <deque>

#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "match/PrizeOverlay.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuArt.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIKit.h"
#include "progression/MapArrows.h"
#include "progression/ProgressionArt.h"
#include "save/GameData.h"

using namespace UIKit;

namespace {
// Widths of the slots along the map. The entries are drawn 30 narrower (220 for a fight, 260 for a
// trophy), which leaves the gaps between them.
constexpr float kStepWidth = 250;
constexpr float kTrophyWidth = 290;
constexpr float kPad = 50;
constexpr float kCardHeight = 920;
// The buttons read these pointers when pressed, not when built, so SetActions may run before or
// after BuildInto; a press with a null pointer does nothing.
void (*g_fightAction)() = nullptr;
void (*g_restartAction)() = nullptr;
// Prizes still waiting, oldest first. The one on screen has already been taken out.
std::deque<LeaguesCTRL::Prize> g_prizes;

// A step outside every league counts as the first league, which keeps the trophy offset in StepX
// from going negative.
int LeagueIndexOf(int step) { return std::max(LeaguesCTRL::LeagueOfStep(step), 0); }

// Fights stand in a row; after each league's last fight comes its trophy.
float StepX(int i) { return kPad + kStepWidth * (static_cast<float>(i) + 0.5f) + kTrophyWidth * static_cast<float>(LeagueIndexOf(i)); }
// The trophy's centre, half a trophy slot after its league's last fight. For a first league of 3
// fights: 50 + 250 * 3 + 145 = 945, between the centre of step 2 at 675 and that of step 3 at
// 1215, which has one trophy slot before it.
float TrophyX(int league) {
    const LeaguesCTRL::League& l = LeaguesCTRL::kLeagues[league];
    return kPad + kStepWidth * static_cast<float>(l.firstStep + l.steps) + kTrophyWidth * (static_cast<float>(league) + 0.5f);
}
// Padding at both ends, a slot per fight and a slot for each league's trophy. 32 fights in five
// leagues give 100 + 8000 + 1450 = 9550; an empty ladder keeps just the 100 of padding.
float ContentWidth(int steps) {
    return steps > 0 ? 2 * kPad + kStepWidth * static_cast<float>(steps) + kTrophyWidth * LeaguesCTRL::kLeagueCount : 2 * kPad;
}

// The menu's overlay holds its card by name; anything else is taken as the card itself.
GameObject* CardOf(GameObject* overlay) {
    if (!overlay) return nullptr;
    Ref<GameObject> card = overlay->FindChild("Card");
    return card ? card.get() : overlay;
}

ScrollRect* MapOf(GameObject* menu) {
    GameObject* card = CardOf(menu);
    Ref<GameObject> map = card ? card->FindChild("LeaguesMap") : Ref<GameObject>();
    return map ? map->GetComponent<ScrollRect>() : nullptr;
}

ScrollRect* MapScroll() {
    LeaguesCTRL* c = LeaguesCTRL::instance;
    return MapOf(c ? c->LeagueMenuGO.get() : nullptr);
}

void SetText(GameObject* o, const std::string& s) {
    if (!o) return;
    if (auto* t = o->GetComponent<Text>()) t->SetText(s);
}

Image* ImageOf(GameObject* o) { return o ? o->GetComponent<Image>() : nullptr; }

// One fight: 0 card back, 1 number, 2 face well (0 face), 3 reward (0 icon, 1 amount), 4 done
// tick, 5 lock, 6 mode name.
void StepEntry(GameObject* line, int i) {
    // DrawPanel reaches these children by index, so a new one belongs at the end; inserted
    // earlier, it would shift the ones after it.
    GameObject* e = Element(line, "Step" + std::to_string(i), {0, 0.5f}, {StepX(i), 0}, {220, 300});
    // The fill is white so that the colour DrawPanel puts on the image shows as the card's own
    // colour.
    Image* back = MakeImage(e, "Card", PanelSprite(Color::white, Palette::Navy), {0.5f, 0.5f}, {0, 0}, {220, 300});
    back->type = ImageType::Sliced;
    Label(e, "Number", std::to_string(i + 1), 38, {0.5f, 1}, {0, -26}, {180, 46}, Color::white, 5);
    GameObject* well = Panel(e, "Well", {0.5f, 0.5f}, {0, 30}, {138, 138}, Palette::Navy, Palette::Navy);
    // No sprite yet: DrawPanel supplies the opponent's face, and likewise the reward, mode name
    // and colours.
    MakeImage(well, "Face", Sprite{}, {0.5f, 0.5f}, {0, 0}, {126, 126})->preserveAspect = true;
    GameObject* reward = Element(e, "Reward", {0.5f, 0}, {0, 76}, {200, 60});
    MakeImage(reward, "Icon", CoinSprite(), {0.5f, 0.5f}, {-52, 0}, {56, 56});
    Label(reward, "Amount", "0", 42, {0.5f, 0.5f}, {28, 2}, {120, 56}, Palette::Yellow, 5, TextAnchor::MiddleLeft);
    GameObject* tick = MakeImage(e, "Done", ProgressionArt::TickIcon(), {0.5f, 0.5f}, {62, 92}, {84, 84})->gameObject();
    tick->SetActive(false);
    MakeImage(e, "Lock", MenuArt::Icon("lock"), {0.5f, 0.5f}, {0, 30}, {86, 86});
    Label(e, "Mode", "", 24, {0.5f, 0}, {0, 22}, {206, 32}, Color::white, 4);
}

// One trophy: 0 cup, 1 prize well (0 boxer face), 2 prize (0 diamond icon, 1 text), 3 league
// name, 4 won tick.
void TrophyEntry(GameObject* line, int league) {
    const LeaguesCTRL::League& l = LeaguesCTRL::kLeagues[league];
    GameObject* e = Element(line, "Trophy" + std::to_string(league), {0, 0.5f}, {TrophyX(league), 0}, {260, 420});
    Image* cup = MakeImage(e, "Cup", MenuArt::Icon("trophy"), {0.5f, 1}, {0, -10}, {170, 170});
    cup->preserveAspect = true;
    GameObject* well = Panel(e, "Prize", {0.5f, 0.5f}, {0, -40}, {150, 150}, Palette::Yellow, Palette::Navy);
    MakeImage(well, "Face", Sprite{}, {0.5f, 0.5f}, {0, 0}, {132, 132})->preserveAspect = true;
    GameObject* prize = Element(e, "Reward", {0.5f, 0}, {0, 58}, {250, 56});
    // DrawPanel keeps this icon hidden, as the well already shows the prize, but the icon holds
    // index 0 so that the text stays at index 1.
    MakeImage(prize, "Icon", DiamondSprite(), {0.5f, 0.5f}, {-56, 0}, {56, 56});
    Label(prize, "Text", "", 32, {0.5f, 0.5f}, {0, 2}, {250, 50}, Palette::Yellow, 5);
    Text* name = Label(e, "League", l.name, 26, {0.5f, 0}, {0, 14}, {250, 40}, Color::white, 4);
    name->wrap = false;
    GameObject* tick = MakeImage(e, "Won", ProgressionArt::TickIcon(), {0.5f, 0.5f}, {80, 40}, {84, 84})->gameObject();
    tick->SetActive(false);
}
}  // namespace

namespace LeaguesPanel {

void SetActions(void (*fight)(), void (*restart)()) {
    g_fightAction = fight;
    g_restartAction = restart;
}

void BuildInto(GameObject* overlay) {
    GameObject* card = CardOf(overlay);
    // An overlay that already has its map is left alone; building again would put a second set of
    // objects under the same names.
    if (!card || card->FindChild("LeaguesMap")) return;
    LeaguesCTRL* ctrl = LeaguesCTRL::instance;
    // The menu's "COMING SOON" card gives way to the map.
    if (Ref<GameObject> soon = card->FindChild("ComingSoon")) soon->SetActive(false);
    // The card spans the screen's width, whatever its shape.
    if (auto* rt = card->GetComponent<RectTransform>()) {
        // With the anchors on the parent's left and right edges, the width in sizeDelta is
        // relative: -80 makes the card 80 narrower than its parent, 1840 in a 1920 wide one. The
        // vertical anchors coincide, so the height is a plain 920.
        rt->SetAnchors({0, 0.5f}, {1, 0.5f});
        rt->sizeDelta = {-80, kCardHeight};
        rt->anchoredPosition = {0, -30};
    }
    Image* backdrop = MakeImage(card, "MapBackdrop", PanelSprite(Color::RGB8(16, 12, 44, 240), Color::RGB8(16, 12, 44, 240)),
                                {0.5f, 0.5f}, {0, -30}, {10, 700});
    backdrop->type = ImageType::Sliced;
    // Replaces the size given at creation: the backdrop follows the card's width and, at 720,
    // stands a little taller than the 700 high map in front of it.
    RectOf(backdrop->gameObject())->SetAnchors({0, 0.5f}, {1, 0.5f});
    RectOf(backdrop->gameObject())->sizeDelta = {-50, 720};
    // Keep the title band and the close button above the backdrop.
    backdrop->gameObject()->SetSiblingIndex(0);

    ScrollRect* sr = ScrollView(card, "LeaguesMap", {0.5f, 0.5f}, {0, -30}, {1800, 700}, true, false);
    RectOf(sr->gameObject())->SetAnchors({0, 0.5f}, {1, 0.5f});
    RectOf(sr->gameObject())->sizeDelta = {-60, 700};
    // Clamped stops the map at its ends instead of letting it be dragged past them.
    sr->movementType = ScrollRect::Movement::Clamped;
    GameObject* content = sr->content->gameObject();
    // Entries are placed by StepX and TrophyX; an active layout group would arrange the content's
    // children itself and override those positions.
    if (auto* lg = content->GetComponent<LayoutGroup>()) lg->SetEnabled(false);
    const int steps = ctrl ? ctrl->LeaguesStepCount : 0;
    // The width is fixed here from the step count, so the controller's tables must be built before
    // the panel is.
    sr->content->sizeDelta = {ContentWidth(steps), 0};

    // 0: the league banners, each over its fights and its trophy.
    GameObject* banners = Element(content, "Leagues", {0, 0.5f}, {0, 290}, {10, 90});
    // The pivot on the left edge puts x = 0 of this container at the content's left edge. Its
    // children, anchored to that same edge, can then use map coordinates directly, whatever the
    // container's nominal width of 10. The step and trophy lines do the same.
    RectOf(banners)->pivot = {0, 0.5f};
    for (int k = 0; k < LeaguesCTRL::kLeagueCount && steps > 0; ++k) {
        const LeaguesCTRL::League& l = LeaguesCTRL::kLeagues[k];
        // Left edge of the league's stretch: all earlier fights plus one trophy slot per earlier
        // league. For league 1 starting at step 3 this is 50 + 750 + 290 = 1090, exactly where a
        // 3-fight league 0 of width 1040 ends. The 20 taken off the banner's width leaves a gap
        // between neighbours.
        const float left = kPad + kStepWidth * static_cast<float>(l.firstStep) + kTrophyWidth * static_cast<float>(k);
        const float width = kStepWidth * static_cast<float>(l.steps) + kTrophyWidth;
        GameObject* b = Element(banners, "League" + std::to_string(k), {0, 0.5f}, {left + width * 0.5f, 0}, {width - 20, 84});
        // White again, for DrawPanel to tint.
        Image* img = MakeImage(b, "Banner", PillSprite(Color::white), {0.5f, 0.5f}, {0, 0}, {width - 20, 84});
        img->type = ImageType::Sliced;
        Label(b, "Title", l.name, 46, {0.5f, 0.5f}, {0, 3}, {width - 80, 72}, Color::white, 6);
    }
    // 1: the fights.
    GameObject* stepLine = Element(content, "Steps", {0, 0.5f}, {0, 40}, {10, 300});
    RectOf(stepLine)->pivot = {0, 0.5f};
    // The container exists even when there are no steps, so the trophy line and fight area keep
    // their indices 2 and 3 for FindParts.
    for (int i = 0; i < steps; ++i) StepEntry(stepLine, i);
    // 2: the trophies.
    GameObject* trophyLine = Element(content, "Trophies", {0, 0.5f}, {0, 10}, {10, 420});
    RectOf(trophyLine)->pivot = {0, 0.5f};
    for (int k = 0; k < LeaguesCTRL::kLeagueCount && steps > 0; ++k) TrophyEntry(trophyLine, k);
    // 3: the fight button under the offered fight.
    GameObject* fightArea = Element(content, "LeagueFightButtonArea", {0, 0.5f}, {StepX(0), -240}, {360, 150});
    Button* fight = MakeButton(fightArea, "LeaguesFightBTN", "Street League\n1/3", {0.5f, 0.5f}, {0, 0}, {350, 140},
                               Palette::Green, 38);
    fight->onClick.AddListener([] {
        if (g_fightAction) g_fightAction();
    });

    // The arrows that lead back to the fight button.
    MapArrows::Build(card, {-30, 1800, 160, {280, 170}, 32, 250}, "Street League\n1/3", [] {
        if (MainUICtrl::instance) MainUICtrl::instance->BTN_LeaguesContinue();
        else ScrollToFightButton();
    });

    // Every fight done: the ladder starts again.
    Button* restart = MakeButton(card, "button_RestartLadder", "RESTART LADDER", {0.5f, 0.5f}, {0, -300}, {560, 130},
                                 Palette::Orange, 50);
    restart->onClick.AddListener([] {
        if (g_restartAction) g_restartAction();
    });
    // Hidden until DrawPanel finds every fight done.
    restart->gameObject()->SetActive(false);

    Text* empty = Label(card, "EmptyNote", "The league ladder could not be loaded.", 56, {0.5f, 0.5f}, {0, -30},
                        {1400, 200}, Color::white, 6);
    // Decided once, at build time; DrawPanel does not touch the note again.
    empty->gameObject()->SetActive(steps == 0);
}

void FindParts(LeaguesCTRL& ctrl) {
    // Needs the map to be built already. Without one the three content parts become null, and
    // DrawPanel then stops at its first test.
    auto* sr = MapOf(ctrl.LeagueMenuGO.get());
    GameObject* content = sr && sr->content ? sr->content->gameObject() : nullptr;
    // The indices follow the order in which BuildInto created the containers; index 0, the
    // banners, is looked up by DrawPanel itself.
    ctrl.LeagueEnemiesGO = Ref<GameObject>(content ? content->ChildAt(1) : nullptr);
    ctrl.LeagueTrophiesGO = Ref<GameObject>(content ? content->ChildAt(2) : nullptr);
    ctrl.LeagueFightButtonArea = Ref<GameObject>(content ? content->ChildAt(3) : nullptr);
    GameObject* card = CardOf(ctrl.LeagueMenuGO.get());
    ctrl.ContinueArrowArea = card ? card->FindChild("ContinueArrows") : Ref<GameObject>();
}

void ScrollToFightButton() {
    LeaguesCTRL* c = LeaguesCTRL::instance;
    ScrollRect* sr = MapScroll();
    if (!c || !sr) return;
    // With every fight done the map shows the last trophy.
    float x = ContentWidth(c->LeaguesStepCount);
    // activeSelf is false once DrawPanel has hidden the area, and x then stays at the right end of
    // the content. Otherwise the area's own x serves as it is, since it is measured from the
    // content's left edge.
    if (GameObject* area = c->LeagueFightButtonArea.get(); area && area->activeSelf())
        x = area->GetComponent<RectTransform>()->anchoredPosition.x;
    MapArrows::CentreOn(sr, x, 1800);
}

void FollowArrows(LeaguesCTRL& ctrl) {
    GameObject* menu = ctrl.LeagueMenuGO.get();
    // Nothing to follow while the ladder is closed.
    if (!menu || !menu->activeInHierarchy()) return;
    MapArrows::Follow(MapOf(menu), ctrl.LeagueFightButtonArea.get(), ctrl.ContinueArrowArea.get());
}

void QueuePrizes(const std::vector<LeaguesCTRL::Prize>& prizes) {
    // Added behind prizes left from an earlier claim, so the order of payment is kept. The call
    // after the loop shows one at once if the overlay is free.
    for (const LeaguesCTRL::Prize& p : prizes) g_prizes.push_back(p);
    ShowNextPrize();
}

size_t QueuedPrizes() { return g_prizes.size(); }

// Shows at most one prize per call, so it has to be called again after each one is collected. With
// no overlay, or a busy one, the queue is left untouched and no prize is lost.
void ShowNextPrize() {
    if (g_prizes.empty()) return;
    PrizeOverlay* overlay = PrizeOverlay::Live();
    // The next prize waits until the one showing is collected.
    if (!overlay || overlay->gameObject()->activeSelf()) return;
    // Copied, because pop_front destroys the element. Taking it out before the sum below also
    // keeps its own amount out of that sum.
    const LeaguesCTRL::Prize p = g_prizes.front();
    g_prizes.pop_front();
    using Kind = LeaguesCTRL::Prize::Kind;
    // Every prize was credited and saved at the claim: the overlays only announce them.
    if (p.kind == Kind::Boxer) {
        overlay->ShowBoxer(p.amount, false);
        if (MainUICtrl* m = MainUICtrl::instance) m->HideLockInBoxerSelectMenu(p.amount, false);
    } else {
        // A claim can pay one currency twice (a league's last fight and its trophy): the first
        // count stops short of the second's amount.
        int later = 0;
        // Adds up what is still queued in the same currency. With 20 and then 100 diamonds queued,
        // the first overlay gets later = 100 and the second gets 0; coins in between are not
        // counted.
        for (const LeaguesCTRL::Prize& q : g_prizes)
            if (q.kind == p.kind) later += q.amount;
        overlay->ShowCurrency(p.amount, false, p.kind == Kind::Diamonds, later);
    }
    // Redraws the menu's totals after each prize that is shown; the early returns above skip it.
    if (MainUICtrl* m = MainUICtrl::instance) m->SetCoinsDiamondsUI();
}

}  // namespace LeaguesPanel

// ----------------------------------------------------------------------------- LeaguesCTRL drawing

void LeaguesCTRL::DrawPanel() {
    // No panel has been given or found, so there is nothing to draw; the ladder's state does not
    // depend on it.
    GameObject* entries = LeagueEnemiesGO.get();
    if (!entries) return;
    // May stay null; the trophies then show their diamonds.
    SaveData* record = GameData::instance && GameData::instance->CurrSaveData ? GameData::instance->CurrSaveData.get() : nullptr;
    const Color locked(0.33f, 0.33f, 0.33f, 1);
    // Stops at the shorter of the table and the built entries. The colour, opponent, reward and
    // mode tables are indexed directly, so each must hold LeaguesStepCount items; the flag lists
    // are checked, and a missing flag reads as not set.
    for (int i = 0; i < LeaguesStepCount && i < entries->childCount(); ++i) {
        const size_t k = static_cast<size_t>(i);
        GameObject* e = entries->ChildAt(i);
        const bool done = k < Leagues_Done.size() && Leagues_Done[k] == "1";
        const bool open = k < Leagues_UnLocked.size() && Leagues_UnLocked[k] == "1";
        const bool collected = k < Leagues_RewardCollected.size() && Leagues_RewardCollected[k] == "1";
        const Color colour = ProgressionArt::HtmlColour(Leagues_Color[k]);
        // The locked look first; a done fight, then an open one, change it.
        Color card = Darker(colour, 0.55f);
        Color face = locked;
        // A reward already collected stays hidden even if its fight is not marked done.
        bool lock = true, tick = false, reward = !collected;
        // Done is tested before open, so a fight with both flags set gets the grey, ticked look.
        if (done) {
            lock = false;
            tick = true;
            reward = false;
            card = Color(0.45f, 0.45f, 0.45f, 1);
            face = Color(0.6f, 0.6f, 0.6f, 1);
        } else if (open) {
            lock = false;
            face = Color::white;
            card = colour;
        }
        if (Image* img = ImageOf(e->ChildAt(0))) img->color = card;
        if (GameObject* well = e->ChildAt(2))
            if (Image* img = ImageOf(well->ChildAt(0))) {
                img->sprite = BoxerArt::IconFaceFor(Leagues_EnemyID[k]);
                img->color = face;
            }
        if (GameObject* r = e->ChildAt(3)) {
            const bool diamonds = Leagues_RewardType[k] == RewardCode::Diamonds;
            // A fight that pays 0 shows no reward at all.
            r->SetActive(reward && Leagues_RewardAmount[k] > 0);
            // Every reward code other than Diamonds is drawn as coins.
            if (Image* icon = ImageOf(r->ChildAt(0))) icon->sprite = diamonds ? DiamondSprite() : CoinSprite();
            SetText(r->ChildAt(1), std::to_string(Leagues_RewardAmount[k]));
        }
        if (GameObject* t = e->ChildAt(4)) t->SetActive(tick);
        if (GameObject* l = e->ChildAt(5)) l->SetActive(lock);
        SetText(e->ChildAt(6), Leagues_ModeName[k]);
    }
    // The banners wear their league's colour.
    if (Ref<GameObject> map = LeagueMenuGO ? CardOf(LeagueMenuGO.get())->FindChild("LeaguesMap") : Ref<GameObject>())
        if (auto* sr = map->GetComponent<ScrollRect>(); sr && sr->content)
            if (GameObject* banners = sr->content->gameObject()->ChildAt(0))
                for (int k = 0; k < banners->childCount() && k < kLeagueCount; ++k) {
                    // A league has no colour of its own in the tables; the banner borrows that of
                    // its first fight.
                    const int first = kLeagues[k].firstStep;
                    if (first < static_cast<int>(Leagues_Color.size()))
                        if (Image* img = ImageOf(banners->ChildAt(k)->ChildAt(0)))
                            img->color = ProgressionArt::HtmlColour(Leagues_Color[static_cast<size_t>(first)]);
                }
    // The trophies: their boxer while it is still a prize, else their diamonds; a tick once won.
    GameController* gc = GameController::instance;
    if (GameObject* trophies = LeagueTrophiesGO.get())
        for (int k = 0; k < trophies->childCount() && k < static_cast<int>(Leagues_TrophyRewardBoxersID.size()); ++k) {
            GameObject* t = trophies->ChildAt(k);
            const int boxer = Leagues_TrophyRewardBoxersID[static_cast<size_t>(k)];
            // All three must hold: a record, the ladder still paying boxers, and this boxer still
            // locked. Once the boxer is unlocked by whatever means, the same trophy shows its
            // diamonds.
            const bool asBoxer = record && record->TrophyRewardIsBoxer && record->IsBoxerLocked(boxer);
            // A trophy is won with its league's last fight: firstStep 0 and 3 steps give step 2,
            // and the flag of that step decides the tick and the cup's brightness.
            const int last = kLeagues[k].firstStep + kLeagues[k].steps - 1;
            const bool won = last < static_cast<int>(Leagues_Done.size()) && Leagues_Done[static_cast<size_t>(last)] == "1";
            // The well holds the boxer's face, or the diamonds the trophy gives instead.
            if (GameObject* well = t->ChildAt(1))
                if (Image* img = ImageOf(well->ChildAt(0))) img->sprite = asBoxer ? BoxerArt::IconFaceFor(boxer) : DiamondSprite();
            if (GameObject* prize = t->ChildAt(2)) {
                if (GameObject* icon = prize->ChildAt(0)) icon->SetActive(false);
                // An id past the end of the boxer list gives an empty name rather than a read out
                // of range.
                const std::string name = gc && boxer < static_cast<int>(gc->AllBoxers.size())
                                             ? gc->AllBoxers[static_cast<size_t>(boxer)].naming.boxerName
                                             : "";
                SetText(prize->ChildAt(1),
                        asBoxer ? name : "+" + std::to_string(Leagues_TrophyRewardDiamonds[static_cast<size_t>(k)]) + " DIAMONDS");
            }
            if (GameObject* tick = t->ChildAt(4)) tick->SetActive(won);
            if (Image* cup = ImageOf(t->ChildAt(0))) cup->color = won ? Color(1, 1, 1, 1) : Color(0.85f, 0.85f, 0.85f, 1);
        }

    // No ladder data: nothing to fight, nothing to restart (the panel's note says so).
    const bool empty = LeaguesStepCount <= 0;
    const bool finished = AllDone();
    GameObject* card = CardOf(LeagueMenuGO.get());
    if (card)
        if (Ref<GameObject> restart = card->FindChild("button_RestartLadder")) restart->SetActive(finished);
    GameObject* area = LeagueFightButtonArea.get();
    // The return also guards the code below, which uses LastUnlockedLeagueStepID as an index: on a
    // finished ladder of 32 fights it is at least 32, while the last valid index is 31.
    if (finished || empty) {
        if (area) area->SetActive(false);
        return;
    }
    const std::string label = FightLabel();
    const bool claim = ClaimOffered();
    if (area) {
        // Switched on again explicitly, since a draw of the finished ladder hid it and a restart
        // brings it back.
        area->SetActive(true);
        if (GameObject* button = area->ChildAt(0)) {
            SetText(button->ChildAt(0), claim ? "CLAIM" : label);
            if (Image* img = ImageOf(button)) img->sprite = ButtonSprite(claim ? Palette::Orange : Palette::Green);
        }
        // Only x changes, so the button slides along the row at the height it was built at.
        if (auto* rt = area->GetComponent<RectTransform>()) rt->anchoredPosition.x = StepX(LastUnlockedLeagueStepID);
    }
    if (GameObject* arrows = ContinueArrowArea.get())
        for (int side = 0; side < 2; ++side)
            if (GameObject* arrow = arrows->ChildAt(side)) {
                // The arrows keep the league and fight count even while the button itself reads
                // CLAIM.
                SetText(arrow->ChildAt(0), label);
                if (GameObject* second = arrow->ChildAt(1))
                    if (auto* t = second->GetComponent<Text>())
                        t->color = ProgressionArt::HtmlColour(Leagues_Color[static_cast<size_t>(LastUnlockedLeagueStepID)]);
            }
    // Brings the current step in line with the fight just drawn; BTN_Fight reports this value as
    // the step before the match. The early return above leaves it unchanged.
    CurrentLeagueStepID = LastUnlockedLeagueStepID;
}
