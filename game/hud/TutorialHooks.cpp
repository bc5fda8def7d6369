#include "game/hud/TutorialHooks.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/hud/UIcontrol.h"

namespace game::tutorial {

namespace {

constexpr int32_t kBasicFireStep = 2;
constexpr int32_t kBasicZoomStep = 3;
constexpr int32_t kControlsFireStep = 6;
constexpr float kZoomOutButtonDelay = 2.0f;

// A tutorial's step, or -1 when the tutorial is absent.
int32_t stepOf(engine::Component* tutorial, const char* field) {
    int32_t step = -1;
    return tutorial != nullptr && byname::readInt(*tutorial, field, step) ? step : -1;
}

}  // namespace

void fireStepDone() {
    engine::Component* basic = byname::published("Tutorial.Obj");
    if (stepOf(basic, "count") != kBasicFireStep) {
        return;
    }
    byname::write(*basic, "count", engine::Value(kBasicZoomStep));
    byname::call(*basic, "Enabletexts", {engine::Value(kBasicZoomStep)});
    if (const engine::FieldInfo* field = basic->type().findField("Shootbtn")) {
        const engine::Value value = field->get(*basic);
        if (const auto* ref = value.as<engine::ComponentRefValue>()) {
            if (auto* button = dynamic_cast<engine::Graphic*>(ref->component)) {
                button->raycastTarget = false;
            }
        }
    }
}

void firePressed(UIcontrol& hud) {
    engine::Component* controls = byname::published("Controlstutorial.Obj");
    if (stepOf(controls, "Count") != kControlsFireStep) {
        return;
    }
    byname::call(*controls, "Enabletexts", {engine::Value(-1)});
    if (!hud.isshot) {
        hud.isshot = true;
        controls->invoke("ShowZoomOutbutton", kZoomOutButtonDelay);
    }
}

}  // namespace game::tutorial
