/*
 * Shows a won prize, either an amount of currency or a fighter, on one reusable overlay per scene.
 * The static Add calls find the live overlay and pass to ShowCurrency or ShowBoxer; both first
 * call ShowOverlay, which resets the parts and restarts the animation, and then switch on what
 * their prize needs. Saving goes to the live record. Parts are found by child index, so the order
 * in which Build creates them is a contract with the show methods. Collecting starts a fade that
 * the next prize may cut short.
 */
#include "match/PrizeOverlay.h"

#include <algorithm>

#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "match/InGameController.h"
#include "match/InMatchScreens.h"
#include "match/ScoreCounter.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"

using namespace UIKit;

namespace {
// Used by the Add calls, where a missing overlay is worth an error; Live is the silent lookup.
PrizeOverlay* Current() {
    PrizeOverlay* overlay = PrizeOverlay::Live();
    if (!overlay) Log::Error("VESK| There is no prize overlay in this scene");
    return overlay;
}

// Walks down by child index, so {0, 2} is the third child of the first child. Once a step gives
// null the rest of the path stays null, and Show accepts that.
GameObject* At(GameObject* o, std::initializer_list<int> path) {
    for (int i : path) o = o ? o->ChildAt(i) : nullptr;
    return o;
}

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Sun rays behind the prize.
Sprite RaysSprite() {
    return Shapes::Painted("prize:rays", 520, 520, {}, [](ShapeBaker& b) {
        ShapeStyle st;
        st.fill = Color::RGB8(255, 240, 170, 150);
        // Twelve wedges, one every 30 degrees and 12 degrees wide: the one at i = 1 spans 24 to 36
        // degrees. Their tips meet at the centre (260, 260), and the radius of 250 leaves a margin
        // of 10 inside the 520 square.
        for (int i = 0; i < 12; ++i) {
            const float a0 = (i * 30.0f - 6) * kDeg2Rad, a1 = (i * 30.0f + 6) * kDeg2Rad;
            b.Polygon({{260, 260}, {260 + 250 * std::cos(a0), 260 + 250 * std::sin(a0)},
                       {260 + 250 * std::cos(a1), 260 + 250 * std::sin(a1)}},
                      st);
        }
        ShapeStyle glow;
        glow.fill = Color::RGB8(255, 250, 210, 220);
        glow.gradient = GradientKind::Radial;
        // Alpha 0 at the outer colour lets the glow fade into the rays without a visible rim.
        glow.fill2 = Color::RGB8(255, 220, 120, 0);
        b.Circle({260, 260}, 170, glow);
    });
}

Sprite SparkleSprite() {
    ShapeStyle st;
    st.fill = Color::white;
    st.outline = 4;
    st.outlineColor = Color::RGB8(255, 190, 40);
    return Shapes::Star(40, 12, st);
}

std::shared_ptr<AnimatorController> OverlayAnimation() {
    // Built on first use and then shared by every overlay, so a change to the controller affects
    // them all.
    static std::shared_ptr<AnimatorController> ctrl = [] {
        auto show = AnimationClip::Make("Show", 90, 60, ClipEnd::Hold);
        show->KeyAlpha("", 0, 0).KeyAlpha("", 10, 1);
        show->KeyScale("#0", 0, {0.3f, 0.3f}, Ease::OutBack).KeyScale("#0", 18, {1.1f, 1.1f}, Ease::InOutQuad)
            .KeyScale("#0", 26, {1, 1});
        show->KeyRotation("#0", 0, 0).KeyRotation("#0", 90, 40);
        // The second zero key holds the part hidden until frame 10. The parts arrive in turn: "#0"
        // from the start, "#2" from 10 and "#1" from 18. The events begin at 34, after "#1" has
        // reached full size at 30.
        show->KeyScale("#2", 0, {0, 0}).KeyScale("#2", 10, {0, 0}, Ease::OutBack).KeyScale("#2", 24, {1, 1});
        show->KeyScale("#1", 0, {0, 0}).KeyScale("#1", 18, {0, 0}, Ease::OutBack).KeyScale("#1", 30, {1, 1});
        show->Event(34, "SFX_CoinsBegin");
        show->Event(36, "AAA_StartCount");
        for (float f : {38.0f, 46.0f, 54.0f}) show->Event(f, "SFX_Coins");
        // This swell of "#1" lasts from 36 to 54, the stretch in which the three coin sounds play.
        show->KeyScale("#1", 36, {1, 1}, Ease::OutQuad).KeyScale("#1", 44, {1.12f, 1.12f}, Ease::InOutQuad)
            .KeyScale("#1", 54, {1, 1});
        auto hide = FadeOutClip();
        hide->KeyScale("#0", 0, {1, 1}).KeyScale("#0", 16, {0.6f, 0.6f});
        return ShowHideController(show, hide);
    }();
    return ctrl;
}
}  // namespace

