// The player's cameras divide the scene between them: the weapon camera draws the hands and rifles over the main
// view and nothing else; the main view and the mini-map leave them out. A weapon camera that drew the whole
// scene would cover the main view with its own narrow one (and draw the scene twice).

#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

using PlayerCameras = PlayerFixture;

TEST_F(PlayerCameras, TheWeaponCameraDrawsOnlyTheArmsAndTheOthersLeaveThemOut) {
    loadYard();
    engine::GameObject& arms = object("Player/CameraRig/Main Camera/Arms");
    auto* weapon = object("Player/CameraRig/Main Camera/Weapon Camera").getComponent<engine::Camera>();
    auto* main = object("Player/CameraRig/Main Camera").getComponent<engine::Camera>();
    auto* map = object("MapCamera").getComponent<engine::Camera>();
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(map, nullptr);

    int meshes = 0;
    for (auto* mesh : arms.getComponentsInChildren<engine::MeshRenderer>(true)) {
        ++meshes;
        const int layer = mesh->gameObject().layer();
        SCOPED_TRACE(mesh->gameObject().path());
        EXPECT_TRUE(weapon->drawsLayer(layer));
        EXPECT_FALSE(main->drawsLayer(layer));
        EXPECT_FALSE(map->drawsLayer(layer));
    }
    EXPECT_GT(meshes, 20) << "hands and twenty rifle models";

    // The scenery the main view draws is not drawn again by the weapon camera.
    for (auto* mesh : world.findObjectsOfType<engine::MeshRenderer>()) {
        if (!mesh->gameObject().isDescendantOf(arms)) {
            SCOPED_TRACE(mesh->gameObject().path());
            EXPECT_FALSE(weapon->drawsLayer(mesh->gameObject().layer()));
        }
    }
}

}  // namespace
}  // namespace game::testing
