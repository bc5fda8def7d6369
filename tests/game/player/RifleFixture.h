#pragma once
// A full world for the rifle and shot tests: every engine service (physics, scenes with the game's prefabs,
// input, animation, audio), the game's types, statics at their start values, a fixed seed, an in-memory store
// and a captured, quiet log. Stand-ins answer by name for the parts of the game not built yet: scripted soldiers,
// squad-AI hit boxes and health, civilians, balloons and the basic tutorial.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"

namespace engine {
class BoxCollider;
class Input;
}  // namespace engine

namespace game {
class UIcontrol;
}

namespace game::testing {

/// Counts the messages a scripted soldier or helicopter receives, and "fire" messages with their times.
class MessageLog : public engine::Component {
public:
    std::vector<std::string> received;
    std::vector<double> fireTimes;
    void CheckHealth() { received.emplace_back("CheckHealth"); }
    void CheckHeadShot() { received.emplace_back("CheckHeadShot"); }
    void fire();
};

/// A squad-AI hit box as the shots reach it by name.
class FakeHitBox : public engine::Component {
public:
    bool IsAITeam = true;
    bool IsCivilion = false;
    struct Damage {
        float amount;
        float force;
        engine::Vec3 direction;
        bool byPlayer;
    };
    std::vector<Damage> damage;
    int notToKillShown = 0;
    int killTimerShown = 0;
    void ApplyDamage(float amount, float force, engine::Vec3 direction, engine::Ref<engine::GameObject> attacker,
                     bool byPlayer);
    void showNotToKillAI() { ++notToKillShown; }
    void ShowAiKillTimer() { ++killTimerShown; }
};

/// An agent's health: only the death flag the aiming ray reads.
class FakeHealth : public engine::Component {
public:
    bool Isdead = false;
};

/// The basic tutorial's step, texts and fire button, as the rifle's reload and the HUD reach them.
class FakeTutorial : public engine::Component {
public:
    static engine::Ref<FakeTutorial> Obj;
    int32_t count = 0;
    engine::Ref<engine::Image> Shootbtn;
    std::vector<int32_t> shownTexts;
    void Enabletexts(int32_t number) { shownTexts.push_back(number); }
};

class RifleFixture : public ::testing::Test {
protected:
    RifleFixture();
    ~RifleFixture() override;

    /// Skips the test when the class `name` is now the game's own, not the stand-in registered here.
    static bool standInFor(std::string_view name, const engine::TypeInfo& fake);

    engine::Input& input() const;

    /// A static box collider object (a unit cube scaled by `size`) on `layer`. Physics takes an object's layer when
    /// its collider joins, so the layer is set first.
    engine::GameObject& box(std::string name, const engine::Vec3& position, const engine::Vec3& size = {2, 2, 0.2f},
                            engine::GameObject* parent = nullptr, int layer = 0);
    /// A HUD with every reference the rifle and the shots use.
    UIcontrol& makeHud();
    /// Objects of the world (all roots, active or not) named `name`.
    std::vector<engine::GameObject*> objectsNamed(std::string_view name) const;

    engine::World world;
    std::unique_ptr<engine::Prefs> prefs;
};

}  // namespace game::testing
