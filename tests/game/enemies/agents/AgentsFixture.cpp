/*
 * Brings the Skirmish scene to a state where play runs, then reaches into it by path. The mode and
 * level live in statics that the scene reads as it loads, so they have to be set before a loader
 * is called. The lookups go from a spawner's number to its agent, a component or a hit box, and
 * the shot helpers send their damage through a hit box, not straight to the health.
 */
#include "tests/game/enemies/agents/AgentsFixture.h"

#include "engine/core/Time.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIHitBox.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/Menupage.h"

namespace game::testing {

void AgentsFixture::loadCareer(int level) {
    UIcontrol::isCareerMode = true;
    LevelselectionPage::CurrentLevel = level;
    loadSkirmish();
}

void AgentsFixture::loadSkirmish() {
    loadScene("Skirmish");
    world.stepFrames(1);
    // The HUD opens the level's target page (or team battle's pop-up) half a second in, which holds the game
    // until the player closes it.
    world.stepSeconds(0.6f);
    if (Menupage::IsSolomode) {
        hud().CloseTargetPage();
    } else {
        hud().Closeteamtargetpopup();
    }
    // Stepped seconds match the game's own timers only at full scale. A failure here ends this
    // function alone, and the calling test goes on.
    ASSERT_EQ(engine::Time::scale(), 1.0f);
}

engine::GameObject& AgentsFixture::agentObject(int index) {
    // Holds for solo agents only: team battle names its agents "Soldier", so its tests look them
    // up themselves.
    return object("Spawners/Spawner " + std::to_string(index) + "/AIplayer_2");
}

AIproperties& AgentsFixture::agent(int index) {
    auto* a = agentObject(index).getComponent<AIproperties>();
    EXPECT_NE(a, nullptr);
    return *a;
}

AIHealth& AgentsFixture::health(int index) {
    auto* h = agentObject(index).getComponent<AIHealth>();
    EXPECT_NE(h, nullptr);
    return *h;
}

AIHitBox& AgentsFixture::part(int index, const std::string& path) {
    engine::GameObject* o = world.findPath("Spawners/Spawner " + std::to_string(index) + "/AIplayer_2/" + path);
    EXPECT_NE(o, nullptr) << path;
    auto* hitBox = o != nullptr ? o->getComponent<AIHitBox>() : nullptr;
    EXPECT_NE(hitBox, nullptr) << path;
    return *hitBox;
}

void AgentsFixture::playerShot(AIHitBox& hitBox, float damage) {
    // No shooter object and a true last argument stand for the player; tests that fire another
    // agent's bullet pass that agent's object and false.
    hitBox.ApplyDamage(damage, 50.0f, engine::Vec3{0.0f, 0.0f, 1.0f}, nullptr, true);
}

void AgentsFixture::shootDead(int index) {
    AIHealth& h = health(index);
    // The cap ends the loop if hits stop lowering the health. At level 5 three shots do it: 130,
    // 80, 30, -20.
    for (int shot = 0; shot < 100 && h.health > 0.0f; ++shot) {
        playerShot(chest(index));
    }
}

}  // namespace game::testing
