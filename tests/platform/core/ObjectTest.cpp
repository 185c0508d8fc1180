#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {
std::vector<std::string> g_events;

struct Recorder : ComponentOf<Recorder> {
    std::string id = "r";
    int updates = 0;
    Ref<GameObject> partner;  // a reference inside the tree, remapped on clone
    void Awake() override { g_events.push_back(id + ":Awake"); }
    void OnEnable() override { g_events.push_back(id + ":OnEnable"); }
    void Start() override { g_events.push_back(id + ":Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_events.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ":OnDestroy"); }
    void OnCloned(const CloneMap& map) override { partner = map.Remap(partner); }
};

struct Thrower : ComponentOf<Thrower> {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

class ObjectTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
    }
};
}  // namespace

TEST_F(ObjectTest, LifeCycleOrderIncludingRunTimeAddAndRemove) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frame();
    EXPECT_EQ(g_events.back(), "r:Start");
    EXPECT_EQ(r->updates, 1);

    r->SetEnabled(false);
    Frame();
    EXPECT_EQ(r->updates, 1);  // disabled components get no Update
    r->SetEnabled(true);
    EXPECT_EQ(g_events.back(), "r:OnEnable");

    Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // gone for finds at once
    Frame();
    EXPECT_EQ(g_events[g_events.size() - 2], "r:OnDisable");
    EXPECT_EQ(g_events.back(), "r:OnDestroy");
}

TEST_F(ObjectTest, InactiveObjectsWakeOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_events.back(), "r:OnDisable");
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(ObjectTest, CloneCopiesTreeFieldsAndRemapsInnerReferences) {
    GameObject* src = GameObject::Create("Rig");
    src->SetActive(false);
    src->SetTag("Player");
    GameObject* head = GameObject::Create("Head", src);
    head->SetLayer(8);
    head->SetLocalPosition({0, 3});
    GameObject* body = GameObject::Create("Body", src);
    auto* rec = body->AddComponent<Recorder>();
    rec->id = "body";
    rec->partner = Ref<GameObject>(head);

    GameObject* copy = Instantiate(src, Vec2{5, 1}, 0);
    copy->SetActive(true);
    ASSERT_EQ(copy->childCount(), 2);
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->GetChild(0)->layer(), 8);
    EXPECT_EQ(copy->GetChild(0)->position(), (Vec2{5, 4}));
    auto* copiedRec = copy->GetChild(1)->GetComponent<Recorder>();
    ASSERT_NE(copiedRec, nullptr);
    EXPECT_EQ(copiedRec->id, "body");
    EXPECT_EQ(copiedRec->partner.get(), copy->GetChild(0).get());
    EXPECT_EQ(g_events, (std::vector<std::string>{"body:Awake", "body:OnEnable"}));  // the source sleeps on
}

TEST_F(ObjectTest, FindsSkipDestroyedAndInactiveObjects) {
    GameObject* a = GameObject::Create("A");
    a->SetTag("Boxer");
    GameObject* b = GameObject::Create("B");
    b->SetTag("Boxer");
    EXPECT_EQ(FindWithTag("Boxer").get(), a);
    Ref<GameObject> ref(a);
    Destroy(a);
    EXPECT_FALSE(ref);  // reads empty at once
    EXPECT_EQ(FindWithTag("Boxer").get(), b);
    b->SetActive(false);
    EXPECT_FALSE(FindWithTag("Boxer"));
    EXPECT_EQ(FindGameObjectsWithTag("Boxer").size(), 0u);
    Frame();
    EXPECT_FALSE(FindByName("A"));
}

TEST_F(ObjectTest, DelayedDestroyCountsGameTime) {
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> ref(a);
    Destroy(a, 0.5f);
    Time::timeScale = 0;
    RunFrames(60);
    EXPECT_TRUE(ref);
    Time::timeScale = 1;
    RunFrames(31);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, EmptyReferencesAndMissingChildrenAreLoggedNoOps) {
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> missing = a->GetChild(3);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(Log::Contains("VESK| 'A' has no child 3"));
    missing->SetActive(true);  // lands on the inert stand-in
    missing->GetChild(0)->SetLocalPosition({1, 1});
    EXPECT_EQ(a->childCount(), 0);
}

TEST_F(ObjectTest, ExceptionInCallbackEndsOnlyThatCall) {
    GameObject* a = GameObject::Create("A");
    auto* t = a->AddComponent<Thrower>();
    auto* r = a->AddComponent<Recorder>();
    RunFrames(3);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(r->updates, 3);
    EXPECT_TRUE(Log::Contains("Update failed: boom"));
}

