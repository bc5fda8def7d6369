#pragma once
// The gunship spawner of a level group: sends one gunship at the start when the level has more than one, another
// when the squad's last kill is near, and adds one to the level's target whatever the number of gunships.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class SetChoppersetup : public engine::Component {
public:
    static engine::Ref<SetChoppersetup> Obj;  // the running level's spawner

    int32_t Chopperhealth = 100;  // health given to each gunship sent
    int32_t NumberOfCHappers = 1;  // more than 1 sends one gunship at the start
    std::string Choppertemplate = "Chopper";  // the prefab each gunship is made from
    engine::Ref<engine::GameObject> Chopperobj;  // the gunship sent last

    static constexpr float kTargetDelay = 0.3f;

    void awake() override;
    void start() override;
    /// Makes a gunship from the template at the spawner's position, upright, with `Chopperhealth`.
    void CreateChopperNow();
    /// The level's target grows by one and the HUD shows it.
    void AddLeveltarget();

    static void registerType();
};

}  // namespace game
