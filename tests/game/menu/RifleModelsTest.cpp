// The twenty rifle models: the player's hands wear the same shared models as the gun shop, every part of a
// model in hand hides with the rifle when the scope is up, and no two rifles look alike.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/Render.h"
#include "engine/scene/SceneManager.h"
#include "game/player/RifleCore.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
namespace {

// Compares rifles through lookOf, which turns a model into one text, so equality and uniqueness
// become plain string checks. The first test walks the rifles in the player's arms, sets each
// beside a fresh copy of its prefab and then checks the parts RifleCore hides; the second needs no
// player and collects the texts of all prefabs in a set.
class RifleModels : public testing::PlayerFixture {
protected:
    // Type 1 is an assault rifle and any other value a sniper rifle, so (1, 3) gives "Assault3".
    static std::string rifleName(int type, int number) {
        return std::string(type == 1 ? "Assault" : "Sniper") + std::to_string(number);
    }

    // A model's look: its parts by name with their colours and sizes, as one text.
    static std::string lookOf(const engine::GameObject& model) {
        // Only part names, red, green and local scale go in, in the order the parts are found;
        // inactive parts are included. The same parts in another order therefore give another
        // text.
        std::string look;
        for (const engine::MeshRenderer* mesh : model.getComponentsInChildren<engine::MeshRenderer>(true)) {
            const engine::Vec3 s = mesh->transform().localScale();
            look += mesh->gameObject().name() + std::to_string(mesh->color.r) + std::to_string(mesh->color.g) +
                    std::to_string(s.x) + std::to_string(s.y) + std::to_string(s.z) + ";";
        }
        return look;
    }
};

TEST_F(RifleModels, TheHandsWearTheSharedModelsAndHideEveryPartOfThem) {
    loadYard();
    for (const int type : {1, 2}) {
        for (int number = 1; number <= 10; ++number) {
            const std::string name = rifleName(type, number);
            SCOPED_TRACE(name);
            engine::GameObject& rifle = object("Player/CameraRig/Main Camera/Arms/" + name);
            engine::GameObject& model = object(rifle.path() + "/Model");
            auto* shared = world.system<engine::SceneManager>()->instantiatePrefab("Rifle_" + name);
            ASSERT_NE(shared, nullptr);
            EXPECT_EQ(lookOf(model), lookOf(*shared)) << "the hands' model is the shop's prefab";
            // Removed at once, so that the copies made for comparison don't pile up in the world
            // over twenty rounds.
            world.destroyImmediate(*shared);

            const auto* core = rifle.getComponent<RifleCore>();
            ASSERT_NE(core, nullptr);
            // Each drawn part of the model, inactive ones too, must be in GunMesh; a part left out
            // would stay in view when the rifle is hidden.
            std::set<const engine::GameObject*> hidden;
            for (const auto& part : core->GunMesh) {
                hidden.insert(part.get());
            }
            for (const engine::MeshRenderer* mesh : model.getComponentsInChildren<engine::MeshRenderer>(true)) {
                EXPECT_EQ(hidden.count(&mesh->gameObject()), 1u) << mesh->gameObject().name();
            }
            ASSERT_TRUE(core->clipShell);
            EXPECT_EQ(core->clipShell->name(), "Magazine");
        }
    }
}

TEST_F(RifleModels, EachRifleIsRecognisableAndNoTwoLookAlike) {
    std::set<std::string> looks;
    for (const int type : {1, 2}) {
        for (int number = 1; number <= 10; ++number) {
            const std::string name = rifleName(type, number);
            SCOPED_TRACE(name);
            auto* model = world.system<engine::SceneManager>()->instantiatePrefab("Rifle_" + name);
            ASSERT_NE(model, nullptr);
            for (const char* part : {"Stock", "Grip", "Barrel", "Magazine", "Body"}) {
                EXPECT_NE(model->findChild(part), nullptr) << part;
            }
            // Checks both ways: assault rifles 8, 9 and 10 must have a scope, and 1 to 7 must not.
            EXPECT_EQ(model->findChild("Scope") != nullptr, type == 2 || number >= 8)
                << "every sniper rifle has a scope, and the three top assault rifles a short one";
            looks.insert(lookOf(*model));
        }
    }
    // Two types of ten make twenty; two equal texts would merge in the set and leave fewer.
    EXPECT_EQ(looks.size(), 20u);
}

}  // namespace
}  // namespace game
