#pragma once
// Named virtual buttons and axes that on-screen controls set and platform components read. A
// name is created by the first call that uses it, at rest (released, 0). The state belongs to
// the running engine. A button is "down" ("up") in the frame its press (release) is seen at the
// start of a frame: presses made by the UI's pointer events count in the same frame, presses made
// later in a frame count in the next one.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/EngineService.h"

namespace flume {

class VirtualInput : public EngineService {
public:
    int order() const override { return -800; }  // after the UI's pointer dispatch
    void beginFrame() override;

    static void SetButtonDown(const std::string& name);
    static void SetButtonUp(const std::string& name);
    static void SetAxisPositive(const std::string& name) { SetAxis(name, 1); }
    static void SetAxisNegative(const std::string& name) { SetAxis(name, -1); }
    static void SetAxisZero(const std::string& name) { SetAxis(name, 0); }
    static void SetAxis(const std::string& name, float value);

    // Reading a name that was never set creates it too, at rest.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static float GetAxis(const std::string& name);

    static bool ButtonExists(std::string_view name);
    static bool AxisExists(std::string_view name);

    static VirtualInput& current();

private:
    struct Button {
        bool held = false;
        int pressesPending = 0, releasesPending = 0;  // since the last beginFrame
        bool down = false, up = false;                // edges of the current frame
    };
    Button& button(const std::string& name);
    float& axis(const std::string& name);
    std::map<std::string, Button, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace flume