TEST_F(ObjectTest, ReparentKeepsWorldPoseAndMirrorsCarryToChildren) {
    GameObject* root = GameObject::Create("Root");
    root->SetLocalPosition({10, 0});
    root->SetLocalScale({-1, 1});
    GameObject* arm = GameObject::Create("Arm", root);
    arm->SetLocalPosition({2, 1});
    arm->SetLocalRotation(30);
    EXPECT_NEAR(arm->position().x, 8, 1e-5);
    EXPECT_NEAR(arm->rotation(), 330, 1e-4);  // a mirrored parent turns rotations the other way
    EXPECT_LT(arm->lossyScale().x, 0);

    arm->SetParent(nullptr, true);
    EXPECT_NEAR(arm->position().x, 8, 1e-4);
    EXPECT_NEAR(arm->position().y, 1, 1e-4);
    EXPECT_NEAR(arm->rotation(), 330, 1e-3);
    EXPECT_LT(arm->localScale().x, 0);

    GameObject* box = GameObject::Create("Box");
    box->SetLocalRotation(90);
    box->Translate({1, 0});  // along its own x axis, which points up
    EXPECT_NEAR(box->position().x, 0, 1e-5);
    EXPECT_NEAR(box->position().y, 1, 1e-5);
}

TEST_F(ObjectTest, ChildOrderAndSiblingIndex) {
    GameObject* p = GameObject::Create("P");
    GameObject* a = GameObject::Create("a", p);
    GameObject* b = GameObject::Create("b", p);
    GameObject* c = GameObject::Create("c", p);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0).get(), b);
    EXPECT_EQ(p->LastChild().get(), a);
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0).get(), c);
    EXPECT_EQ(a->root(), p);
}

namespace {
// Logs every phase call as "id:Phase"; script runs in its own Update, Start or LateUpdate.
struct PhaseLog : ComponentOf<PhaseLog> {
    std::string id;
    std::function<void(const char* phase)> script;
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }
    void Note(const char* phase) {
        g_events.push_back(id + ":" + phase);
        if (script) script(phase);
    }
};
PhaseLog* Logged(const char* id, bool active) {
    GameObject* o = GameObject::Create(id);
    auto* p = o->AddComponent<PhaseLog>();
    p->id = id;
    o->SetActive(active);
    return p;
}
}  // namespace

