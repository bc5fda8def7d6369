/*
 * Loads the pick-up test scene and gives the tests ways to put prefabs, a level goal or a found
 * object in their hands. Objects are returned as plain references or pointers and still belong to
 * the world.
 */
#include "tests/game/enemies/pickups/PickupFixture.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/level/LevelTargetController.h"

namespace game::testing {
namespace {

// Depth first, starting with the root itself: with duplicate names the first one met in child
// order wins, and null means that nothing below matches.
engine::GameObject* findBelow(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) {
        return &root;
    }
    for (const auto& child : root.children()) {
        if (engine::GameObject* found = findBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void PickupFixture::loadPickupYard() { loadFile(RIDGESHOT_CONTENT_DIR "/scenes/PickupTest.json"); }

engine::GameObject& PickupFixture::place(const std::string& prefab, const engine::Vec3& position) {
    engine::GameObject* object = world.system<engine::SceneManager>()->instantiatePrefab(prefab);
    EXPECT_NE(object, nullptr) << prefab;
    object->transform().setPosition(position);
    return *object;
}

LevelTargetController& PickupFixture::objective(int32_t type) {
    engine::GameObject& holder = world.createObject("LevelTarget");
    // The goal's type has to be in place before the component wakes, so the holder is switched on
    // only after it is set.
    holder.setActive(false);
    auto* goal = holder.addComponent<LevelTargetController>();
    goal->_LevelMultiTargetType = static_cast<LevelTargetController::LevelTarget>(type);
    holder.setActive(true);
    return *goal;
}

engine::GameObject* PickupFixture::find(const std::string& name) const {
    for (const auto& root : world.roots()) {
        if (engine::GameObject* found = findBelow(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace game::testing
