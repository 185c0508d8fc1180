/*
 * Runs coroutine sequences on behalf of components. Starting one wraps its coroutine handle in an
 * entry and runs it to its first wait; awaiting a timed, next-frame or predicate wait stores a
 * WaitState in the promise, which Tick later tests to decide whether to resume. Awaiting another
 * sequence adds a child entry with the same owner, and the child's end resumes its parent directly
 * rather than through Tick's readiness test. Ended entries are first marked finished and leave the
 * list only in Tick or StopAll.
 */
#include "platform/core/Sequence.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

// Rethrows to tell std::exception from other types. Control then goes on to the final suspend, so
// the frame still exists for the scheduler to destroy, and a waiting parent is woken as after a
// normal end.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("VESK| a timed sequence failed and was ended: {}", e.what());
    } catch (...) {
        Log::Error("VESK| a timed sequence failed and was ended");
    }
    done = true;
}

// True keeps the parent suspended until the child ends; false lets it carry on at once.
bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    return Engine::Get().Sequences().StartChild(child, parent);
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    state.frame = Time::frameCount;
    h.promise().wait = std::move(state);
}

// The deadline is fixed when Wait is called, not when it is awaited: called at time 10 with 3
// seconds, until is 13.
WaitAwaiter Wait(float gameSeconds) {
    WaitState s;
    s.kind = WaitKind::GameTime;
    s.until = Time::time + gameSeconds;
    return WaitAwaiter{std::move(s)};
}

WaitAwaiter WaitReal(float realSeconds) {
    WaitState s;
    s.kind = WaitKind::RealTime;
    s.until = Time::unscaledTime + realSeconds;
    return WaitAwaiter{std::move(s)};
}

WaitAwaiter NextFrame() {
    WaitState s;
    s.kind = WaitKind::NextFrame;
    return WaitAwaiter{std::move(s)};
}

WaitAwaiter Until(std::function<bool()> predicate) {
    WaitState s;
    s.kind = WaitKind::Until;
    s.predicate = std::move(predicate);
    return WaitAwaiter{std::move(s)};
}

bool SequenceHandle::IsRunning() const { return id != 0 && Engine::Get().Sequences().IsRunning(id); }

void SequenceHandle::Stop() {
    if (id != 0) Engine::Get().Sequences().Stop(id);
}

// ---------------------------------------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() { StopAll(); }

// Finished entries are skipped, so an ended id looks the same as an unknown one. The pointer
// survives growth of the list, since entries are held by unique_ptr.
SequenceScheduler::Entry* SequenceScheduler::Find(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->finished) return e.get();
    return nullptr;
}

const SequenceScheduler::Entry* SequenceScheduler::Find(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id && !e->finished) return e.get();
    return nullptr;
}

bool SequenceScheduler::IsRunning(uint64_t id) const { return Find(id) != nullptr; }

size_t SequenceScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished; }));
}

bool SequenceScheduler::OwnerAlive(const Entry& e) const {
    // The token is tested first because owner is a raw pointer that may already dangle. The
    // component's enabled flag is not consulted, so disabling it does not fail this test.
    if (!e.ownerToken || !e.ownerToken->alive) return false;
    const GameObject* go = e.owner->owner_;
    return go && !go->IsDestroyed() && go->activeInHierarchy();
}

SequenceHandle SequenceScheduler::Start(Sequence seq, Component* owner) {
    auto h = seq.Release();
    if (!h) return {};
    if (!owner || !owner->owner_ || owner->owner_->IsDestroyed() || !owner->owner_->activeInHierarchy()) {
        Log::Errorf("VESK| a timed sequence cannot start on inactive object '{}'",
                    owner ? owner->name() : std::string("?"));
        // Release took the frame away from the Sequence, so it would leak if not destroyed here.
        h.destroy();
        return {};
    }
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->handle = h;
    e->owner = owner;
    e->ownerToken = owner->Token();
    h.promise().id = e->id;
    uint64_t id = e->id;
    entries_.push_back(std::move(e));
    Resume(id);  // runs at once up to its first wait
    // A sequence that ended during its first run gives the empty handle; ids start at 1, which
    // leaves 0 to mean none.
    return SequenceHandle{IsRunning(id) ? id : 0};
}

