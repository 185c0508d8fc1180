/*
 * Builds and runs the result screens of story, mission and league matches, and the overlay that
 * celebrates a finished story. Build lays out a hidden object tree for one kind and wires its
 * buttons to ProgressionMatch or NetLeaguesMatch; Open later fills that tree from a Content, sets
 * up the ScoreCounter and starts the "Show" clip. While a reward waits to be claimed the clip
 * stands at speed 0, which WaitingForClaim and Settled read. A kind without some part leaves its
 * reference null, so Open tests each one before use. CONTINUE on the overlay hands control back to
 * the counter of the story win screen.
 */
#include "progression/ProgressionEndScreen.h"

#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "match/EndScreen.h"
#include "match/EndScreenParts.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "match/MatchReport.h"
#include "match/ScoreCounter.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"
#include "progression/ProgressionArt.h"
#include "progression/ProgressionData.h"
#include "progression/NetLeaguesMatch.h"
#include "progression/ProgressionMatch.h"
#include "services/PremiumButtonCTRL.h"

using namespace UIKit;
using namespace EndScreenParts;

namespace {
using Kind = ProgressionEndScreen::Kind;

bool IsWin(Kind k) { return k == Kind::StoryComplete || k == Kind::MissionComplete || k == Kind::LeagueComplete; }
bool IsStory(Kind k) { return k == Kind::StoryComplete || k == Kind::StoryFail; }

// The story win holds its look long enough for the final overlay's pause at frame 443.
constexpr float kStoryWinFrames = 450;
constexpr float kLeagueFailFrames = 420;

// The controllers are function-local statics, built on the first call and shared by all screens of
// the same length, so a change made for one screen would reach the others. The story win and the
// league loss get longer clips, the remaining four kinds the common one.
std::shared_ptr<AnimatorController> Controller(Kind k) {
    static std::shared_ptr<AnimatorController> shortCtrl = EndScreenAnimation();
    static std::shared_ptr<AnimatorController> longCtrl = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Show", ShowClip(kStoryWinFrames));
        return c;
    }();
    // The league loss holds its look past frame 352, where a stay plays on from.
    static std::shared_ptr<AnimatorController> leagueFailCtrl = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Show", ShowClip(kLeagueFailFrames));
        return c;
    }();
    if (k == Kind::LeagueFail) return leagueFailCtrl;
    return k == Kind::StoryComplete ? longCtrl : shortCtrl;
}

}  // namespace

// The name serves both as the object's name in the canvas and as the resultScreen value of the
// match report, so renaming one renames the other. The return after the switch answers for a value
// outside the enum.
const char* ProgressionEndScreen::ObjectName(Kind kind) {
    switch (kind) {
        case Kind::StoryComplete: return "UIEndScreenStoryComplete";
        case Kind::StoryFail: return "UIEndScreenStoryFail";
        case Kind::MissionComplete: return "UIEndScreenMissionComplete";
        case Kind::MissionFail: return "UIEndScreenMissionFail";
        case Kind::LeagueComplete: return "UIEndScreenNetLeagueComplete";
        case Kind::LeagueFail: return "UIEndScreenNetLeagueFail";
    }
    return "UIEndScreenStoryComplete";
}

// The references have to be moved over to the cloned tree, or the copy would go on writing into
// the screen it was made from. A reference newly set in Build needs its line here too.
void ProgressionEndScreen::OnCloned(const CloneMap& map) {
    headline = map.Remap(headline);
    ribbon = map.Remap(ribbon);
    winDecoration = map.Remap(winDecoration);
    pictureBlock = map.Remap(pictureBlock);
    cardBack = map.Remap(cardBack);
    picture = map.Remap(picture);
    cardTitle = map.Remap(cardTitle);
    cardName = map.Remap(cardName);
    cardMode = map.Remap(cardMode);
    rewardLine = map.Remap(rewardLine);
    rewardText = map.Remap(rewardText);
    rewardIcon = map.Remap(rewardIcon);
    balancePanel = map.Remap(balancePanel);
    balanceIcon = map.Remap(balanceIcon);
    counter = map.Remap(counter);
    claimButton = map.Remap(claimButton);
    premiumButton = map.Remap(premiumButton);
    note = map.Remap(note);
    allDoneNote = map.Remap(allDoneNote);
    nextMatchButton = map.Remap(nextMatchButton);
    progressLine = map.Remap(progressLine);
    resetButton = map.Remap(resetButton);
    stayButton = map.Remap(stayButton);
    continueButton = map.Remap(continueButton);
}

