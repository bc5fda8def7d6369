/*
 * Turns the components of a running level into the answers the pilot acts on: whom it may shoot,
 * what a ray would strike and what lies about. enemies() gathers living targets with their parts
 * in order of worth, while judge() goes the other way, from a struck collider through ownerOf() to
 * a verdict. For agents both rest on agentAlive() and spareAgent(), so a change to the rules there
 * reaches both. Nothing is kept between calls; each answer is read afresh from the world and the
 * game's statics.
 */
#include "game/bot/BotSenses.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIHitBox.h"
#include "game/enemies/civilians/CivilianController.h"
#include "game/enemies/helicopter/Choppergun.h"
#include "game/enemies/pickups/CollectObject.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/hud/UIcontrol.h"
#include "game/player/RifleCore.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"

namespace game::bot {

namespace {

constexpr float kShotReach = raycastfire::kRange;
constexpr float kPastTheTarget = 0.5f;

// The layers the player's shot sees: every one but 9.
engine::LayerMask shotMask() { return ~engine::layerBit(raycastfire::kIgnoredLayer); }

bool isHead(const engine::GameObject& part) {
    return part.name() == "NeckHead" || part.name() == "NeckHeadshot" || part.compareTag("Head");
}

// The serial rule of the free world: only the living enemy agent with the lowest number may die next.
int32_t nextSerialNumber(const engine::World& world) {
    // With living enemies numbered 3, 5 and 8 the answer is 3, and 5 once that one is dead.
    // Numbers of zero or less take no part, and INT32_MAX comes back when nobody qualifies.
    int32_t lowest = INT32_MAX;
    for (const AIHealth* health : world.findObjectsOfType<AIHealth>()) {
        if (health->CheckIsAIteam && !health->Isdead && health->health > 0.0f && health->AiRandomNumber > 0) {
            lowest = std::min(lowest, health->AiRandomNumber);
        }
    }
    return lowest;
}

bool spareAgent(const AIHealth& health) {
    if (!health.CheckIsAIteam || health.isHelpAi) {
        return true;
    }
    if (UIcontrol::isAiNotToKill && health.AiRandomNumber == UIcontrol::AiPlayerNotToKill) {
        return true;
    }
    // The scan over all agents runs only while the serial rule is on. Under that rule an agent
    // numbered zero or less is always spared, since the next number is never below 1.
    return UIcontrol::isSerialAiTarget && health.AiRandomNumber != nextSerialNumber(health.world());
}

bool agentAlive(const AIHealth& health) { return !health.Isdead && health.health > 0.0f; }

// Head first, then the parts that hurt most.
void orderParts(std::vector<engine::Ref<engine::GameObject>>& parts) {
    // Heads get a weight far above the usual multipliers, and a part without a hit box counts as
    // 1. Multipliers of 1 and 3 and a head thus sort as head, 3, 1. The sort is stable, so equal
    // parts keep the order in which they were found.
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
        const auto multiplier = [](const engine::GameObject& o) {
            const AIHitBox* box = o.getComponent<AIHitBox>();
            return isHead(o) ? 1e6f : box != nullptr ? box->damageMultiplier : 1.0f;
        };
        return multiplier(*a) > multiplier(*b);
    });
}

void addAgents(const engine::World& world, std::vector<Target>& out) {
    for (AIHealth* health : world.findObjectsOfType<AIHealth>()) {
        if (!agentAlive(*health) || spareAgent(*health)) {
            continue;
        }
        Target t{TargetKind::Agent, &health->gameObject(), {}};
        for (AIHitBox* box : health->gameObject().getComponentsInChildren<AIHitBox>()) {
            // A ray can strike only a collider, so a hit box without one would be a part that no
            // shot could be seen to meet.
            if (!box->IsCivilion && box->gameObject().getComponent<engine::Collider>() != nullptr) {
                t.parts.emplace_back(&box->gameObject());
            }
        }
        orderParts(t.parts);
        // A target always carries at least one part, so users of the list may take the first
        // without a test.
        if (!t.parts.empty()) {
            out.push_back(std::move(t));
        }
    }
}

// The colliders of a soldier or a gunship: everything on the layer its shots are told by message.
bool dead(const AIplayercontrol& soldier) { return soldier.IsDead; }
bool dead(const Choppergun& gunship) { return gunship.Isdead; }

// Each type used here needs its own dead() overload declared above the template, because the
// unqualified call finds names of this namespace only where the template is defined.
template <class T>
void addByLayer(const engine::World& world, TargetKind kind, std::vector<Target>& out) {
    for (T* enemy : world.findObjectsOfType<T>()) {
        if (dead(*enemy)) {
            continue;
        }
        Target t{kind, &enemy->gameObject(), {}};
        for (engine::Collider* c : enemy->gameObject().template getComponentsInChildren<engine::Collider>()) {
            // Triggers are passed over because they mark zones and not solid bodies. An object
            // with two fitting colliders is listed twice, which does no more than repeat a part.
            if (c->gameObject().layer() == AIplayercontrol::kEnemyLayer && !c->isTrigger()) {
                t.parts.emplace_back(&c->gameObject());
            }
        }
        orderParts(t.parts);
        if (!t.parts.empty()) {
            out.push_back(std::move(t));
        }
    }
}

}  // namespace

