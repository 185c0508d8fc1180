/*
 * Runs the object tree: parents own their children, objects own their components, and parentless
 * objects are handed to the Engine. Creation, SetActive and SetParent all end in RefreshActive,
 * which walks the subtree, updates the active flag and runs Awake, OnEnable and OnDisable through
 * Engine::Guard. The flags awoken_ and onEnableCalled_ record which callbacks a component has had,
 * and SetEnabled and AttachComponent use the same flags for a single component. World transforms
 * are worked out on demand by walking up the parents.
 */
#include "platform/core/Object.h"

#include <typeinfo>

#include "platform/core/Engine.h"

namespace detail {
void ReportEmptyRef(const char* typeName) {
    Log::Errorf("VESK| call through an empty reference ({}) ignored", typeName);
}
}  // namespace detail

// ----------------------------------------------------------------------------------- Component

Component::~Component() { Engine::Get().Sequences().StopAllOwnedBy(this); }


const std::string& Component::name() const { return gameObject()->name(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The new setting is already stored, so a component on an inactive object gets its OnEnable
    // from RefreshActive once the object becomes active.
    if (!owner_ || !owner_->activeInHierarchy() || destroyPending_ || !awoken_) return;
    if (on) {
        onEnableCalled_ = true;
        Engine::Get().NoteEnabled(this);
        Engine::Guard("OnEnable", [this] { OnEnable(); });
    } else if (onEnableCalled_) {
        // Cleared before the callback, so a nested deactivation inside OnDisable does not run it a
        // second time.
        onEnableCalled_ = false;
        Engine::Get().NoteDisabled(this);
        Engine::Guard("OnDisable", [this] { OnDisable(); });
    }
}

SequenceHandle Component::StartSequence(Sequence seq) { return Engine::Get().Sequences().Start(std::move(seq), this); }

void Component::StopSequence(SequenceHandle& handle) {
    handle.Stop();
    handle.id = 0;
}

void Component::StopAllSequences() { Engine::Get().Sequences().StopAllOwnedBy(this); }

// ------------------------------------------------------------------------------------ CloneMap

GameObject* CloneMap::Map(GameObject* src) const {
    // A source without an entry maps to itself, so a reference to something that was not copied
    // keeps its target.
    auto it = objects.find(src);
    return it == objects.end() ? src : it->second;
}

Component* CloneMap::Map(Component* src) const {
    auto it = components.find(src);
    return it == components.end() ? src : it->second;
}

// ---------------------------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // The explicit clears fix the order whatever the member declarations say: components are
    // destroyed while the child objects still exist.
    MarkDead();
    components_.clear();
    ownedChildren_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    Engine::Get().RegisterObject(raw);
    if (parent) {
        raw->parent_ = parent;
        // A child sits in two lists: children_ gives sibling order, ownedChildren_ controls
        // lifetime. Both must be kept in step.
        parent->children_.push_back(raw);
        parent->ownedChildren_.push_back(std::move(obj));
        // A new object has no components, so this runs no callbacks and just settles the flag that
        // AttachComponent reads.
        raw->RefreshActive(parent->activeInHierarchy_);
    } else {
        Engine::Get().AdoptRoot(std::move(obj));
        raw->RefreshActive(true);
    }
    return raw;
}

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    // Layer and counter are updated before the components are told, so their handlers see the new
    // state.
    ++layerChanges_;
    for (auto& c : components_) c->OnObjectLayerChanged();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto* ch : children_) ch->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A root counts as having an active parent, except a template holder, which stays inactive
    // here along with its subtree.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : !isTemplateHolder_);
}

