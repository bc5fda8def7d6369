// `aim PATH` on the firing range: the look turns until the shot of the rifle in hand would strike what the
// script names, ahead, far off, behind or high up, and a shot then lands there.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/console/Console.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/GameCommands.h"
#include "game/enemies/targets/PracticeTarget.h"
#include "game/player/RifleCore.h"
#include "game/player/raycastfire.h"
#include "game/player/playercontroller.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
namespace {

/// Runs its object sideways at a soldier's sprint; with `vanish`, destroys it on its first frame instead.
class Stroller : public engine::Component {
public:
    bool vanish = false;
    void update() override {
        if (vanish) {
            world().destroy(gameObject());
            return;
        }
        transform().setPosition(transform().position() + engine::Vec3(5.0f * engine::Time::delta(), 0.0f, 0.0f));
    }
};

class AimCommand : public testing::PlayerFixture {
protected:
    AimCommand() : console(world, out, err) {
        static const bool registered = [] {
            engine::Registry::instance().define<Stroller>("Stroller");
            return true;
        }();
        (void)registered;
        addGameCommands(console);
    }

    engine::GameObject& post(const char* name, const engine::Vec3& at) {
        engine::GameObject& made = world.createObject(name);
        made.transform().setPosition(at);
        made.transform().setLocalScale({0.3f, 0.3f, 0.3f});
        made.addComponent<engine::BoxCollider>();
        return made;
    }

    void loadRange() {
        loadScene("Range");
        world.stepSeconds(2.0f);  // the first clip is in
    }

    // What the shot of the rifle in hand would strike now: it follows the crosshair's camera.
    engine::GameObject* struck() {
        for (RifleCore* rifle : player().gameObject().getComponentsInChildren<RifleCore>()) {
            const raycastfire* shot = rifle->rayfirer->getComponent<raycastfire>();
            const engine::Transform& from = shot->Cam ? shot->Cam->transform() : rifle->rayfirer->transform();
            engine::RaycastHit hit;
            if (engine::Physics::current()->raycast(from.position(), from.forward(), 1000.0f, ~(1u << 9), hit)) {
                return hit.gameObject;
            }
            return nullptr;
        }
        return nullptr;
    }

    std::ostringstream out;
    std::ostringstream err;
    engine::Console console;
};

TEST_F(AimCommand, TheRifleInHandEndsUpPointingAtTheNamedObject) {
    struct Case {
        const char* path;
        engine::Vec3 place;  // for a post made here; the range's own objects stand where they are
    };
    const Case cases[] = {
        {"Targets/Target 20/Head", {}},
        {"Targets/Target 150/Head", {}},  // far down the range
        {"Post Behind", {-8.0f, 1.0f, -20.0f}},  // behind and to the left
        {"Post High", {6.0f, 9.0f, 12.0f}},  // well above the eye
    };
    for (const bool sniper : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sniper ? "sniper, " : "assault, ") + c.path);
            loadRange();
            if (sniper) {
                player().ChangeGun();
                world.stepSeconds(1.0f);
            }
            if (c.place != engine::Vec3(0.0f)) {
                post(c.path, c.place);
                world.stepFrames(1);
            }
            ASSERT_EQ(console.execute(std::string("aim \"") + c.path + "\""), engine::RunResult::Ok) << err.str();
            EXPECT_EQ(struck(), &object(c.path));
        }
    }
}

TEST_F(AimCommand, ARunningTargetIsFollowedUntilTheAimHoldsOnIt) {
    loadRange();
    post("Walker", {-6.0f, 1.6f, 12.0f}).addComponent<Stroller>();  // about 0.3 degrees a frame
    ASSERT_EQ(console.execute("aim Walker"), engine::RunResult::Ok) << err.str();
    EXPECT_EQ(struck(), &object("Walker"));

    // A target gone before the aim holds stops the script.
    post("Ghost", {3.0f, 1.6f, 20.0f}).addComponent<Stroller>()->vanish = true;
    EXPECT_EQ(console.execute("aim Ghost"), engine::RunResult::BadScript);
    EXPECT_NE(err.str().find("gone"), std::string::npos) << err.str();
}

TEST_F(AimCommand, AShotAfterAimingDropsTheTargetItNamed) {
    loadRange();
    ASSERT_EQ(console.execute("aim \"Targets/Target 50/Head\""), engine::RunResult::Ok) << err.str();
    ASSERT_EQ(console.execute("key down F"), engine::RunResult::Ok);
    world.stepFrames(2);
    ASSERT_EQ(console.execute("key up F"), engine::RunResult::Ok);
    world.stepFrames(1);
    EXPECT_TRUE(object("Targets/Target 50").getComponent<PracticeTarget>()->isDown());
    EXPECT_FALSE(object("Targets/Target 20").getComponent<PracticeTarget>()->isDown());
}

TEST_F(AimCommand, WhatItCannotAimAtStopsTheScriptWithTheReason) {
    struct Case {
        const char* line;
        const char* before;  // a line run first
        const char* reason;
    };
    const Case cases[] = {
        {"aim Nowhere", nullptr, "Nowhere"},
        {"aim", nullptr, "aim PATH"},
        {"aim \"Targets/Target 20/Head\"", "timescale 0", "frozen"},
        {"aim \"Targets/Target 20/Head\"", "static set CameraControllesAssaults.Ignorenow true", "frozen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        loadRange();
        err.str("");
        if (c.before != nullptr) {
            ASSERT_EQ(console.execute(c.before), engine::RunResult::Ok) << err.str();
        }
        EXPECT_EQ(console.execute(c.line), engine::RunResult::BadScript);
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
        console.execute("timescale 1");
        console.execute("static set CameraControllesAssaults.Ignorenow false");
    }
}

}  // namespace
}  // namespace game
