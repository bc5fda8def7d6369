// Delivery of pointer events: down, up, click, drag, bubbling, and the paths from Input and the console.

#include "UiFixture.h"
#include "engine/ui/PointerEvents.h"

namespace engine::test {
namespace {

// Handlers write to globals, so the record outlives the components, even ones destroyed by a
// click. Anything that runs before a test's own events has to be cleared first.
std::vector<std::string> gLog;
std::vector<PointerEventData> gEvents;

// Both lists grow together, so gEvents[i] belongs to gLog[i] as long as every handler involved
// goes through here and both lists were cleared together.
void note(const Component& c, const char* what, const PointerEventData& e) {
    gLog.push_back(c.gameObject().name() + ":" + what);
    gEvents.push_back(e);
}

/// Hears presses and clicks but cannot be dragged.
class Presses : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void onPointerDown(const PointerEventData& e) override { note(*this, "down", e); }
    void onPointerUp(const PointerEventData& e) override { note(*this, "up", e); }
    void onPointerClick(const PointerEventData& e) override { note(*this, "click", e); }
};

/// Hears every pointer event.
class Recorder : public Presses, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void onBeginDrag(const PointerEventData& e) override { note(*this, "beginDrag", e); }
    void onDrag(const PointerEventData& e) override { note(*this, "drag", e); }
    void onEndDrag(const PointerEventData& e) override { note(*this, "endDrag", e); }
};

// Has no down or up handler, so those events pass on to an ancestor while the click stops here. It
// writes only to gLog, which puts the indices of gEvents out of step.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    void onPointerClick(const PointerEventData&) override { gLog.push_back(gameObject().name() + ":click"); }
};

using Log_ = std::vector<std::string>;

class Pointers : public UiFixture {
protected:
    void SetUp() override {
        gLog.clear();
        gEvents.clear();
        root = &canvas("Canvas");
    }
    // Its Recorder can be dragged, so a long enough move turns the press into a drag. Use
    // pressable() where a click must survive any movement.
    GameObject& recorded(const std::string& name, GameObject& parent, Vec2 lowerLeft, Vec2 size) {
        GameObject& o = box(name, parent, lowerLeft, size);
        o.addComponent<Recorder>();
        return o;
    }
    GameObject& pressable(const std::string& name, GameObject& parent, Vec2 lowerLeft, Vec2 size) {
        GameObject& o = box(name, parent, lowerLeft, size);
        o.addComponent<Presses>();
        return o;
    }
    GameObject* root = nullptr;
};

TEST_F(Pointers, DownAndUpOnTheSameElementClick) {
    pressable("Button", *root, {100, 100}, {100, 50});
    ui.pointerDown(7, {120, 110});
    // Released 60 across and 30 up from the press, but still inside the button, so it clicks. The
    // up comes before the click.
    ui.pointerUp(7, {180, 140});
    EXPECT_EQ(gLog, (Log_{"Button:down", "Button:up", "Button:click"}));
    ASSERT_EQ(gEvents.size(), 3u);
    EXPECT_EQ(gEvents[0].pointerId, 7);
    EXPECT_EQ(gEvents[0].position, Vec2(120, 110));
    EXPECT_EQ(gEvents[2].position, Vec2(180, 140));
    // The press position stays at the down point while the position follows the pointer.
    EXPECT_EQ(gEvents[2].pressPosition, Vec2(120, 110));
    EXPECT_EQ(gEvents[2].pointerPress.get(), world.findPath("Canvas/Button"));
}

TEST_F(Pointers, ReleasedElsewhereTheUpGoesToThePressedElementAndNothingClicks) {
    pressable("A", *root, {100, 100}, {100, 50});
    pressable("B", *root, {300, 100}, {100, 50});
    ui.pointerDown(1, {150, 120});
    // B lies under the release but hears nothing at all, not even the up.
    ui.pointerUp(1, {350, 120});
    EXPECT_EQ(gLog, (Log_{"A:down", "A:up"}));
    gLog.clear();
    ui.pointerDown(1, {150, 120});
    ui.pointerUp(1, {700, 700});
    EXPECT_EQ(gLog, (Log_{"A:down", "A:up"})) << "released over nothing";
}