// Fills the screen for one result and starts it. It can run again on the same object, so each
// optional part is switched explicitly on or off, and a button hidden after the last result comes
// back.
void ProgressionEndScreen::Open(const Content& c) {
    m_opened = true;
    m_claimed = false;
    m_content = c;
    const bool currency = c.rewardType == RewardCode::Coins || c.rewardType == RewardCode::Diamonds;
    // Boxes count as a reward whatever their amount, but coins and diamonds need more than 0. A
    // reward of 0 coins is therefore treated like RewardCode::None, with no reward line, balance
    // or claim.
    const bool hasReward = c.rewardType >= 0 && (!currency || c.rewardAmount > 0);

    if (headline) headline->SetText(c.headline);
    // Among the losses, the headline "YOU FAILED!" gets blue and others get red. The choice hangs
    // on the exact text, so rewording the headline at the caller also changes the ribbon.
    if (ribbon) ribbon->sprite = PillSprite(IsWin(kind) ? Palette::Green : c.headline == "YOU FAILED!" ? Palette::Blue : Palette::Red);
    if (winDecoration) winDecoration->SetActive(IsWin(kind));
    if (cardBack) cardBack->color = c.cardColour;
    if (picture) picture->sprite = c.face ? BoxerArt::IconFaceFor(c.portraitBoxer) : BoxerArt::IconFor(c.portraitBoxer);
    if (cardTitle) cardTitle->SetText(c.title);
    if (cardName) cardName->SetText(c.name);
    if (cardMode) {
        cardMode->SetText(c.modeName);
        cardMode->gameObject()->SetActive(!c.modeName.empty());
    }
    if (rewardLine) rewardLine->SetActive(hasReward);
    // Without a reward (or a league's progress beside it) the picture stands alone in the middle.
    const bool beside = hasReward || c.progress >= 0;
    if (GameObject* block = pictureBlock.get())
        if (auto* rt = block->GetComponent<RectTransform>()) rt->anchoredPosition = {beside ? 215.0f : 400.0f, -300};
    if (rewardText) rewardText->SetText(currency ? "+" + std::to_string(c.rewardAmount) : "");
    if (rewardIcon) {
        rewardIcon->sprite = ProgressionArt::RewardIcon(c.rewardType);
        // A box is shown on its own, larger, where the amount would stand.
        if (auto* rt = rewardIcon->gameObject()->GetComponent<RectTransform>()) {
            rt->anchoredPosition = currency ? Vec2{134, -16} : Vec2{0, -18};
            rt->sizeDelta = currency ? Vec2{104, 104} : Vec2{150, 150};
        }
    }
    if (balancePanel) balancePanel->SetActive(hasReward && currency);
    if (balanceIcon) balanceIcon->sprite = ProgressionArt::RewardIcon(currency ? c.rewardType : RewardCode::Coins);
    // Claiming needs a caller that waits and something to take. With waitForClaim set, 25 coins
    // show both claim buttons, a box shows the plain one alone, and 0 coins show neither.
    const bool claimable = c.waitForClaim && hasReward;
    if (claimButton) claimButton->SetActive(claimable);
    if (premiumButton) premiumButton->SetActive(claimable && currency);
    // A mission win has no claim button, so its note is up from the start. On the story and league
    // wins the note shares its place with the claim buttons and has to begin hidden.
    if (note) note->SetActive(kind == Kind::MissionComplete);
    if (allDoneNote) allDoneNote->SetActive(false);
    if (nextMatchButton) nextMatchButton->SetActive(true);
    if (GameObject* line = progressLine.get()) {
        line->SetActive(c.progress >= 0);
        if (GameObject* bar = line->ChildAt(0)) {
            // A negative progress means there is no progress line, so the hidden bar is given 0
            // instead of a negative fill.
            if (Image* fill = BarFill(bar)) fill->fillAmount = std::max(c.progress, 0.0f);
            // The counter runs the fill (its glow is the fill's child 0, its label the bar's child 1).
            if (counter) counter->ProgressBarGO = Ref<GameObject>(bar->ChildAt(0));
            if (GameObject* label = bar->ChildAt(1))
                if (auto* t = label->GetComponent<Text>()) t->SetText(c.progressText);
        }
        if (GameObject* icon = line->ChildAt(1))
            if (auto* img = icon->GetComponent<Image>()) img->sprite = ProgressionArt::RewardIcon(c.progressIcon);
    }
    if (resetButton) resetButton->SetActive(true);
    if (stayButton) stayButton->SetActive(true);
    if (continueButton) continueButton->SetActive(false);

    if (ScoreCounter* sc = counter.get()) {
        // The counter opens on the balance it is given and holds the reward as the change still to
        // come: with a balance of 100 and 25 coins, the label starts at 100 and targetChange is
        // 25. For a box, or with countIn off, the change is 0.
        sc->currentScore = static_cast<float>(c.balance);
        sc->targetChange = c.countIn && currency ? c.rewardAmount : 0;
        sc->canCount = false;
        sc->m_playRewardSFX = c.countIn && currency;
        // Without a claim button on show, a pause for the claim would have nothing to end it.
        sc->forceDontPause = !claimable;
        sc->ShowValue(static_cast<float>(c.balance));
    }

    MatchReport& report = MatchReport::Get();
    report.resultScreen = ObjectName(kind);
    // Both fields are -1 when no reward was shown, so a report cannot mistake 0 coins for a
    // payment.
    report.rewardType = hasReward ? c.rewardType : -1;
    report.rewardAmount = hasReward ? c.rewardAmount : -1;

    GameObject* root = gameObject();
    root->SetActive(true);
    if (auto* animator = root->GetComponent<Animator>()) {
        // The last showing may have left the animator paused at speed 0, and Play alone is not
        // relied on to undo that.
        animator->speed = 1;
        animator->Play("Show", 0);
    }
    if (IsWin(kind)) {
        // A burst from an earlier opening may still be waiting for its delayed Destroy, so it is
        // removed before the next one starts.
        if (m_confetti) Destroy(m_confetti.get());
        if (GameObject* content = root->ChildAt(0)) {
            ParticleBurst* burst = Confetti(content, {0.5f, 1}, {360, -40}, 120);
            m_confetti = Ref<GameObject>(burst->gameObject());
            Destroy(burst->gameObject(), 5);
        }
    }
    // A win shows the photo of the player's last punch in the picture's place, when there is one.
    if (IsWin(kind) && MatchHooks::PreviewScreenShotOnUINOW) MatchHooks::PreviewScreenShotOnUINOW(pictureBlock.get());
}