// ------------------------------------------------------------------------------ the prizes

void PrizeOverlay::AddCoins(int _amountToAdd, bool _saveToData) {
    // Nothing to show, so it returns before the lookup and logs no missing overlay.
    if (_amountToAdd <= 0) return;
    if (PrizeOverlay* o = Current()) o->ShowCurrency(_amountToAdd, _saveToData, false);
}

void PrizeOverlay::AddDiamonds(int _amountToAdd, bool _saveToData) {
    if (_amountToAdd <= 0) return;
    if (PrizeOverlay* o = Current()) o->ShowCurrency(_amountToAdd, _saveToData, true);
}

void PrizeOverlay::AddBoxerPrize(int _BoxerID, bool _saveToData) {
    if (PrizeOverlay* o = Current()) o->ShowBoxer(_BoxerID, _saveToData);
}

PrizeOverlay* PrizeOverlay::Live() {
    GameObject* o = s_live.get();
    return o ? o->GetComponent<PrizeOverlay>() : nullptr;
}

// Relies on Build making the button the first child of the title; gives an empty Ref when the
// overlay or its title is missing.
Ref<GameObject> PrizeOverlay::CollectButton(GameObject* overlay) {
    GameObject* title = overlay ? overlay->ChildAt(2) : nullptr;
    return title ? Ref<GameObject>(title->ChildAt(0)) : Ref<GameObject>();
}

// Brings the overlay back to a neutral state and plays it from the start. Callers switch their own
// parts on afterwards, because anything shown earlier would be hidden again here.
void PrizeOverlay::ShowOverlay() {
    GameObject* root = gameObject();
    // A collect still fading the last prize out would hide this one.
    StopAllSequences();
    // Every prize starts from a clean overlay: only what it shows comes on.
    for (int i : {0, 1, 2}) Show(At(root, {0, i}), false);
    for (int i : {0, 1}) Show(At(root, {1, i}), false);
    // ShowBoxer hides the balance, so a currency prize that follows a fighter needs it back.
    Show(root->ChildAt(1), true);
    Show(root->ChildAt(4), false);
    Show(root->ChildAt(5), false);
    if (root->activeSelf()) root->SetActive(false);  // shown again: the animation starts over
    root->SetActive(true);
    if (auto* animator = root->GetComponent<Animator>()) animator->speed = 1;
}

// With save the balance does not hold the amount yet, so the count starts at it. Without save it
// starts lower: with a balance of 500, an amount of 100 and creditedAfter 50 it runs from 350 to
// 450, and a following overlay for the last 50 runs from 450 to 500.
void PrizeOverlay::ShowCurrency(int amount, bool save, bool diamonds, int creditedAfter) {
    if (amount <= 0) return;
    SaveData* record = LiveRecord();
    // Read before the credit further down; read after it, the count would start one prize too
    // high.
    const int balance = record ? (diamonds ? record->CurrentDiamonds() : record->CurrentCoins()) : 0;
    ShowOverlay();
    GameObject* root = gameObject();
    auto* counter = root->GetComponent<ScoreCounter>();
    if (counter) {
        counter->targetChange = amount;
        // Already credited (a loot box): the count starts below the balance.
        counter->currentScore = static_cast<float>(save ? balance : balance - amount - std::max(0, creditedAfter));
        // Holds the count while the label already shows the starting value, so no figure from an
        // earlier prize is seen.
        counter->canCount = false;
        counter->ShowValue(counter->currentScore);
    }
    const int icon = diamonds ? 1 : 0;
    Show(At(root, {0, icon}), true);
    Show(At(root, {1, icon}), true);
    if (GameObject* title = root->ChildAt(2))
        if (auto* text = title->GetComponent<Text>())
            text->SetText("+" + std::to_string(amount) + (diamonds ? " DIAMONDS" : " COINS"));
    if (save && record) {
        if (diamonds) record->SetCurrentDiamonds(SaturatingAdd(record->CurrentDiamonds(), amount));
        else record->SetCurrentCoins(SaturatingAdd(record->CurrentCoins(), amount));
    }
    if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::AchUnlocked, 0);
}

