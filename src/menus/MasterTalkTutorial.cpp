#include "menus/MasterTalkTutorial.h"

#include <algorithm>

#include "app/GameController.h"
#include "menus/TutorialArt.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"

using namespace UIKit;

void MasterTalkTutorial::OnEnable() {
    _enabled = true;
    _currTextID = 0;
    _typingText = false;
    NextText();
}

void MasterTalkTutorial::NextText() {
    if (!_enabled || _typingText) return;
    if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::SFXManual, 0);
    if (_currTextID >= static_cast<int>(CurrHintData.TalkingTexts.size())) {
        FinishTextShow();
        return;
    }
    _typingText = true;
    StartSequence(TypeLine(CurrHintData.TalkingTexts[static_cast<size_t>(_currTextID)]));
    ++_currTextID;
}

Sequence MasterTalkTutorial::TypeLine(std::string line) {
    Text* label = TalkingTextUI.get();
    m_typed = 0;
    if (label) label->SetText(line);
    Ref<GameObject> tapHint;
    if (label && label->gameObject()->parent()) tapHint = label->gameObject()->parent()->FindChild("TapHint");
    if (GameObject* h = tapHint.get()) h->SetActive(false);
    // One delay, then one character per delay. Frames are longer than a delay, so each frame
    // colours every character that is due by then: a line of n characters takes (n + 1) delays.
    const double start = Time::time;
    const int count = label ? label->characterCount() : 0;
    while (m_typed < count) {
        co_await NextFrame();
        const int due = static_cast<int>((Time::time - start) / kCharacterDelay + 1e-4) - 1;
        Text* l = TalkingTextUI.get();
        if (!l) break;
        while (m_typed < std::min(due, count)) l->SetCharColor(m_typed++, LigthBlueColor);
    }
    if (count == 0) co_await Wait(kCharacterDelay);
    _typingText = false;
    if (GameObject* h = tapHint.get()) h->SetActive(true);
}

void MasterTalkTutorial::FinishTextShow() {
    _enabled = false;
    if (Animator* a = CurrentAnimator.get()) a->SetTrigger("Finish");
    else gameObject()->SetActive(false);
}

void MasterTalkTutorial::Open(const HintDATA& hint, const std::string& trigger) {
    CurrHintData = hint;
    if (Image* head = CurrentHeadObject.get()) head->sprite = TutorialArt::Coach(hint.TalkingHeadIcon);
    GameObject* o = gameObject();
    if (o->activeSelf()) {
        // Already open (a new hint over a talk that has not closed yet): start the lines over.
        StopAllSequences();
        OnEnable();
    } else {
        o->SetActive(true);
    }
    if (Animator* a = CurrentAnimator.get()) a->SetTrigger(trigger);
}

bool MasterTalkTutorial::Showing() const { return gameObject()->activeInHierarchy(); }

namespace {
// How dark the screen gets behind the coach.
constexpr float kDim = 0.45f;

std::shared_ptr<AnimatorController> TalkController() {
    auto idle = AnimationClip::Make("Idle", 1);
    // The coach rises from below the screen's edge, then the bubble pops up.
    auto first = AnimationClip::Make("FirstStart", 30);
    first->KeyPosition("#1", 0, {250, -260}).KeyPosition("#1", 16, {250, 200}, Ease::OutBack).KeyPosition("#1", 30, {250, 200});
    first->KeyScale("#2", 0, {0, 0}).KeyScale("#2", 12, {0, 0}).KeyScale("#2", 26, {1, 1}, Ease::OutBack);
    first->KeyAlpha("#0", 0, 0).KeyAlpha("#0", 12, kDim);
    // He is already there: only the bubble pops.
    auto mid = AnimationClip::Make("MidStart", 16);
    mid->KeyPosition("#1", 0, {250, 200});
    mid->KeyScale("#2", 0, {0.2f, 0.2f}).KeyScale("#2", 14, {1, 1}, Ease::OutBack);
    mid->KeyAlpha("#0", 0, kDim * 0.5f).KeyAlpha("#0", 8, kDim);
    // The bubble shrinks away and the coach ducks out; the overlay then switches itself off.
    auto finish = AnimationClip::Make("Finish", 18, 60, ClipEnd::Deactivate);
    finish->KeyScale("#2", 0, {1, 1}).KeyScale("#2", 8, {0, 0}, Ease::InQuad);
    finish->KeyPosition("#1", 0, {250, 200}).KeyPosition("#1", 18, {250, -260}, Ease::InQuad);
    finish->KeyAlpha("#0", 0, kDim).KeyAlpha("#0", 18, 0);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle);
    c->AddState("FirstStart", first);
    c->AddState("MidStart", mid);
    c->AddState("Finish", finish);
    for (const char* t : {"FirstStart", "MidStart", "Finish"}) {
        c->AddParameter(t, ParamType::Trigger);
        c->AddAnyStateTransition(t).When(t);
    }
    return c;
}
}  // namespace

GameObject* BuildTalkOverlay(GameObject* layer) {
    GameObject* root = GameObject::Create("HeadTalkingTutOVERLAY", layer);
    root->AddComponent<RectTransform>()->Stretch();
    root->SetTag("OverlayUI");
    // 0: a tap anywhere (the whole screen, softly dimmed) shows the next line.
    GameObject* tap = GameObject::Create("TapCatcher", root);
    tap->AddComponent<RectTransform>()->Stretch();
    auto* dim = tap->AddComponent<Image>();
    dim->sprite = Shapes::White();
    dim->color = Color(0.05f, 0.06f, 0.14f, kDim);
    auto* tapButton = tap->AddComponent<Button>();
    tapButton->pressedScale = 1;
    tapButton->transition = ButtonTransition::None;
    // 1: the coach at the lower left.
    Image* coach = MakeImage(root, "Master", TutorialArt::Coach(CoachFace::Friendly), {0, 0}, {250, 200}, {400, 444});
    coach->raycastTarget = false;
    // 2: the speech bubble beside him.
    GameObject* bubble = Panel(root, "Bubble", {0, 0}, {960, 300}, {1000, 270}, Palette::Cream, Palette::Navy);
    if (auto* img = bubble->GetComponent<Image>()) img->raycastTarget = false;
    Image* tail = MakeImage(bubble, "Tail", TutorialArt::BubbleTail(), {0, 0.5f}, {-24, -50}, {60, 60});
    tail->raycastTarget = false;
    Text* text = Label(bubble, "TalkingText", "", 54, {0.5f, 0.5f}, {0, 14}, {900, 200}, Color(1, 1, 1, 0), 0);
    text->weight = Fonts::Weight::Bold;
    Text* hint = Label(bubble, "TapHint", "TAP TO CONTINUE", 26, {1, 0}, {-150, 32}, {280, 40}, Palette::Grey, 0);
    (void)hint;
    // Only the tap catcher takes taps: a tap on the coach or his bubble is a tap too.
    for (GameObject* part : {coach->gameObject(), bubble})
        for (Graphic* g : part->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
    auto* anim = root->AddComponent<Animator>();
    anim->controller = TalkController();
    auto* talk = root->AddComponent<MasterTalkTutorial>();
    talk->CurrentAnimator = Ref<Animator>(anim);
    talk->CurrentHeadObject = Ref<Image>(coach);
    talk->TalkingTextUI = Ref<Text>(text);
    tapButton->onClick.AddListener([talk] { talk->NextText(); });
    root->SetActive(false);
    return root;
}
