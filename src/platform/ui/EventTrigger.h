#pragma once
// Trigger lists: actions run on pointer down, up, click, enter or exit of an element. The
// list is an object of its own, shared by reference: giving one widget another's list makes
// both run the same entries, and entries added later reach both. A copied widget (template
// instance) gets a copy of the list.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIEvent.h"

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit };

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerDown;
    UIEvent<> callback;
};

class EventTriggerList {
public:
    std::vector<EventTriggerEntry> entries;
    EventTriggerEntry& Add(EventTriggerType type, std::function<void()> fn);
    void Fire(EventTriggerType type) const;
    int Count(EventTriggerType type) const;
};

class EventTrigger : public ComponentOf<EventTrigger>, public IPointerHandler {
public:
    std::shared_ptr<EventTriggerList> triggers = std::make_shared<EventTriggerList>();

    void OnPointerDown(const PointerEventData&) override { Fire(EventTriggerType::PointerDown); }
    void OnPointerUp(const PointerEventData&) override { Fire(EventTriggerType::PointerUp); }
    void OnPointerClick(const PointerEventData&) override { Fire(EventTriggerType::PointerClick); }
    void OnPointerEnter(const PointerEventData&) override { Fire(EventTriggerType::PointerEnter); }
    void OnPointerExit(const PointerEventData&) override { Fire(EventTriggerType::PointerExit); }
    void OnCloned(const CloneMap&) override;

private:
    void Fire(EventTriggerType t) const;
};