// Swaps two notes that stand at the same place on the card, so that one shows at a time. Open
// resets both, so this has to be called after it.
void ProgressionEndScreen::ShowAllDone(bool allDone) {
    if (note) note->SetActive(!allDone);
    if (allDoneNote) allDoneNote->SetActive(allDone);
}

// The button alone is not proof of waiting: Open activates it while the clip is still running. The
// wait begins when the animator reaches speed 0, and it is over once the reward counts as claimed.
bool ProgressionEndScreen::WaitingForClaim() const {
    if (!m_opened || m_claimed || !claimButton || !claimButton->activeSelf()) return false;
    auto* animator = gameObject()->GetComponent<Animator>();
    return animator && animator->speed == 0;
}

// Tells whether the screen has come to rest, with nothing left that will move on its own. A screen
// that was not opened, or is hidden, counts as at rest.
bool ProgressionEndScreen::Settled() const {
    if (!m_opened || !gameObject()->activeSelf()) return true;
    // A wait for the player's press is at rest, but with autoClaim on Update is about to press the
    // button, so more is still to come.
    if (WaitingForClaim()) return !EndScreen::autoClaim;
    // The claim button is up but the clip has not reached its pause yet.
    if (claimButton && claimButton->activeSelf() && !m_claimed) return false;
    if (ScoreCounter* sc = counter.get())
        if (sc->canCount) return false;
    auto* animator = gameObject()->GetComponent<Animator>();
    // No claim is open at this point, so a speed of 0 is another kind of pause, such as the one of
    // the story win under the final overlay. Otherwise the clip must have played to its end, which
    // is a normalizedTime of 1.
    if (!animator || animator->speed == 0) return true;
    return animator->GetCurrentAnimatorStateInfo().normalizedTime >= 1;
}

void ProgressionEndScreen::Update() {
    // Submits the button instead of calling the claim function, so automation runs the same
    // listener as a press and works for the story and the league alike.
    if (EndScreen::autoClaim && WaitingForClaim())
        if (GameObject* claim = claimButton.get()) EventSystem::Submit(claim);
}

// Quitting with a story or league win open counts as leaving it, and the match code is told before
// the application goes. m_opened keeps a screen that was built but not opened out of this. The
// claim state is not looked at, so the calls also come after a claim.
void ProgressionEndScreen::OnApplicationQuit() {
    if (m_opened && kind == Kind::StoryComplete) ProgressionMatch::LeaveStoryWin();
    if (m_opened && kind == Kind::LeagueComplete) NetLeaguesMatch::LeaveLeagueWin();
}

// ------------------------------------------------------------------------------------ building

