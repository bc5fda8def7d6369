#pragma once
// The yard of tests/fixtures/nav loaded through the engine's own start-up, so its navigation mesh is built the way
// a game scene's is: on load, from the scene's static colliders.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace engine::test {

inline std::filesystem::path navFixtures() { return std::filesystem::path(RIDGESHOT_FIXTURES_DIR) / "nav"; }

class NavTest : public ::testing::Test {
protected:
    NavTest() {
        resetStatics();
        registerEngineTypes();
        installEngineSystems(world, navFixtures());
        nav = world.system<NavSystem>();
    }

    void loadYard() {
        ContentError error;
        ASSERT_TRUE(world.system<SceneManager>()->loadScene("Yard", &error)) << error.message();
        ASSERT_TRUE(nav->hasMesh());
    }

    NavAgent& walker() { return *world.findPath("Walker")->getComponent<NavAgent>(); }

    /// Steps physics-step frames until `done` holds, at most `limit` of them; how many it took, or -1.
    template <class F>
    int stepUntil(F done, int limit) {
        world.setFrameTime(world.time().fixedDeltaTime);
        for (int i = 1; i <= limit; ++i) {
            world.stepFrames(1);
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    static float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

    World world;
    NavSystem* nav = nullptr;
};

}  // namespace engine::test