TEST_F(Pointers, EachEventBubblesToTheNearestAncestorThatHandlesIt) {
    GameObject& outer = recorded("Outer", *root, {100, 100}, {300, 300});
    GameObject& middle = box("Middle", outer, {10, 10}, {200, 200});
    auto* clicks = middle.addComponent<ClickOnly>();
    box("Icon", middle, {10, 10}, {50, 50});
    // The point hits Icon, which handles nothing. The down finds no handler on Middle and goes on
    // to Outer, while the click stops at Middle: each kind of event looks for its own handler.
    ui.pointerDown(1, {130, 130});
    ui.pointerUp(1, {130, 130});
    EXPECT_EQ(gLog, (Log_{"Outer:down", "Outer:up", "Middle:click"}));
    gLog.clear();
    clicks->setEnabled(false);
    ui.pointerDown(1, {130, 130});
    ui.pointerUp(1, {130, 130});
    EXPECT_EQ(gLog, (Log_{"Outer:down", "Outer:up", "Outer:click"})) << "a disabled handler is passed over";
}

TEST_F(Pointers, DragBeginsPastTheThresholdAndCancelsTheClick) {
    recorded("Knob", *root, {100, 100}, {300, 100});
    ui.pointerDown(2, {150, 150});
    ui.pointerMove(2, {155, 150});
    EXPECT_EQ(gLog, (Log_{"Knob:down"})) << "5 pixels is not yet a drag";
    // Now 20 pixels from the press, so the drag begins, and the same move also delivers the first
    // drag event.
    ui.pointerMove(2, {170, 150});
    ui.pointerMove(2, {180, 154});
    ui.pointerUp(2, {180, 154});
    EXPECT_EQ(gLog, (Log_{"Knob:down", "Knob:beginDrag", "Knob:drag", "Knob:drag", "Knob:up", "Knob:endDrag"}));
    // Index 3 is the second drag. Its delta counts from the previous move, (180, 154) - (170,
    // 150), not from the press.
    EXPECT_EQ(gEvents[3].delta, Vec2(10, 4));
    EXPECT_TRUE(gEvents[3].dragging);
    EXPECT_EQ(gEvents[3].pressPosition, Vec2(150, 150));
}

TEST_F(Pointers, MovingOverAnElementThatCannotBeDraggedStillClicks) {
    GameObject& button = box("Button", *root, {100, 100}, {300, 100});
    button.addComponent<ClickOnly>();
    ui.pointerDown(2, {150, 150});
    // A move of 100 pixels is far past the threshold, but with no drag handler there is no drag to
    // cancel the click.
    ui.pointerMove(2, {250, 150});
    ui.pointerUp(2, {250, 150});
    EXPECT_EQ(gLog, (Log_{"Button:click"}));
}

