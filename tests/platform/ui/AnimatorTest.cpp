// Animator: trigger and bool transitions, real-time updates under a zero time scale, normalised
// time past the end, events with arguments, deactivate at the end, play from a frame, and the
// two shared waits (animation frame, hide panel).
#include "support/EngineFixture.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/RectTransform.h"

namespace {
std::shared_ptr<AnimatorController> PanelController() {
    auto open = AnimationClip::Make("Open", 30);  // 0.5 s, holds
    open->KeyScale("", 0, {0, 0}).KeyScale("", 30, {1, 1});
    auto close = AnimationClip::Make("Close", 12, 60, ClipEnd::Deactivate);
    close->KeyScale("", 0, {1, 1}).KeyScale("", 12, {0, 0});
    auto spin = AnimationClip::Make("Spin", 60, 60, ClipEnd::Loop);
    spin->KeyRotation("", 0, 0).KeyRotation("", 60, 90);
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Finish", ParamType::Trigger);
    c->AddParameter("enabled", ParamType::Bool, 0);
    c->AddState("Open", open);
    c->AddState("Close", close);
    c->AddState("Spin", spin);
    c->AddAnyStateTransition("Close").When("Finish");
    c->AddTransition("Open", "Spin").When("enabled", CondMode::If);
    c->AddTransition("Spin", "Open").When("enabled", CondMode::IfNot);
    return c;
}

// Collects the hooks an animation calls on its object.
class Hooks : public ComponentOf<Hooks>, public IAnimationEventReceiver {
public:
    std::vector<std::string> calls;
    std::vector<float> args;
    bool OnAnimationEvent(const std::string& fn, const AnimArg& a) override {
        if (fn.rfind("AAA_", 0) != 0) return false;
        calls.push_back(fn);
        args.push_back(a.f);
        return true;
    }
};
}  // namespace

class AnimatorTest : public EngineFixture {
protected:
    Animator* Make(const char* name = "Panel") {
        obj = GameObject::Create(name);
        auto* a = obj->AddComponent<Animator>();
        a->controller = PanelController();
        return a;
    }
    GameObject* obj = nullptr;
};

TEST_F(AnimatorTest, TriggersAndBoolsSwitchStates) {
    Animator* a = Make();
    RunFrames(10);
    EXPECT_EQ(a->currentStateName(), "Open");
    a->SetBool("enabled", true);
    Frame();
    EXPECT_EQ(a->currentStateName(), "Spin");
    a->SetBool("enabled", false);
    Frame();
    EXPECT_EQ(a->currentStateName(), "Open");
    a->SetTrigger("Finish");
    Frame();
    EXPECT_EQ(a->currentStateName(), "Close");
    // The trigger was used up: it does not fire again from the next state.
    a->Play("Open");
    Frame();
    EXPECT_EQ(a->currentStateName(), "Open");
    // Unknown parameters are ignored.
    a->SetTrigger("NoSuchTrigger");
    Frame();
    EXPECT_EQ(a->currentStateName(), "Open");
}

TEST_F(AnimatorTest, NormalisedTimeGrowsPastTheEndWhileHolding) {
    Animator* a = Make();
    RunFrames(60);  // one second into a 0.5 s clip
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.name, "Open");
    EXPECT_NEAR(info.length, 0.5f, 1e-5f);
    EXPECT_NEAR(info.normalizedTime, 2.0f, 0.05f);
    EXPECT_NEAR(info.normalizedTime * info.length * 60, 60, 2);
    EXPECT_FLOAT_EQ(obj->localScale().x, 1.0f);  // held at the last key
    a->SetBool("enabled", true);
    RunFrames(90);  // looping clip of one second
    info = a->GetCurrentAnimatorStateInfo();
    EXPECT_NEAR(info.normalizedTime, 1.5f, 0.05f);
    EXPECT_NEAR(obj->localRotation(), 45, 2);
}

