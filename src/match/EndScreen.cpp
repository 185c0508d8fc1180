/*
 * Builds the match result screen, fills it for one result and pays out the coin reward once. Build
 * creates a hidden tree of objects, and Open resets the claim state, writes the texts and plays
 * the "Show" clip. With a reward, the clip stops at the claim point until the claim button credits
 * the coins and sets the score counter going. m_opened, m_claimed and m_reward carry this state
 * between the methods. The clip addresses children by index, so the order in which Build creates
 * them is part of the contract.
 */
#include "match/EndScreen.h"

#include <algorithm>
#include "match/EndScreenParts.h"

#include <cmath>

#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "match/InGameController.h"
#include "match/InMatchScreens.h"
#include "match/MatchHooks.h"
#include "match/MatchReport.h"
#include "match/PrizeOverlay.h"
#include "match/ScoreCounter.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "services/ScreenShotCTRL.h"
#include "services/AD_Manager.h"
#include "services/PremiumButtonCTRL.h"

using namespace UIKit;

namespace {
void ButtonSound() {
    // During a match the sound goes through InMatchScreens; GameController is the fallback when
    // that instance does not exist.
    if (InMatchScreens::instance) InMatchScreens::instance->PlayButtonSound();
    else if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::ButtonClick, 0);
}

ShapeStyle IconStyle(Color outline) {
    ShapeStyle st;
    st.fill = Color::white;
    st.outline = 7;
    st.outlineColor = outline;
    st.shadowBlur = 5;
    st.shadowOffset = {0, 5};
    return st;
}

}  // namespace