GameObject* ProgressionEndScreen::Build(GameObject* canvas, Kind kind) {
    // The order of creation is part of the layout, because children are found by index later: Open
    // takes root child 0 as the parent of the confetti, and finds the progress bar and its icon
    // the same way. The numbers in the comments below are those indices.
    GameObject* root = GameObject::Create(ObjectName(kind), canvas);
    RectOf(root)->Stretch();
    root->AddComponent<CanvasGroup>();
    auto* screen = root->AddComponent<ProgressionEndScreen>();
    screen->kind = kind;
    auto* sc = root->AddComponent<ScoreCounter>();
    auto* animator = root->AddComponent<Animator>();
    animator->controller = Controller(kind);
    // This ties the counter to the animator on the same root; StoryFinalOverlay later resumes the
    // win screen through the counter and not through the animator.
    sc->CurrentAnimator = Ref<Animator>(animator);
    screen->counter = Ref<ScoreCounter>(sc);
    const bool win = IsWin(kind);
    const bool story = IsStory(kind);

    // 0: the content over a dimmed arena; it catches every touch the buttons do not take.
    GameObject* content = Overlay(root, "Content", 0.38f);
    // 0/0: the card, to the right of the player's fighter.
    GameObject* card = Panel(content, "Card", {0.5f, 0.5f}, {360, 44}, {800, 660}, Palette::Cream, Palette::Navy);
    // 0: the stars of a win.
    GameObject* stars = Element(card, "WinStars", {0.5f, 1}, {0, 66}, {420, 140});
    MakeImage(stars, "StarLeft", GoldStar(), {0.5f, 0.5f}, {-124, -10}, {96, 96})->gameObject()->SetLocalRotation(14);
    MakeImage(stars, "StarMid", GoldStar(), {0.5f, 0.5f}, {0, 8}, {128, 128});
    MakeImage(stars, "StarRight", GoldStar(), {0.5f, 0.5f}, {124, -10}, {96, 96})->gameObject()->SetLocalRotation(-14);
    // A loss builds the stars too and hides them, so the card's children 0 to 4 are the same for
    // all kinds.
    stars->SetActive(win);
    screen->winDecoration = Ref<GameObject>(stars);
    // 1: the ribbon with the headline.
    Image* ribbon = MakeImage(card, "Ribbon", PillSprite(win ? Palette::Green : Palette::Red), {0.5f, 1}, {0, 0}, {620, 128});
    ribbon->type = ImageType::Sliced;
    screen->ribbon = Ref<Image>(ribbon);
    screen->headline = Ref<Text>(Label(ribbon->gameObject(), "Headline", win ? "YOU WIN!" : "YOU LOSE!", 76,
                                       {0.5f, 0.5f}, {0, 4}, {560, 104}, Color::white, 7));
    // 2: the opponent (story) or the mission's card (missions), tinted with its colour.
    GameObject* block = Element(card, "PictureBlock", {0, 1}, {215, -300}, {350, 400});
    // The panel is white so that the card colour set in Open shows as it is.
    Image* back = MakeImage(block, "Back", PanelSprite(Color::white, Palette::Navy), {0.5f, 0.5f}, {0, 0}, {350, 400});
    back->type = ImageType::Sliced;
    back->raycastTarget = false;
    screen->cardBack = Ref<Image>(back);
    screen->cardTitle = Ref<Text>(Label(block, "Title", "", 34, {0.5f, 1}, {0, -36}, {320, 48}, Color::white, 5));
    GameObject* well = Panel(block, "Well", {0.5f, 0.5f}, {0, 30}, {200, 200}, Palette::Navy, Palette::Navy);
    Image* shot = MakeImage(well, "Picture", Sprite{}, {0.5f, 0.5f}, {0, 0}, {184, 184});
    shot->preserveAspect = true;
    shot->raycastTarget = false;
    screen->picture = Ref<Image>(shot);
    screen->cardName = Ref<Text>(Label(block, "Name", "", story ? 38 : 32, {0.5f, 0}, {0, 86}, {330, 84},
                                       Color::white, 5));
    screen->cardMode = Ref<Text>(Label(block, "Mode", "", 28, {0.5f, 0}, {0, 30}, {320, 40}, Palette::Yellow, 4));
    screen->pictureBlock = Ref<GameObject>(block);
    // 3: the reward line.
    GameObject* line = Element(card, "RewardLine", {1, 1}, {-215, -210}, {400, 130});
    Label(line, "Caption", "REWARD", 38, {0.5f, 1}, {0, 14}, {360, 48}, Palette::Navy, 0);
    screen->rewardText = Ref<Text>(Label(line, "Amount", "+0", 104, {0.5f, 0.5f}, {-56, -18}, {270, 120},
                                         Palette::Yellow, 8, TextAnchor::MiddleRight));
    screen->rewardIcon = Ref<Image>(MakeImage(line, "Icon", CoinSprite(), {0.5f, 0.5f}, {134, -16}, {104, 104}));
    screen->rewardLine = Ref<GameObject>(line);
    // 4: the balance of the reward's currency; its label is the counter's.
    Image* balance = MakeImage(card, "Balance", PillSprite(Palette::Navy), {1, 1}, {-215, -352}, {380, 96});
    balance->type = ImageType::Sliced;
    screen->balanceIcon = Ref<Image>(MakeImage(balance->gameObject(), "Icon", CoinSprite(), {0, 0.5f}, {52, 0}, {78, 78}));
    Text* value = Label(balance->gameObject(), "Value", "0", 62, {0.5f, 0.5f}, {34, 2}, {260, 80}, Color::white, 5);
    // Both currencies write into one label, since a screen shows the balance of a single currency;
    // the icon beside it, chosen in Open, tells which.
    sc->coinsScoreText = Ref<Text>(value);
    sc->diamondsScoreText = Ref<Text>(value);
    screen->balancePanel = Ref<GameObject>(balance->gameObject());
    if (kind == Kind::StoryComplete || kind == Kind::LeagueComplete) {
        const bool league = kind == Kind::LeagueComplete;
        // 5: the claim; 6: the premium claim (a rewarded video, so it stays disabled).
        Button* claim = MakeButton(card, league ? "ButtonNetLeagueClaimRewardGO" : "ButtonStoryClaimRewardGO", "CLAIM",
                                   {0.5f, 0}, {-185, 100}, {330, 132}, Palette::Green, 64);
        // The kind is known while building, so the league and the story each get their own
        // listener and nothing has to be decided at the press.
        if (league) claim->onClick.AddListener([] { NetLeaguesMatch::ClaimNetLeagueReward(false); });
        else claim->onClick.AddListener([] { ProgressionMatch::ClaimStoryReward(false); });
        screen->claimButton = Ref<GameObject>(claim->gameObject());
        Button* premium = MakeButton(card, league ? "ButtonNetLeaguePremiumClaimRewardGO" : "ButtonStoryPremiumClaimRewardGO",
                                     "CLAIM x2", {0.5f, 0}, {185, 100}, {330, 132}, Palette::Purple, 54);
        // The caption's inset of 78 clears the play icon, which is 52 wide and centred 52 from the
        // left edge: 52 + 26 = 78. The STAY button further down uses the same numbers.
        if (GameObject* l = premium->gameObject()->ChildAt(0)) RectOf(l)->Stretch(78, 14, 18, 10);
        MakeImage(premium->gameObject(), "Icon", PlayIcon(), {0, 0.5f}, {52, 4}, {52, 52})->raycastTarget = false;
        Image* adTag = MakeImage(premium->gameObject(), "AdTag", PillSprite(Palette::Yellow), {1, 1}, {-14, -2}, {84, 44});
        adTag->type = ImageType::Sliced;
        adTag->raycastTarget = false;
        Label(adTag->gameObject(), "Text", "AD", 28, {0.5f, 0.5f}, {0, 2}, {70, 38}, Palette::Navy, 0);
        premium->interactable = false;
        auto* premiumCtrl = premium->gameObject()->AddComponent<PremiumButtonCTRL>();
        premiumCtrl->CurrentButton = Ref<Button>(premium);
        // The two wins share this block, so the reward type is what tells the controller which
        // doubled claim the button belongs to.
        premiumCtrl->CurrentRewardedType = league ? PremiumButtonCTRL::RewardedType::rewarded_win_master_2xclaim
                                                  : PremiumButtonCTRL::RewardedType::rewarded_win_quick_2xclaim;
        if (league) premium->onClick.AddListener([] { NetLeaguesMatch::BTN_RequestPremiumClaimNetLeagueReward(); });
        else premium->onClick.AddListener([] { ProgressionMatch::BTN_RequestPremiumClaimStoryReward(); });
        screen->premiumButton = Ref<GameObject>(premium->gameObject());
        // 7: where the claim buttons stood once the reward is taken.
        Text* collected = Label(card, "Collected", "COINS COLLECTED!", 58, {0.5f, 0}, {0, 100}, {640, 100}, Palette::Green, 5);
        collected->gameObject()->SetActive(false);
        screen->note = Ref<GameObject>(collected->gameObject());
    } else if (kind == Kind::MissionComplete) {
        // 5: the next mission waits; 6: every mission of the set is won.
        Text* next = Label(card, "NextMission", "MISSION REWARD COLLECTED!", 46, {0.5f, 0}, {0, 100}, {700, 90},
                           Palette::Green, 5);
        screen->note = Ref<GameObject>(next->gameObject());
        Text* done = Label(card, "AllDone", "ALL MISSIONS DONE!", 60, {0.5f, 0}, {0, 100}, {700, 100}, Palette::Orange, 6);
        done->gameObject()->SetActive(false);
        screen->allDoneNote = Ref<GameObject>(done->gameObject());
    } else if (kind == Kind::LeagueFail) {
        // 5: the run's progress with the boss's box; the bar's glow marker is its child 0.
        GameObject* line = Element(card, "Progress", {1, 1}, {-215, -250}, {400, 150});
        // The caption hangs on the card and not on the line, so that the line's children stay 0
        // for the bar and 1 for the prize, as Open expects.
        Label(card, "ProgressCaption", "TOURNAMENT", 36, {1, 1}, {-215, -196}, {380, 48}, Palette::Navy, 0);
        GameObject* bar = ProgressBar(line, "Bar", {0.5f, 0.5f}, {-50, -10}, {290, 70}, Palette::Green, 0.25f);
        if (Image* fill = BarFill(bar))
            MakeImage(fill->gameObject(), "Glow", PillSprite(Palette::Yellow), {0, 0.5f}, {0, 0}, {30, 76})->gameObject()->SetActive(false);
        // Open replaces this sprite with the icon of the content's progressIcon, so the simple box
        // is just the starting picture.
        MakeImage(line, "BossPrize", ProgressionArt::SimpleBoxIcon(), {1, 0.5f}, {-36, -10}, {100, 100})->raycastTarget = false;
        screen->progressLine = Ref<GameObject>(line);
        // 6: reset the run; 7: stay in it (a rewarded video, so it stays disabled).
        Button* reset = MakeButton(card, "ButtonResetNetLeaguedGO", "RESET", {0.5f, 0}, {-185, 100}, {330, 132}, Palette::Red, 64);
        reset->onClick.AddListener([] { NetLeaguesMatch::BTN_ResetCurrentNetLeague(); });
        screen->resetButton = Ref<GameObject>(reset->gameObject());
        Button* stay = MakeButton(card, "ButtonStayInNetLeaguePremiumGO", "STAY", {0.5f, 0}, {185, 100}, {330, 132},
                                  Palette::Purple, 60);
        if (GameObject* l = stay->gameObject()->ChildAt(0)) RectOf(l)->Stretch(78, 14, 18, 10);
        MakeImage(stay->gameObject(), "Icon", PlayIcon(), {0, 0.5f}, {52, 4}, {52, 52})->raycastTarget = false;
        Image* adTag = MakeImage(stay->gameObject(), "AdTag", PillSprite(Palette::Yellow), {1, 1}, {-14, -2}, {84, 44});
        adTag->type = ImageType::Sliced;
        adTag->raycastTarget = false;
        Label(adTag->gameObject(), "Text", "AD", 28, {0.5f, 0.5f}, {0, 2}, {70, 38}, Palette::Navy, 0);
        stay->interactable = false;
        auto* stayCtrl = stay->gameObject()->AddComponent<PremiumButtonCTRL>();
        stayCtrl->CurrentButton = Ref<Button>(stay);
        stayCtrl->CurrentRewardedType = PremiumButtonCTRL::RewardedType::rewarded_stay_in_league;
        stay->onClick.AddListener([] { NetLeaguesMatch::BTN_RequestPremiumStayInNetLeague(); });
        screen->stayButton = Ref<GameObject>(stay->gameObject());
    } else {
        // The two kinds left are the story loss and the mission loss, so testing for one of them
        // is enough to pick the text.
        Label(card, "Hint", kind == Kind::StoryFail ? "The step waits for your rematch!" : "Try the mission again!", 44,
              {0.5f, 0}, {0, 100}, {700, 90}, Palette::Navy, 0);
    }

    // 0/1: the daily quests' panel (empty and hidden until they fill it).
    Element(content, "DailyQuestPanel", {0, 0.5f}, {300, 40}, {480, 620})->SetActive(false);

    // 0/2: the row of buttons.
    GameObject* row = Element(content, "Buttons", {0.5f, 0}, {360, 128}, {720, 180});
    // Describes one button of the row as data. The action is a plain function pointer, so an entry
    // can name a static function but cannot carry state of its own.
    struct Spec {
        const char* name;
        const char* caption;
        Color colour;
        Sprite icon;
        void (*action)();
    };
    std::vector<Spec> specs;
    switch (kind) {
        case Kind::StoryComplete:
            specs = {{"ButtonNextFight", "NEXT FIGHT", Palette::Green, ReplayIcon(), &ProgressionMatch::BTN_NextFight},
                     {"BTN_NextStory", "STORY", Palette::Blue, ProgressionArt::CrownIcon(), &ProgressionMatch::BTN_NextStory},
                     {"ButtonHome", "HOME", Palette::Orange, HomeIcon(), &ProgressionMatch::BTN_Home}};
            break;
        case Kind::StoryFail:
            specs = {{"ButtonRetry", "RETRY", Palette::Green, ReplayIcon(), &ProgressionMatch::BTN_Retry},
                     {"BTN_NextStory", "STORY", Palette::Blue, ProgressionArt::CrownIcon(), &ProgressionMatch::BTN_NextStory},
                     {"ButtonHome", "HOME", Palette::Orange, HomeIcon(), &ProgressionMatch::BTN_Home}};
            break;
        case Kind::MissionComplete:
            specs = {{"BTN_NextMission", "NEXT MISSION", Palette::Green, ProgressionArt::TickIcon(), &ProgressionMatch::BTN_NextMission},
                     {"ButtonHome", "HOME", Palette::Orange, HomeIcon(), &ProgressionMatch::BTN_Home}};
            break;
        case Kind::MissionFail:
            // MISSIONS runs the same action as NEXT MISSION on the win screen, so a change to that
            // function affects both.
            specs = {{"ButtonRetry", "RETRY", Palette::Green, ReplayIcon(), &ProgressionMatch::BTN_Retry},
                     {"ButtonMissions", "MISSIONS", Palette::Blue, ProgressionArt::TickIcon(), &ProgressionMatch::BTN_NextMission},
                     {"ButtonHome", "HOME", Palette::Orange, HomeIcon(), &ProgressionMatch::BTN_Home}};
            break;
        case Kind::LeagueComplete:
            specs = {{"ButtonNextMatch", "NEXT MATCH", Palette::Green, PlayIcon(), &NetLeaguesMatch::BTN_NextMatch},
                     {"ButtonHome", "HOME", Palette::Orange, HomeIcon(), &NetLeaguesMatch::BTN_Home}};
            break;
        case Kind::LeagueFail:
            specs = {{"ButtonContinue", "CONTINUE", Palette::Green, ReplayIcon(), &NetLeaguesMatch::BTN_Continue},
                     {"ButtonLeave", "LEAVE", Palette::Orange, HomeIcon(), &NetLeaguesMatch::BTN_LeaveCurrentLeague}};
            break;
    }
    const float step = 240;
    // Centres the row on its parent: three buttons stand at -240, 0 and 240, two at -120 and 120.
    const float first = -step * static_cast<float>(specs.size() - 1) / 2;
    for (size_t i = 0; i < specs.size(); ++i) {
        Button* b = RowButton(row, specs[i].name, specs[i].caption, first + step * static_cast<float>(i), specs[i].colour,
                              specs[i].icon);
        // The listener keeps its own copy of the pointer, because `specs` is gone once Build
        // returns.
        auto action = specs[i].action;
        b->onClick.AddListener([action] { action(); });
        // The view compares characters where comparing the two pointers would compare addresses.
        // These references are matched by object name, so a button renamed in the table above
        // leaves its reference null and Open then skips it.
        if (std::string_view(specs[i].name) == "ButtonNextMatch") screen->nextMatchButton = Ref<GameObject>(b->gameObject());
        if (std::string_view(specs[i].name) == "ButtonContinue") screen->continueButton = Ref<GameObject>(b->gameObject());
    }
    root->SetActive(false);
    return root;
}

