#include "platform/ui/EventTrigger.h"

#include "platform/ui/UiSystem.h"

namespace flume {

// Known to the UI from the start: it is found by its bindings as soon as its object is active,
// before its awake, as in a construction batch.
EventTrigger::EventTrigger() { UiSystem::current().registerTrigger(this); }

ActionList<>& EventTrigger::on(EventTriggerType type) {
    // Returns the first entry of the type. The reference points into triggers, so adding an entry
    // of a new type may invalidate it.
    for (auto& e : triggers)
        if (e.eventID == type) return e.callback;
    triggers.push_back({type, {}});
    return triggers.back().callback;
}

// Looks through every entry of the type, as the list may hold several.
bool EventTrigger::bindsTo(EventTriggerType type, std::string_view handlerName) const {
    for (auto& e : triggers)
        if (e.eventID == type && e.callback.bindsTo(handlerName)) return true;
    return false;
}

bool EventTrigger::bindsPressOrRelease(std::string_view handlerName) const {
    return bindsTo(EventTriggerType::PointerDown, handlerName) ||
           bindsTo(EventTriggerType::PointerUp, handlerName);
}

void EventTrigger::fire(EventTriggerType type) {
    // Entries of the same type run in list order; copies, since a handler may change the list.
    // A lone entry needs no copy: its invoke takes its snapshot before any handler runs.
    Entry* lone = nullptr;
    int matching = 0;
    for (auto& e : triggers)
        if (e.eventID == type && ++matching == 1) lone = &e;
    if (matching == 1) {
        lone->callback.invoke();
        return;
    }
    std::vector<ActionList<>> lists;
    for (auto& e : triggers)
        if (e.eventID == type) lists.push_back(e.callback);
    for (auto& l : lists) l.invoke();
}

void EventTrigger::onPointerDown(const PointerEventData&) { fire(EventTriggerType::PointerDown); }
void EventTrigger::onPointerUp(const PointerEventData&) { fire(EventTriggerType::PointerUp); }
void EventTrigger::onPointerClick(const PointerEventData&) { fire(EventTriggerType::PointerClick); }
void EventTrigger::onBeginDrag(const PointerEventData&) { fire(EventTriggerType::BeginDrag); }
void EventTrigger::onDrag(const PointerEventData&) { fire(EventTriggerType::Drag); }
void EventTrigger::onEndDrag(const PointerEventData&) { fire(EventTriggerType::EndDrag); }

}  // namespace flume
