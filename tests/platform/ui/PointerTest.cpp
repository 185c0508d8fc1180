// Pointer dispatch: hit testing, presses on several buttons at once, the release going to the
// pressed widget, clicks, trigger lists and focus loss.
#include "UITestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Switch.h"
#include "platform/ui/UIKit.h"

// Feeds pointer input to widgets on a canvas and checks which of them gets the press, the release
// and the click. SetUp builds the canvas, and each test then adds its own boxes, buttons or
// triggers to it. Input calls are followed by Frame(), which has to run before the results are
// read. Results mostly come back through listeners that bump counters local to the test, so those
// counters must outlive every dispatch to the widget. Hit testing is also checked directly through
// EventSystem::RaycastTop, with no press involved.
class PointerTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas_ = MakeCanvasRoot();
    }
    // The listener keeps the raw `clicks` pointer, so the caller's int must live as long as the
    // button can be clicked. `pos` is the offset of the button's centre from the canvas centre.
    Button* MakeButton(const char* name, Vec2 pos, int* clicks) {
        GameObject* o = Box(canvas_, name, pos, {300, 200});
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Press and release get a frame each, so the widget goes through a held state in between. The
    // last Frame() delivers the click before Tap returns, and callers can check their counters
    // straight away.
    void Tap(Vec2 px, int id = 0) {
        Input::PointerDown(id, px);
        Frame();
        Input::PointerUp(id, px);
        Frame();
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(PointerTest, TopmostSiblingTakesTheHitAndMasksClip) {
    GameObject* under = Box(canvas_, "Under", {0, 0}, {400, 400});
    GameObject* over = Box(canvas_, "Over", {100, 0}, {400, 400});
    // Under spans x 760 to 1160 around the canvas centre at 960, and Over spans 860 to 1260. So x
    // = 1010 lies in both boxes, while x = 810 lies in Under alone.
    Vec2 shared = Px({960 + 50, 540});
    EXPECT_EQ(EventSystem::RaycastTop(shared), over);
    EXPECT_EQ(EventSystem::RaycastTop(Px({960 - 150, 540})), under);
    // Later siblings lie on top, so moving Over to the front of the list puts it beneath Under and
    // the same point changes owner.
    over->SetAsFirstSibling();
    EXPECT_EQ(EventSystem::RaycastTop(shared), under);
    // A group that does not block raycasts lets pointers through to what lies below.
    under->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::RaycastTop(shared), over);

    // Children of a masked element are not hit outside the mask.
    GameObject* view = Box(canvas_, "View", {-600, 0}, {200, 200});
    view->AddComponent<RectMask>();
    // View spans x 260 to 460 and Spill 360 to 660. The probe at 410 is inside both and hits the
    // child. The one at 610 is inside Spill but past the mask, and no other box is there to take
    // the hit.
    GameObject* spill = Box(view, "Spill", {150, 0}, {300, 100});  // pokes out to the right
    EXPECT_EQ(EventSystem::RaycastTop(Px({960 - 600 + 50, 540})), spill);
    EXPECT_EQ(EventSystem::RaycastTop(Px({960 - 600 + 250, 540})), nullptr);
    EXPECT_EQ(EventSystem::RaycastTop(Px({5, 5})), nullptr);
}

TEST_F(PointerTest, ModalOverlayBlocksWhatLiesBelowButNotItsOwnWidgets) {
    int below = 0, inside = 0;
    Button* under = MakeButton("Under", {0, 0}, &below);
    GameObject* overlay = UIKit::Overlay(canvas_, "Modal");
    // Ok sits 300 units below the centre, clear of Under, whose half height is 100. The two taps
    // therefore land on separate spots, and only the overlay can keep the first one from Under.
    GameObject* ok = Box(overlay, "Ok", {0, -300}, {200, 100});
    ok->AddComponent<Button>()->onClick.AddListener([&] { ++inside; });
    Tap(CentrePx(under->gameObject()));
    Tap(CentrePx(ok));
    EXPECT_EQ(below, 0);
    EXPECT_EQ(inside, 1);
    // The same tap works once the overlay is inactive, which shows that the overlay was what
    // stopped it before.
    overlay->SetActive(false);
    Tap(CentrePx(under->gameObject()));
    EXPECT_EQ(below, 1);
}

TEST_F(PointerTest, TwoFingersHoldTwoButtonsAndReleaseIndependently) {
    int a = 0, b = 0;
    Button* left = MakeButton("Left", {-500, 0}, &a);
    Button* right = MakeButton("Right", {500, 0}, &b);
    // Both fingers go down before a single Frame(), so two presses have to be handled in one
    // frame, each kept under its own pointer id.
    Input::PointerDown(1, CentrePx(left->gameObject()));
    Input::PointerDown(2, CentrePx(right->gameObject()));
    Frame();
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    Input::PointerUp(2, CentrePx(right->gameObject()));
    Frame();
    EXPECT_TRUE(left->IsPressed());
    EXPECT_FALSE(right->IsPressed());
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    Input::PointerUp(1, CentrePx(left->gameObject()));
    Frame();
    EXPECT_EQ(a, 1);
}

TEST_F(PointerTest, ReleaseAfterSlidingOffReachesThePressedWidgetWithoutAClick) {
    int clicks = 0;
    Button* btn = MakeButton("Btn", {0, 0}, &clicks);
    int downs = 0, ups = 0;
    auto* trig = btn->gameObject()->AddComponent<EventTrigger>();
    trig->triggers->Add(EventTriggerType::PointerDown, [&] { ++downs; });
    trig->triggers->Add(EventTriggerType::PointerUp, [&] { ++ups; });
    GameObject* other = Box(canvas_, "Other", {-700, 0}, {200, 200});
    // Other listens for a release only to prove that it hears none, although the pointer is let go
    // above it.
    auto* otherTrig = other->AddComponent<EventTrigger>();
    int otherUps = 0;
    otherTrig->triggers->Add(EventTriggerType::PointerUp, [&] { ++otherUps; });

    Input::PointerDown(0, CentrePx(btn->gameObject()));
    Frame();
    EXPECT_EQ(downs, 1);
    Input::PointerMove(0, CentrePx(other));
    Frame();
    EXPECT_FALSE(btn->IsPressed());  // the look lets go when the pointer leaves
    // The release belongs to the widget that took the press, so Btn gets PointerUp. A click also
    // needs the pointer to be over that widget at the release, which it is not here.
    Input::PointerUp(0, CentrePx(other));
    Frame();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(otherUps, 0);
    EXPECT_EQ(clicks, 0);
    // Sliding off and back on still clicks.
    Input::PointerDown(0, CentrePx(btn->gameObject()));
    Frame();
    Input::PointerMove(0, CentrePx(other));
    Frame();
    // The press survives the trip outside, so returning restores the pressed look. Where the
    // release happens decides the click, not the path taken to it.
    Input::PointerMove(0, CentrePx(btn->gameObject()));
    Frame();
    EXPECT_TRUE(btn->IsPressed());
    Input::PointerUp(0, CentrePx(btn->gameObject()));
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, FocusLossReleasesHeldPointersWithoutClicks) {
    int clicks = 0;
    Button* btn = MakeButton("Btn", {0, 0}, &clicks);
    int ups = 0;
    auto* trig = btn->gameObject()->AddComponent<EventTrigger>();
    trig->triggers->Add(EventTriggerType::PointerUp, [&] { ++ups; });
    Input::PointerDown(3, CentrePx(btn->gameObject()));
    Frame();
    // No PointerUp is sent: losing focus alone must end the press. The pointer is still over the
    // button, so an ordinary release here would have counted as a click.
    Focus(false);
    Frame();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(btn->IsPressed());
    EXPECT_FALSE(EventSystem::PressedObject(3));
}

TEST_F(PointerTest, DisabledButtonIgnoresTapsAndSubmitAndLooksGrey) {
    int clicks = 0;
    Button* btn = MakeButton("Btn", {0, 0}, &clicks);
    // With no fade the tint reaches its final colour at once, so it can be compared exactly after
    // a frame.
    btn->fadeDuration = 0;
    btn->interactable = false;
    Frame();
    Tap(CentrePx(btn->gameObject()));
    btn->Submit();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(btn->gameObject()->GetComponent<Image>()->stateTint, btn->disabledColor);
    btn->interactable = true;
    EventSystem::Submit(btn->gameObject());
    EXPECT_EQ(clicks, 1);
    // A non-interactable group above disables it too.
    canvas_->AddComponent<CanvasGroup>()->interactable = false;
    // The button's own `interactable` is still true here, so only the group on the canvas can be
    // holding the count at 1.
    Tap(CentrePx(btn->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, PressedLookTintsAndSquashesWhileHeld) {
    int clicks = 0;
    Button* btn = MakeButton("Btn", {0, 0}, &clicks);
    btn->fadeDuration = 0;
    Input::PointerDown(0, CentrePx(btn->gameObject()));
    Frame();
    auto* img = btn->gameObject()->GetComponent<Image>();
    EXPECT_EQ(img->stateTint, btn->pressedColor);
    EXPECT_FLOAT_EQ(btn->gameObject()->GetComponent<RectTransform>()->drawScale.x, btn->pressedScale);
    Input::PointerUp(0, CentrePx(btn->gameObject()));
    Frame();
    EXPECT_EQ(img->stateTint, btn->normalColor);
}

TEST_F(PointerTest, ClickActionCanBeReadAndHandedToAnotherButton) {
    int target = 0, pointer = 0;
    Button* real = MakeButton("Real", {-500, 0}, &target);
    Button* hand = MakeButton("Hand", {500, 0}, &pointer);
    // Assigning replaces the listener that MakeButton gave Hand, which is why `pointer` stays at
    // 0.
    hand->onClick = real->onClick;  // the pointer now does what the target does
    Tap(CentrePx(hand->gameObject()));
    EXPECT_EQ(target, 1);
    EXPECT_EQ(pointer, 0);
}

TEST_F(PointerTest, SharedTriggerListRunsForBothWidgetsAndLaterEntriesReachBoth) {
    GameObject* a = Box(canvas_, "A", {-500, 0}, {200, 200});
    GameObject* b = Box(canvas_, "B", {500, 0}, {200, 200});
    auto* ta = a->AddComponent<EventTrigger>();
    auto* tb = b->AddComponent<EventTrigger>();
    int downs = 0, extra = 0;
    ta->triggers->Add(EventTriggerType::PointerDown, [&] { ++downs; });
    // Both triggers now refer to one list, so the entry added through `tb` next is also heard by
    // A. Two taps on two entries give 2 for each counter.
    tb->triggers = ta->triggers;
    tb->triggers->Add(EventTriggerType::PointerDown, [&] { ++extra; });
    Tap(CentrePx(b));
    Tap(CentrePx(a));
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(extra, 2);
    // A copy of the widget gets its own list.
    GameObject* copy = Instantiate(a, canvas_);
    copy->GetComponent<EventTrigger>()->triggers->entries.clear();
    // Emptying the copy's list leaves both entries in the original.
    EXPECT_EQ(ta->triggers->Count(EventTriggerType::PointerDown), 2);
}

TEST_F(PointerTest, SwitchTogglesOnTapAndReports) {
    Switch* sw = UIKit::MakeSwitch(canvas_, "Sw", {0.5f, 0.5f}, {0, 0}, false);
    bool last = false;
    int changes = 0;
    sw->onValueChanged.AddListener([&](bool on) { last = on; ++changes; });
    Tap(CentrePx(sw->gameObject()));
    EXPECT_TRUE(sw->isOn());
    EXPECT_TRUE(last);
    // The second argument turns off the notification, so the count stays at 1 from the tap.
    sw->SetIsOn(false, false);
    EXPECT_EQ(changes, 1);
}