TEST_F(Pointers, TouchesAndTheMouseFromInputRaiseEvents) {
    ui.setScreenSize(1920, 1080);
    // At the middle of the screen; Input speaks reference pixels, which land on the same spot at 1920x1080.
    element("Pad", *root, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {100, 100}, Vec2(0.0f)}).addComponent<Recorder>();
    input.touch(4, TouchPhase::Began, {640, 360});
    world.stepFrames(1);
    EXPECT_EQ(gLog, (Log_{"Pad:down"}));
    // 640 * 1.5 = 960 and 360 * 1.5 = 540: events carry screen pixels, not the reference pixels
    // given to Input.
    EXPECT_EQ(gEvents[0].position, Vec2(960, 540));
    EXPECT_EQ(gEvents[0].pointerId, 4);
    // 5 reference pixels are 7.5 on this screen, still too little for a drag, so the Recorder gets
    // its click.
    input.touch(4, TouchPhase::Ended, {645, 360});
    world.stepFrames(1);
    EXPECT_EQ(gLog, (Log_{"Pad:down", "Pad:up", "Pad:click"}));

    gLog.clear();
    input.touch(5, TouchPhase::Began, {640, 360});
    // Both phases arrive before one frame is stepped, and both must be delivered, in order.
    input.touch(5, TouchPhase::Ended, {640, 360});
    world.stepFrames(1);
    EXPECT_EQ(gLog, (Log_{"Pad:down", "Pad:up", "Pad:click"})) << "a tap between two frames";

    gLog.clear();
    gEvents.clear();
    input.setMousePosition({630, 350});
    input.mouseButton(1, true);
    world.stepFrames(1);
    input.mouseButton(1, false);
    world.stepFrames(1);
    EXPECT_EQ(gLog, (Log_{"Pad:down", "Pad:up", "Pad:click"}));
    // Each mouse button acts as a pointer with its own id, counting down from kMousePointerId, so
    // button 1 gets one less.
    EXPECT_EQ(gEvents[0].pointerId, kMousePointerId - 1);
    EXPECT_EQ(gEvents[0].button, PointerButton::Right);
}

TEST_F(Pointers, MouseDragFollowsTheMouse) {
    recorded("Knob", *root, {100, 100}, {300, 100});
    input.setMousePosition({150, 150});
    input.mouseButton(0, true);
    world.stepFrames(1);
    input.setMousePosition({200, 150});
    world.stepFrames(1);
    // The mouse has not moved since the last frame, so the release brings no further drag event,
    // only the up and the end of the drag.
    input.mouseButton(0, false);
    world.stepFrames(1);
    EXPECT_EQ(gLog, (Log_{"Knob:down", "Knob:beginDrag", "Knob:drag", "Knob:up", "Knob:endDrag"}));
}

TEST(PointerSetup, InterfaceAddedBeforeInputWarnsAndActsAFrameLate) {
    Log::setQuiet(true);
    Log::clearCaptured();
    // No fixture clears the record here, so entries from earlier tests have to be removed by hand.
    gLog.clear();
    World world;
    // The order of these two lines is the point of the test: the interface runs before Input in
    // each frame, so it sees the touch one frame later.
    UiSystem& ui = world.addSystem<UiSystem>(world);
    Input& input = world.addSystem<Input>();
    GameObject& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    GameObject& pad = world.createObject("Pad", &root);
    pad.addComponent<RectTransform>();
    pad.addComponent<Image>();
    pad.addComponent<Recorder>();
    (void)ui;
    input.touch(0, TouchPhase::Began, {640, 360});
    world.stepFrames(1);
    EXPECT_TRUE(Log::contains("add Input before UiSystem"));
    EXPECT_TRUE(gLog.empty());
    world.stepFrames(1);
    EXPECT_EQ(gLog, (Log_{"Pad:down"}));
}

// --- the console ---

TEST_F(Pointers, ConsolePointerActsAtTheCentreOfTheElement) {
    recorded("Knob", *root, {100, 100}, {200, 100});
    std::string error;
    ASSERT_TRUE(ui.pointerAtPath("Canvas/Knob", PointerAction::Click, Vec2(0.0f), &error)) << error;
    EXPECT_EQ(gLog, (Log_{"Knob:down", "Knob:up", "Knob:click"}));
    // Knob spans (100, 100) to (300, 200), so its centre is (200, 150).
    EXPECT_EQ(gEvents[0].position, Vec2(200, 150));
    EXPECT_EQ(gEvents[0].pointerId, kConsolePointerId);

    gLog.clear();
    ASSERT_TRUE(ui.pointerAtPath("Canvas/Knob", PointerAction::Drag, {60, 0}, &error)) << error;
    // Four steps of 15 pixels: the first passes the threshold, so each one drags.
    EXPECT_EQ(gLog, (Log_{"Knob:down", "Knob:beginDrag", "Knob:drag", "Knob:drag", "Knob:drag", "Knob:drag",
                          "Knob:up", "Knob:endDrag"}));
    // The drag starts at the centre, and the 60 pixels are added to it: 200 + 60 = 260.
    EXPECT_EQ(gEvents.back().position, Vec2(260, 150));

    gLog.clear();
    // The press is kept between calls, so a down and a later up make a click just as a single
    // Click does.
    ASSERT_TRUE(ui.pointerAtPath("Canvas/Knob", PointerAction::Down, Vec2(0.0f), &error)) << error;
    EXPECT_TRUE(ui.isPressed(kConsolePointerId));
    ASSERT_TRUE(ui.pointerAtPath("Canvas/Knob", PointerAction::Up, Vec2(0.0f), &error)) << error;
    EXPECT_EQ(gLog, (Log_{"Knob:down", "Knob:up", "Knob:click"}));
}