// Recomputes active-in-hierarchy for this subtree and runs the matching callbacks.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed_;
    bool was = activeInHierarchy_;
    // Stored before the callbacks, so they read the new state and a nested SetActive can change it
    // again.
    activeInHierarchy_ = now;
    if (now != was) {
        if (now) {
            // The index loop rereads the size because a callback may attach components and
            // reallocate the vector; the component pointers themselves stay valid.
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (c->destroyPending_) continue;
                if (!c->awoken_) {
                    // Set before the call, so Awake runs once even if it triggers another refresh.
                    c->awoken_ = true;
                    Engine::Guard("Awake", [c] { c->Awake(); });
                }
                // Awake may have changed everything tested here. If it calls SetActive(false), the
                // nested refresh clears activeInHierarchy_ and OnEnable is skipped.
                if (activeInHierarchy_ && c->enabled() && !c->onEnableCalled_ && !c->destroyPending_) {
                    c->onEnableCalled_ = true;
                    Engine::Get().NoteEnabled(c);
                    Engine::Guard("OnEnable", [c] { c->OnEnable(); });
                }
            }
        } else {
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                // Deactivating the object stops sequences even for components that were disabled;
                // SetEnabled(false) makes no such call.
                Engine::Get().Sequences().StopAllOwnedBy(c);
                if (c->onEnableCalled_) {
                    c->onEnableCalled_ = false;
                    Engine::Get().NoteDisabled(c);
                    Engine::Guard("OnDisable", [c] { c->OnDisable(); });
                }
            }
        }
    }
    // A callback above may have changed things; propagate the current state.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// The quiet lookup: a bad index gives null, where GetChild also logs an error.
GameObject* GameObject::ChildAt(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

Ref<GameObject> GameObject::GetChild(int index) const {
    GameObject* c = ChildAt(index);
    if (!c) {
        Log::Errorf("VESK| '{}' has no child {}", name_, index);
        return {};
    }
    return Ref<GameObject>(c);
}

Ref<GameObject> GameObject::LastChild() const {
    if (children_.empty()) {
        Log::Errorf("VESK| '{}' has no children", name_);
        return {};
    }
    return Ref<GameObject>(children_.back());
}

// Searches direct children in sibling order and returns the first live match, or an empty Ref.
Ref<GameObject> GameObject::FindChild(std::string_view name) const {
    for (auto* c : children_)
        if (!c->destroyed_ && c->name_ == name) return Ref<GameObject>(c);
    return {};
}

int GameObject::GetSiblingIndex() const {
    // The conditional produces a temporary copy, kept alive by the const reference, so this list
    // is for reading and changes to it would not reach the parent.
    const auto& list = parent_ ? parent_->children_ : std::vector<GameObject*>{};
    if (!parent_) {
        int i = 0;
        for (auto& r : Engine::Get().Roots()) {
            if (r.get() == this) return i;
            ++i;
        }
        return 0;
    }
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C.
    // Out-of-range values go to the nearest end, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// The walk starts at this, so an object counts as its own child; SetParent needs that to refuse
// parenting an object to itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Removes just the sibling entry; parent_ and the owning pointer are left for the caller to move.
void GameObject::DetachFromParentList() {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Errorf("VESK| cannot parent '{}' under its own child", name_);
        return;
    }
    // Must be read before parent_ changes, as it is computed through the old ancestors.
    Affine2 world = LocalToWorld();
    // Take ownership out of the old place.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& owned = parent_->ownedChildren_;
        for (auto& p : owned)
            if (p.get() == this) {
                // self keeps the object alive while it is in neither tree. The emptied slot is
                // null and is erased below.
                self = std::move(p);
                break;
            }
        owned.erase(std::remove(owned.begin(), owned.end(), nullptr), owned.end());
        DetachFromParentList();
    } else {
        self = Engine::Get().ReleaseRoot(this);
    }
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        newParent->ownedChildren_.push_back(std::move(self));
    } else {
        Engine::Get().AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        Affine2 parentWorld = parent_ ? parent_->LocalToWorld() : Affine2{};
        // Solves parentWorld * local = world: an object at x 10 under an unscaled parent at x 4
        // gets local x 6. Decompose drops shear, so a turned child of an unevenly scaled parent
        // may change shape.
        Affine2 local = parentWorld.Inverse() * world;
        float rot;
        Vec2 scale;
        local.Decompose(rot, scale);
        localPosition_ = {local.tx, local.ty};
        localRotation_ = rot;
        localScale_ = scale;
    }
    // Counts as a transform change even when the local values stay, because the new ancestors move
    // the object in the world.
    ++transformStamp_;
    // Comes last because it can run callbacks, which should find the links and transform finished.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    ++transformStamp_;
}
void GameObject::SetLocalRotation(float deg) {
    localRotation_ = deg;
    ++transformStamp_;
}
void GameObject::SetLocalScale(Vec2 s) {
    localScale_ = s;
    ++transformStamp_;
}