namespace EndScreenParts {
// A circular arrow: the replay icon.
Sprite ReplayIcon() {
    return Shapes::Painted("end:replay", 160, 160, {}, [](ShapeBaker& b) {
        ShapeStyle st = IconStyle(Palette::Navy);
        auto ring = [](Vec2 p) {
            const float dx = p.x - 80, dy = p.y - 86;
            // Signed distance to a ring around (80, 86), negative inside the band between radius
            // 31 and 57. At (80, 42) the distance to the centre is 44, which gives 0 - 13 = -13,
            // the middle of the band.
            float d = std::abs(std::sqrt(dx * dx + dy * dy) - 44) - 13;
            // An opening at the upper right, where the arrow head sits.
            const float angle = std::atan2(-dy, dx) * kRad2Deg;
            // Raising the distance to at least 2 puts these points outside the shape and so cuts
            // the gap. The picture's y grows downward, hence -dy above: angles run
            // counterclockwise from the right, and 12 to 84 degrees is the upper right.
            if (angle > 12 && angle < 84) d = std::max(d, 2.0f);
            return d;
        };
        b.Shape(ring, {0, 0}, {160, 160}, st);
        b.Polygon({{82, 14}, {122, 42}, {82, 70}}, st);
    });
}

Sprite HomeIcon() {
    return Shapes::Painted("end:home", 160, 160, {}, [](ShapeBaker& b) {
        ShapeStyle st = IconStyle(Palette::Navy);
        b.Polygon({{80, 18}, {146, 78}, {126, 78}, {126, 140}, {96, 140}, {96, 102}, {64, 102}, {64, 140}, {34, 140},
                   {34, 78}, {14, 78}},
                  st);
    });
}

Sprite ShareIcon() {
    return Shapes::Painted("end:share", 160, 160, {}, [](ShapeBaker& b) {
        ShapeStyle st = IconStyle(Palette::Navy);
        b.Capsule({48, 80}, {112, 40}, 9, st);
        b.Capsule({48, 80}, {112, 120}, 9, st);
        b.Circle({48, 80}, 24, st);
        b.Circle({112, 40}, 22, st);
        b.Circle({112, 120}, 22, st);
    });
}

Sprite BackIcon() {
    return Shapes::Painted("end:back", 160, 160, {}, [](ShapeBaker& b) {
        ShapeStyle st = IconStyle(Palette::Navy);
        b.Polygon({{22, 80}, {80, 28}, {80, 60}, {138, 60}, {138, 100}, {80, 100}, {80, 132}}, st);
    });
}

Sprite GoldStar() {
    ShapeStyle st;
    st.fill = Color::RGB8(255, 226, 80);
    st.gradient = GradientKind::Vertical;
    st.fill2 = Color::RGB8(255, 150, 20);
    st.outline = 7;
    st.outlineColor = Color::RGB8(120, 60, 10);
    st.gloss = 0.5f;
    st.shadowBlur = 6;
    st.shadowOffset = {0, 6};
    return Shapes::Star(70, 32, st);
}

Sprite PlayIcon() {
    ShapeStyle st;
    st.fill = Color::white;
    st.outline = 5;
    st.outlineColor = Color::RGB8(60, 30, 110);
    return Shapes::Polygon({{-20, 24}, {28, 0}, {-20, -24}}, st);
}

// An icon button of the bottom row: a round face with its icon and a caption below.
Button* RowButton(GameObject* row, const std::string& name, const std::string& caption, float x, Color base,
                  const Sprite& icon) {
    Button* b = MakeButton(row, name, "", {0.5f, 0.5f}, {x, 14}, {176, 150}, base, 10);
    // The caption stands below the face, so the button's own label, its first child, is hidden to
    // leave the face to the icon.
    if (GameObject* label = b->gameObject()->ChildAt(0)) label->SetActive(false);
    Image* ic = MakeImage(b->gameObject(), "Icon", icon, {0.5f, 0.5f}, {0, 6}, {104, 104});
    // The icon lies over the button and must not take the touches meant for it.
    ic->raycastTarget = false;
    Label(b->gameObject(), "Caption", caption, 34, {0.5f, 0}, {0, -30}, {220, 50}, Color::white, 4);
    return b;
}

std::shared_ptr<AnimationClip> ShowClip(float lengthFrames) {
    {
        // Shorter lengths are raised to 112, because the keys run up to frame 104 and the events
        // up to frame 96; a shorter clip would cut off the counting.
        auto clip = AnimationClip::Make("Show", std::max(112.0f, lengthFrames), 60, ClipEnd::Hold);
        // Paths are child indices from the animated root: "#0/#0" is the card inside the content.
        // A new sibling placed before one of these objects in Build would shift the animation to
        // the wrong object.
        const std::string card = "#0/#0";
        clip->KeyAlpha("", 0, 0).KeyAlpha("", 10, 1);
        clip->KeyScale(card, 0, {0.55f, 0.55f}, Ease::OutBack).KeyScale(card, 18, {1.04f, 1.04f}, Ease::InOutQuad)
            .KeyScale(card, 26, {1, 1});
        // The stars of a win, the ribbon, the reward line, the balance, the claim buttons.
        auto pop = [&](const std::string& path, float at) {
            // Two zero keys keep the part invisible until its turn. With at = 20 it stays at 0 up
            // to frame 20, overshoots to 1.12 at frame 32 and rests at 1 from frame 38.
            clip->KeyScale(path, 0, {0, 0}).KeyScale(path, at, {0, 0}, Ease::OutBack)
                .KeyScale(path, at + 12, {1.12f, 1.12f}, Ease::InOutQuad).KeyScale(path, at + 18, {1, 1});
        };
        pop(card + "/#0", 20);
        // The ribbon skips the hidden phase and grows from 0.3 at once, so the headline is the
        // first part of the card to reach full size.
        clip->KeyScale(card + "/#1", 0, {0.3f, 0.3f}, Ease::OutBack).KeyScale(card + "/#1", 14, {1.08f, 1.08f})
            .KeyScale(card + "/#1", 20, {1, 1});
        pop(card + "/#2", 16);
        pop(card + "/#3", 26);
        pop(card + "/#4", 32);
        pop(card + "/#5", 40);
        pop(card + "/#6", 44);
        // Index 1 of the content is the daily quests' panel, which gets no keys here; 2 is the
        // button row and 3 the back button.
        pop("#0/#2", 48);
        pop("#0/#3", 50);
        // Here the screen waits for the claim; then the coins count into the balance.
        clip->Event(66, "AAA_PauseAnimHere");
        // Everything that belongs to the counting must come after frame 66, or it would run before
        // the reward is claimed.
        clip->Event(67, "SFX_CoinsBegin");
        clip->Event(70, "AAA_StartCount");
        for (float f : {72.0f, 80.0f, 88.0f, 96.0f}) clip->Event(f, "SFX_Coins");
        const std::string balance = card + "/#4";
        // The balance has finished its pop at frame 50 (32 + 18), so these keys start again from 1
        // and pulse twice while the coins count.
        clip->KeyScale(balance, 70, {1, 1}, Ease::OutQuad).KeyScale(balance, 78, {1.14f, 1.14f}, Ease::InOutQuad)
            .KeyScale(balance, 86, {1, 1}, Ease::OutQuad).KeyScale(balance, 94, {1.1f, 1.1f}, Ease::InOutQuad)
            .KeyScale(balance, 104, {1, 1});
        const std::string line = card + "/#3";
        // The clip holds its last frame, so the reward line stays at 0.82 after the coins have
        // moved on.
        clip->KeyScale(line, 70, {1, 1}, Ease::InQuad).KeyScale(line, 92, {0.82f, 0.82f});
        return clip;
    }
}

std::shared_ptr<AnimatorController> EndScreenAnimation() {
    // Built on the first call and shared by later ones, so a change to this controller shows on
    // every end screen that uses it.
    static std::shared_ptr<AnimatorController> ctrl = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Show", ShowClip(112));
        return c;
    }();
    return ctrl;
}
}  // namespace EndScreenParts

