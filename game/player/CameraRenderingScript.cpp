/*
 * Limits how far away layer 9 is drawn, once at start, on the main camera or, failing that, the
 * camera on its own object.
 */
#include "game/player/CameraRenderingScript.h"

#include "engine/core/Reflection.h"
#include "engine/render/Render.h"

namespace game {

void CameraRenderingScript::start() {
    engine::Camera* camera = engine::Camera::main(world());
    if (camera == nullptr) {
        camera = gameObject().getComponent<engine::Camera>();
    }
    if (camera == nullptr) {
        return;
    }
    // Sized to 32 entries first, so that index 9 exists.
    camera->layerCullDistances.assign(32, 0.0f);
    camera->layerCullDistances[kNearOnlyLayer] = kNearOnlyDistance;
}

void CameraRenderingScript::registerType() {
    engine::Registry::instance().define<CameraRenderingScript>("CameraRenderingScript");
}

}  // namespace game
