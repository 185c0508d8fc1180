#pragma once
// The object tree: game objects with a transform, ordered children and components, plus the
// weak reference type that reads as empty once its object is gone.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

class GameObject;
class Component;
class CloneMap;
struct SequenceHandle;
class Sequence;

// Shared between an object and every reference to it; cleared when the object is destroyed
// (or marked for destruction), so references never dangle.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) : token_(std::make_shared<LifeToken>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { token_->alive = false; }
    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

    // References read as empty from here on (destroy requested or done).
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

namespace detail {
// Where a call through an empty reference lands: a logged no-op on a harmless stand-in.
template <class T>
T* Sink() {
    static T* sink = new T();
    return sink;
}
void ReportEmptyRef(const char* typeName);
}  // namespace detail

// Non-owning reference to an object or component. Reads as empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->Token() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // Calling through an empty reference logs and lands on an inert stand-in.
    T* operator->() const {
        if (T* p = get()) return p;
        detail::ReportEmptyRef(typeid(T).name());
        return detail::Sink<T>();
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { ptr_ = nullptr; token_.reset(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

enum class Space { Self, World };

// The per-frame phases a component class has its own version of; the engine calls a component
// in a phase only when its class overrides it (a component without Update costs Update nothing).
enum FramePhaseBits : uint8_t { kPhaseFixedUpdate = 1, kPhaseUpdate = 2, kPhaseLateUpdate = 4, kAllFramePhases = 7 };

// Base of every behaviour attached to an object. Life cycle: Awake (first activation), OnEnable,
// Start (before the first Update), FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const;  // never null: a detached component reports the inert sink
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    const std::string& name() const;

    // Timed sequences owned by this component.
    SequenceHandle StartSequence(Sequence seq);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    // Life cycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    // Contacts (filled by the physics layer; see platform/physics/Contacts.h).
    virtual void OnCollisionEnter2D(const struct Collision2D&) {}
    virtual void OnCollisionExit2D(const struct Collision2D&) {}
    virtual void OnTriggerEnter2D(const struct Collision2D&) {}
    virtual void OnTriggerExit2D(const struct Collision2D&) {}
    // Called on the clone right after a tree was copied, before Awake; lets a component point its
    // references into the new tree.
    virtual void OnCloned(const CloneMap&) {}
    // Called whenever the owning object's layer changes or it is moved by code (physics hooks).
    virtual void OnObjectLayerChanged() {}

    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    // Which of FixedUpdate, Update and LateUpdate this class overrides (all, unless known).
    virtual uint8_t FramePhases() const { return kAllFramePhases; }

    // Engine bookkeeping.
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyPending_ = false;
    bool destroyDone_ = false;  // its OnDisable and OnDestroy have run: freed from its object now
    GameObject* owner_ = nullptr;
    uint64_t serial_ = 0;  // registration order: the order every frame phase calls components in
    uint8_t phases_ = kAllFramePhases;  // FramePhases(), read once when registered
    uint8_t inLists_ = 0;  // which of the engine's per-phase lists it is on (bit per list)
    size_t registryIndex_ = 0;  // its slot in the engine's registry (renumbered when it compacts)

private:
    bool enabled_ = true;
};

// Components derive from ComponentOf<Self> (or ComponentOf<Self, Base>) so cloning copies their
// configured fields through the copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    // A phase counts as overridden unless the class plainly still has Component's own (one it
    // cannot see, or an overloaded name, counts as overridden).
    uint8_t FramePhases() const override {
        uint8_t bits = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>; })
            bits |= kPhaseFixedUpdate;
        if constexpr (!requires { requires std::is_same_v<decltype(&Derived::Update), void (Component::*)()>; })
            bits |= kPhaseUpdate;
        if constexpr (!requires { requires std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>; })
            bits |= kPhaseLateUpdate;
        return bits;
    }
};

namespace detail {
// The component as a T, or nullptr. A component of a final class is only ever that class, so
// its exact type answers what dynamic_cast would, without walking the class tree for every
// component that is something else (lookups up a screen's parents ask mostly those).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>)
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
}  // namespace detail