using namespace EndScreenParts;

// -------------------------------------------------------------------------------- behaviour

EndScreen* EndScreen::Current() {
    // Looks the screen up through the running match at the time of the call. The button listeners
    // rely on this instead of keeping a pointer to the screen they were built with.
    InGameController* match = InGameController::instance;
    GameObject* root = match ? match->UIEndScreen.get() : nullptr;
    return root ? root->GetComponent<EndScreen>() : nullptr;
}

void EndScreen::OnCloned(const CloneMap& map) {
    // A cloned screen starts with references to the parts of its source. Each one is exchanged for
    // the matching part of the copy, so a new Ref to a child object needs a line here too.
    headline = map.Remap(headline);
    ribbon = map.Remap(ribbon);
    winDecoration = map.Remap(winDecoration);
    pictureBlock = map.Remap(pictureBlock);
    picture = map.Remap(picture);
    pictureCaption = map.Remap(pictureCaption);
    rewardLine = map.Remap(rewardLine);
    rewardText = map.Remap(rewardText);
    balancePanel = map.Remap(balancePanel);
    QuickMReward_currScoreCounter = map.Remap(QuickMReward_currScoreCounter);
    ButtonQuickMatchClaimRewardGO = map.Remap(ButtonQuickMatchClaimRewardGO);
    ButtonQuickMatchPremiumClaimRewardGO = map.Remap(ButtonQuickMatchPremiumClaimRewardGO);
    shareButton = map.Remap(shareButton);
    collectedNote = map.Remap(collectedNote);
}