// -------------------------------------------------------------------------------- final overlay

bool StoryFinalOverlay::open() const { return gameObject()->activeSelf(); }

// Chooses between the box's first two children: 0 shows the panel of the completed story, 1 that
// of the completed replay, and another value hides both. The CONTINUE button is child 2 and is
// left alone.
void StoryFinalOverlay::Show(int panel) {
    m_panel = panel;
    GameObject* root = gameObject();
    if (GameObject* b = box.get())
        for (int i = 0; i < 2; ++i)
            if (GameObject* p = b->ChildAt(i)) p->SetActive(i == panel);
    root->SetActive(true);
    // Runs once the root is active, and starting from 0 replays the pop-in each time the overlay
    // is shown.
    if (auto* animator = root->GetComponent<Animator>()) animator->Play("Show", 0);
    if (GameObject* b = box.get()) {
        ParticleBurst* burst = Confetti(b, {0.5f, 1}, {0, 0}, 140);
        Destroy(burst->gameObject(), 5);
    }
    // Replaces the screen name the report held until now, such as the one Open wrote for the win
    // screen underneath.
    MatchReport::Get().resultScreen = "StoryFinalOverlay";
    if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::AchUnlocked, 0);
}

// Closes the overlay first and then resumes the screen beneath. Each step of the lookup may come
// up empty, with no screens object, no win screen or no counter, and then the overlay simply
// closes.
void StoryFinalOverlay::BTN_Continue() {
    if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::ButtonClick, 0);
    gameObject()->SetActive(false);
    // The win screen the overlay stood over plays on.
    if (ProgressionScreens* ps = ProgressionScreens::instance)
        if (ProgressionEndScreen* win = ps->Screen(ProgressionEndScreen::Kind::StoryComplete))
            if (ScoreCounter* sc = win->counter.get()) sc->AAA_PlayAnimHere();
}

