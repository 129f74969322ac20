// Pointer sequences from the input backend: widget events with drags and clicks, raw events to
// listeners, several steps in one frame, and hold controls bound by name.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UiFinger.h"

namespace flume {
namespace {

// Records the pointer events it receives, as "kind x,y".
class Recorder : public Behaviour {
public:
    // Kept in order of arrival and compared whole, so a missing, extra or misplaced event fails a
    // test.
    std::vector<std::string> events;
    // Once set, these stay set: clearing events does not reset them, so they speak for the whole
    // test.
    bool anyRaw = false, anyWidget = false;

    void onPointerDown(const PointerEventData& e) override { note("down", e); }
    // A cancelled touch arrives through the same callback as a release; only e.cancelled tells
    // them apart.
    void onPointerUp(const PointerEventData& e) override { note(e.cancelled ? "cancel" : "up", e); }
    void onPointerClick(const PointerEventData& e) override { note("click", e); }
    void onBeginDrag(const PointerEventData& e) override { note("begin", e); }
    void onDrag(const PointerEventData& e) override { note("drag", e); }
    void onEndDrag(const PointerEventData& e) override { note("end", e); }

private:
    // The conditional picks which flag to set, so one recorder can serve as a widget and as a raw
    // listener and still show which way its events came.
    void note(const char* kind, const PointerEventData& e) {
        (e.raw ? anyRaw : anyWidget) = true;
        // The int casts drop any fraction, so 240.7 would be recorded as 240.
        events.push_back(std::string(kind) + " " + std::to_string(int(e.position.x)) + "," +
                         std::to_string(int(e.position.y)));
    }
};

using Events = std::vector<std::string>;

class PointerEventsTest : public test::UiFixture {
protected:
    // The pad covers x and y from 100 to 500. The tests choose points by that: 200 and 300 are on
    // it, 800 and 900 are off it. GoogleTest builds a new fixture for each test, so the recorder
    // starts empty.
    PointerEventsTest() {
        RectTransform* w = widget("Pad", {100, 100, 400, 400});
        w->gameObject()->addComponent<Image>();
        pad = w->gameObject()->addComponent<Recorder>();
    }
    Recorder* pad = nullptr;
};

// The threshold is measured from the press at x 200. The move to 205 is 5 pixels and stays silent;
// the one to 230 is 30 pixels and gives both a begin and a drag at the same point. The release at
// 240,210 is still over the pad, so a click follows even after a drag, between the up and the end.
TEST_F(PointerEventsTest, DragPastTheThresholdThenClickOnRelease) {
    script().touchBegin(0, {200, 200});
    script().touchMove(0, {205, 200});  // under the 10-pixel threshold: no drag yet
    tick();
    EXPECT_EQ(pad->events, (Events{"down 200,200"}));
    script().touchMove(0, {230, 200});
    script().touchMove(0, {240, 210});
    script().touchEnd(0);
    tick();  // several steps in one frame, in order
    EXPECT_EQ(pad->events, (Events{"down 200,200", "begin 230,200", "drag 230,200", "drag 240,210",
                                   "up 240,210", "click 240,210", "end 240,210"}));
    // The pad was never added as a raw listener, so it must get widget events only.
    EXPECT_FALSE(pad->anyRaw);
}

TEST_F(PointerEventsTest, ReleaseAwayFromTheWidgetIsNoClick) {
    // tail holds what must follow the press and any drag, so each case lists only how its pointer
    // sequence ends.
    struct Case {
        const char* what;
        Vector2 releaseAt;
        bool cancel;
        Events tail;
    };
    // Released outside, the pad that took the press still gets the up and the end, but no click.
    // Cancelled in place, no drag had begun, so there is no end either.
    const Case cases[] = {
        {"released outside", {800, 800}, false, {"up 800,800", "end 800,800"}},
        {"cancelled inside", {200, 200}, true, {"cancel 200,200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One pad serves both cases; without this the second would also see the first one's
        // events.
        pad->events.clear();
        script().touchBegin(1, {200, 200});
        // A releaseAt equal to the press point means no move at all, and the expected begin and
        // drag below are left out by the same test.
        if (c.releaseAt != Vector2(200, 200)) script().touchMove(1, c.releaseAt);
        c.cancel ? script().touchCancel(1) : script().touchEnd(1);
        tick();
        Events expected{"down 200,200"};
        if (c.releaseAt != Vector2(200, 200)) {
            expected.push_back("begin 800,800");
            expected.push_back("drag 800,800");
        }
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(pad->events, expected);
    }
}

TEST_F(PointerEventsTest, MouseIsAPointerToo) {
    script().moveMouse({300, 300});
    tick();
    EXPECT_TRUE(pad->events.empty());  // hovering sends nothing
    // The press carries no position: it lands at 300,300, where the mouse was left a frame
    // earlier. Press and release share one frame and both must still be delivered.
    script().pressMouse(0);
    script().releaseMouse(0);
    tick();
    EXPECT_EQ(pad->events, (Events{"down 300,300", "up 300,300", "click 300,300"}));
}

// A raw listener gets a drag for the 2-pixel move, which is far below the widget threshold, and
// gets no begin, click or end.
TEST_F(PointerEventsTest, RawListenersSeeEveryStepWhateverIsUnderThePointer) {
    Recorder* camera = make("Camera")->addComponent<Recorder>();
    ui().addRawListener(camera);
    script().touchBegin(0, {900, 1500});  // over nothing
    script().touchMove(0, {902, 1500});
    script().touchEnd(0);
    // The same finger number is used again within the frame, so its second touch must count as a
    // new press.
    script().touchBegin(0, {200, 200});  // over the pad: both get it
    script().touchEnd(0);
    tick();
    EXPECT_EQ(camera->events,
              (Events{"down 900,1500", "drag 902,1500", "up 902,1500", "down 200,200", "up 200,200"}));
    EXPECT_FALSE(camera->anyWidget);
    // Nothing from the touch at 900,1500 reaches the pad, which ends at 500.
    EXPECT_EQ(pad->events, (Events{"down 200,200", "up 200,200", "click 200,200"}));

    // Disabled but still registered, the listener hears nothing and the count stays at five.
    camera->setEnabled(false);
    UiFinger::current().tapAt({900, 900});
    EXPECT_EQ(camera->events.size(), 5u);
    // Enabled again before it is removed, so that the silence after the next tap can only come
    // from the removal.
    camera->setEnabled(true);
    ui().removeRawListener(camera);
    UiFinger::current().tapAt({900, 900});
    EXPECT_EQ(camera->events.size(), 5u);
}

// Each step takes the current winner out of the running, or adds an earlier one, and checks which
// control the search returns next.
TEST_F(PointerEventsTest, AHoldControlIsFoundInDrawingOrderInteractableFirst) {
    const char* kBound = "gameManager.RotationPlayer(true)";
    // Binding the name with the argument true is what makes a control match kBound, which has the
    // argument in brackets.
    auto trigger = [&](const std::string& name, Transform* parent) {
        RectTransform* rt = widget(name, {0, 0, 100, 100}, parent);
        EventTrigger* t = rt->gameObject()->addComponent<EventTrigger>();
        t->on(EventTriggerType::PointerDown)
            .bind(handlers, "gameManager.RotationPlayer", &test::Handlers::RotationPlayer, true);
        return t;
    };
    // Created before Outer, so it comes first in drawing order once its canvas is switched on.
    GameObject* nested = make("Nested", canvasObject->transform());
    Canvas* nestedCanvas = nested->addComponent<Canvas>();
    nestedCanvas->setEnabled(false);
    EventTrigger* inNested = trigger("InNested", nested->transform());
    EventTrigger* outer = trigger("Outer", nullptr);
    EventTrigger* inner = trigger("Inner", outer->transform());
    // Bound to the release instead of the press: the search matches either kind of event.
    EventTrigger* second = outer->gameObject()->addComponent<EventTrigger>();
    second->on(EventTriggerType::PointerUp)
        .bind(handlers, "gameManager.RotationPlayer", &test::Handlers::RotationPlayer, true);
    GameObject* loose = make("Loose");
    loose->addComponent<EventTrigger>()->on(EventTriggerType::PointerDown).add(kBound, [] {});

    EXPECT_EQ(ui().findPointerControl(kBound), outer)
        << "a parent before its children, a disabled canvas skipped";
    outer->setEnabled(false);
    EXPECT_EQ(ui().findPointerControl(kBound), second) << "then the next part of the same object";
    // The group sits on the object that Outer and second share, so it also covers Inner beneath
    // them. Inner stays interactable only because its own group ignores the parent's.
    second->gameObject()->addComponent<CanvasGroup>()->interactable = false;
    inner->gameObject()->addComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(ui().findPointerControl(kBound), inner) << "interactable ones first";
    nestedCanvas->setEnabled(true);
    EXPECT_EQ(ui().findPointerControl(kBound), inNested);
    GameObject* below = make("Below");
    below->addComponent<Canvas>()->sortingOrder = -1;
    EventTrigger* first = trigger("First", below->transform());
    EXPECT_EQ(ui().findPointerControl(kBound), first) << "the canvas drawn first";
    // With First, InNested and Inner hidden and outer disabled, second is returned although its
    // group blocks interaction; callers get a control they can report on, not null.
    below->setActive(false);
    inNested->gameObject()->setActive(false);
    inner->gameObject()->setActive(false);
    EXPECT_EQ(ui().findPointerControl(kBound), second) << "only a control that cannot be used is left";
    // No frame passes before the next search, so a control marked for destruction must be skipped
    // at once.
    Object::destroy(second);
    EXPECT_EQ(ui().findPointerControl(kBound), nullptr) << "nor one on its way out, nor one under no canvas";
}

TEST_F(PointerEventsTest, HoldControlsByTheirPressAndReleaseBindings) {
    Button* turn = button("Left", {100, 600, 200, 200});
    // With the clicks cleared, calls can come only from the trigger's two bindings.
    turn->onClick.clear();
    EventTrigger* trigger = turn->gameObject()->addComponent<EventTrigger>();
    trigger->on(EventTriggerType::PointerDown)
        .bind(handlers, "gameManager.RotationPlayer", &test::Handlers::RotationPlayer, true);
    trigger->on(EventTriggerType::PointerUp)
        .bind(handlers, "gameManager.RotationPlayer", &test::Handlers::RotationPlayer, false);

    // The release binding finds the same trigger as the press binding, so a hold can be ended by
    // either name.
    EXPECT_EQ(ui().findPointerControl("gameManager.RotationPlayer(false)"), trigger);
    EXPECT_TRUE(UiFinger::current().holdControl("gameManager.RotationPlayer(true)"));
    EXPECT_EQ(handlers->calls, (std::vector<std::string>{"RotationPlayer true"}));
    EXPECT_TRUE(turn->isPressed());
    // Holding for three more frames must not repeat the press.
    tick(3);
    EXPECT_EQ(handlers->calls.size(), 1u);

    // The control may be hidden while held: releasing by the handler still lifts the finger,
    // though a hidden control gets no pointer up.
    turn->gameObject()->setActive(false);
    EXPECT_TRUE(UiFinger::current().releaseControl("gameManager.RotationPlayer(true)"));
    turn->gameObject()->setActive(true);
    // The earlier release already let go of the finger, so nothing is held under this name, even
    // with the control visible again.
    EXPECT_EQ(UiFinger::current().releaseControl("gameManager.RotationPlayer(true)").status,
              UiActionResult::Status::NotFound);
    EXPECT_EQ(handlers->calls.size(), 1u);

    EXPECT_TRUE(UiFinger::current().holdControl("gameManager.RotationPlayer(true)"));
    EXPECT_TRUE(UiFinger::current().releaseControl("gameManager.RotationPlayer(false)"));
    EXPECT_EQ(handlers->calls, (std::vector<std::string>{"RotationPlayer true", "RotationPlayer true",
                                                         "RotationPlayer false"}));
    // A press that began may end even if a group above stops interaction meanwhile.
    CanvasGroup* hud = turn->gameObject()->addComponent<CanvasGroup>();
    EXPECT_TRUE(UiFinger::current().holdControl("gameManager.RotationPlayer(true)"));
    // The group is switched off during the hold: the release still reaches its handler, while the
    // new hold after it is refused.
    hud->interactable = false;
    EXPECT_TRUE(UiFinger::current().releaseControl("gameManager.RotationPlayer(true)"));
    EXPECT_EQ(handlers->calls.back(), "RotationPlayer false");
    EXPECT_EQ(UiFinger::current().holdControl("gameManager.RotationPlayer(true)").status,
              UiActionResult::Status::NotInteractable);
    hud->interactable = true;

    // Fires whatever the button's own interactable state.
    turn->setInteractable(false);
    EXPECT_TRUE(UiFinger::current().holdControl("gameManager.RotationPlayer(true)"));
    EXPECT_EQ(handlers->calls.back(), "RotationPlayer true");
    // Releases by object here, not by the name of a binding.
    EXPECT_TRUE(UiFinger::current().releaseFinger(turn->gameObject()));
}

}  // namespace
}  // namespace flume
