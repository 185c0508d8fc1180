/*
 * Puts up the arena's message box, handles the back and home buttons, and showers confetti on the
 * new-fighter screen. One live component is published in the static instance by Awake and
 * withdrawn by OnDestroy; the box's OK button finds its way back through that pointer.
 * BuildMessageBox lays out the hierarchy that BTN_ShowMsg later fills by child position, so the
 * two must change together. Back presses other screens' buttons through the event system, while
 * home either opens the league overlay or goes on to ReturnToHome, which settles the end screen
 * before the scene changes.
 */
#include "match/InMatchScreens.h"

#include "app/GameController.h"
#include "match/EndScreen.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

using namespace UIKit;

namespace {
// Uses activeInHierarchy, so a screen under a hidden parent counts as not shown, as does an empty
// reference.
bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

std::shared_ptr<AnimatorController> MessageAnimation() {
    // Built on the first call and shared by later ones. The scale starts at 0.6, overshoots to
    // 1.04 and settles at 1 on the clip's last key, 24.
    static std::shared_ptr<AnimatorController> ctrl = [] {
        auto show = AnimationClip::Make("Show", 24, 60, ClipEnd::Hold);
        show->KeyAlpha("", 0, 0).KeyAlpha("", 8, 1);
        show->KeyScale("#1", 0, {0.6f, 0.6f}, Ease::OutBack).KeyScale("#1", 16, {1.04f, 1.04f}, Ease::InOutQuad)
            .KeyScale("#1", 24, {1, 1});
        return ShowHideController(show, FadeOutClip());
    }();
    return ctrl;
}
}  // namespace

void InMatchScreens::Awake() {
    // A second component removes itself and leaves the first one in charge.
    if (instance && instance != this) {
        Destroy(this);
        return;
    }
    instance = this;
}

void InMatchScreens::OnDestroy() {
    // The test matters for a duplicate that Awake rejected: its destruction must not clear the
    // survivor's pointer.
    if (instance == this) instance = nullptr;
}

void InMatchScreens::OnCloned(const CloneMap& map) {
    // A clone starts with the source's references, so each one goes through the map to reach the
    // clone's own objects. A new reference field needs a line here too.
    OverlayOopsMessage = map.Remap(OverlayOopsMessage);
    OopsMsgText = map.Remap(OopsMsgText);
    UINewBoxerUnlocked = map.Remap(UINewBoxerUnlocked);
}

void InMatchScreens::PlayButtonSound() {
    if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::ButtonClick, 0);
}

// --------------------------------------------------------------------------------- message box

void InMatchScreens::BTN_ShowMsg(const std::string& MSG, bool _itIserrorMsg) {
    GameObject* box = OverlayOopsMessage.get();
    Text* text = OopsMsgText.get();
    // Both parts are checked before anything changes, so the box never opens without its text.
    if (!box || !text) return;
    box->SetActive(true);
    text->SetText(MSG.empty() ? "No ERROR code..." : MSG);
    // The match controller's colours win; the fixed red and blue serve when no controller exists.
    Color colour = InGameController::instance ? (_itIserrorMsg ? InGameController::instance->LigthRedColor
                                                                : InGameController::instance->LigthBlueColor)
                                              : (_itIserrorMsg ? Color::RGB8(233, 66, 81, 255)
                                                               : Color::RGB8(48, 177, 231, 255));
    text->color = colour;
    // The title is found by position. If a child is missing, the message still shows and just the
    // title stays as it was.
    if (GameObject* card = box->ChildAt(1))
        if (GameObject* titleObj = card->ChildAt(2))
            if (auto* title = titleObj->GetComponent<Text>()) title->SetText(_itIserrorMsg ? "Oops!" : "Great!");
}