// Shown, hidden, destroyed and added while a frame runs: each phase reaches a component as it
// stands when the phase comes to it, in creation order, and never one made after the phase began.
TEST_F(ObjectTest, ChangesWhileAFrameRunsReachEachPhaseInCreationOrder) {
    PhaseLog* before = Logged("before", false);  // created before the director
    PhaseLog* director = Logged("director", true);
    PhaseLog* after = Logged("after", false);    // created after it
    PhaseLog* doomed = Logged("doomed", true);
    PhaseLog* added = nullptr;
    int frame = 0;
    director->script = [&](const char* phase) {
        const std::string p = phase;
        if (frame == 0 && p == "Start") {
            before->gameObject()->SetActive(true);  // behind: starts next frame
            after->gameObject()->SetActive(true);   // ahead: starts in this pass
        }
        if (frame == 1 && p == "Update") {
            after->gameObject()->SetActive(false);  // hidden before its turn
            Destroy(doomed->gameObject());
            added = director->gameObject()->AddComponent<PhaseLog>();
            added->id = "added";
        }
        if (frame == 1 && p == "Late") after->gameObject()->SetActive(true);  // back for its late turn
        if (frame == 2 && p == "Update") {
            after->gameObject()->SetActive(false);
            after->gameObject()->SetActive(true);  // hidden and shown again: called once
        }
        if (frame == 2 && p == "Late") before->gameObject()->SetActive(false);
        if (frame == 3 && p == "Update") before->gameObject()->SetActive(true);  // behind: its turn is past
    };
    auto run = [&] {
        g_events.clear();
        Frame();
        ++frame;
        return g_events;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(run(), (V{"director:Start", "after:Start", "doomed:Start", "director:Update", "after:Update",
                        "doomed:Update", "director:Late", "after:Late", "doomed:Late"}));
    // An object destroyed during the frame runs to the frame's end and leaves then.
    EXPECT_EQ(run(), (V{"before:Start", "before:Update", "director:Update", "doomed:Update", "before:Late",
                        "director:Late", "after:Late", "doomed:Late"}));
    EXPECT_EQ(run(), (V{"added:Start", "before:Update", "director:Update", "after:Update", "added:Update",
                        "before:Late", "director:Late", "after:Late", "added:Late"}));
    EXPECT_EQ(run(), (V{"director:Update", "after:Update", "added:Update", "before:Late", "director:Late",
                        "after:Late", "added:Late"}));
}

namespace {
// Components that override one phase each, and one that overrides none.
struct FixedOnly : ComponentOf<FixedOnly> {
    std::string id;
    void FixedUpdate() override { g_events.push_back(id + ":Fixed"); }
};
struct UpdateOnly : ComponentOf<UpdateOnly> {
    std::string id;
    void Update() override { g_events.push_back(id + ":Update"); }
};
struct LateOnly : ComponentOf<LateOnly> {
    std::string id;
    void LateUpdate() override { g_events.push_back(id + ":Late"); }
};
struct Silent : ComponentOf<Silent> {};
// Every phase, FixedUpdate included; script runs in each.
struct Director : ComponentOf<Director, PhaseLog> {
    void FixedUpdate() override { Note("Fixed"); }
};
template <class T>
T* Made(const char* id, bool active) {
    GameObject* o = GameObject::Create(id);
    auto* c = o->AddComponent<T>();
    c->id = id;
    o->SetActive(active);
    return c;
}
}  // namespace

// The frame phases call only what a class overrides, and a component still gets exactly the calls
// it got when every enabled component was walked in every phase: one without Start starts when it
// would have (its first Update or LateUpdate comes at the same frame), and one shown, hidden,
// disabled, destroyed or added while a frame runs is called as before.
TEST_F(ObjectTest, PhasesCallOnlyWhatAClassOverridesWithTheSameCallsAsBefore) {
    EXPECT_EQ(GameObject::Create("s")->AddComponent<Silent>()->FramePhases(), 0);
    EXPECT_EQ(Made<FixedOnly>("x", false)->FramePhases(), kPhaseFixedUpdate);
    EXPECT_EQ(Made<LateOnly>("y", false)->FramePhases(), kPhaseLateUpdate);
    EXPECT_EQ(Made<Director>("z", false)->FramePhases(), kAllFramePhases);

    LateOnly* lateBehind = Made<LateOnly>("lb", false);  // created before the director
    Director* director = Made<Director>("director", true);
    UpdateOnly* upd = Made<UpdateOnly>("u", false);  // created after it
    FixedOnly* fix = Made<FixedOnly>("f", true);
    FixedOnly* added = nullptr;
    int frame = 0;
    director->script = [&](const char* phase) {
        const std::string p = phase;
        if (frame == 0 && p == "Start") {
            lateBehind->gameObject()->SetActive(true);  // behind: starts next frame
            upd->gameObject()->SetActive(true);         // ahead: starts in this pass, no Start of its own
        }
        if (frame == 1 && p == "Fixed") upd->gameObject()->SetActive(false);  // hidden before its turn
        if (frame == 1 && p == "Update") {
            Destroy(lateBehind->gameObject());  // runs to the frame's end
            added = director->gameObject()->AddComponent<FixedOnly>();
            added->id = "added";
        }
        if (frame == 1 && p == "Late") upd->gameObject()->SetActive(true);  // back, already started
        if (frame == 2 && p == "Update") {
            fix->SetEnabled(false);
            fix->SetEnabled(true);  // disabled and enabled again: called once
        }
        if (frame == 3 && p == "Fixed") fix->SetEnabled(false);  // disabled before its turn
    };
    auto run = [&] {
        g_events.clear();
        Frame(0.02f);  // one fixed step a frame
        ++frame;
        return g_events;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(run(), (V{"director:Start", "director:Update", "u:Update", "director:Late"}));
    EXPECT_EQ(run(), (V{"director:Fixed", "f:Fixed", "director:Update", "lb:Late", "director:Late"}));
    EXPECT_EQ(run(), (V{"director:Fixed", "f:Fixed", "director:Update", "u:Update", "director:Late"}));
    EXPECT_EQ(run(), (V{"director:Fixed", "added:Fixed", "director:Update", "u:Update", "director:Late"}));
}

namespace {
// Destroys a sibling from its own OnDestroy.
struct TakesSibling : ComponentOf<TakesSibling> {
    Component* sibling = nullptr;
    void OnDestroy() override {
        g_events.push_back("taker:OnDestroy");
        if (sibling) Destroy(sibling);
    }
};
}  // namespace

// Components of one object destroyed in the same frame, or one by another's OnDestroy, each hear
// OnDisable and OnDestroy once and are freed after their own (freeing all marked ones at the first
// used to free the others before their turn).
TEST_F(ObjectTest, SiblingComponentsDestroyedInOneFrameEachGetTheirCallbacks) {
    GameObject* go = GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>();
    a->id = "a";
    auto* b = go->AddComponent<Recorder>();
    b->id = "b";
    auto* taker = go->AddComponent<TakesSibling>();
    auto* c = go->AddComponent<Recorder>();
    c->id = "c";
    taker->sibling = c;
    Frame();
    g_events.clear();
    Destroy(a);
    Destroy(b);
    Destroy(taker);
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy",
                                                  "taker:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_TRUE(go->components().empty());
}