void PrizeOverlay::ShowBoxer(int id, bool save) {
    GameController* gc = GameController::instance;
    // Checked before ShowOverlay, so a bad id leaves the overlay as it was and grants nothing.
    const bool known = gc && id >= 0 && id < static_cast<int>(gc->AllBoxers.size());
    if (!known) {
        Log::Errorf("VESK| AddBoxerPrize: there is no boxer {}", id);
        return;
    }
    const std::string& name = gc->AllBoxers[static_cast<size_t>(id)].naming.boxerName;
    ShowOverlay();
    GameObject* root = gameObject();
    GameObject* panel = At(root, {0, 2});
    Show(panel, true);
    Show(root->ChildAt(1), false);  // no balance to count for a fighter
    // Children 2 and 3 are the shadow and the portrait. Both take the same icon, and the shadow's
    // dark tint and offset come from Build.
    for (int i : {2, 3})
        if (GameObject* p = At(panel, {i}))
            if (auto* image = p->GetComponent<Image>()) image->sprite = BoxerArt::IconFor(id);
    if (GameObject* title = root->ChildAt(2))
        if (auto* text = title->GetComponent<Text>()) text->SetText(name);
    Show(root->ChildAt(4), true);
    Show(root->ChildAt(5), true);
    GrantBoxer(id, save);
    gc->PlaySound(GameController::SoundType::AchUnlocked, 0);
}

// Can be called without an overlay. It returns silently when save is off, when there is no game
// controller or when the id is outside the catalogue.
void PrizeOverlay::GrantBoxer(int id, bool save) {
    GameController* gc = GameController::instance;
    if (!save || !gc || id < 0 || id >= static_cast<int>(gc->AllBoxers.size())) return;
    if (SaveData* record = LiveRecord()) {
        auto& locked = record->Boxers_Locked_IDs;
        // Removes every copy of the id, so a duplicate in the list cannot keep the fighter locked.
        locked.erase(std::remove(locked.begin(), locked.end(), id), locked.end());
        const std::string entry = SaveData::BoxerEntry(id, gc->AllBoxers[static_cast<size_t>(id)].naming.boxerName);
        auto& available = record->Boxers_Available;
        // A fighter owned already is not listed twice.
        if (std::find(available.begin(), available.end(), entry) == available.end()) available.push_back(entry);
    }
    // Saves once, after both lists have changed, so the file does not hold a fighter in a
    // half-moved state.
    if (GameData::instance) GameData::instance->SaveGameData();
}

void PrizeOverlay::BTN_Collect() {
    if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::ButtonClick, 0);
    // Runs as a sequence of this component, which is what lets StopAllSequences in ShowOverlay
    // cancel the fade when another prize arrives.
    StartSequence(HidePanel(Ref<GameObject>(gameObject())));
}

// ----------------------------------------------------------------------------------- building

