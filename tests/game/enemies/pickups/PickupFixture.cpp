#include "tests/game/enemies/pickups/PickupFixture.h"

#include <memory>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/common/ByName.h"

namespace game::testing {
namespace {

// Holds the two objective flags the pick-ups set, published the way the level's own controller publishes itself.
class StandInObjective : public engine::Component {
public:
    static engine::Ref<StandInObjective> _Instance;
    bool IsBombDefused = false;
    bool IsCivilionSaved = false;
    void awake() override { _Instance = this; }
};

engine::Ref<StandInObjective> StandInObjective::_Instance;

void registerStandIns() {
    auto& registry = engine::Registry::instance();
    if (registry.find("LevelTargetController") != nullptr) {
        return;
    }
    registry.define<StandInObjective>("LevelTargetController")
        .field("IsBombDefused", &StandInObjective::IsBombDefused)
        .field("IsCivilionSaved", &StandInObjective::IsCivilionSaved)
        .staticField("_Instance", &StandInObjective::_Instance);
}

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

PickupFixture::PickupFixture() { registerStandIns(); }

void PickupFixture::loadPickupYard() { loadFile(RIDGESHOT_CONTENT_DIR "/scenes/PickupTest.json"); }

engine::GameObject& PickupFixture::place(const std::string& prefab, const engine::Vec3& position) {
    engine::GameObject* object = world.system<engine::SceneManager>()->instantiatePrefab(prefab);
    EXPECT_NE(object, nullptr) << prefab;
    object->transform().setPosition(position);
    return *object;
}

engine::Component& PickupFixture::objective() {
    if (engine::Component* published = byname::published("LevelTargetController._Instance")) {
        return *published;
    }
    const engine::TypeInfo* type = engine::Registry::instance().find("LevelTargetController");
    engine::GameObject& holder = world.createObject("LevelTarget");
    holder.addComponent(type->create(), *type);
    engine::Component* published = byname::published("LevelTargetController._Instance");
    EXPECT_NE(published, nullptr);
    return *published;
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
