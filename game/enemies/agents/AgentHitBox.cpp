/*
 * Finds the agent hit box on an object, tells whether it counts as an enemy, looks up whether its
 * owner has died, and passes a shot on to it. Fields and operations are reached by name, so no hit
 * box type is needed here. Only enemyHitBox looks at the team flags.
 */
#include "game/enemies/agents/AgentHitBox.h"

#include "engine/core/GameObject.h"
#include "game/common/ByName.h"

namespace game::agent {

// Having an IsAITeam field is what marks a component as the hit box; the field's value plays no
// part here.
engine::Component* hitBox(const engine::GameObject& object) { return byname::componentWithField(object, "IsAITeam"); }

engine::Component* enemyHitBox(const engine::GameObject& object) {
    engine::Component* part = hitBox(object);
    if (part == nullptr) {
        return nullptr;
    }
    bool enemy = false;
    bool civilian = false;
    byname::readBool(*part, "IsAITeam", enemy);
    byname::readBool(*part, "IsCivilion", civilian);
    // A civilian's part gives null even when its IsAITeam is true.
    return enemy && !civilian ? part : nullptr;
}

bool isDead(const engine::GameObject& object) {
    // Climbs from the part towards the root. The nearest object with an Isdead field decides, even
    // when that field is false; running out of parents means not dead.
    for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (const engine::Component* health = byname::componentWithField(*o, "Isdead")) {
            bool dead = false;
            byname::readBool(*health, "Isdead", dead);
            return dead;
        }
    }
    return false;
}

void applyDamage(engine::Component& hitBox, float damage, float force, const engine::Vec3& direction) {
    // Arguments go by position: the empty Value fills the attacker's place, and the final true
    // marks the shot as the player's.
    byname::call(hitBox, "ApplyDamage",
                 {engine::Value(damage), engine::Value(force), engine::Value(direction), engine::Value(),
                  engine::Value(true)});
}

}  // namespace game::agent