TEST_F(Pointers, ConsoleSaysWhyAnElementGetsNothing) {
    GameObject& knob = recorded("Knob", *root, {100, 100}, {200, 100});
    box("Label", knob, {0, 0}, {200, 100});  // its own child on top still lets it through
    std::string error;
    EXPECT_TRUE(ui.pointerAt(knob, PointerAction::Click, Vec2(0.0f), &error)) << error;
    gLog.clear();

    // Spans (150, 120) to (250, 170), which takes in Knob's centre at (200, 150). It is a later
    // sibling, not a child of Knob, so it blocks the pointer where Label did not.
    box("Cover", *root, {150, 120}, {100, 50});
    struct Case {
        const char* path;
        PointerAction action;
        const char* reason;
    };
    const Case cases[] = {
        {"Canvas/Knob", PointerAction::Click, "Canvas/Knob is covered by Canvas/Cover"},
        {"Canvas/Knob", PointerAction::Up, "the console pointer is not down"},
        {"Canvas/Nowhere", PointerAction::Click, "no object at Canvas/Nowhere"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a reason left by the one before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(ui.pointerAtPath(c.path, c.action, Vec2(0.0f), &error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(gLog.empty()) << "a covered element hears nothing";

    knob.setActive(false);
    EXPECT_FALSE(ui.pointerAt(knob, PointerAction::Click, Vec2(0.0f), &error));
    EXPECT_NE(error.find("is inactive"), std::string::npos) << error;
    // Has a rectangle but no canvas above it, which is told apart from being inactive.
    GameObject& loose = world.createObject("Loose");
    loose.addComponent<RectTransform>();
    EXPECT_FALSE(ui.pointerAt(loose, PointerAction::Click, Vec2(0.0f), &error));
    EXPECT_NE(error.find("not on an active canvas"), std::string::npos) << error;
}

// A button that loads another scene tears the whole interface down inside its click.
class TearDownOnClick : public Component, public IPointerClickHandler {
public:
    void onPointerClick(const PointerEventData&) override {
        // Climbs to the object without a parent, so the canvas and everything on it goes,
        // including this component. Nothing of the component may be used after the destroy call.
        GameObject* top = &gameObject();
        while (top->parent() != nullptr) {
            top = top->parent();
        }
        world().destroyImmediate(*top);
    }
};

TEST_F(Pointers, AHandlerMayDestroyTheInterfaceAtOnce) {
    GameObject& quit = recorded("Quit", *root, {100, 100}, {100, 100});
    // Quit now has two click handlers, and the second destroys the object while its click is still
    // being delivered.
    quit.addComponent<TearDownOnClick>();
    recorded("Under", *root, {0, 0}, {10, 10});
    ui.pointerDown(1, {150, 150});
    ui.pointerUp(1, {150, 150});
    // The lookup goes through the world because the fixture's root pointer now refers to a
    // destroyed object.
    EXPECT_EQ(world.findPath("Canvas"), nullptr);
    // Further frames show that the interface keeps running on nothing and holds no elements from
    // the destroyed canvas.
    world.stepFrames(2);
    EXPECT_TRUE(ui.elements().empty());
}

}  // namespace
}  // namespace engine::test
