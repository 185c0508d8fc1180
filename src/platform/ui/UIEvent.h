#pragma once
// A list of listeners fired together (a button's click, a scroll's page change). Copying an
// event copies its listeners, so an action can be read from one widget and given to another.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener fn) {
        if (fn) listeners_.push_back(std::move(fn));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Each listener runs guarded: one that fails does not stop the others.
    void Invoke(Args... args) const {
        auto copy = listeners_;  // a listener may replace the list while it runs
        for (auto& l : copy) Engine::Guard("UI event", [&] { l(args...); });
    }
    bool operator==(const UIEvent&) const = delete;

private:
    std::vector<Listener> listeners_;
};