GameObject* InMatchScreens::BuildMessageBox(GameObject* canvas, InMatchScreens& screens) {
    GameObject* root = GameObject::Create("OverlayOopsMessage", canvas);
    RectOf(root)->Stretch();
    root->AddComponent<CanvasGroup>();
    root->AddComponent<Animator>()->controller = MessageAnimation();
    // 0: the dimmed backdrop; 1: the card, whose child 2 is the title.
    Image* dim = MakeImage(root, "Backdrop", Sprite{}, {0.5f, 0.5f}, {0, 0}, {100, 100}, Color(0.05f, 0.06f, 0.12f, 0.6f));
    RectOf(dim->gameObject())->Stretch();
    GameObject* card = Panel(root, "Card", {0.5f, 0.5f}, {0, 0}, {860, 520}, Palette::Cream, Palette::Navy);
    // Creation order sets the child indexes BTN_ShowMsg relies on: band 0, message 1, title 2,
    // button 3. Anything new on the card belongs after the title.
    Image* band = MakeImage(card, "TitleBand", PillSprite(Palette::Navy), {0.5f, 1}, {0, 0}, {460, 110});
    band->type = ImageType::Sliced;
    Text* message = Label(card, "Message", "", 46, {0.5f, 0.5f}, {0, 10}, {740, 230}, Palette::Blue, 0);
    message->wrap = true;
    Label(card, "Title", "Great!", 72, {0.5f, 1}, {0, 2}, {420, 100}, Color::white, 6);
    Button* ok = MakeButton(card, "ButtonOK", "OK", {0.5f, 0}, {0, 86}, {300, 120}, Palette::Green, 62);
    // Captures nothing and looks the instance up at the click, so a press after the component has
    // gone does nothing.
    ok->onClick.AddListener([] {
        InMatchScreens* s = InMatchScreens::instance;
        if (!s || !s->OverlayOopsMessage) return;
        s->PlayButtonSound();
        s->StartSequence(HidePanel(s->OverlayOopsMessage));
    });
    screens.OverlayOopsMessage = Ref<GameObject>(root);
    screens.OopsMsgText = Ref<Text>(message);
    root->SetActive(false);
    return root;
}

// ------------------------------------------------------------------------------ back and home

void InMatchScreens::BTN_Back() {
    InGameController* match = InGameController::instance;
    if (!match) return;
    const bool endShown = Shown(match->UIEndScreen);
    const bool reviveShown = Shown(match->UIReviveScreen);
    // With neither result screen up the fight is still on, so back means pause.
    if (!endShown && !reviveShown) {
        match->PauseTheGame();
        return;
    }
    // Tested before the end screen, so while the prize overlay shows, back goes to its button and
    // never reaches the home button beneath.
    if (Shown(match->UIPrizeOverlay)) {
        if (GameObject* title = match->UIPrizeOverlay->ChildAt(2))
            if (GameObject* button = title->ChildAt(0)) EventSystem::Submit(button);
        return;
    }
    if (endShown) {
        // Walks content (child 0), row (child 2), home (child 2). Submitting the button runs its
        // own handler, so back and a tap on home take the same path.
        if (GameObject* content = match->UIEndScreen->ChildAt(0))
            if (GameObject* row = content->ChildAt(2))
                if (GameObject* home = row->ChildAt(2)) EventSystem::Submit(home);
    }
}

void InMatchScreens::BTN_Home() {
    PlayButtonSound();
    // Calling an empty std::function throws, hence the test of each slot first. An empty
    // LeagueRunning counts as no league.
    if (MatchHooks::LeagueRunning && MatchHooks::LeagueRunning()) {
        if (MatchHooks::ShowLeaveLeagueOverlay) MatchHooks::ShowLeaveLeagueOverlay();
        return;
    }
    ReturnToHome();
}

void InMatchScreens::ReturnToHome() {
    // Nothing the end screen showed is lost on the way out.
    if (EndScreen* screen = EndScreen::Current()) screen->CreditUnclaimed();
    InGameController* match = InGameController::instance;
    // A repeated press while the change is under way stops here, so the scene change is not
    // started twice.
    if (!match || match->changingSceneToMainMenu) return;
    match->StartChangeScene();
}

// ------------------------------------------------------------------------------------ confetti

void InMatchScreens::ShowConfetti() { StartSequence(ConfettiLater()); }

Sequence InMatchScreens::ConfettiLater() {
    co_await Wait(1.5f);
    // Everything is looked up after the wait, since the controller or the screen may have gone
    // during those 1.5 seconds.
    InGameController* match = InGameController::instance;
    GameObject* confetti = match ? match->UIConfettiGO.get() : nullptr;
    GameObject* screen = UINewBoxerUnlocked.get();
    if (!confetti || !screen) co_return;
    // A copy parented to the screen is used, so the controller's confetti object stays available
    // for the next call.
    GameObject* copy = Instantiate(confetti, screen);
    copy->SetActive(true);
    Destroy(copy, 5);
}