void EndScreen::Open(const std::string& headlineText, int rewardCoins, bool win) {
    m_opened = true;
    m_claimed = false;
    // A negative reward counts as none: -20 becomes 0, which hides the reward line, the balance
    // and both claim buttons below.
    m_reward = std::max(0, rewardCoins);
    const bool hasReward = m_reward > 0;
    SaveData* record = LiveRecord();
    const int balance = record ? record->CurrentCoins() : 0;

    if (headline) headline->SetText(headlineText);
    if (ribbon) {
        // The colour hangs on the exact headline text, not on the win flag. "YOU WIN!" gives
        // green, "YOU LOSE!" red and other wording blue, so a changed headline must be changed
        // here as well.
        const Color c = headlineText == "YOU WIN!" ? Palette::Green : headlineText == "YOU LOSE!" ? Palette::Red : Palette::Blue;
        ribbon->sprite = PillSprite(c);
    }
    if (winDecoration) winDecoration->SetActive(win);
    if (rewardText) rewardText->SetText("+" + std::to_string(m_reward));
    if (rewardLine) rewardLine->SetActive(hasReward);
    if (balancePanel) balancePanel->SetActive(hasReward);
    if (ButtonQuickMatchClaimRewardGO) ButtonQuickMatchClaimRewardGO->SetActive(hasReward);
    if (ButtonQuickMatchPremiumClaimRewardGO) ButtonQuickMatchPremiumClaimRewardGO->SetActive(hasReward);
    if (collectedNote) collectedNote->SetActive(false);
    // The result screen has no use for the pause button.
    if (Ref<GameObject> pause = FindByName("PauseButton")) pause->SetActive(false);
    // SHARE works once the match is over and a photo of it is stored.
    if (shareButton) {
        const InGameController* match = InGameController::instance;
        shareButton->interactable = MatchHooks::ShareScreenShotNOW && GameController::savedTexture2D &&
                                    !(match && match->gameIsLive);
    }

    // The picture block shows the player's fighter until the match screenshot fills it.
    const int leftId = InGameController::instance ? InGameController::instance->currentLeftBoxerId
                       : GameData::instance             ? GameData::instance->LeftBoxerId
                                                        : 0;
    if (picture) picture->sprite = BoxerArt::IconFor(leftId);
    if (pictureCaption) {
        GameController* gc = GameController::instance;
        // An id outside the roster, or a missing GameController, gives an empty caption instead of
        // an index past the end.
        const bool known = gc && leftId >= 0 && leftId < static_cast<int>(gc->AllBoxers.size());
        pictureCaption->SetText(known ? gc->AllBoxers[static_cast<size_t>(leftId)].naming.boxerName : "");
    }

    if (ScoreCounter* counter = QuickMReward_currScoreCounter.get()) {
        // The counter shows the balance before the reward and stays idle, with nothing to add and
        // no reward sound, until BTN_ClaimQuickMatchReward arms it.
        counter->currentScore = static_cast<float>(balance);
        counter->targetChange = 0;
        counter->canCount = false;
        counter->m_playRewardSFX = false;
        // Without a reward there is nothing to wait for.
        counter->forceDontPause = !hasReward;
        counter->ShowValue(static_cast<float>(balance));
    }

    MatchReport& report = MatchReport::Get();
    report.resultScreen = "UIEndScreen";
    // In the report -1 stands for no reward, in the type as well as in the amount.
    report.rewardType = hasReward ? 0 : -1;
    report.rewardAmount = hasReward ? m_reward : -1;

    GameObject* root = gameObject();
    root->SetActive(true);
    if (auto* animator = root->GetComponent<Animator>()) {
        // The wait for the claim leaves the animator at speed 0. Without this reset, a screen
        // opened again would stay frozen on its first frame.
        animator->speed = 1;
        animator->Play("Show", 0);
    }
    if (win) {
        // Opening again within the 5 seconds of a burst would otherwise leave two of them on the
        // screen.
        if (m_confetti) Destroy(m_confetti.get());
        if (GameObject* content = root->ChildAt(0)) {
            ParticleBurst* burst = Confetti(content, {0.5f, 1}, {360, -40}, 120);
            m_confetti = Ref<GameObject>(burst->gameObject());
            Destroy(burst->gameObject(), 5);
        }
    }
}

