/*
 * Builds the pointing hand and keeps it over its target. PointAtButton takes over a button's
 * click, while PointAtTriggers empties the hand's click and sets the list to which the entries
 * made in BuildHandPointer forward presses. Both clear m_closing, switch the object on and call
 * Place, which then runs again in each LateUpdate, so the hand, its button and the dimming follow
 * a target that moves. Close fires the animator's trigger, and the end of the Finish clip switches
 * the root off.
 */
#include "menus/HandPointer.h"

#include "menus/TutorialArt.h"
#include "platform/render/Camera.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

namespace {
RectTransform* RT(GameObject* o) { return o ? o->GetComponent<RectTransform>() : nullptr; }

// Puts an object on a rectangle given in canvas units. Both anchors sit on one point, so sizeDelta
// is the size itself. Negative sizes become 0, which happens to a dim panel when the target
// reaches past the canvas edge on that side.
void PlaceRect(GameObject* o, const UIRect& r) {
    RectTransform* rt = RT(o);
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {std::max(0.0f, r.width), std::max(0.0f, r.height)};
    rt->SetCanvasPosition(r.center());
}

std::shared_ptr<AnimatorController> PointerController() {
    // The hand bobs toward the target and the ring at its fingertip pulses outward.
    auto point = AnimationClip::Make("Point", 50, 60, ClipEnd::Loop);
    // The first and last keys are the same position, so the loop has no jump; it is also where
    // BuildHandPointer puts the picture.
    point->KeyPosition("Hand/Picture", 0, {20, -114}, Ease::InOutQuad)
        .KeyPosition("Hand/Picture", 25, {44, -150}, Ease::InOutQuad)
        .KeyPosition("Hand/Picture", 50, {20, -114});
    // The ring reaches full size at frame 40 and is transparent from there to 50, so its snap back
    // to 0.3 at the loop is not seen.
    point->KeyScale("Hand/Ring", 0, {0.3f, 0.3f}).KeyScale("Hand/Ring", 40, {1.4f, 1.4f}, Ease::OutQuad).KeyScale("Hand/Ring", 50, {1.4f, 1.4f});
    point->KeyAlpha("Hand/Ring", 0, 0.95f).KeyAlpha("Hand/Ring", 40, 0).KeyAlpha("Hand/Ring", 50, 0);
    // Finish ends with the picture at alpha 0, so Point has to key it back to 1.
    point->KeyAlpha("Hand/Picture", 0, 1);
    auto finish = AnimationClip::Make("Finish", 12, 60, ClipEnd::Deactivate);
    finish->KeyAlpha("Hand/Picture", 0, 1).KeyAlpha("Hand/Picture", 12, 0);
    finish->KeyScale("Hand/Picture", 0, {1, 1}).KeyScale("Hand/Picture", 12, {0.6f, 0.6f});
    // The ring goes at once while the picture takes 12 frames to fade.
    finish->KeyAlpha("Hand/Ring", 0, 0);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Point", point);
    c->AddState("Finish", finish);
    c->AddParameter("FinishAndDisable", ParamType::Trigger);
    c->AddAnyStateTransition("Finish").When("FinishAndDisable");
    return c;
}
}  // namespace

void HandPointer::PointAtButton(Button* target, Vec2 handOffset) {
    if (!target) return;
    Target = Ref<GameObject>(target->gameObject());
    HandOffset = handOffset;
    // Drops the list left by an earlier PointAtTriggers call, so presses on the hand stop reaching
    // that old target.
    TargetTriggers.reset();
    m_closing = false;
    if (Button* own = PointerButton ? PointerButton->GetComponent<Button>() : nullptr) {
        own->onClick = target->onClick;
        own->onClick.AddListener([this] { Close(); });
    }
    gameObject()->SetActive(true);
    // Placed at once, so the hand does not appear at its previous target until the next
    // LateUpdate.
    Place();
}

void HandPointer::PointAtTriggers(GameObject* target, std::shared_ptr<EventTriggerList> triggers, bool closeOnPress,
                                  bool holdPress) {
    Target = Ref<GameObject>(target);
    HandOffset = {0, 0};
    TargetTriggers = std::move(triggers);
    CloseOnPress = closeOnPress;
    HoldPress = holdPress;
    m_closing = false;
    // Clears the click that an earlier PointAtButton took over; in this mode a tap works through
    // the trigger entries alone.
    if (Button* own = PointerButton ? PointerButton->GetComponent<Button>() : nullptr) own->onClick.RemoveAllListeners();
    gameObject()->SetActive(true);
    Place();
}

void HandPointer::Close() {
    // m_closing stays set until the next PointAt call, so a second Close during the fade does not
    // fire the trigger again.
    if (m_closing || !gameObject()->activeSelf()) return;
    m_closing = true;
    if (Animator* a = CurrentAnimator.get()) a->SetTrigger("FinishAndDisable");
    else gameObject()->SetActive(false);
}

void HandPointer::LateUpdate() { Place(); }

