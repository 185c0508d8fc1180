/*
 * Runs a tree of game objects and their components frame by frame: input hooks, fixed steps,
 * Start, Update, sequences, LateUpdate, render hooks, destroys, then scene loads. Enabled
 * components sit in per-phase lists ordered by serial, so a walk visits only those that take part.
 * Removal during a frame blanks a slot instead of erasing it, which keeps indexes valid until
 * CompactRegistry closes the gaps. Destroying marks an object dead at once and frees it later in
 * ProcessDestroys. Scenes and templates are named builder functions, and copies are cloned whole
 * before they wake.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/core/FrameLog.h"
#include "platform/core/Log.h"

Engine& Engine::Get() {
    // Allocated and never deleted, so no destructor runs at exit when other statics may already be
    // gone.
    static Engine* engine = new Engine();  // lives for the whole process
    return *engine;
}

Engine::Engine() = default;

void Engine::GuardFailed(const char* what, const char* why) {
    if (why)
        Log::Errorf("VESK| {} failed: {}", what, why);
    else
        Log::Errorf("VESK| {} failed", what);
}

// ------------------------------------------------------------------------------------- hooks

int Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    // Ids count up across all phases, so RemoveHook can find one without being told its phase.
    int id = nextHook_++;
    hooks_[static_cast<int>(phase)].push_back({id, std::move(fn)});
    return id;
}

void Engine::RemoveHook(int id) {
    for (auto& list : hooks_)
        list.erase(std::remove_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; }),
                   list.end());
}

void Engine::RunHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size(); ++i) {
        // Caught per hook, so one that throws does not keep the later ones from running.
        try {
            list[i].fn();
        } catch (const std::exception& e) {
            Log::Errorf("VESK| frame hook failed: {}", e.what());
        }
    }
}

// ---------------------------------------------------------------------------------- registry

void Engine::RegisterObject(GameObject* obj) {
    obj->creationIndex_ = nextCreation_++;
    // The object remembers its slot, so removal can blank it without a search.
    obj->registryIndex_ = objects_.size();
    objects_.push_back(obj);
}

void Engine::RegisterComponent(Component* c) {
    // Serials only rise and are not restarted by Reset. They order the phase lists and let a walk
    // leave out components registered after it began.
    c->serial_ = nextSerial_++;
    c->registryIndex_ = components_.size();
    // Asked once and kept; NoteEnabled reads this copy to choose the lists.
    c->phases_ = c->FramePhases();
    components_.push_back(c);
}

namespace {
// Position of serial in a registration-ordered list (nulls in it are passed over).
size_t LowerBound(const std::vector<Component*>& list, uint64_t serial) {
    // Binary search that tolerates holes: a null at mid hands over to the next live entry. For
    // serials 3, null, 9 and a search for 7, mid 1 probes 9 and hi becomes 1, then mid 0 reads 3
    // and lo becomes 1. The answer can thus be a hole, in front of the entry it belongs to.
    size_t lo = 0, hi = list.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2, probe = mid;
        while (probe < hi && !list[probe]) ++probe;  // nulls sit between their neighbours
        if (probe == hi) {
            hi = mid;
        } else if (list[probe]->serial_ < serial) {
            lo = probe + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}
}  // namespace

void Engine::JoinList(ListId id, Component* c) {
    PhaseList& list = lists_[id];
    c->inLists_ |= static_cast<uint8_t>(1u << id);
    // Placing by serial keeps calls in registration order, whatever order components were enabled
    // in.
    size_t at = LowerBound(list.items, c->serial_);
    // An insert at or before the walk's index pushes the current entry one place right. With the
    // walk at 4 and an insert at 2, that entry is now at 5; unless walkIndex moves too, it would
    // be called twice.
    list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(at), c);
    // Joined behind the walk in progress: the walk has passed it, as it had passed its place.
    if (list.walking && at <= list.walkIndex) ++list.walkIndex;
}

void Engine::NoteEnabled(Component* c) {
    // The bit in inLists_ prevents a double entry: a component disabled and enabled again before
    // the next compaction is still in its lists and must not join twice.
    auto missing = [c](ListId id) { return !(c->inLists_ & (1u << id)); };
    if (!c->started_ && missing(kStartList)) JoinList(kStartList, c);
    if ((c->phases_ & kPhaseFixedUpdate) && missing(kFixedList)) JoinList(kFixedList, c);
    if ((c->phases_ & kPhaseUpdate) && missing(kUpdateList)) JoinList(kUpdateList, c);
    if ((c->phases_ & kPhaseLateUpdate) && missing(kLateList)) JoinList(kLateList, c);
}

void Engine::UnregisterComponent(Component* c) {
    // The pointer is compared as well as the index, so a slot that is already blank or holds
    // another component is left alone.
    if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
        components_[c->registryIndex_] = nullptr;
        registryDirty_ = true;
    }
    for (int id = 0; id < kListCount && c->inLists_; ++id) {
        if (!(c->inLists_ & (1u << id))) continue;
        c->inLists_ &= static_cast<uint8_t>(~(1u << id));
        auto& items = lists_[id].items;
        // The search may stop at a hole before the component, so nulls are stepped over before
        // comparing. The entry is then blanked, not erased, because a walk may be standing in this
        // list.
        size_t at = LowerBound(items, c->serial_);
        while (at < items.size() && !items[at]) ++at;
        if (at < items.size() && items[at] == c) items[at] = nullptr;
        listsDirty_ = true;
    }
}

template <class F>
void Engine::Walk(ListId id, uint64_t limit, F&& call) {
    // The index lives in the list so that JoinList can shift it, and the size is read again each
    // turn because the list can grow. limit is a serial: if it was 50 when the walk began,
    // components registered during the walk have 50 or more and are passed over. With one index
    // per list, a list must not be walked from inside its own walk.
    PhaseList& list = lists_[id];
    list.walking = true;
    for (list.walkIndex = 0; list.walkIndex < list.items.size(); ++list.walkIndex) {
        Component* c = list.items[list.walkIndex];
        if (c && c->serial_ < limit) call(c);
    }
    list.walking = false;
}

void Engine::ClearLists() {
    // Clearing the masks as well as the lists spares UnregisterComponent its search for each
    // component.
    for (auto& list : lists_) {
        for (Component* c : list.items)
            if (c) c->inLists_ = 0;
        list.items.clear();
    }
}

GameObject* Engine::AdoptRoot(std::unique_ptr<GameObject> obj) {
    // The engine owns the object from here on, but this does not register it; CloneTree and
    // LoadTemplate do that themselves.
    GameObject* raw = obj.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(obj));
    return raw;
}

std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject* obj) {
    // Ownership passes to the caller, so dropping the result frees the object. Null means obj was
    // not a root.
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == obj) {
            auto out = std::move(*it);
            roots_.erase(it);
            return out;
        }
    return nullptr;
}

void Engine::CompactRegistry() {
    // Components no longer enabled leave the walks until they are enabled again; started ones
    // leave the list waiting for Start. Nothing to drop unless one was disabled, destroyed or
    // started since the last time.
    for (int id = 0; listsDirty_ && id < kListCount; ++id) {
        auto& items = lists_[id].items;
        const auto bit = static_cast<uint8_t>(1u << id);
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [id, bit](Component* c) {
                                       if (!c) return true;
                                       // A component whose OnEnable has run counts as enabled
                                       // until that flag is cleared, even if it is no longer
                                       // active.
                                       const bool enabled = c->onEnableCalled_ || c->isActiveAndEnabled();
                                       if (enabled && !(id == kStartList && c->started_)) return false;
                                       // The bit must go together with the entry, or NoteEnabled
                                       // would believe the component is still listed and never add
                                       // it back.
                                       c->inLists_ &= static_cast<uint8_t>(~bit);
                                       return true;
                                   }),
                    items.end());
    }
    listsDirty_ = false;
    if (!registryDirty_) return;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    // Erasing moved the later entries down. Without fresh indexes a later removal would look in
    // the wrong slot and leave a dead pointer behind.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->registryIndex_ = i;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    registryDirty_ = false;
}

// ---------------------------------------------------------------------------------- destroy

void Engine::MarkSubtreeDestroyed(GameObject* obj) {
    // Recurses so that children count as destroyed at the same moment as their root. No callback
    // runs and nothing is freed here.
    obj->destroyed_ = true;
    obj->MarkDead();
    for (auto& c : obj->components_) c->MarkDead();
    for (auto* ch : obj->children_) MarkSubtreeDestroyed(ch);
}

void Engine::MarkForDestroy(GameObject* obj, float delay) {
    if (!obj || obj->IsDestroyed()) return;
    if (delay > 0) {
        // The delay counts in game time, so it stretches with the time scale and stands still at
        // scale 0. A Ref is kept because the object may be destroyed some other way first.
        pendingDestroys_.push_back({Ref<GameObject>(obj), Time::time + delay});
        return;
    }
    // From now on it is gone for finds, references and callbacks; freed at the end of the frame.
    MarkSubtreeDestroyed(obj);
    doomed_.push_back(obj);
}

void Engine::MarkForDestroy(Component* c) {
    // The flag lets a component into the doomed list once, however often it is destroyed.
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    c->MarkDead();
    doomedComponents_.push_back(c);
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* owner = c->owner_;
    // Sequences stop before the callbacks, so none is left running for a component that is going
    // away.
    Sequences().StopAllOwnedBy(c);
    if (c->onEnableCalled_) {
        // Cleared before OnDisable runs, so nothing reached from the callback takes the component
        // for enabled.
        c->onEnableCalled_ = false;
        NoteDisabled(c);
        Guard("OnDisable", [c] { c->OnDisable(); });
    }
    // A component that never woke gets no OnDestroy, which keeps the two calls paired.
    if (c->awoken_) Guard("OnDestroy", [c] { c->OnDestroy(); });
    // Only this one goes now: others of the object marked this frame still have their turn.
    c->destroyDone_ = true;
    if (owner) owner->RemoveDestroyedComponents();
}

void Engine::DestroyNow(GameObject* obj) {
    // OnDisable for the whole subtree, then OnDestroy, then free it.
    MarkSubtreeDestroyed(obj);
    obj->RefreshActive(false);
    // Nothing is freed inside this loop. Parents, children and siblings stay in memory while the
    // callbacks run, and the whole subtree goes at once when its owning pointer is released below.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The size is read each turn, as OnDestroy may change the component list.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            Sequences().StopAllOwnedBy(c);
            if (c->awoken_) Guard("OnDestroy", [c] { c->OnDestroy(); });
            UnregisterComponent(c);
        }
        if (o->registryIndex_ < objects_.size() && objects_[o->registryIndex_] == o) {
            objects_[o->registryIndex_] = nullptr;
            registryDirty_ = true;
        }
        for (auto* ch : o->children_) stack.push_back(ch);
    }
    if (obj->parent_) {
        GameObject* p = obj->parent_;
        // The object leaves the parent's child list before its owning pointer is touched, so the
        // parent never lists a freed child.
        obj->DetachFromParentList();
        auto& owned = p->ownedChildren_;
        for (auto& u : owned)
            if (u.get() == obj) {
                // Moving the pointer out leaves a null, which the next line erases. Holding the
                // object in a local means the parent's list is already tidy when the destructor
                // runs.
                auto victim = std::move(u);
                owned.erase(std::remove(owned.begin(), owned.end(), nullptr), owned.end());
                return;  // victim freed here
            }
    } else {
        auto victim = ReleaseRoot(obj);
        // Forgetting the holder lets LoadTemplate make a new one.
        if (obj == templateHolder_) templateHolder_ = nullptr;
    }
}

void Engine::ProcessDestroys() {
    // Delayed destroys whose game time has come.
    for (auto& p : pendingDestroys_) {
        // An atTime of -1 marks an entry as handled, for the erase after the loop. If the object
        // went earlier, its reference is empty and only the entry is dropped.
        if (p.atTime >= 0 && Time::time >= p.atTime) {
            if (GameObject* o = p.obj.get()) {
                MarkSubtreeDestroyed(o);
                doomed_.push_back(o);
            }
            p.atTime = -1;
            p.obj.Reset();
        }
    }
    pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                          [](const PendingDestroy& p) { return p.atTime < 0; }),
                           pendingDestroys_.end());
    // Callbacks may destroy more; loop until quiet.
    while (!doomedComponents_.empty() || !doomed_.empty()) {
        // The list is moved out first, so destroys requested by callbacks go into a fresh list and
        // wait for the next round instead of changing the one being looped over.
        auto comps = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (auto* c : comps) {
            // A component whose object is going too is handled with the object.
            if (c->owner_ && !c->owner_->destroyed_) DestroyComponentNow(c);
        }
        auto objs = std::move(doomed_);
        doomed_.clear();
        // Destroy outermost first; children of a doomed parent go with it.
        for (auto* o : objs) {
            bool underDoomed = false;
            for (auto* other : objs)
                if (other != o && o->IsChildOf(other)) underDoomed = true;
            if (!underDoomed) DestroyNow(o);
        }
    }
}

// ------------------------------------------------------------------------------ instantiate

GameObject* Engine::CloneTree(const GameObject* src, GameObject* parent, CloneMap& map) {
    // Copies one object, then its children, so parents get lower creation indexes and serials than
    // what lies below them, and callbacks on the copy follow that order.
    auto obj = std::make_unique<GameObject>(src->name_);
    GameObject* raw = obj.get();
    RegisterObject(raw);
    raw->tag_ = src->tag_;
    raw->layer_ = src->layer_;
    raw->activeSelf_ = src->activeSelf_;
    raw->localPosition_ = src->localPosition_;
    raw->localRotation_ = src->localRotation_;
    raw->localScale_ = src->localScale_;
    // The map pairs each source with its copy; OnCloned later uses it to point references inside
    // the tree at the copies.
    map.objects[src] = raw;
    for (auto& c : src->components_) {
        // Components already waiting to be destroyed are not copied, just as destroyed children
        // are skipped below.
        if (c->destroyPending_) continue;
        auto copy = c->CloneComponent();
        copy->owner_ = raw;
        map.components[c.get()] = copy.get();
        RegisterComponent(copy.get());
        raw->components_.push_back(std::move(copy));
    }
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        parent->ownedChildren_.push_back(std::move(obj));
    } else {
        AdoptRoot(std::move(obj));
    }
    for (auto* ch : src->children_)
        if (!ch->destroyed_) CloneTree(ch, raw, map);
    return raw;
}

GameObject* Engine::InstantiateTree(const GameObject* src, GameObject* parent, bool placeWorld, Vec2 pos,
                                    float rot) {
    if (!src || src->IsDestroyed()) {
        Log::Error("VESK| Instantiate of a missing object ignored");
        return nullptr;
    }
    CloneMap map;
    // Build detached and inactive first, so every reference inside the copy can be remapped before
    // any Awake runs.
    GameObject* copy = CloneTree(src, nullptr, map);
    // Runs only when the whole tree exists, so a component can find the copy of any other,
    // including ones cloned after it.
    for (auto& [from, to] : map.components) Guard("OnCloned", [&, to = to] { to->OnCloned(map); });
    if (parent) copy->SetParent(parent, false);
    // A world position depends on the parent's transform, so the parent has to be in place first.
    if (placeWorld) {
        copy->SetPosition(pos);
        copy->SetRotation(rot);
    }
    // Starts the refresh from inactive whatever cloning left. A copy under an inactive parent then
    // stays asleep, while a root is treated as if under an active one.
    copy->activeInHierarchy_ = false;
    copy->RefreshActive(copy->parent_ ? copy->parent_->activeInHierarchy_ : true);
    return copy;
}

// ------------------------------------------------------------------------------------ scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const { return scenes_.count(name) > 0; }

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Errorf("VESK| scene '{}' is not registered", name);
        return;
    }
    // Only notes the name; the load happens at the end of the frame, and a later call in the same
    // frame replaces an earlier one.
    pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!HasScene(name)) {
        Log::Errorf("VESK| scene '{}' is not registered", name);
        // An unknown scene gives back a finished operation rather than null, so code waiting on it
        // does not wait for ever.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    pendingAsync_ = op;
    return op;
}

void Engine::UnloadSceneObjects() {
    // Collected first because DestroyNow removes entries from roots_, which would upset the loop
    // over it.
    std::vector<GameObject*> victims;
    for (auto& r : roots_)
        if (!r->dontDestroyOnLoad_ && !r->isTemplateHolder_) victims.push_back(r.get());
    // Every leaving object hears OnDisable and OnDestroy before the new scene wakes.
    for (auto* v : victims) MarkSubtreeDestroyed(v);
    for (auto* v : victims) DestroyNow(v);
    pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                          [](const PendingDestroy& p) { return !p.obj; }),
                           pendingDestroys_.end());
    CompactRegistry();
}

void Engine::LoadSceneNow(const std::string& name) {
    FrameLog::Work work("scene", name);
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Errorf("VESK| scene '{}' is not registered", name);
        return;
    }
    // Pending destroys finish against the old scene, then its objects leave, then the name
    // changes, so the builder runs with the new name and only the kept objects around it.
    ProcessDestroys();
    UnloadSceneObjects();
    activeScene_ = name;
    scenesLoaded_.push_back(name);
    Log::Debugf("VESK| scene loaded: {}", name);
    Guard("scene build", it->second);
}

void Engine::ProcessSceneLoad() {
    if (pendingAsync_) {
        auto op = pendingAsync_;
        // An asynchronous load takes at least two passes: the first raises progress to 0.9, and a
        // later one loads once activation is allowed. While it is held, a plain LoadScene below
        // can still go ahead.
        if (op->progress < 0.9f) {
            op->progress = 0.9f;  // loaded; activation may be held
        } else if (op->allowSceneActivation) {
            // Both requests are cleared before loading, so one made while the scene is being built
            // survives to the next frame. A plain request made alongside this one is dropped.
            pendingAsync_.reset();
            pendingScene_.clear();
            LoadSceneNow(op->sceneName);
            op->progress = 1.0f;
            op->isDone = true;
            return;
        }
    }
    if (!pendingScene_.empty()) {
        // Taken out before the load for the same reason: the builder may set pendingScene_ again.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
}

// --------------------------------------------------------------------------------- templates

void Engine::RegisterTemplate(const std::string& path, std::function<void(GameObject*)> builder) {
    templateBuilders_[path] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& path) const { return templateBuilders_.count(path) > 0; }

GameObject* Engine::LoadTemplate(const std::string& path) {
    auto built = templates_.find(path);
    if (built != templates_.end() && built->second && !built->second->IsDestroyed()) return built->second;
    auto it = templateBuilders_.find(path);
    if (it == templateBuilders_.end()) {
        Log::Errorf("VESK| no template at '{}'", path);
        return nullptr;
    }
    if (!templateHolder_) {
        auto holder = std::make_unique<GameObject>("[Templates]");
        templateHolder_ = holder.get();
        RegisterObject(templateHolder_);
        // Either flag keeps the holder through scene changes, and being inactive keeps the
        // templates below it asleep, since they exist to be copied.
        templateHolder_->isTemplateHolder_ = true;
        templateHolder_->dontDestroyOnLoad_ = true;
        templateHolder_->activeSelf_ = false;
        AdoptRoot(std::move(holder));
    }
    // "ui/Button" gives "Button". Without a slash the search returns npos, and adding 1 wraps to
    // 0, so the whole path is used.
    std::string leaf = path.substr(path.find_last_of('/') + 1);
    GameObject* root = GameObject::Create(leaf, templateHolder_);
    FrameLog::Work work("template", path);
    Guard("template build", [&] { it->second(root); });
    templates_[path] = root;
    return root;
}

// ------------------------------------------------------------------------ application events

namespace {
// Works from references to a snapshot, so a handler may add or destroy components without
// disturbing the loop. One that is destroyed or disabled before its turn is passed over, and one
// added meanwhile is not called.
template <class F>
void ForEachActiveComponent(const std::vector<Component*>& list, F&& f) {
    std::vector<Component*> snapshot = list;
    std::vector<Ref<Component>> refs(snapshot.begin(), snapshot.end());
    for (auto& r : refs)
        if (Component* c = r.get())
            if (c->isActiveAndEnabled()) f(c);
}
}  // namespace

void Engine::SendApplicationFocus(bool focus) {
    ForEachActiveComponent(components_, [&](Component* c) {
        Guard("OnApplicationFocus", [&] { c->OnApplicationFocus(focus); });
    });
}

void Engine::SendApplicationPause(bool paused) {
    ForEachActiveComponent(components_, [&](Component* c) {
        Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    });
}

void Engine::SendApplicationQuit() {
    ForEachActiveComponent(components_, [&](Component* c) {
        Guard("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    });
}

// -------------------------------------------------------------------------------- the frame

void Engine::Frame(float realDeltaSeconds) {
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDeltaSeconds;
    Time::unscaledTime += realDeltaSeconds;
    // Only game time is capped. With a limit of 0.1 and a time scale of 2, a 0.5 s stall adds 0.2
    // s of game time but 0.5 s of unscaled time.
    float scaled = std::min(realDeltaSeconds, Time::maximumDeltaTime) * Time::timeScale;
    Time::deltaTime = scaled;
    Time::time += scaled;

    RunHooks(FramePhase::Input);

    // Fixed steps cover the scaled time that has accumulated.
    fixedAccumulator_ += scaled;
    int steps = 0;
    const float frameDelta = Time::deltaTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next frame.
    // The 1e-9 keeps rounding from putting off a step that is due, and a step length of 0 turns
    // fixed steps off.
    while (Time::fixedDeltaTime > 0 && fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime && steps < 10) {
        ++steps;
        Time::inFixedStep = true;
        // deltaTime reads as the fixed step inside the loop, so code using it works in either kind
        // of update; the frame's own value is put back after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        Walk(kFixedList, nextSerial_, [](Component* c) {
            // Start runs later in the frame than this, so a new component gets its first
            // FixedUpdate in a following frame.
            if (!c->started_ || !c->isActiveAndEnabled()) return;
            try {
                c->FixedUpdate();
            } catch (const std::exception& e) {
                Log::Errorf("VESK| FixedUpdate failed: {}", e.what());
            }
        });
        RunHooks(FramePhase::FixedStep);
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
    }
    if (steps == 10) fixedAccumulator_ = 0;  // never spiral after a long stall
    FrameLog::Stage("fixed");

    // Start for new components, then Update.
    const uint64_t registered = nextSerial_;
    Walk(kStartList, registered, [this](Component* c) {
        if (c->started_ || !c->isActiveAndEnabled()) return;
        // Set before the call, so a Start that throws is not repeated and the component still gets
        // its updates.
        c->started_ = true;
        listsDirty_ = true;  // it leaves the list waiting for Start
        try {
            c->Start();
        } catch (const std::exception& e) {
            Log::Errorf("VESK| Start failed: {}", e.what());
        }
    });
    Walk(kUpdateList, registered, [](Component* c) {
        if (!c->started_ || !c->isActiveAndEnabled()) return;
        try {
            c->Update();
        } catch (const std::exception& e) {
            Log::Errorf("VESK| Update failed: {}", e.what());
        }
    });

    // Sequences advance after every Update and before LateUpdate, which can therefore react to
    // what they moved.
    sequences_.Tick();

    Walk(kLateList, nextSerial_, [](Component* c) {
        if (!c->started_ || !c->isActiveAndEnabled()) return;
        try {
            c->LateUpdate();
        } catch (const std::exception& e) {
            Log::Errorf("VESK| LateUpdate failed: {}", e.what());
        }
    });

    RunHooks(FramePhase::Late);
    FrameLog::Stage("update");
    RunHooks(FramePhase::Render);
    FrameLog::Stage("render");
    // Freeing waits until the walks and rendering are over, so an object destroyed during an
    // Update stays in memory for the rest of them.
    ProcessDestroys();
    RunHooks(FramePhase::EndOfFrame);
    FrameLog::Stage("destroy");
    ProcessSceneLoad();
    // Comes last, so gaps left by the destroys and the scene load are closed before the next
    // frame.
    CompactRegistry();
    FrameLog::Stage("load");
}

void Engine::Reset() {
    // Empties the world but keeps registered scenes, template builders and hooks, so a scene can
    // be loaded again afterwards.
    sequences_.StopAll();
    pendingScene_.clear();
    scenesLoaded_.clear();
    pendingAsync_.reset();
    ClearLists();  // everything goes: no walk needs them kept right on the way
    std::vector<GameObject*> all;
    for (auto& r : roots_) all.push_back(r.get());
    for (auto* r : all) MarkSubtreeDestroyed(r);
    for (auto* r : all) DestroyNow(r);
    roots_.clear();
    objects_.clear();
    components_.clear();
    for (auto& list : lists_) list.items.clear();
    listsDirty_ = false;
    // Cleared after the objects are gone, because their callbacks may have queued more destroys,
    // and those would point at freed objects.
    doomed_.clear();
    doomedComponents_.clear();
    pendingDestroys_.clear();
    templates_.clear();
    templateHolder_ = nullptr;
    registryDirty_ = false;
    fixedAccumulator_ = 0;
    activeScene_.clear();
    quitRequested = false;
    Time::Reset();
}

void Engine::Shutdown() { Reset(); }

// ----------------------------------------------------------------------- free object functions

GameObject* Instantiate(const GameObject* source, Vec2 position, float rotation, GameObject* parent) {
    FrameLog::Work work("instantiate", source ? std::string_view(source->name()) : std::string_view());
    return Engine::Get().InstantiateTree(source, parent, true, position, rotation);
}

GameObject* Instantiate(const GameObject* source, GameObject* parent) {
    FrameLog::Work work("instantiate", source ? std::string_view(source->name()) : std::string_view());
    return Engine::Get().InstantiateTree(source, parent, false, {}, 0);
}

GameObject* InstantiateLocal(const GameObject* source, GameObject* parent, Vec2 localPosition) {
    // The copy may already have woken here, so its Awake sees the source's local position rather
    // than this one.
    GameObject* g = Engine::Get().InstantiateTree(source, parent, false, {}, 0);
    if (g) g->SetLocalPosition(localPosition);
    return g;
}

void Destroy(GameObject* obj, float delaySeconds) { Engine::Get().MarkForDestroy(obj, delaySeconds); }

void Destroy(Component* comp) { Engine::Get().MarkForDestroy(comp); }

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // UnloadSceneObjects reads the flag on roots only, so it goes on the root and keeps the whole
    // tree, not just obj.
    obj->root()->dontDestroyOnLoad_ = true;
}

Ref<GameObject> FindWithTag(std::string_view tag) {
    // Entries can be null between a destroy and the next compaction. The first match in list order
    // wins, and inactive objects are not found.
    for (auto* o : Engine::Get().AllObjects())
        if (o && !o->IsDestroyed() && o->activeInHierarchy() && o->CompareTag(tag)) return Ref<GameObject>(o);
    return {};
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    // These are plain pointers, which do not empty themselves when an object is destroyed, so they
    // should not be kept beyond the frame.
    std::vector<GameObject*> out;
    for (auto* o : Engine::Get().AllObjects())
        if (o && !o->IsDestroyed() && o->activeInHierarchy() && o->CompareTag(tag)) out.push_back(o);
    return out;
}

Ref<GameObject> FindByName(std::string_view name) {
    for (auto* o : Engine::Get().AllObjects())
        if (o && !o->IsDestroyed() && o->activeInHierarchy() && o->name() == name) return Ref<GameObject>(o);
    return {};
}