void EndScreen::Credit() {
    // The one place that pays the reward. m_claimed is set before the balance changes, so a claim
    // followed by replay or by quitting pays once. It is also set when no save record exists; then
    // an error is logged and later calls do nothing.
    if (m_claimed || m_reward <= 0) return;
    m_claimed = true;
    SaveData* record = LiveRecord();
    if (!record) {
        Log::Error("VESK| No save record: the quick-match reward cannot be credited");
        return;
    }
    record->SetCurrentCoins(SaturatingAdd(record->CurrentCoins(), m_reward));  // the setter saves
    MatchReport::Get().balanceAfterClaim = record->CurrentCoins();
}

void EndScreen::BTN_ClaimQuickMatchReward() {
    if (!m_opened || m_claimed || m_reward <= 0) return;
    ButtonSound();
    SaveData* record = LiveRecord();
    // Read before Credit changes the balance. With 500 coins and a reward of 150 the record
    // already holds 650 after Credit, while the counter starts at 500 with 150 to add. The
    // animation is for show: cutting it short loses no coins.
    const int before = record ? record->CurrentCoins() : 0;
    Credit();
    if (ScoreCounter* counter = QuickMReward_currScoreCounter.get()) {
        counter->currentScore = static_cast<float>(before);
        counter->targetChange = m_reward;
        counter->m_playRewardSFX = true;
        counter->forceDontPause = true;  // a claim before the claim point must not stop there later
        counter->AAA_PlayAnimHere();
    }
    // Both buttons make room for the "COINS COLLECTED!" note, which stands at the same height.
    if (ButtonQuickMatchClaimRewardGO) ButtonQuickMatchClaimRewardGO->SetActive(false);
    if (ButtonQuickMatchPremiumClaimRewardGO) ButtonQuickMatchPremiumClaimRewardGO->SetActive(false);
    if (collectedNote) collectedNote->SetActive(true);
}

void EndScreen::BTN_RequestPremiumClaimQuickMatchReward() {
    ButtonSound();
    // Asks for a video worth twice the reward, 300 for a reward of 150. Nothing is credited here
    // and m_claimed stays as it is.
    if (AD_Manager::instance) AD_Manager::instance->ShowRewardedVideo("rewarded_win_quick_2xclaim", 2 * m_reward);
}

void EndScreen::CreditUnclaimed() {
    // For leaving without a claim: pays silently, without sound or counting. Before the first Open
    // it does nothing, and after a claim Credit returns at once.
    if (m_opened) Credit();
}

bool EndScreen::WaitingForClaim() const {
    if (!m_opened || m_claimed || m_reward <= 0) return false;
    auto* animator = gameObject()->GetComponent<Animator>();
    // An animator speed of 0 is the sign that the clip has stopped at the claim point; before that
    // the clip is still bringing the parts in.
    return animator && animator->speed == 0;
}

bool EndScreen::Settled() const {
    if (!m_opened) return false;
    // At the claim point the screen rests until the player acts, so it counts as settled. With
    // autoClaim it does not, because Update is about to press the button.
    if (WaitingForClaim()) return !autoClaim;
    // An unclaimed reward here means that the clip has not yet reached the claim point.
    if (m_reward > 0 && !m_claimed) return false;
    if (ScoreCounter* counter = QuickMReward_currScoreCounter.get())
        if (counter->canCount) return false;
    auto* animator = gameObject()->GetComponent<Animator>();
    // What remains is the clip itself: a normalized time of 1 is its end. Without an animator
    // there is nothing left to wait for.
    return !animator || animator->GetCurrentAnimatorStateInfo().normalizedTime >= 1;
}

void EndScreen::Update() {
    // Submits the real button instead of calling the claim method, so an automatic claim takes the
    // same path as a press. The claim sets m_claimed, which ends the waiting and stops further
    // presses.
    if (autoClaim && WaitingForClaim())
        if (GameObject* claim = ButtonQuickMatchClaimRewardGO.get()) EventSystem::Submit(claim);
}

