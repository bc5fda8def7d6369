/*
 * Loads the one test yard in challenge or free-world mode and gives tests short ways to its page,
 * group, agents and kill counter. The mode is a static flag of UIcontrol and is set before
 * loadFile, so the scene's first frame already runs in that mode. The accessors look their object
 * up by path on each call and so work after a reload, while references they returned before it do
 * not.
 */
#include "tests/game/enemies/freeworld/ModesFixture.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/FreeWorldTargetPage.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIHitBox.h"
#include "game/enemies/freeworld/FreeWorld.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"

namespace game::testing {

void ModesFixture::loadChallenge(int level) {
    UIcontrol::isChallengeMode = true;
    LevelselectionPage::CurrentLevel = level;
    loadFile(RIDGESHOT_CONTENT_DIR "/scenes/ModesTest.json");
}

void ModesFixture::loadFreeWorld() {
    UIcontrol::isFreeWorldMode = true;
    loadFile(RIDGESHOT_CONTENT_DIR "/scenes/ModesTest.json");
}

FreeWorldTargetPage& ModesFixture::page() {
    auto* p = object("HUD/FreeWorldTargetPage").getComponent<FreeWorldTargetPage>();
    EXPECT_NE(p, nullptr);
    return *p;
}

FreeWorld& ModesFixture::freeWorld() {
    auto* f = object("LevelSetup/FreeWorld").getComponent<FreeWorld>();
    EXPECT_NE(f, nullptr);
    return *f;
}

std::vector<AIHealth*> ModesFixture::agentsUnder(const std::string& path) {
    std::vector<AIHealth*> agents = object(path).getComponentsInChildren<AIHealth>();
    // Sorted because the order of the hierarchy says nothing about the order of drawing. With
    // numbers running from 1 without gaps, index i holds agent i + 1.
    std::sort(agents.begin(), agents.end(),
              [](const AIHealth* a, const AIHealth* b) { return a->AiRandomNumber < b->AiRandomNumber; });
    return agents;
}

void ModesFixture::shootDead(AIHealth& agent) {
    auto* chest = agent.gameObject().transform().find("Hips/Chest");
    ASSERT_NE(chest, nullptr);
    auto* hitBox = chest->gameObject().getComponent<AIHitBox>();
    ASSERT_NE(hitBox, nullptr);
    // The limit ends the loop for an agent that cannot die. At 50 a shot, 400 health takes eight
    // shots if each counts in full, so 200 leaves ample room.
    for (int shot = 0; shot < 200 && !agent.Isdead; ++shot) {
        hitBox->ApplyDamage(50.0f, 50.0f, engine::Vec3{0.0f, 0.0f, 1.0f}, nullptr, true);
    }
    EXPECT_TRUE(agent.Isdead);
}

std::string ModesFixture::counter() {
    const UIcontrol& ui = hud();
    // A missing counter gives a readable text, so a comparison fails with a clear message instead
    // of following an empty reference.
    return ui.Targettext ? ui.Targettext->text : std::string("(no counter)");
}

}  // namespace game::testing
