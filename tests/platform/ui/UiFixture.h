/*
 * Builds a canvas and one recording component before each test, and offers helpers that hang
 * widgets under that canvas unless another parent is given. Controls are bound to the recorder, so
 * a test acts through touches or the UI system and then compares the recorded calls.
 */
#pragma once
// A canvas on a 1080 × 1920 screen and helpers that place widgets by their lower-left corner in
// canvas units.
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace flume::test {

// Stands in for a game component with handlers bound to controls.
class Handlers : public Behaviour {
public:
    // Handlers append their name and argument here, so comparing the whole list checks order and
    // count too. Floats go through std::to_string and carry six decimals: -12.3 is kept as
    // "SetSoundsLevel -12.300000".
    std::vector<std::string> calls;
    void OK_Objective() { calls.push_back("OK_Objective"); }
    void levelSetting(int n) { calls.push_back("levelSetting " + std::to_string(n)); }
    void RotationPlayer(bool on) { calls.push_back(on ? "RotationPlayer true" : "RotationPlayer false"); }
    void BtnController(std::string name) { calls.push_back("BtnController " + name); }
    void SetSoundsLevel(float v) { calls.push_back("SetSoundsLevel " + std::to_string(v)); }
};

class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        canvasObject = make("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
        handlers = make("Handlers")->addComponent<Handlers>();
    }

    UiSystem& ui() { return UiSystem::current(); }
    // Dereferenced unchecked: the input system must already be running on a scripted backend.
    ScriptedInputBackend& script() { return *Input::system().scripted(); }

    RectTransform* widget(const std::string& name, Rect r, Transform* parent = nullptr) {
        RectTransform* rt = RectTransform::create(name, parent ? parent : canvasObject->transform());
        // With both anchors in one point the size delta is the size itself, and with the pivot
        // there too the position is the offset from the parent's lower-left corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return rt;
    }
    Image* panel(const std::string& name, Transform* parent = nullptr) {
        RectTransform* rt = RectTransform::create(name, parent ? parent : canvasObject->transform());
        rt->stretch();
        return rt->gameObject()->addComponent<Image>();
    }
    Button* button(const std::string& name, Rect r, Transform* parent = nullptr) {
        RectTransform* rt = widget(name, r, parent);
        rt->gameObject()->addComponent<Image>();
        Button* b = rt->gameObject()->addComponent<Button>();
        // The string is only the binding's label; the call itself goes to the fixture's recorder.
        b->onClick.bind(handlers, "gameManager.OK_Objective", &Handlers::OK_Objective);
        return b;
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    Handlers* handlers = nullptr;
};

}  // namespace flume::test
