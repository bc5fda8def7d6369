/*
 * Gives the player, camera and joystick tests a running game world, with short ways to build
 * interface objects, feed touches and load scenes. The constructor opens that world and the
 * destructor closes it, so each test gets its own. The lookups for the player, the HUD and scene
 * objects expect their target to exist already, usually from a loaded scene, and fail the test
 * when it does not.
 */
#include "tests/game/player/PlayerFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/hud/UIcontrol.h"
#include "game/player/playercontroller.h"
#include "tests/game/player/GameWorld.h"

namespace game::testing {

PlayerFixture::PlayerFixture() { beginGameWorld(world, prefs, 1); }

PlayerFixture::~PlayerFixture() { endGameWorld(); }

engine::GameObject& PlayerFixture::canvas(const std::string& name) {
    engine::GameObject& o = world.createObject(name);
    o.addComponent<engine::RectTransform>();
    o.addComponent<engine::Canvas>();
    return o;
}

engine::GameObject& PlayerFixture::element(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                                           engine::Vec2 size, engine::Vec2 pivot) {
    engine::GameObject& o = world.createObject(name, &parent);
    auto* rt = o.addComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the element's real size and anchoredPosition
    // places its pivot. Position (400, 100), size (200, 200) and pivot (1, 0) cover x 200 to 400
    // and y 100 to 300.
    rt->anchorMin = rt->anchorMax = engine::Vec2(0.0f);
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    o.addComponent<engine::Image>();
    return o;
}

void PlayerFixture::setField(engine::Component& component, const std::string& field, const engine::Value& value) {
    const engine::FieldInfo* info = component.type().findField(field);
    // A failed ASSERT leaves this helper, not the test that called it, so the caller carries on
    // after the failure is recorded.
    ASSERT_NE(info, nullptr) << field;
    ASSERT_TRUE(info->set(component, value)) << field;
}

void PlayerFixture::touch(int finger, engine::TouchPhase phase, engine::Vec2 position, int frames) {
    // The event goes in before the frames run; with frames at 0 it waits for the caller's own
    // step.
    input().touch(finger, phase, position);
    world.stepFrames(frames);
}

void PlayerFixture::loadScene(const std::string& name) {
    engine::ContentError error;
    ASSERT_TRUE(world.system<engine::SceneManager>()->loadScene(name, &error)) << error.message();
}

void PlayerFixture::loadFile(const std::string& path) {
    loadScene(path);
    world.stepFrames(1);
}

void PlayerFixture::loadYard() { loadFile(RIDGESHOT_CONTENT_DIR "/scenes/PlayerTest.json"); }

playercontroller& PlayerFixture::player() {
    playercontroller* p = playercontroller::Obj.get();
    EXPECT_NE(p, nullptr);
    return *p;
}

UIcontrol& PlayerFixture::hud() {
    UIcontrol* h = UIcontrol::Obj.get();
    EXPECT_NE(h, nullptr);
    return *h;
}

engine::GameObject& PlayerFixture::object(const std::string& path) {
    engine::GameObject* o = world.findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

}  // namespace game::testing