void EndScreen::OnApplicationQuit() { CreditUnclaimed(); }

// ------------------------------------------------------------------------------------ building

GameObject* EndScreen::Build(GameObject* canvas) {
    // The numbers in the comments below are child indices, and ShowClip uses them as paths. Add
    // new parts after the existing ones, or adjust the clip with them.
    GameObject* root = GameObject::Create("UIEndScreen", canvas);
    RectOf(root)->Stretch();
    root->AddComponent<CanvasGroup>();
    auto* screen = root->AddComponent<EndScreen>();
    auto* counter = root->AddComponent<ScoreCounter>();
    auto* animator = root->AddComponent<Animator>();
    animator->controller = EndScreenAnimation();
    counter->CurrentAnimator = Ref<Animator>(animator);
    screen->QuickMReward_currScoreCounter = Ref<ScoreCounter>(counter);

    // 0: the content over a dimmed arena; it catches every touch the buttons do not take.
    GameObject* content = Overlay(root, "Content", 0.38f);

    // 0/0: the card, to the right of the player's fighter.
    GameObject* card = Panel(content, "Card", {0.5f, 0.5f}, {360, 44}, {800, 660}, Palette::Cream, Palette::Navy);
    // 0: the stars of a win over the ribbon.
    GameObject* stars = Element(card, "WinStars", {0.5f, 1}, {0, 66}, {420, 140});
    MakeImage(stars, "StarLeft", GoldStar(), {0.5f, 0.5f}, {-124, -10}, {96, 96})->gameObject()->SetLocalRotation(14);
    MakeImage(stars, "StarMid", GoldStar(), {0.5f, 0.5f}, {0, 8}, {128, 128});
    MakeImage(stars, "StarRight", GoldStar(), {0.5f, 0.5f}, {124, -10}, {96, 96})->gameObject()->SetLocalRotation(-14);
    screen->winDecoration = Ref<GameObject>(stars);
    // 1: the ribbon with the headline.
    Image* ribbon = MakeImage(card, "Ribbon", PillSprite(Palette::Green), {0.5f, 1}, {0, 0}, {620, 128});
    ribbon->type = ImageType::Sliced;
    screen->ribbon = Ref<Image>(ribbon);
    screen->headline = Ref<Text>(Label(ribbon->gameObject(), "Headline", "YOU WIN!", 76, {0.5f, 0.5f}, {0, 4},
                                       {560, 104}, Color::white, 7));
    // 2: the picture block for the match screenshot, with the player's name.
    GameObject* block = Panel(card, "PictureBlock", {0, 1}, {215, -262}, {330, 300}, Palette::Navy, Palette::Navy);
    Image* shot = MakeImage(block, "Picture", Sprite{}, {0.5f, 0.5f}, {0, 22}, {290, 220});
    shot->preserveAspect = true;
    shot->raycastTarget = false;
    screen->picture = Ref<Image>(shot);
    screen->pictureCaption = Ref<Text>(Label(block, "Name", "", 36, {0.5f, 0}, {0, 36}, {300, 52}, Palette::Yellow, 4));
    screen->pictureBlock = Ref<GameObject>(block);
    // 3: the reward line.
    GameObject* line = Element(card, "RewardLine", {1, 1}, {-215, -210}, {400, 130});
    Label(line, "Caption", "REWARD", 38, {0.5f, 1}, {0, 14}, {360, 48}, Palette::Navy, 0);
    screen->rewardText = Ref<Text>(Label(line, "Amount", "+150", 104, {0.5f, 0.5f}, {-56, -18}, {270, 120},
                                         Palette::Yellow, 8, TextAnchor::MiddleRight));
    MakeImage(line, "Coin", CoinSprite(), {0.5f, 0.5f}, {134, -16}, {104, 104});
    screen->rewardLine = Ref<GameObject>(line);
    // 4: the balance panel; its label is the counter's.
    Image* balance = MakeImage(card, "Balance", PillSprite(Palette::Navy), {1, 1}, {-215, -352}, {380, 96});
    balance->type = ImageType::Sliced;
    MakeImage(balance->gameObject(), "Coin", CoinSprite(), {0, 0.5f}, {52, 0}, {78, 78});
    Text* value = Label(balance->gameObject(), "Value", "0", 62, {0.5f, 0.5f}, {34, 2}, {260, 80}, Color::white, 5);
    counter->coinsScoreText = Ref<Text>(value);
    // Coins and diamonds share one label, so whichever the counter writes appears in the same
    // place.
    counter->diamondsScoreText = Ref<Text>(value);
    screen->balancePanel = Ref<GameObject>(balance->gameObject());
    // 5: the claim button.
    Button* claim = MakeButton(card, "ButtonQuickMatchClaimRewardGO", "CLAIM", {0.5f, 0}, {-185, 100}, {330, 132},
                               Palette::Green, 64);
    // Captures nothing on purpose: in a cloned screen a captured pointer would still lead to the
    // source, while Current finds the screen that the match uses.
    claim->onClick.AddListener([] {
        if (EndScreen* s = EndScreen::Current()) s->BTN_ClaimQuickMatchReward();
    });
    screen->ButtonQuickMatchClaimRewardGO = Ref<GameObject>(claim->gameObject());
    // 6: the premium claim: doubled by a rewarded video, so it stays disabled.
    Button* premium = MakeButton(card, "ButtonQuickMatchPremiumClaimRewardGO", "CLAIM x2", {0.5f, 0}, {185, 100},
                                 {330, 132}, Palette::Purple, 54);
    // Moves the label clear of the play icon, which is 52 wide around x = 52 and so reaches from
    // 26 to 78.
    if (GameObject* l = premium->gameObject()->ChildAt(0)) RectOf(l)->Stretch(78, 14, 18, 10);
    Image* play = MakeImage(premium->gameObject(), "Icon", PlayIcon(), {0, 0.5f}, {52, 4}, {52, 52});
    play->raycastTarget = false;
    Image* adTag = MakeImage(premium->gameObject(), "AdTag", PillSprite(Palette::Yellow), {1, 1}, {-14, -2}, {84, 44});
    adTag->type = ImageType::Sliced;
    adTag->raycastTarget = false;
    Label(adTag->gameObject(), "Text", "AD", 28, {0.5f, 0.5f}, {0, 2}, {70, 38}, Palette::Navy, 0);
    premium->interactable = false;
    auto* premiumCtrl = premium->gameObject()->AddComponent<PremiumButtonCTRL>();
    premiumCtrl->CurrentButton = Ref<Button>(premium);
    premiumCtrl->CurrentRewardedType = PremiumButtonCTRL::RewardedType::rewarded_win_quick_2xclaim;
    premium->onClick.AddListener([] {
        if (EndScreen* s = EndScreen::Current()) s->BTN_RequestPremiumClaimQuickMatchReward();
    });
    screen->ButtonQuickMatchPremiumClaimRewardGO = Ref<GameObject>(premium->gameObject());
    // 7: where the claim buttons stood once the reward is in the balance.
    Text* collected = Label(card, "Collected", "COINS COLLECTED!", 58, {0.5f, 0}, {0, 100}, {640, 100},
                            Palette::Green, 5);
    collected->gameObject()->SetActive(false);
    screen->collectedNote = Ref<GameObject>(collected->gameObject());

    // 0/1: the daily quests' panel, left of the card (empty and hidden until they fill it).
    GameObject* dq = Element(content, "DailyQuestPanel", {0, 0.5f}, {300, 40}, {480, 620});
    // Even while hidden the panel holds index 1, which keeps the button row at 2 and the back
    // button at 3.
    dq->SetActive(false);

    // 0/2: replay, share, home. Leaving the screen credits an unclaimed reward first (the replay
    // itself is hooked by the match controller when it wakes).
    GameObject* row = Element(content, "Buttons", {0.5f, 0}, {360, 128}, {640, 180});
    Button* replay = RowButton(row, "ButtonReplay", "REPLAY", -220, Palette::Green, ReplayIcon());
    replay->onClick.AddListener([] {
        ButtonSound();
        if (EndScreen* s = EndScreen::Current()) s->CreditUnclaimed();
    });
    Button* share = RowButton(row, "ButtonShare", "SHARE", 0, Palette::Blue, ShareIcon());
    share->onClick.AddListener([] {
        ButtonSound();
        InGameController* match = InGameController::instance;
        // Checked again at the press, because the state that Open saw when it set the button may
        // have changed since.
        if (match && !match->gameIsLive && MatchHooks::ShareScreenShotNOW) MatchHooks::ShareScreenShotNOW();
    });
    screen->shareButton = Ref<Button>(share);
    Button* home = RowButton(row, "ButtonHome", "HOME", 220, Palette::Orange, HomeIcon());
    home->onClick.AddListener([] {
        if (InMatchScreens::instance) InMatchScreens::instance->BTN_Home();
    });

    // 0/3: the on-screen back button.
    Button* back = MakeButton(content, "ButtonBack", "", {0, 1}, {86, -80}, {120, 110}, Palette::Purple, 10);
    if (GameObject* l = back->gameObject()->ChildAt(0)) l->SetActive(false);
    MakeImage(back->gameObject(), "Icon", BackIcon(), {0.5f, 0.5f}, {0, 4}, {76, 76})->raycastTarget = false;
    back->onClick.AddListener([] {
        if (InMatchScreens::instance) InMatchScreens::instance->BTN_Back();
    });

    // Stays hidden until Open activates the root and starts the clip.
    root->SetActive(false);
    return root;
}

