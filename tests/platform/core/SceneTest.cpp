/*
 * Checks the order in which a change of scene tears down old objects and wakes new ones, using
 * components that append their callbacks to one shared list. Two registered scenes build their
 * objects on demand; a test loads one at once, by request or asynchronously, steps frames and
 * compares the list, the active scene name or the surviving objects. The list and the singleton
 * pointer are globals, so the fixture empties the list before each test.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {
std::vector<std::string> g_order;

struct Tracer : ComponentOf<Tracer> {
    std::string id;
    void Awake() override { g_order.push_back(id + ":Awake"); }
    void OnDisable() override { g_order.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_order.push_back(id + ":OnDestroy"); }
};

struct Singleton : ComponentOf<Singleton> {
    static inline Singleton* instance = nullptr;
    void Awake() override {
        if (instance && instance != this) {
            // The duplicate removes itself but stays until the frame ends; returning early keeps
            // the first instance registered in the meantime.
            Destroy(gameObject());
            return;
        }
        instance = this;
    }
    void OnDestroy() override {
        // Only the registered instance clears the pointer, so a duplicate that dies later leaves
        // the first one in place.
        if (instance == this) instance = nullptr;
    }
};

void MakeTracer(const std::string& id) {
    GameObject* go = GameObject::Create(id);
    // Awake waits for activation, so the object stays inactive until id is set; otherwise the
    // entry would read ":Awake" with no name.
    go->SetActive(false);
    go->AddComponent<Tracer>()->id = id;
    go->SetActive(true);
}

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_order.clear();
        Engine::Get().RegisterScene("One", [] { MakeTracer("one"); });
        Engine::Get().RegisterScene("Two", [] {
            MakeTracer("two");
            GameObject::Create("S")->AddComponent<Singleton>();
        });
    }
};
}  // namespace

TEST_F(SceneTest, LeavingObjectsAreTornDownBeforeTheNewSceneWakes) {
    Engine::Get().LoadSceneNow("One");
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // Drops "one:Awake", so that the comparison below holds only what the change of scene caused.
    g_order.clear();
    LoadScene("Two");
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "One");  // at the end of the frame
    Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "Two");
    EXPECT_EQ(g_order, (std::vector<std::string>{"one:OnDisable", "one:OnDestroy", "two:Awake"}));
    EXPECT_TRUE(FindByName("Keeper"));
}

TEST_F(SceneTest, SingletonsClearOnSceneChangeAndDuplicatesRemoveThemselves) {
    Engine::Get().LoadSceneNow("Two");
    Singleton* first = Singleton::instance;
    ASSERT_NE(first, nullptr);
    GameObject::Create("S2")->AddComponent<Singleton>();
    EXPECT_EQ(Singleton::instance, first);
    Frame();
    EXPECT_FALSE(FindByName("S2"));
    Engine::Get().LoadSceneNow("One");
    EXPECT_EQ(Singleton::instance, nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    Engine::Get().LoadSceneNow("One");
    auto op = Engine::Get().LoadSceneAsync("Two");
    op->allowSceneActivation = false;
    // Several frames pass to show that the load holds at 0.9 and does not finish on its own; once
    // allowed, it needs one more frame.
    RunFrames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "One");
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "Two");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    Engine::Get().LoadSceneNow("One");
    LoadScene("Nowhere");
    Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "One");
    EXPECT_TRUE(Log::Contains("scene 'Nowhere' is not registered"));
}

TEST_F(SceneTest, TemplatesAreInactivePrototypesThatSurviveLoads) {
    Engine::Get().RegisterTemplate("Props/Thing", [](GameObject* root) {
        root->AddComponent<Tracer>()->id = "thing";
        GameObject::Create("Child", root);
    });
    Engine::Get().LoadSceneNow("One");
    GameObject* t = Engine::Get().LoadTemplate("Props/Thing");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->activeInHierarchy());
    t->GetComponent<Tracer>()->id = "edited";  // templates can be changed before spawning
    Engine::Get().LoadSceneNow("Two");
    // The same pointer after a scene change means the template was kept, not rebuilt, so the
    // edited id reaches the copy below.
    EXPECT_EQ(Engine::Get().LoadTemplate("Props/Thing"), t);
    g_order.clear();
    GameObject* spawned = Instantiate(t, Vec2{1, 2}, 0);
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(g_order, (std::vector<std::string>{"edited:Awake"}));
    EXPECT_EQ(Engine::Get().LoadTemplate("Props/Missing"), nullptr);
}
