/*
 * Publishes the spawner through Obj, may send a gunship on start, and raises the level's target
 * shortly after; CreateChopperNow is also a registered op, and each success replaces Chopperobj.
 */
#include "game/enemies/helicopter/SetChoppersetup.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/HudRequests.h"
#include "game/enemies/helicopter/Choppergun.h"
#include "game/hud/UIcontrol.h"

namespace game {

engine::Ref<SetChoppersetup> SetChoppersetup::Obj;

void SetChoppersetup::awake() { Obj = this; }

void SetChoppersetup::start() {
    // The default of 1 sends nothing here, while 2 and 5 alike send a single gunship.
    if (NumberOfCHappers > 1) {
        CreateChopperNow();
    }
    invoke("AddLeveltarget", kTargetDelay);
}

void SetChoppersetup::CreateChopperNow() {
    auto* scenes = world().system<engine::SceneManager>();
    if (scenes == nullptr) {
        return;
    }
    engine::ContentError error;
    engine::GameObject* chopper = scenes->instantiatePrefab(Choppertemplate, nullptr, &error);
    // On failure Chopperobj keeps pointing at the gunship sent before.
    if (chopper == nullptr) {
        engine::Log::error("the gunship \"{}\" could not be made: {}", Choppertemplate, error.message());
        return;
    }
    chopper->transform().setPosition(transform().position());
    chopper->transform().setRotation(engine::math::identity());
    Chopperobj = chopper;
    // Health goes in before setActive. A template without a Choppergun is still sent, only without
    // Chopperhealth.
    if (auto* gun = chopper->getComponent<Choppergun>()) {
        gun->Health = Chopperhealth;
    }
    chopper->setActive(true);
}

void SetChoppersetup::AddLeveltarget() {
    // The count is raised before the HUD is told, so a refresh reads the new target.
    UIcontrol::Leveltarget += 1;
    hud::settarget();
}

void SetChoppersetup::registerType() {
    engine::Registry::instance()
        .define<SetChoppersetup>("SetChoppersetup")
        .field("Chopperhealth", &SetChoppersetup::Chopperhealth)
        .field("NumberOfCHappers", &SetChoppersetup::NumberOfCHappers)
        .field("Choppertemplate", &SetChoppersetup::Choppertemplate)
        .field("Chopperobj", &SetChoppersetup::Chopperobj)
        .op("CreateChopperNow", &SetChoppersetup::CreateChopperNow)
        .op("AddLeveltarget", &SetChoppersetup::AddLeveltarget)
        .staticField("Obj", &Obj);
}

}  // namespace game