std::vector<Target> enemies(const engine::World& world) {
    std::vector<Target> out;
    addAgents(world, out);
    addByLayer<AIplayercontrol>(world, TargetKind::Soldier, out);
    addByLayer<Choppergun>(world, TargetKind::Gunship, out);
    return out;
}

engine::GameObject* ownerOf(engine::GameObject& part) {
    // A hit box knows its health component directly, so the climb through the parents is needed
    // only for other colliders or for a box with no health set. The climb starts at the part
    // itself and the nearest fitting ancestor wins.
    if (const AIHitBox* box = part.getComponent<AIHitBox>(); box != nullptr && box->health() != nullptr) {
        return &box->health()->gameObject();
    }
    for (engine::GameObject* o = &part; o != nullptr; o = o->parent()) {
        if (o->getComponent<AIHealth>() != nullptr || o->getComponent<AIplayercontrol>() != nullptr ||
            o->getComponent<Choppergun>() != nullptr || o->getComponent<CivilianController>() != nullptr) {
            return o;
        }
    }
    return nullptr;
}

Verdict judge(engine::GameObject& part) {
    // The tags and the civilian mark are read on the struck object before its owner is sought, so
    // such a part is spared even if it has no owner.
    if (part.compareTag("Hitbox") || part.compareTag("civilian")) {
        return Verdict::Spare;
    }
    if (const AIHitBox* box = part.getComponent<AIHitBox>(); box != nullptr && box->IsCivilion) {
        return Verdict::Spare;
    }
    engine::GameObject* owner = ownerOf(part);
    if (owner == nullptr) {
        return Verdict::Nothing;
    }
    // Asked before the health test below, so a civilian who also carries AIHealth is spared
    // whether alive or dead.
    if (owner->compareTag("civilian") || owner->getComponent<CivilianController>() != nullptr) {
        return Verdict::Spare;
    }
    if (const AIHealth* health = owner->getComponent<AIHealth>()) {
        // Death is tested before the sparing rules: the body of an ally is Nothing, while a living
        // ally is Spare.
        if (!agentAlive(*health)) {
            return Verdict::Nothing;
        }
        return spareAgent(*health) ? Verdict::Spare : Verdict::Enemy;
    }
    if (const AIplayercontrol* soldier = owner->getComponent<AIplayercontrol>()) {
        return soldier->IsDead ? Verdict::Nothing : Verdict::Enemy;
    }
    if (const Choppergun* gunship = owner->getComponent<Choppergun>()) {
        return gunship->Isdead ? Verdict::Nothing : Verdict::Enemy;
    }
    return Verdict::Nothing;
}

engine::GameObject* firstHitAlong(const engine::Vec3& from, const engine::Vec3& direction) {
    engine::Physics* physics = engine::Physics::current();
    engine::RaycastHit hit;
    // Null stands both for a shot that meets nothing and for a world without physics; callers
    // can't tell the two apart.
    if (physics == nullptr || !physics->raycast(from, direction, kShotReach, shotMask(), hit)) {
        return nullptr;
    }
    return hit.gameObject;
}

engine::GameObject* firstHit(const engine::Vec3& from, const engine::Vec3& to) {
    engine::Physics* physics = engine::Physics::current();
    const engine::Vec3 line = to - from;
    const float length = engine::math::length(line);
    engine::RaycastHit hit;
    // The length is tested before the division, as two equal points give no direction. A point 20
    // units away is cast for 20.5, so a surface lying just behind it is still met, while anything
    // nearer in the way is returned instead.
    if (physics == nullptr || length <= 0.0f ||
        !physics->raycast(from, line / length, length + kPastTheTarget, shotMask(), hit)) {
        return nullptr;
    }
    return hit.gameObject;
}

std::vector<CollectObject*> pickups(const engine::World& world) {
    std::vector<CollectObject*> out;
    for (CollectObject* p : world.findObjectsOfType<CollectObject>()) {
        if (!p->IsObjectCollected && p->enabled()) {
            out.push_back(p);
        }
    }
    return out;
}

playercontroller* player() { return playercontroller::Obj.get(); }

RifleCore* rifleInHand() {
    const playercontroller* soldier = player();
    if (soldier == nullptr) {
        return nullptr;
    }
    for (RifleCore* rifle : soldier->gameObject().getComponentsInChildren<RifleCore>()) {
        // The first enabled RifleCore under the player counts as the one in hand, which relies on
        // the others being disabled. With none enabled the answer is null, and Pilot::countShots()
        // then clears its clip count.
        if (rifle->enabled()) {
            return rifle;
        }
    }
    return nullptr;
}

// Reads the selected type and not the rifle object, so it answers even when rifleInHand() is null.
bool holdingSniper() { return playercontroller::SelectedGunType == playercontroller::kSniper; }

// Height is left out: from (0, 0, 0) to (3, 10, 4) is 5, so someone on a roof straight above
// counts as being at distance zero.
float flatDistance(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace game::bot
