/*
 * Builds the gunship yard and supplies the hits and the passing of time. The spawner is added by
 * code so that each test can choose its count, and the target and kill total are written after the
 * scene load, which could otherwise change them. gunship() goes through the spawner's Chopperobj,
 * so a gunship must have been sent first: with a count of 1 that means calling CreateChopperNow.
 */
#include "tests/game/enemies/helicopter/GunshipFixture.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/enemies/DebugKeys.h"
#include "game/enemies/helicopter/Choppergun.h"
#include "game/enemies/helicopter/SetChoppersetup.h"
#include "game/hud/UIcontrol.h"
#include "game/player/playercontroller.h"

namespace game::testing {

// The debug-key switch is global, so a test that turned it on must not pass it on to the next one.
GunshipFixture::~GunshipFixture() { debugkeys::setEnabled(false); }

void GunshipFixture::loadGunshipYard(int count, int target) {
    loadFile(RIDGESHOT_FIXTURES_DIR "/game/scenes/GunshipYard.json");
    UIcontrol::Leveltarget = target;
    UIcontrol::Noofenemieskilled = 0;
    engine::GameObject& spawnerObject = world.createObject("ChopperSpawner", &object("Level1"));
    spawnerObject.transform().setPosition(engine::Vec3(0.0f, kSpawnHeight, kSpawnAhead));
    auto* s = spawnerObject.addComponent<SetChoppersetup>();
    ASSERT_NE(s, nullptr);
    // Must be set before the frames below, in which the spawner decides by this count whether to
    // send a gunship at once.
    s->NumberOfCHappers = count;
    world.stepFrames(2);
}

SetChoppersetup& GunshipFixture::spawner() {
    SetChoppersetup* s = SetChoppersetup::Obj.get();
    EXPECT_NE(s, nullptr);
    return *s;
}

Choppergun& GunshipFixture::gunship() {
    engine::GameObject* chopper = spawner().Chopperobj.get();
    EXPECT_NE(chopper, nullptr);
    Choppergun* gun = chopper->getComponent<Choppergun>();
    EXPECT_NE(gun, nullptr);
    return *gun;
}

void GunshipFixture::hit(Choppergun& gunship, int times) {
    engine::Transform* hull = gunship.transform().find("HullCollider");
    ASSERT_NE(hull, nullptr);
    for (int i = 0; i < times; ++i) {
        hull->gameObject().sendMessageUpwards("CheckHealth");
    }
}

void GunshipFixture::runFor(float seconds) {
    // Rounds up at 60 frames a second, so 0.35 s is 21 frames. The small deduction absorbs float
    // error: a product a hair above 6 would otherwise become 7 frames.
    world.stepFrames(static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)));
}

float GunshipFixture::playerHitpoints() { return player().hitpoints; }

}  // namespace game::testing