void HandPointer::Place() {
    GameObject* target = Target.get();
    RectTransform* t = RT(target);
    // With the target gone or without a rectangle, the hand stays where it last was.
    if (!t) return;
    const UIRect r = t->CanvasRect();
    PlaceRect(PointerButton.get(), r);
    if (RectTransform* hand = RT(HandPicture.get())) {
        hand->anchorMin = hand->anchorMax = {0.5f, 0.5f};
        // The hand object has no size: it marks the fingertip, and the picture and ring hang from
        // it by their own offsets.
        hand->sizeDelta = {0, 0};
        // Low on the screen the hand would hang off its bottom edge: it reaches down from above.
        const UIRect all = RT(gameObject())->CanvasRect();
        // On a canvas 1080 high the limit is 324 above the bottom edge: a target centred at 200
        // gets the flipped hand, one at 400 the upright one. The flip also mirrors HandOffset.y
        // below.
        const bool fromAbove = r.center().y - all.y < all.height * 0.3f;
        HandPicture->SetLocalScale({1, fromAbove ? -1.0f : 1.0f});
        if (GameObject* picture = HandPicture->ChildAt(0))
            if (auto* img = picture->GetComponent<Image>()) img->sprite = TutorialArt::PointingHand(fromAbove);
        hand->SetCanvasPosition(r.center() + (fromAbove ? Vec2{HandOffset.x, -HandOffset.y} : HandOffset));
    }
    if (GameObject* dim = DimPieces.get()) {
        const UIRect all = RT(gameObject())->CanvasRect();
        // The four panels leave just the target free. With the canvas at {-960, -540, 1920, 1080}
        // and the target at {100, 50, 200, 100}, the top panel is 390 high, the bottom 590, the
        // left 1060 wide and the right 660.
        const float top = r.y + r.height, right = r.x + r.width;
        PlaceRect(dim->ChildAt(0), {all.x, top, all.width, all.y + all.height - top});
        PlaceRect(dim->ChildAt(1), {all.x, all.y, all.width, r.y - all.y});
        PlaceRect(dim->ChildAt(2), {all.x, r.y, r.x - all.x, r.height});
        PlaceRect(dim->ChildAt(3), {right, r.y, all.x + all.width - right, r.height});
    }
}

Vec2 ScriptPointOf(GameObject* o) {
    RectTransform* rt = RT(o);
    if (!rt) return {0, 0};
    const RectF r = rt->ScreenRect();
    const Vec2 size = CurrentScreenSize();
    // Script coordinates are 1080 high with the screen's middle at x 960. On a 2560 by 1440 screen
    // the scale is 1.333, so a centre at (1600, 720) becomes (1200, 540).
    const float scale = size.y / 1080.0f;
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    if (scale <= 0) return centre;
    return {(centre.x - size.x / 2) / scale + 960.0f, centre.y / scale};
}

Vec2 HandPointer::ScriptPoint() const { return ScriptPointOf(PointerButton.get()); }

GameObject* BuildHandPointer(GameObject* layer, bool dim) {
    using namespace UIKit;
    GameObject* root = GameObject::Create("HandPointerTut", layer);
    root->AddComponent<RectTransform>()->Stretch();
    root->SetTag("OverlayUI");
    // 0 > 0: the button over the target (clear, but it takes the taps).
    GameObject* holder = GameObject::Create("ButtonHolder", root);
    holder->AddComponent<RectTransform>()->Stretch();
    GameObject* button = GameObject::Create("PointerButton", holder);
    button->AddComponent<RectTransform>();
    auto* face = button->AddComponent<Image>();
    face->color = Color(1, 1, 1, 0.001f);
    auto* own = button->AddComponent<Button>();
    own->transition = ButtonTransition::None;
    own->pressedScale = 1;
    auto* triggers = button->AddComponent<EventTrigger>();
    // 1: the hand (0 its picture, 1 the ring at the fingertip).
    GameObject* hand = GameObject::Create("Hand", root);
    hand->AddComponent<RectTransform>()->sizeDelta = {0, 0};
    Image* picture = MakeImage(hand, "Picture", TutorialArt::PointingHand(), {0.5f, 0.5f}, {20, -114}, {180, 240});
    // The hand is drawn over the button, so its picture and ring must let taps through.
    picture->raycastTarget = false;
    Image* ring = MakeImage(hand, "Ring", TutorialArt::Ring(), {0.5f, 0.5f}, {0, 0}, {130, 130}, Color::RGB8(255, 226, 90));
    ring->raycastTarget = false;
    // 2: the dimming around the target.
    GameObject* pieces = nullptr;
    // The Dim object becomes child 0 and moves the button holder and the hand to 1 and 2, so reach
    // those through the component's Refs and not by index.
    if (dim) {
        pieces = GameObject::Create("Dim", root);
        pieces->AddComponent<RectTransform>()->Stretch();
        for (const char* n : {"Top", "Bottom", "Left", "Right"}) {
            GameObject* p = GameObject::Create(n, pieces);
            p->AddComponent<RectTransform>();
            auto* img = p->AddComponent<Image>();
            img->sprite = Shapes::White();
            img->color = Color(0.03f, 0.04f, 0.1f, 0.55f);
        }
        // Under the hand, over everything else.
        pieces->SetSiblingIndex(0);
    }
    auto* anim = root->AddComponent<Animator>();
    anim->controller = PointerController();
    auto* pointer = root->AddComponent<HandPointer>();
    pointer->PointerButton = Ref<GameObject>(button);
    pointer->HandPicture = Ref<GameObject>(hand);
    if (pieces) pointer->DimPieces = Ref<GameObject>(pieces);
    pointer->CurrentAnimator = Ref<Animator>(anim);
    // Presses on the hand go on to the target's own list; the close entry is the hand's alone.
    triggers->triggers->Add(EventTriggerType::PointerDown, [pointer] {
        // The fields are read at the moment of the press, so this one pair of entries serves
        // whichever target was set last.
        if (pointer->TargetTriggers) pointer->TargetTriggers->Fire(EventTriggerType::PointerDown);
        if (pointer->CloseOnPress) pointer->Close();
    });
    triggers->triggers->Add(EventTriggerType::PointerUp, [pointer] {
        // With HoldPress the target's list gets the press but not the release.
        if (pointer->TargetTriggers && !pointer->HoldPress) pointer->TargetTriggers->Fire(EventTriggerType::PointerUp);
    });
    root->SetActive(false);
    return root;
}
