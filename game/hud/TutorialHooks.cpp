/*
 * Moves the two first-level tutorials on when the rifle or the HUD reports an action, without
 * including either tutorial's class. A hook looks up the published instance by name, reads its
 * step counter and acts only when that is the step it serves. The counter is count in the basic
 * tutorial and Count in the controls tutorial. Basic steps are written from here, while the
 * controls tutorial is only asked to run its own next method and its Count is left to it.
 */
#include "game/hud/TutorialHooks.h"

#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/hud/UIcontrol.h"

namespace game::tutorial {

namespace {

constexpr int32_t kBasicFireStep = 2;
constexpr int32_t kBasicZoomStep = 3;
constexpr int32_t kBasicZoomOutStep = 4;
constexpr int32_t kBasicJumpStep = 5;
constexpr int32_t kBasicCrouchStep = 6;
constexpr int32_t kBasicStandStep = 7;
constexpr int32_t kBasicDoneStep = 8;
// Text numbers part from step numbers after zoom-out: steps 5, 6 and 7 show texts 7, 5 and 6, and
// step 8 shows text 8 again.
constexpr int32_t kBasicAfterZoomOutText = 7;
constexpr int32_t kControlsCrouchStep = 2;
constexpr int32_t kControlsStandStep = 3;
constexpr int32_t kControlsJumpStep = 4;
constexpr int32_t kControlsZoomInStep = 5;
constexpr int32_t kControlsFireStep = 6;
constexpr int32_t kControlsZoomOutStep = 7;
constexpr float kZoomOutButtonDelay = 2.0f;
constexpr float kBasicZoomOutDelay = 2.0f;

// A tutorial's step, or -1 when the tutorial is absent.
int32_t stepOf(engine::Component* tutorial, const char* field) {
    int32_t step = -1;
    // No step constant is -1, so an absent tutorial or an unreadable field matches no hook.
    return tutorial != nullptr && byname::readInt(*tutorial, field, step) ? step : -1;
}

// The image a tutorial keeps under `field`, when it has one.
engine::Graphic* imageOf(engine::Component& tutorial, std::string_view field) {
    const engine::FieldInfo* info = tutorial.type().findField(field);
    if (info == nullptr) {
        return nullptr;
    }
    const engine::Value value = info->get(tutorial);
    const auto* ref = value.as<engine::ComponentRefValue>();
    // The cast gives null for an empty reference or a component that is not a Graphic, and the
    // callers then skip the image.
    return ref != nullptr ? dynamic_cast<engine::Graphic*>(ref->component) : nullptr;
}

void setTouchable(engine::Component& tutorial, std::string_view field, bool touchable) {
    if (engine::Graphic* image = imageOf(tutorial, field)) {
        image->raycastTarget = touchable;
    }
}

// Shown and touchable: the basic tutorial brings a control in.
void bringIn(engine::Component& tutorial, std::string_view field) {
    if (engine::Graphic* image = imageOf(tutorial, field)) {
        image->setEnabled(true);
        image->raycastTarget = true;
    }
}

// The basic tutorial moves to `step` and shows text `text`.
void basicStep(engine::Component& basic, int32_t step, int32_t text) {
    byname::write(basic, "count", engine::Value(step));
    byname::call(basic, "Enabletexts", {engine::Value(text)});
}

engine::Component* basicAt(int32_t step) {
    engine::Component* basic = byname::published("Tutorial.Obj");
    // A match also proves the pointer non-null, since stepOf gives -1 for null; the hooks
    // dereference the result on that ground.
    return stepOf(basic, "count") == step ? basic : nullptr;
}

engine::Component* controlsAt(int32_t step) {
    engine::Component* controls = byname::published("Controlstutorial.Obj");
    return stepOf(controls, "Count") == step ? controls : nullptr;
}

}  // namespace

void fireStepDone() {
    engine::Component* basic = byname::published("Tutorial.Obj");
    if (stepOf(basic, "count") != kBasicFireStep) {
        return;
    }
    // Showing text 3 also makes the zoom button touchable, inside Tutorial::Enabletexts.
    basicStep(*basic, kBasicZoomStep, kBasicZoomStep);
    setTouchable(*basic, "Shootbtn", false);
}

void firePressed(UIcontrol& hud) {
    engine::Component* controls = byname::published("Controlstutorial.Obj");
    if (stepOf(controls, "Count") != kControlsFireStep) {
        return;
    }
    byname::call(*controls, "Enabletexts", {engine::Value(-1)});
    // Count is not changed here, so further shots at step 6 get this far again; isshot keeps them
    // from scheduling the button twice.
    if (!hud.isshot) {
        hud.isshot = true;
        controls->invoke("ShowZoomOutbutton", kZoomOutButtonDelay);
    }
}

void zoomPressed() {
    // The else below matters: this branch sets count to 4, and a separate second test would take
    // the same press for the zoom-out.
    if (engine::Component* basic = basicAt(kBasicZoomStep)) {
        byname::write(*basic, "count", engine::Value(kBasicZoomOutStep));
        // The step is already 4, but the button stays locked until Enablezoomoutbutton runs 2 s
        // later, so a quick second tap on it cannot pass the zoom-out step before its text
        // appears.
        setTouchable(*basic, "Zoombtn", false);
        byname::call(*basic, "Disablealltexts");
        basic->invoke("Enablezoomoutbutton", kBasicZoomOutDelay);
    } else if (engine::Component* basicOut = basicAt(kBasicZoomOutStep)) {
        basicStep(*basicOut, kBasicJumpStep, kBasicAfterZoomOutText);
        setTouchable(*basicOut, "Zoombtn", false);
        bringIn(*basicOut, "Jumpbtn");
    }
    if (engine::Component* controls = controlsAt(kControlsZoomInStep)) {
        byname::call(*controls, "Showshootbutton");
    } else if (engine::Component* controlsOut = controlsAt(kControlsZoomOutStep)) {
        byname::call(*controlsOut, "Enabletexts", {engine::Value(-1)});
        byname::call(*controlsOut, "Enableallbuttons");
    }
}

void jumpPressed() {
    if (engine::Component* basic = basicAt(kBasicJumpStep)) {
        bringIn(*basic, "Crouchbtn");
        basicStep(*basic, kBasicCrouchStep, kBasicJumpStep);
    }
}

void jumpPressedStanding() {
    if (engine::Component* controls = controlsAt(kControlsJumpStep)) {
        byname::call(*controls, "ShowZoomInbutton");
    }
}

void crouched() {
    if (engine::Component* basic = basicAt(kBasicCrouchStep)) {
        basicStep(*basic, kBasicStandStep, kBasicCrouchStep);
    }
    if (engine::Component* controls = controlsAt(kControlsCrouchStep)) {
        byname::call(*controls, "Showstandbutton");
    }
}

void stoodUp() {
    if (engine::Component* basic = basicAt(kBasicStandStep)) {
        basicStep(*basic, kBasicDoneStep, kBasicDoneStep);
        setTouchable(*basic, "Crouchbtn", false);
        bringIn(*basic, "Jumpbtn");
        // Comes after count has reached 8, a step no hook answers; it gives touches back to all
        // six controls, crouch included.
        byname::call(*basic, "Enabelallbuttons");
    }
    if (engine::Component* controls = controlsAt(kControlsStandStep)) {
        byname::call(*controls, "ShowJumpbutton");
    }
}

}  // namespace game::tutorial
