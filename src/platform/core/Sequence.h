#pragma once
// Timed sequences: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Sequence Referee::Separate() {
//       co_await Wait(3.0f);          // game time: stretches with the time scale, stops at 0
//       co_await WaitReal(1.0f);      // real time
//       co_await NextFrame();
//       co_await Until([this] { return ready_; });   // predicate, not the coroutine itself
//       co_await OtherSequence();     // runs the other one to its end
//   }
//
// House rules (g++ 12): no capturing lambda is itself a coroutine, at most one co_await per
// statement, awaiters held by value, and the scheduler owns every started frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Component;
struct LifeToken;

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;        // game or real time to reach
    uint64_t frame = 0;      // frame at which the wait began; never resumes in that frame
    std::function<bool()> predicate;
    uint64_t childId = 0;
};

class Sequence {
public:
    struct promise_type {
        WaitState wait;
        uint64_t id = 0;
        bool done = false;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await of another sequence: it starts at once, and the awaiting one resumes when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle_{};
};

// A stoppable reference to a started sequence. Empty handles are harmless.
struct SequenceHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }
};

// Awaitables. Each records what the current sequence waits for; the scheduler resumes it.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
WaitAwaiter Wait(float gameSeconds);
WaitAwaiter WaitReal(float realSeconds);
WaitAwaiter NextFrame();
WaitAwaiter Until(std::function<bool()> predicate);

// The scheduler behind every component's sequences. One per engine; resumed once per frame after
// Update, in start order.
class SequenceScheduler {
public:
    SequenceHandle Start(Sequence seq, Component* owner);
    void Tick();
    void Stop(uint64_t id);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();  // engine reset
    bool IsRunning(uint64_t id) const;
    size_t RunningCount() const;
    ~SequenceScheduler();

    // Used by the child awaiter: starts child under the same owner as parent.
    bool StartChild(Sequence::Handle child, Sequence::Handle parent);

private:
    struct Entry {
        uint64_t id = 0;
        Sequence::Handle handle{};
        const Component* owner = nullptr;
        std::shared_ptr<LifeToken> ownerToken;
        uint64_t parentId = 0;
        bool running = false;  // inside resume right now
        bool stopRequested = false;
        bool finished = false;
    };
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    bool Ready(const Entry& e) const;
    void Resume(uint64_t id);
    void Finish(uint64_t id);  // destroy the frame, wake the parent
    void DestroyEntry(Entry& e);
    bool OwnerAlive(const Entry& e) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    uint64_t currentId_ = 0;
};