void BuildEndScreens(GameObject* canvas, InGameController& match) {
    // Without a canvas nothing is built and the references in the match stay as they were.
    if (!canvas) {
        Log::Error("VESK| BuildEndScreens without a canvas");
        return;
    }
    GameObject* matchObj = match.gameObject();
    auto* screens = matchObj->GetComponent<InMatchScreens>();
    // Reuses the component if the match object already has one, so that a second set of screens is
    // not added beside it.
    if (!screens) screens = matchObj->AddComponent<InMatchScreens>();

    match.UIEndScreen = Ref<GameObject>(EndScreen::Build(canvas));
    match.UIPrizeOverlay = Ref<GameObject>(PrizeOverlay::Build(canvas));
    InMatchScreens::BuildMessageBox(canvas, *screens);

    // The confetti template: a hidden burst that the screens copy.
    ParticleBurst* confetti = Confetti(canvas, {0.5f, 1}, {0, -20}, 120);
    confetti->playOnAwake = true;
    confetti->gameObject()->SetName("UIConfettiGO");
    confetti->gameObject()->SetActive(false);
    match.UIConfettiGO = Ref<GameObject>(confetti->gameObject());

    // The pause menu's home button goes home the arena's way (a running tournament asks first).
    if (GameObject* menu = match.UIPauseMENU.get())
        if (Ref<GameObject> box = menu->FindChild("Box"))
            if (Ref<GameObject> homeObj = box->FindChild("Home"))
                if (auto* home = homeObj->GetComponent<Button>()) {
                    // The listeners from the menu's construction must go first, or one press would
                    // run both ways home. If the box, the button or the menu itself is missing,
                    // this step is skipped.
                    home->onClick.RemoveAllListeners();
                    home->onClick.AddListener([] {
                        InGameController* c = InGameController::instance;
                        if (!c) return;
                        c->gamePaused = false;
                        // The time scale is global: left at the pause menu's value, it would carry
                        // over into whatever comes next.
                        Time::timeScale = 1;
                        if (InMatchScreens::instance) InMatchScreens::instance->BTN_Home();
                        else c->StartChangeScene();
                    });
                }
}