TEST_F(AnimatorTest, UnscaledModeAnimatesWhileTheGameIsPaused) {
    Animator* paused = Make("Game");
    GameObject* gameObj = obj;
    Animator* menu = Make("Menu");
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::timeScale = 0;
    RunFrames(15);
    EXPECT_NEAR(menu->stateTime(), 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(paused->stateTime(), 0.0f);
    EXPECT_NEAR(obj->localScale().x, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(gameObj->localScale().x, 0.0f);
    // Speed 0 pauses whatever the mode.
    menu->speed = 0;
    RunFrames(10);
    EXPECT_NEAR(menu->stateTime(), 0.25f, 0.02f);
}

TEST_F(AnimatorTest, EventsCallHooksWithArgumentsOnceEach) {
    auto clip = AnimationClip::Make("Count", 120);
    clip->Event(0, "AAA_StartCount").Event(30, "AAA_PlayAnimFromThisFrame", AnimArg::Float(352)).Event(90, "SFX_Coins");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Count", clip);
    obj = GameObject::Create("Screen");
    auto* hooks = obj->AddComponent<Hooks>();
    auto* a = obj->AddComponent<Animator>();
    a->controller = ctrl;
    int sfx = 0;
    a->SetEventHandler("SFX_Coins", [&](const AnimArg&) { ++sfx; });
    RunFrames(150);
    ASSERT_EQ(hooks->calls, std::vector<std::string>({"AAA_StartCount", "AAA_PlayAnimFromThisFrame"}));
    EXPECT_FLOAT_EQ(hooks->args[1], 352);
    EXPECT_EQ(sfx, 1);
    // Playing from a frame skips the events before it.
    a->PlayFromFrame(60);
    RunFrames(60);
    EXPECT_EQ(hooks->calls.size(), 2u);
    EXPECT_EQ(sfx, 2);
}

TEST_F(AnimatorTest, DeactivatesItsObjectAtTheEndAndRestartsWhenShownAgain) {
    Animator* a = Make();
    RunFrames(5);
    a->SetTrigger("Finish");
    RunFrames(5);
    EXPECT_TRUE(obj->activeSelf());
    RunFrames(15);  // the 0.2 s close clip ends
    EXPECT_FALSE(obj->activeSelf());
    obj->SetActive(true);
    Frame();
    EXPECT_EQ(a->currentStateName(), "Open");
    EXPECT_LT(a->stateTime(), 0.05f);
}

TEST_F(AnimatorTest, WaitForAnimationFrameEndsAtTheFrameOrWhenHidden) {
    Animator* a = Make();
    auto* owner = GameObject::Create("Runner")->AddComponent<Animator>();  // any component owns the wait
    SequenceHandle h = owner->StartSequence(WaitForAnimationFrame(a, 24));
    int frames = 0;
    while (h.IsRunning() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_GE(AnimationFrame60(*a), 24);
    EXPECT_NEAR(frames, 25, 2);
    // Hidden after the first 0.1 s: the wait ends instead of hanging.
    a->Play("Open");
    SequenceHandle h2 = owner->StartSequence(WaitForAnimationFrame(a, 1000));
    RunFrames(3);
    obj->SetActive(false);
    RunFrames(10);
    EXPECT_FALSE(h2.IsRunning());
}

TEST_F(AnimatorTest, HidePanelFiresFinishWaitsThreeTenthsThenDeactivates) {
    // A panel whose close animation would take far longer, so the helper's own timing shows.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Finish", ParamType::Trigger);
    c->AddState("Idle", AnimationClip::Make("Idle", 600));
    c->AddState("Closing", AnimationClip::Make("Closing", 600));
    c->AddAnyStateTransition("Closing").When("Finish");
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<Animator>()->controller = c;
    GameObject* plain = GameObject::Create("Plain");
    auto* owner = GameObject::Create("Runner")->AddComponent<Animator>();
    owner->StartSequence(HidePanel(panel));
    owner->StartSequence(HidePanel(plain));
    Frame();
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_EQ(panel->GetComponent<Animator>()->currentStateName(), "Closing");
    RunFrames(16);  // 0.27 s
    EXPECT_TRUE(panel->activeSelf());
    RunFrames(3);
    EXPECT_FALSE(panel->activeSelf());
}
