#pragma once
// An authoring aid on a camera: each click of the primary mouse button drops a numbered copy of the `Point`
// template where the pointer's ray meets the scene, all gathered under one container, so that a level's way-points
// and spawn spots can be placed by eye and read back from the log.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class CreatePoints : public engine::Component {
public:
    std::string Point;                        // the template dropped
    engine::Ref<engine::GameObject> _parent;  // the container, named Point + "_PARENT"
    int32_t count = 0;                        // points dropped so far

    void awake() override;
    void update() override;

    /// Drops a point where the ray from this camera through `screenPoint` (reference pixels) meets the scene.
    void placeAt(engine::Vec2 screenPoint);

    static void registerType();
};

}  // namespace game
