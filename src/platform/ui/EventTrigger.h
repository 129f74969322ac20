#pragma once
// Binds pointer events on its object to handlers, e.g. a turn control whose pointer down calls
// "gameManager.RotationPlayer(true)" and whose pointer up calls "gameManager.RotationPlayer(false)".
// It fires whatever the interactable state of a control on the same object.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/ActionList.h"

namespace flume {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Behaviour {
public:
    struct Entry {
        EventTriggerType eventID;
        ActionList<> callback;
    };
    std::vector<Entry> triggers;

    // The bindings of one event, created empty on first use.
    ActionList<>& on(EventTriggerType type);
    bool bindsTo(EventTriggerType type, std::string_view handlerName) const;
    // Bound to the pointer down or the pointer up.
    bool bindsPressOrRelease(std::string_view handlerName) const;

    EventTrigger();

protected:
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;

private:
    void fire(EventTriggerType type);
};

}  // namespace flume
