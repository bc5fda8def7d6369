/*
 * Converts pointer events on the background image into inputvector and moves the knob to match. A
 * press is treated as a first drag, then marks the joystick as moving, records the finger and may
 * trigger tutorial steps; release undoes the vector, the flag and the finger. Readers go through
 * Horizontal and Vertical, which consult the input axes when the stick gives nothing. Obj, the
 * moving flag and both finger ids are static, so they belong to the class and not to one joystick.
 */
#include "game/player/Virtualjoystick.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/common/ByName.h"

namespace game {

engine::Ref<Virtualjoystick> Virtualjoystick::Obj;
bool Virtualjoystick::isJoystickmoving = false;
int32_t Virtualjoystick::Fingerid = -1;
int32_t Virtualjoystick::Fingerid1 = -1;

namespace {

// The finger id of the last touch on the screen; `fallback` when there is none.
int32_t lastFingerId(int32_t fallback) {
    const engine::Input* input = engine::Input::current();
    if (input == nullptr) {
        return fallback;
    }
    int32_t id = fallback;
    for (const engine::Touch& t : input->touches()) {
        id = t.fingerId;
    }
    return id;
}

// Decided separately for each axis: with the stick pushed straight right, inputvector is (1, 0,
// 0), so Horizontal returns 1 while Vertical still reads the input axis.
float axisOr(float own, const char* axis) {
    if (own != 0.0f) {
        return own;
    }
    const engine::Input* input = engine::Input::current();
    return input != nullptr ? input->getAxis(axis) : 0.0f;
}

}  // namespace

void Virtualjoystick::awake() { Obj = this; }

void Virtualjoystick::start() {
    Bgimage = gameObject().getComponent<engine::Image>();
    _Tutorialref = byname::published("Tutorial.Obj");
    _Controlsref = byname::published("Controlstutorial.Obj");
}

void Virtualjoystick::centre() {
    inputvector = engine::Vec3(0.0f);
    if (engine::Image* knob = Joystickimage.get()) {
        if (auto* rt = knob->gameObject().getComponent<engine::RectTransform>()) {
            rt->anchoredPosition = engine::Vec2(0.0f);
        }
    }
}

bool Virtualjoystick::frozenByTutorial() const {
    bool frozen = false;
    // One raised flag is enough. A tutorial that is absent, or whose flag cannot be read, does not
    // freeze the stick.
    for (const auto& tutorial : {_Tutorialref, _Controlsref}) {
        bool flag = false;
        if (tutorial && byname::readBool(*tutorial, "Disablejoystick", flag) && flag) {
            frozen = true;
        }
    }
    return frozen;
}

void Virtualjoystick::onDrag(const engine::PointerEventData& event) {
    if (frozenByTutorial()) {
        // Re-centring, rather than just ignoring the drag, stops the player from walking on in the
        // last direction.
        centre();
        return;
    }
    const engine::Image* bg = Bgimage.get();
    const auto* rt = bg != nullptr ? bg->gameObject().getComponent<engine::RectTransform>() : nullptr;
    engine::Vec2 local{0.0f};
    if (rt == nullptr || !engine::screenPointToLocalPointInRectangle(*rt, event.position, local)) {
        return;
    }
    const engine::Vec2 size = rt->rect().size;
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    // The background's pivot sits on its right and bottom edges: local x runs -width..0, y 0..height.
    const engine::Vec2 p = local / size;
    // Maps the background to -1..1 on both axes. On a 200 by 200 background, local (-50, 150)
    // gives p (-0.25, 0.75) and the vector (0.5, 0, 0.5).
    inputvector = engine::Vec3(2.0f * p.x + 1.0f, 0.0f, 2.0f * p.y - 1.0f);
    // Corners lie outside the unit circle: (1, 0, 1) has length 1.41 and becomes about (0.71, 0,
    // 0.71). Shorter vectors keep their length, so a slight push stays slight.
    if (engine::math::length(inputvector) > 1.0f) {
        inputvector = engine::math::normalized(inputvector);
    }
    if (engine::Image* knob = Joystickimage.get()) {
        if (auto* knobRect = knob->gameObject().getComponent<engine::RectTransform>()) {
            // Uses the limited vector, so the knob stays within the round area even when the
            // finger leaves it; x = 0.5 on a width of 200 puts it 50 to the right.
            knobRect->anchoredPosition = {inputvector.x * size.x / 2.0f, inputvector.z * size.y / 2.0f};
        }
    }
}

void Virtualjoystick::onPointerDown(const engine::PointerEventData& event) {
    onDrag(event);
    isJoystickmoving = true;
    StoreFingerId();
    runTutorialPressHooks();
}

void Virtualjoystick::runTutorialPressHooks() {
    int32_t step = -1;
    // The two components spell their counter differently, "count" here and "Count" below. Each
    // press made while a counter stands at 1 schedules the call again.
    if (engine::Component* t = _Tutorialref.get(); t != nullptr && byname::readInt(*t, "count", step) && step == 1) {
        t->invoke("Enableshootnow", 3.0f);
    }
    if (engine::Component* c = _Controlsref.get(); c != nullptr && byname::readInt(*c, "Count", step) && step == 1) {
        c->invoke("ShowCrouchbutton", 2.0f);
    }
}

void Virtualjoystick::onPointerUp(const engine::PointerEventData&) {
    centre();
    isJoystickmoving = false;
    // Only the joystick's finger is forgotten; Fingerid1 keeps its value.
    Fingerid = -1;
}

float Virtualjoystick::Horizontal() const { return axisOr(inputvector.x, "Horizontal"); }

float Virtualjoystick::Vertical() const { return axisOr(inputvector.z, "Vertical"); }

void Virtualjoystick::StoreFingerId() { Fingerid = lastFingerId(Fingerid); }

void Virtualjoystick::StoreFingerId1() { Fingerid1 = lastFingerId(Fingerid1); }

void Virtualjoystick::registerType() {
    engine::Registry::instance()
        .define<Virtualjoystick>("Virtualjoystick")
        .field("Bgimage", &Virtualjoystick::Bgimage)
        .field("Joystickimage", &Virtualjoystick::Joystickimage)
        .field("inputvector", &Virtualjoystick::inputvector)
        .op("Horizontal", &Virtualjoystick::Horizontal)
        .op("Vertical", &Virtualjoystick::Vertical)
        .staticOp("StoreFingerId", &Virtualjoystick::StoreFingerId)
        .staticOp("StoreFingerId1", &Virtualjoystick::StoreFingerId1)
        .staticField("Obj", &Obj)
        .staticField("isJoystickmoving", &isJoystickmoving)
        .staticField("Fingerid", &Fingerid)
        .staticField("Fingerid1", &Fingerid1);
}

}  // namespace game
