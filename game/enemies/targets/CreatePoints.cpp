/*
 * Turns a mouse click into a placed copy of a template. awake() makes the container, update()
 * waits for a press of button 0 and passes the pointer position to placeAt, which casts a ray from
 * the camera on this same object and clones the template at the hit. count carries over from click
 * to click and names the copies.
 */
#include "game/enemies/targets/CreatePoints.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/common/EffectTemplates.h"

namespace game {

namespace {

constexpr float kReach = 10000.0f;
// The pointer position and this size must be in the same units, since the ray is worked out from
// the two together: (640, 360) is the middle of the screen.
constexpr engine::Vec2 kReferenceScreen{1280.0f, 720.0f};  // the pointer's pixels

}  // namespace

void CreatePoints::awake() { _parent = &world().createObject(Point + "_PARENT"); }

void CreatePoints::update() {
    const engine::Input* input = engine::Input::current();
    if (input == nullptr || !input->getMouseButtonDown(0)) {
        return;
    }
    engine::Log::error(">>>>");
    placeAt(input->mousePosition());
}

void CreatePoints::placeAt(engine::Vec2 screenPoint) {
    const auto* camera = gameObject().getComponent<engine::Camera>();
    engine::Physics* physics = engine::Physics::current();
    if (camera == nullptr || physics == nullptr) {
        return;
    }
    engine::Vec3 origin{0.0f};
    engine::Vec3 direction{0.0f, 0.0f, 1.0f};
    camera->screenPointToRay(screenPoint, kReferenceScreen, origin, direction);
    engine::RaycastHit hit;
    // A click that meets nothing within kReach ends here and leaves count as it was.
    if (!physics->raycast(origin, direction, kReach, engine::kDefaultRaycastMask, hit) || hit.gameObject == nullptr) {
        return;
    }
    engine::GameObject* point = cloneTemplate(Point, hit.point, engine::math::identity(), true);
    if (point == nullptr) {
        return;
    }
    // Counted only once the copy exists, so failed clicks leave no gaps in the names. From a count
    // of 0 the first copy is "1"; a count of 7 set beforehand makes the next one "8".
    point->setName(std::to_string(++count));
    // If the container is gone, the point is still made and named, only not gathered under it.
    if (_parent) {
        point->transform().setParent(&_parent->transform(), true);
    }
    engine::Log::error("HitName:={}", hit.gameObject->name());
}

void CreatePoints::registerType() {
    engine::Registry::instance()
        .define<CreatePoints>("CreatePoints")
        .field("Point", &CreatePoints::Point)
        .field("_parent", &CreatePoints::_parent)
        .field("count", &CreatePoints::count);
}

}  // namespace game