GameObject* PrizeOverlay::Build(GameObject* canvas) {
    // The order of creation sets the child indices that ShowOverlay, ShowCurrency, ShowBoxer and
    // the animation use. Add new parts at the end, or update those indices as well.
    GameObject* root = Overlay(canvas, "YouGotPrizeUIOverlay", 0.84f);
    root->SetTag("OverlayUI");
    root->AddComponent<CanvasGroup>();
    auto* overlay = root->AddComponent<PrizeOverlay>();
    auto* counter = root->AddComponent<ScoreCounter>();
    auto* animator = root->AddComponent<Animator>();
    animator->controller = OverlayAnimation();
    counter->CurrentAnimator = Ref<Animator>(animator);
    (void)overlay;

    // 0: the prize on its rays.
    Image* prize = MakeImage(root, "Prize", RaysSprite(), {0.5f, 0.5f}, {0, 90}, {560, 560});
    prize->raycastTarget = false;
    GameObject* p = prize->gameObject();
    MakeImage(p, "Coin", CoinSprite(), {0.5f, 0.5f}, {0, 0}, {250, 250});
    MakeImage(p, "Diamond", DiamondSprite(), {0.5f, 0.5f}, {0, 0}, {250, 250});
    GameObject* fighter = Panel(p, "FighterPanel", {0.5f, 0.5f}, {0, 0}, {330, 330}, Palette::Yellow, Palette::Navy);
    Panel(fighter, "Inner", {0.5f, 0.5f}, {0, 0}, {290, 290}, Palette::Blue, Palette::Navy);
    // Takes up index 1, so that the two portraits land on 2 and 3, where ShowBoxer looks for them.
    Element(fighter, "Spare", {0.5f, 0.5f}, {0, 0}, {10, 10});
    MakeImage(fighter, "PortraitShadow", Sprite{}, {0.5f, 0.5f}, {6, -8}, {270, 270}, Color(0, 0, 0, 0.3f));
    MakeImage(fighter, "Portrait", Sprite{}, {0.5f, 0.5f}, {0, 0}, {270, 270});

    // 1: the balance being counted.
    Image* balance = MakeImage(root, "Balance", PillSprite(Palette::Navy), {0.5f, 0.5f}, {0, -200}, {420, 100});
    balance->type = ImageType::Sliced;
    MakeImage(balance->gameObject(), "Coin", CoinSprite(), {0, 0.5f}, {56, 0}, {82, 82});
    MakeImage(balance->gameObject(), "Diamond", DiamondSprite(), {0, 0.5f}, {56, 0}, {82, 82});
    Text* value = Label(balance->gameObject(), "Value", "0", 64, {0.5f, 0.5f}, {36, 2}, {280, 84}, Color::white, 5);
    // Both currencies share one label, since an overlay counts only one of them at a time.
    counter->coinsScoreText = Ref<Text>(value);
    counter->diamondsScoreText = Ref<Text>(value);

    // 2: the title, and under it the collect button.
    Text* title = Label(root, "Title", "+100 COINS", 92, {0.5f, 1}, {0, -110}, {1200, 130}, Palette::Yellow, 8);
    // A child of the title, so it scales in together with it; the large negative offset places it
    // far below.
    Button* collect = MakeButton(title->gameObject(), "button_Overlay_Prize_GETIT", "COLLECT", {0.5f, 0.5f}, {0, -810},
                                 {400, 132}, Palette::Green, 62);
    collect->gameObject()->SetTag("X");
    // Captures no pointer and looks the overlay up at the click, so it does nothing if none is
    // live.
    collect->onClick.AddListener([] {
        if (PrizeOverlay* ov = PrizeOverlay::Live()) ov->BTN_Collect();
    });

    // 3: sparkles around the prize; 4 and 5: the new-fighter ribbon and note.
    GameObject* sparkles = Element(root, "Sparkles", {0.5f, 0.5f}, {0, 90}, {600, 600});
    for (Vec2 at : {Vec2{-230, 170}, Vec2{240, 120}, Vec2{-200, -170}, Vec2{210, -190}})
        MakeImage(sparkles, "Sparkle", SparkleSprite(), {0.5f, 0.5f}, at, {70, 70})->raycastTarget = false;
    Image* ribbon = MakeImage(root, "NewFighterRibbon", PillSprite(Palette::Red), {0.5f, 0.5f}, {0, 290}, {520, 96});
    ribbon->type = ImageType::Sliced;
    Label(ribbon->gameObject(), "Text", "NEW FIGHTER!", 56, {0.5f, 0.5f}, {0, 3}, {470, 84}, Color::white, 5);
    // Sits at the same place as the balance, which ShowBoxer hides before it shows this note.
    Label(root, "NewFighterNote", "Ready to fight in every mode", 40, {0.5f, 0.5f}, {0, -200}, {900, 60}, Color::white, 4);

    root->SetActive(false);
    // The overlay built last becomes the target of the static calls.
    s_live = Ref<GameObject>(root);
    return root;
}