// Maps objects and components of a source tree to their copies during Instantiate.
class CloneMap {
public:
    GameObject* Map(GameObject* src) const;
    Component* Map(Component* src) const;
    template <class T>
    Ref<T> Remap(const Ref<T>& r) const {
        T* p = r.get();
        if (!p) return {};
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return Ref<T>(static_cast<T*>(Map(static_cast<GameObject*>(p))));
        } else {
            return Ref<T>(static_cast<T*>(Map(static_cast<Component*>(p))));
        }
    }
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

// Aligned to a cache line, with what the physics step reads and writes of every object (its
// transform, parent and layer) in the line of the object's start.
class alignas(64) GameObject : public Object {
    GameObject* parent_ = nullptr;
    uint64_t transformStamp_ = 0;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;

public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Creates an object in the active scene (or under parent), active, at the local origin.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    // Identity.
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Counts every change of any object's layer, so a walk that mirrors layers can tell that none
    // has changed since it last looked.
    static uint64_t LayerChanges() { return layerChanges_; }
    void SetLayerRecursively(int layer);

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool IsDestroyed() const { return destroyed_ || !IsAlive(); }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    GameObject* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // A missing child logs a "VESK| " line and gives an empty reference.
    Ref<GameObject> GetChild(int index) const;
    GameObject* ChildAt(int index) const;  // nullptr when out of range, no log
    Ref<GameObject> LastChild() const;
    Ref<GameObject> FindChild(std::string_view name) const;  // direct child by name
    const std::vector<GameObject*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Re-parents; worldPositionStays keeps the world pose. nullptr detaches to the scene root.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject* ancestor) const;

    // Transform (z rotation in degrees, counter-clockwise).
    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float deg);
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s);
    Vec2 position() const;
    void SetPosition(Vec2 p);
    float rotation() const;  // world z rotation in [0, 360)
    void SetRotation(float deg);
    Vec2 lossyScale() const;
    Affine2 LocalMatrix() const { return Affine2::TRS(localPosition_, localRotation_, localScale_); }
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    Vec2 TransformDirection(Vec2 v) const;  // rotation only
    Vec2 right() const { return TransformDirection({1, 0}); }
    Vec2 up() const { return TransformDirection({0, 1}); }
    void Translate(Vec2 delta, Space space = Space::Self);
    // Bumped on every change of this object's own transform or parent; the physics layer compares
    // the whole chain's stamps to notice code that moved an object.
    uint64_t transformStamp() const { return transformStamp_; }
    uint64_t HierarchyStamp() const;  // sum of stamps up the chain

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* p = detail::ComponentAs<T>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* p = detail::ComponentAs<T>(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* p = GetComponent<T>()) return p;
        for (auto* ch : children_)
            if (!ch->destroyed_)
                if (auto* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* p : GetComponents<T>()) out.push_back(p);
        for (auto* ch : children_)
            if (!ch->destroyed_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine internals.
    void AttachComponent(std::unique_ptr<Component> c);
    void RemoveDestroyedComponents();
    void DetachFromParentList();
    uint64_t creationIndex_ = 0;
    size_t registryIndex_ = 0;  // its slot in the engine's registry (renumbered when it compacts)
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    bool isTemplateHolder_ = false;
    int sceneHandle_ = 0;
    std::vector<std::unique_ptr<GameObject>> ownedChildren_;  // owns children_ entries

private:
    friend class Engine;
    void RefreshActive(bool parentActive);

    static inline uint64_t layerChanges_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Asked on every physics step and component call, so it is inline.
inline GameObject* Component::gameObject() const { return owner_ ? owner_ : detail::Sink<GameObject>(); }

// Asked for every component in every frame phase.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyPending_;
}

// Engine-wide object functions, in the spirit of the engine the game was designed for.
// Clones source (any tree); the copy is placed at a world position and rotation, under parent when
// given. Components are copied field by field and then woken like new ones.
GameObject* Instantiate(const GameObject* source, Vec2 position, float rotation,
                        GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* source, GameObject* parent = nullptr);
// Clone under parent at a local position.
GameObject* InstantiateLocal(const GameObject* source, GameObject* parent, Vec2 localPosition);
void Destroy(GameObject* obj, float delaySeconds = 0);
void Destroy(Component* comp);
void DontDestroyOnLoad(GameObject* obj);
// First active object with the tag / name, in creation order; empty when none.
Ref<GameObject> FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
Ref<GameObject> FindByName(std::string_view name);