void StoryFinalOverlay::Update() {
    if (EndScreen::autoClaim && open()) {
        // Automation: CONTINUE once the overlay has finished popping in.
        auto* animator = gameObject()->GetComponent<Animator>();
        // Without an animator there is no pop-in to wait for, so the button is pressed at once.
        // The press hides the overlay, which makes open() false and keeps the next update from
        // pressing again.
        if (!animator || animator->GetCurrentAnimatorStateInfo().normalizedTime >= 1)
            if (GameObject* b = box.get())
                if (GameObject* button = b->ChildAt(2)) EventSystem::Submit(button);
    }
}

// Builds the overlay hidden, with one animation controller that is made on the first call and
// shared afterwards.
GameObject* StoryFinalOverlay::Build(GameObject* canvas) {
    GameObject* root = GameObject::Create("StoryFinalOverlay", canvas);
    RectOf(root)->Stretch();
    root->AddComponent<CanvasGroup>();
    auto* overlay = root->AddComponent<StoryFinalOverlay>();
    auto* animator = root->AddComponent<Animator>();
    static std::shared_ptr<AnimatorController> ctrl = [] {
        auto clip = AnimationClip::Make("Show", 40, 60, ClipEnd::Hold);
        clip->KeyAlpha("", 0, 0).KeyAlpha("", 10, 1);
        // The path "#0/#0" goes by child index from the root to the dimmed layer and on to the
        // box, so both must stay first children. The box grows from half size to 1.05 at frame 20
        // and settles at 1 by frame 28, while the dimmed layer keeps its size.
        clip->KeyScale("#0/#0", 0, {0.5f, 0.5f}, Ease::OutBack).KeyScale("#0/#0", 20, {1.05f, 1.05f}, Ease::InOutQuad)
            .KeyScale("#0/#0", 28, {1, 1});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Show", clip);
        return c;
    }();
    animator->controller = ctrl;
    // 0: the dimmed layer; its child 0 the box with the two panels and the CONTINUE button.
    GameObject* dim = Overlay(root, "Dim", 0.62f);
    GameObject* box = Panel(dim, "Box", {0.5f, 0.5f}, {0, 10}, {1100, 760}, Palette::Cream, Palette::Navy);
    overlay->box = Ref<GameObject>(box);
    // Creates one panel with crown, ribbon and two lines, hidden until Show picks it. Both calls
    // must come before the button is made, because Show expects the panels at 0 and 1 and Update
    // expects the button at 2.
    auto panel = [&](const char* name, const char* title, const char* line1, const char* line2, Color ribbonColour) {
        GameObject* p = Element(box, name, {0.5f, 0.5f}, {0, 40}, {1060, 620});
        MakeImage(p, "Crown", ProgressionArt::CrownIcon(), {0.5f, 1}, {0, 20}, {260, 195});
        Image* ribbon = MakeImage(p, "Ribbon", PillSprite(ribbonColour), {0.5f, 1}, {0, -170}, {860, 130});
        ribbon->type = ImageType::Sliced;
        Label(ribbon->gameObject(), "Title", title, 72, {0.5f, 0.5f}, {0, 4}, {820, 110}, Color::white, 7);
        Label(p, "Line1", line1, 48, {0.5f, 0.5f}, {0, -60}, {980, 70}, Palette::Navy, 0);
        Label(p, "Line2", line2, 40, {0.5f, 0.5f}, {0, -130}, {980, 64}, Palette::Purple, 0);
        p->SetActive(false);
    };
    // The 40 is written into the texts and not taken from the story data, so a story with another
    // number of steps needs new wording here and in the second panel.
    panel("Panel0", "STORY COMPLETED!", "You beat all 40 fighters!", "Now every fight is a boss fight, for double rewards.",
          Palette::Orange);
    panel("Panel1", "REPLAY COMPLETED!", "You beat all 40 bosses!", "The boss replay starts again, double rewards.",
          Palette::Purple);
    Button* cont = MakeButton(box, "ButtonContinue", "CONTINUE", {0.5f, 0}, {0, 100}, {420, 130}, Palette::Green, 60);
    // Looks the overlay up at the moment of the press instead of capturing a pointer, so the
    // listener holds nothing that could outlive its object.
    cont->onClick.AddListener([] {
        if (ProgressionScreens* ps = ProgressionScreens::instance)
            if (StoryFinalOverlay* o = ps->Overlay()) o->BTN_Continue();
    });
    // Stays inactive until Show; open() reads this same active flag, so hiding the root is also
    // what marks the overlay as closed.
    root->SetActive(false);
    return root;
}
