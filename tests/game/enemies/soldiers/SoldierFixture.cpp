/*
 * Loads the soldier yard and gives the soldier tests short ways to reach a soldier by name, look
 * at its animator triggers and ragdoll bodies, and let game time pass. Every lookup goes through
 * the Level1 group, and the animator and ragdoll helpers build on the soldier lookup. The yard
 * must be loaded before any of them is used, since they hold nothing themselves and search the
 * world afresh on each call.
 */
#include "tests/game/enemies/soldiers/SoldierFixture.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/hud/UIcontrol.h"

namespace game::testing {

void SoldierFixture::loadSoldierYard(int target) {
    loadFile(RIDGESHOT_FIXTURES_DIR "/game/scenes/SoldierYard.json");
    UIcontrol::Leveltarget = target;
    // The target is in place before these frames, so the level's first updates already see it.
    world.stepFrames(2);
}

engine::GameObject& SoldierFixture::soldierObject(const std::string& name) { return object("Level1/" + name); }

AIplayercontrol& SoldierFixture::soldier(const std::string& name) {
    AIplayercontrol* s = soldierObject(name).getComponent<AIplayercontrol>();
    EXPECT_NE(s, nullptr) << name;
    return *s;
}

engine::Animator& SoldierFixture::animatorOf(const std::string& name) {
    engine::Animator* a = soldier(name).Currentanim.get();
    EXPECT_NE(a, nullptr) << name;
    return *a;
}

bool SoldierFixture::triggerSet(const std::string& soldierName, const std::string& trigger) {
    const engine::AnimatorParameter* p = animatorOf(soldierName).parameter(trigger);
    // An unknown name or a parameter of another type reads as not set.
    return p != nullptr && p->type == engine::AnimatorParameterType::Trigger && p->boolValue;
}

void SoldierFixture::clearTriggers(const std::string& soldierName) {
    engine::Animator& a = animatorOf(soldierName);
    for (const engine::AnimatorParameter& p : a.parameters()) {
        if (p.type == engine::AnimatorParameterType::Trigger) {
            a.resetTrigger(p.name);
        }
    }
}

bool SoldierFixture::allKinematic(const std::string& name) {
    for (const auto& body : soldier(name).Allragdollobjects) {
        if (!body || !body->isKinematic()) {
            return false;
        }
    }
    // A soldier with no bodies gives false here and in noneKinematic, so an empty list cannot pass
    // either check.
    return !soldier(name).Allragdollobjects.empty();
}

bool SoldierFixture::noneKinematic(const std::string& name) {
    for (const auto& body : soldier(name).Allragdollobjects) {
        if (!body || body->isKinematic()) {
            return false;
        }
    }
    return !soldier(name).Allragdollobjects.empty();
}

void SoldierFixture::runFor(float seconds) {
    // Part frames round up: 0.51 s is 30.6 frames and runs 31. The small subtraction keeps float
    // error just above a whole number from adding a frame.
    const int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
    world.stepFrames(frames);
}

}  // namespace game::testing
