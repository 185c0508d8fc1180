#pragma once
// The engine: scenes, the registry of live objects and components, templates, application
// events and the frame loop. One instance, reached through Engine::Get().
//
// One frame: input hooks; fixed steps while accumulated scaled time covers fixedDeltaTime
// (FixedUpdate, then the physics hooks: step and contact dispatch); Start for new components,
// Update; sequences; LateUpdate; late hooks (animators); render hooks; then deferred destroys,
// end-of-frame hooks (preference flush) and a pending scene load.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

enum class FramePhase {
    Input,       // poll events, scripted input
    FixedStep,   // after FixedUpdate of every component, once per fixed step (physics)
    Late,        // after LateUpdate (animators, UI layout)
    Render,      // draw and present
    EndOfFrame,  // after destroys (flush preferences, screenshots)
    Count
};

// A scene load in the background: progress reaches exactly 0.9 while activation is held.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string sceneName;
};

class Engine {
public:
    static Engine& Get();

    // Runs one frame of realDeltaSeconds of real time.
    void Frame(float realDeltaSeconds);
    // Destroys everything (persistent objects too) and resets time; for tests and shutdown.
    void Reset();
    void Shutdown();

    // Hooks run at the named phase, in registration order. Returns an id for removal.
    int AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(int id);

    // Scenes.
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    void LoadScene(const std::string& name);  // at the end of this frame
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    // Every scene loaded since start (or the last Reset), in order.
    const std::vector<std::string>& ScenesLoaded() const { return scenesLoaded_; }
    void LoadSceneNow(const std::string& name);  // immediately (start-up, tests)

    // Templates: inactive prototypes registered by resource path, built on first use.
    void RegisterTemplate(const std::string& path, std::function<void(GameObject* root)> builder);
    GameObject* LoadTemplate(const std::string& path);  // nullptr (logged) when unknown
    bool HasTemplate(const std::string& path) const;

    // Application events, delivered to every active, enabled component.
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    bool quitRequested = false;
    void RequestQuit() { quitRequested = true; }

    // Registry.
    void RegisterObject(GameObject* obj);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    // A component was enabled (its OnEnable is about to run): the frame phases call it until it
    // is disabled, hidden or destroyed. Components of inactive templates and hidden screens cost
    // no frame time.
    void NoteEnabled(Component* c);
    // Its OnDisable is about to run: it leaves the frame phases at the frame's end.
    void NoteDisabled(const Component* c) {
        if (c->inLists_) listsDirty_ = true;
    }
    GameObject* AdoptRoot(std::unique_ptr<GameObject> obj);  // becomes a root of the active scene
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* obj);
    void MarkForDestroy(GameObject* obj, float delay);
    void MarkForDestroy(Component* c);
    const std::vector<GameObject*>& AllObjects() const { return objects_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    template <class T>
    T* FindObjectOfType() const {
        for (auto* o : objects_)
            if (o && !o->destroyed_ && o->activeInHierarchy())
                if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto* o : objects_)
            if (o && !o->destroyed_ && o->activeInHierarchy())
                for (auto* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }

    SequenceScheduler& Sequences() { return sequences_; }

    // Headless runs advance fixed frames and never read the wall clock.
    bool headless = true;

    // Calls fn, logging and swallowing anything it throws: one failing callback ends only itself.
    template <class F>
    static void Guard(const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            GuardFailed(what, e.what());
        } catch (...) {
            GuardFailed(what, nullptr);
        }
    }
    static void GuardFailed(const char* what, const char* why);  // logs it

    // Clones src; see Instantiate in Object.h.
    GameObject* InstantiateTree(const GameObject* src, GameObject* parent, bool placeWorld, Vec2 pos,
                                float rot);

private:
    Engine();
    void RunHooks(FramePhase phase);
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    GameObject* CloneTree(const GameObject* src, GameObject* parent, CloneMap& map);
    static void MarkSubtreeDestroyed(GameObject* obj);
    void ProcessDestroys();
    void ProcessSceneLoad();
    void UnloadSceneObjects();
    void CompactRegistry();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> objects_;      // creation order, nulls compacted at frame end
    std::vector<Component*> components_;    // creation order
    // The frame phases walk lists of enabled components in registration order: one of those not
    // yet started (for Start) and one per phase of those whose class overrides it. A component
    // joins them when enabled; those disabled since are dropped at the frame's end (a walk checks
    // each as it reaches it, so one disabled mid-frame is passed over). A phase in progress is at
    // its walkIndex and calls only components registered before it began, as a walk over the
    // whole registry taken at its start would.
    struct PhaseList {
        std::vector<Component*> items;
        size_t walkIndex = 0;
        bool walking = false;
    };
    enum ListId { kStartList, kFixedList, kUpdateList, kLateList, kListCount };
    PhaseList lists_[kListCount];
    bool listsDirty_ = false;  // a list may hold one to drop at the frame's end
    uint64_t nextSerial_ = 1;
    template <class F>
    void Walk(ListId list, uint64_t limit, F&& call);
    void JoinList(ListId list, Component* c);
    void ClearLists();
    bool registryDirty_ = false;
    uint64_t nextCreation_ = 1;
    struct PendingDestroy {
        Ref<GameObject> obj;
        double atTime;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<GameObject*> doomed_;          // marked this frame, freed at its end
    std::vector<Component*> doomedComponents_;
    struct Hook {
        int id;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_[static_cast<int>(FramePhase::Count)];
    int nextHook_ = 1;
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::vector<std::string> scenesLoaded_;
    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::map<std::string, std::function<void(GameObject*)>> templateBuilders_;
    std::map<std::string, GameObject*> templates_;
    GameObject* templateHolder_ = nullptr;
    double fixedAccumulator_ = 0;
    SequenceScheduler sequences_;
};

// Short forms used by game code.
inline void LoadScene(const std::string& name) { Engine::Get().LoadScene(name); }
template <class T>
T* FindObjectOfType() {
    return Engine::Get().FindObjectOfType<T>();
}
