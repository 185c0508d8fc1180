#include "platform/ui/EventTrigger.h"

EventTriggerEntry& EventTriggerList::Add(EventTriggerType type, std::function<void()> fn) {
    EventTriggerEntry e;
    e.eventID = type;
    e.callback.AddListener(std::move(fn));
    entries.push_back(std::move(e));
    return entries.back();
}

void EventTriggerList::Fire(EventTriggerType type) const {
    // Entries may be added while they run (a press that closes a pointer): run a snapshot.
    std::vector<EventTriggerEntry> snapshot = entries;
    for (const auto& e : snapshot)
        if (e.eventID == type) e.callback.Invoke();
}

int EventTriggerList::Count(EventTriggerType type) const {
    int n = 0;
    for (const auto& e : entries)
        if (e.eventID == type) ++n;
    return n;
}

void EventTrigger::OnCloned(const CloneMap&) {
    triggers = triggers ? std::make_shared<EventTriggerList>(*triggers) : std::make_shared<EventTriggerList>();
}

void EventTrigger::Fire(EventTriggerType t) const {
    if (auto list = triggers) list->Fire(t);  // hold the list alive while it runs
}