bool SequenceScheduler::StartChild(Sequence::Handle child, Sequence::Handle parent) {
    uint64_t parentId = parent.promise().id;
    Entry* p = Find(parentId);
    if (!p) {
        child.destroy();
        return false;
    }
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->handle = child;
    e->owner = p->owner;
    e->ownerToken = p->ownerToken;
    child.promise().id = e->id;
    uint64_t id = e->id;
    entries_.push_back(std::move(e));
    // The parent is suspended from here on; mark it waiting for the child before the child runs.
    p = Find(parentId);
    // Ready never passes a Child wait, so the parent depends on Finish for this child id. The
    // parent's own Resume is still on the stack with running set, so a child that ends in its
    // first run is not allowed to resume it from Finish; returning false does that instead.
    p->handle.promise().wait = WaitState{WaitKind::Child, 0, Time::frameCount, {}, id};
    Find(id)->parentId = parentId;
    uint64_t saved = currentId_;
    Resume(id);
    currentId_ = saved;
    if (!IsRunning(id)) {
        // Finished at once: the parent carries on without suspending.
        if (Entry* pp = Find(parentId)) pp->handle.promise().wait = WaitState{};
        return false;
    }
    return true;
}

void SequenceScheduler::Resume(uint64_t id) {
    Entry* e = Find(id);
    if (!e || e->running) return;
    e->running = true;
    // Cleared before resuming, because the coroutine stores its next wait during the call.
    e->handle.promise().wait = WaitState{};
    uint64_t saved = currentId_;
    currentId_ = id;
    e->handle.resume();
    currentId_ = saved;
    e = Find(id);  // the list may have grown
    if (!e) return;
    e->running = false;
    if (e->handle.promise().done || e->stopRequested) Finish(id);
}

void SequenceScheduler::DestroyEntry(Entry& e) {
    if (e.finished) return;
    // Set before anything is destroyed: destructors of the frame's locals may call back into the
    // scheduler, and Find must no longer return this entry.
    e.finished = true;
    // Children of a stopped sequence end with it.
    for (auto& other : entries_)
        if (!other->finished && other->parentId == e.id) DestroyEntry(*other);
    if (e.handle) {
        auto h = e.handle;
        e.handle = {};
        h.destroy();
    }
}

void SequenceScheduler::Finish(uint64_t id) {
    Entry* e = Find(id);
    if (!e) return;
    uint64_t parentId = e->parentId;
    e->parentId = 0;  // keep the parent alive while destroying this one
    DestroyEntry(*e);
    if (parentId) {
        Entry* p = Find(parentId);
        if (p && !p->running && p->handle.promise().wait.kind == WaitKind::Child &&
            p->handle.promise().wait.childId == id) {
            if (OwnerAlive(*p)) Resume(parentId);
        }
    }
}

void SequenceScheduler::Stop(uint64_t id) {
    Entry* e = Find(id);
    if (!e) return;
    // A coroutine may only be destroyed while suspended, so the flag is left for Resume to act on
    // once control returns to it.
    if (e->running) {
        e->stopRequested = true;  // ends at its next wait
        return;
    }
    // A stopped child wakes its parent like an ended one would.
    Finish(id);
}

// Wakes no parent, unlike Stop: a parent shares its child's owner and is being ended too.
void SequenceScheduler::StopAllOwnedBy(const Component* owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.owner != owner) continue;
        if (e.running) {
            e.stopRequested = true;
        } else {
            e.parentId = 0;
            DestroyEntry(e);
        }
    }
}

void SequenceScheduler::StopAll() {
    for (auto& e : entries_) {
        if (e->finished) continue;
        e->finished = true;
        if (e->handle) e->handle.destroy();
        e->handle = {};
    }
    entries_.clear();
}

bool SequenceScheduler::Ready(const Entry& e) const {
    const WaitState& w = e.handle.promise().wait;
    if (Time::frameCount <= w.frame) return false;  // never in the frame the wait began
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return Time::time >= w.until - 1e-9;
        case WaitKind::RealTime:
            return Time::unscaledTime >= w.until - 1e-9;
        case WaitKind::Until:
            // An empty predicate counts as met.
            return !w.predicate || w.predicate();
        case WaitKind::Child:
            return false;
    }
    return false;
}

void SequenceScheduler::Tick() {
    // Sequences started during this pass land beyond count and are first tested in the next Tick.
    // The second loop condition covers the list being cleared meanwhile.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.running) continue;
        if (!OwnerAlive(e)) {
            uint64_t id = e.id;
            e.parentId = 0;
            DestroyEntry(e);
            (void)id;
            continue;
        }
        bool ready = false;
        uint64_t id = e.id;
        Engine::Guard("sequence wait", [&] { ready = Ready(e); });
        // If parent 1 awaits child 2 and 2 ends here, Finish resumes 1 within this same call.
        // Should 1 then await NextFrame in frame 50, Ready holds it until frame 51.
        if (ready) Resume(id);
    }
    // Drop finished entries.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& p) { return p->finished; }),
                   entries_.end());
}