Affine2 GameObject::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    // Each ancestor goes on the left, since the child's matrix has to be applied first.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec2 GameObject::position() const {
    Affine2 m = LocalToWorld();
    return {m.tx, m.ty};
}

void GameObject::SetPosition(Vec2 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // With the parent at x 4 and scale 2, world x 10 becomes local x 3.
    SetLocalPosition(parent_->LocalToWorld().Inverse().Apply(p));
}

// World rotation: each mirrored ancestor turns the sense of the rotations below it.
float GameObject::rotation() const {
    // Local 30 under a parent turned 10 with scale (-1, 1) becomes -30, then -20, and is returned
    // as 340.
    float rot = localRotation_;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        Vec2 s = p->localScale_;
        if (s.x * s.y < 0) rot = -rot;
        rot += p->localRotation_;
    }
    return Mathf::NormalizeAngle360(rot);
}

void GameObject::SetRotation(float deg) {
    float parentRot = parent_ ? parent_->rotation() : 0;
    float local = deg - parentRot;
    // Undo the mirrors above, which flip the sense of the local rotation.
    int flips = 0;
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p->localScale_.x * p->localScale_.y < 0) ++flips;
    // Pairs of mirrors cancel, so only an odd count matters. With that same parent, asking for 340
    // gives 330, then -330, which is 30 again.
    if (flips % 2) local = -local;
    SetLocalRotation(local);
}

Vec2 GameObject::lossyScale() const {
    float rot;
    Vec2 s;
    LocalToWorld().Decompose(rot, s);
    return s;
}

// Applies rotation alone, so the vector keeps its length whatever the scales are.
Vec2 GameObject::TransformDirection(Vec2 v) const {
    float r = rotation() * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

void GameObject::Translate(Vec2 delta, Space space) {
    if (space == Space::Self) delta = TransformDirection(delta);
    // The step is added in world space, so Space::Self turns delta but does not scale it.
    SetPosition(position() + delta);
}

// While the parent chain stays the same, a transform setter on this object or an ancestor raises
// the sum, so comparing stamps shows whether the world transform may have changed.
uint64_t GameObject::HierarchyStamp() const {
    uint64_t s = 0;
    for (const GameObject* o = this; o; o = o->parent_) s += o->transformStamp_;
    return s;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    // Owner, list entry and registration are in place before Awake, which may use them. On an
    // inactive object, Awake waits for RefreshActive.
    Engine::Get().RegisterComponent(raw);
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        Engine::Guard("Awake", [raw] { raw->Awake(); });
        if (raw->enabled() && activeInHierarchy_ && !raw->destroyPending_) {
            raw->onEnableCalled_ = true;
            Engine::Get().NoteEnabled(raw);
            Engine::Guard("OnEnable", [raw] { raw->OnEnable(); });
        }
    }
}

void GameObject::RemoveDestroyedComponents() {
    for (auto& c : components_) {
        if (!c->destroyDone_) continue;
        // Unregistering takes its own pass because the erase below destroys the components. Those
        // merely marked destroyPending_ stay until destroyDone_ is set.
        Engine::Get().UnregisterComponent(c.get());
    }
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](auto& c) { return c->destroyDone_; }),
                      components_.end());
}
