#pragma once
// Level of detail for the scenery. A `LodGroup` shows the detailed models of its object near the main camera and
// the children whose names contain "Low" farther away. A `Lodhandler` finds every group below it on its first
// frame and runs three one-shot commands, set from the console or a scene: `Disableobjects` keeps only the
// low-detail models of each group visible, `Disablelods` / `Enablelods` stop or restart the switching.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class LodGroup : public engine::Component {
public:
    float switchDistance = 60.0f;  // closer than this the detailed models show

    void update() override;

    static void registerType();
};

class Lodhandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> Alllodobjects;  // the objects below that carry a group
    bool Disableobjects = false;
    bool Disablelods = false;
    bool Enablelods = false;

    void start() override;
    void update() override;

    static void registerType();

private:
    void keepLowModels();
    void setGroupsEnabled(bool enabled);
};

}  // namespace game
