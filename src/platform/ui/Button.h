#pragma once
// A control that runs its onClick bindings when a pointer goes down and comes up on it while it
// is interactable.
#include "platform/ui/ActionList.h"
#include "platform/ui/Selectable.h"

namespace flume {

class Button : public Selectable {
public:
    ActionList<> onClick;

    // Runs onClick as a click would, if the button is interactable; returns whether it ran.
    bool click();

protected:
    void onPointerClick(const PointerEventData& e) override;
};

}  // namespace flume
