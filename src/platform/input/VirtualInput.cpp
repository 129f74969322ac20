/*
 * Holds the named buttons and axes behind the static calls, which all reach the service of the
 * current engine. Setting a button changes its held state at once but just counts the edge as
 * pending; beginFrame turns the pending counts into the down and up flags read during that frame.
 * Axes have no edges, so a value set is read back immediately.
 */
#include "platform/input/VirtualInput.h"

#include "platform/core/Engine.h"

namespace flume {

VirtualInput& VirtualInput::current() { return Engine::current().service<VirtualInput>(); }

void VirtualInput::beginFrame() {
    for (auto& [name, b] : buttons_) {
        // A press and release between two frames give down and up together while held is already
        // false, so a quick tap is not lost. Two such taps still make one edge of each.
        b.down = b.pressesPending > 0;
        b.up = b.releasesPending > 0;
        b.pressesPending = b.releasesPending = 0;
    }
}

VirtualInput::Button& VirtualInput::button(const std::string& name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(name, Button{}).first;
    return it->second;
}

float& VirtualInput::axis(const std::string& name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(name, 0.0f).first;
    return it->second;
}

void VirtualInput::SetButtonDown(const std::string& name) {
    Button& b = current().button(name);
    if (b.held) return;  // a second press of a held button is no new edge
    b.held = true;
    ++b.pressesPending;
}

void VirtualInput::SetButtonUp(const std::string& name) {
    Button& b = current().button(name);
    if (!b.held) return;
    b.held = false;
    ++b.releasesPending;
}

void VirtualInput::SetAxis(const std::string& name, float value) { current().axis(name) = value; }

bool VirtualInput::GetButton(const std::string& name) { return current().button(name).held; }
bool VirtualInput::GetButtonDown(const std::string& name) { return current().button(name).down; }
bool VirtualInput::GetButtonUp(const std::string& name) { return current().button(name).up; }
float VirtualInput::GetAxis(const std::string& name) { return current().axis(name); }

// Searches the map directly because button() would create the name it is asked about.
bool VirtualInput::ButtonExists(std::string_view name) { return current().buttons_.count(name) != 0; }
bool VirtualInput::AxisExists(std::string_view name) { return current().axes_.count(name) != 0; }

}  // namespace flume
