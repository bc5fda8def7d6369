/*
 * Keeps the list of enemies one agent currently notices and answers who counts as enemy or ally
 * and where others aim. update runs checkSight at an interval: it walks the controller's records,
 * keeps the enemies that canSee accepts, adds remembered attackers in line of sight and sorts the
 * result by distance. noticeAttacker writes to the same list between checks. Enabling and
 * disabling join and leave the controller, and both empty the lists.
 */
#include "squadai/TargetRecord.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "squadai/SquadController.h"

namespace squadai {

namespace {
bool contains(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

// Depends on this record's list alone, so enmity can be one-sided: with the default IDs a team 1
// record treats team 2 as an enemy whatever team 2 lists.
bool TargetRecord::isEnemy(const TargetRecord& other) const { return contains(enemyTeamIDs, other.teamID); }
bool TargetRecord::isAlly(const TargetRecord& other) const { return contains(alliedTeamIDs, other.teamID); }

engine::Vec3 TargetRecord::aimPosition() const {
    if (const engine::GameObject* point = aimPoint.get()) {
        return point->transform().position();
    }
    return transform().position();
}

engine::Vec3 TargetRecord::eyePosition() const {
    if (const engine::GameObject* head = eye.get()) {
        return head->transform().position();
    }
    return transform().position() + engine::Vec3(0.0f, eyeHeight, 0.0f);
}

TargetRecord* TargetRecord::of(const engine::GameObject& object) { return object.getComponentInParent<TargetRecord>(); }

void TargetRecord::registerWithController() {
    if (SquadController* controller = SquadController::ensure()) {
        controller->add(*this);
    }
}

void TargetRecord::onEnable() {
    visible_.clear();  // a clone's copied lists would name the original's enemies
    attackers_.clear();
    registerWithController();
    // A check time of zero has already passed, so the next update looks at once instead of waiting
    // out an interval.
    nextCheck_ = 0.0f;
}

void TargetRecord::onDisable() {
    visible_.clear();
    attackers_.clear();
    if (SquadController* controller = SquadController::instance.get()) {
        controller->remove(*this);
    }
}

void TargetRecord::SetNewTeam(int32_t newTeamID) {
    if (SquadController* controller = SquadController::ensure()) {
        controller->SetNewTeam(*this, newTeamID);
        return;
    }
    // With no controller there is no grouping by team to keep in step, so changing the ID is
    // enough.
    teamID = newTeamID;
}

void TargetRecord::Reinitialization() {
    visible_.clear();
    attackers_.clear();
    nextCheck_ = 0.0f;
    // A disabled record stays out of the controller; onEnable registers it later.
    if (isActiveAndEnabled()) {
        registerWithController();
    }
}

void TargetRecord::update() {
    if (!looks || engine::Time::now() < nextCheck_) {
        return;
    }
    checkSight();
}

bool TargetRecord::canSee(const TargetRecord& other) const {
    // The distance test comes first, so a target out of range costs no raycast.
    return engine::math::distance(eyePosition(), other.aimPosition()) <= noticeDistance && inLineOfSight(other);
}

bool TargetRecord::inLineOfSight(const TargetRecord& other) const {
    if (&other == this || !other.isActiveAndEnabled()) {
        return false;
    }
    const engine::Vec3 from = eyePosition();
    const engine::Vec3 to = other.aimPosition();
    const float distance = engine::math::distance(from, to);
    engine::Physics* physics = engine::Physics::current();
    // With no physics nothing can block the view, and at zero distance the ray would have no
    // direction.
    if (physics == nullptr || distance <= 0.0f) {
        return true;
    }
    const SquadController* controller = SquadController::instance.get();
    // Without a controller the mask leaves out only layer 2.
    const auto mask = static_cast<engine::LayerMask>(controller != nullptr ? controller->sightMask : ~(1 << 2));
    engine::RaycastHit hit;
    if (!physics->raycastPast(gameObject(), from, to - from, distance, mask, hit)) {
        return true;  // nothing but the looker's own body on the way
    }
    // The ray may meet a child of the target, such as a limb collider, which counts as seeing the
    // target.
    return hit.gameObject == &other.gameObject() || hit.gameObject->isDescendantOf(other.gameObject());
}

void TargetRecord::checkSight() {
    // Counted from this check, so a direct call also puts off the next one made by update.
    nextCheck_ = engine::Time::now() + sightCheckInterval;
    visible_.clear();
    const SquadController* controller = SquadController::instance.get();
    if (controller == nullptr) {
        return;
    }
    const engine::Vec3 from = eyePosition();
    for (const auto& r : controller->records()) {
        if (r && isEnemy(*r) && canSee(*r)) {
            visible_.push_back(r);
        }
    }
    const float now = engine::Time::now();
    // Must come before the loop below, which dereferences each remaining record.
    std::erase_if(attackers_, [now](const Attacker& a) { return !a.record || now > a.until; });
    for (const Attacker& a : attackers_) {
        // The sees test prevents duplicates. There is no distance limit here: with a notice
        // distance of 200, an attacker at 300 is still added.
        if (!sees(*a.record) && inLineOfSight(*a.record)) {
            visible_.push_back(a.record);
        }
    }
    // Nearest first; each distance worked out once, not at every comparison.
    sightOrder_.clear();
    for (const auto& r : visible_) {
        sightOrder_.emplace_back(engine::math::distance(from, r->aimPosition()), r);
    }
    // Compares distances only, and being stable keeps equally distant enemies in the order they
    // were found.
    std::stable_sort(sightOrder_.begin(), sightOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < sightOrder_.size(); ++i) {
        visible_[i] = sightOrder_[i].second;
    }
}

void TargetRecord::noticeAttacker(TargetRecord& attacker) {
    if (&attacker == this || !isEnemy(attacker)) {
        return;
    }
    const float until = engine::Time::now() + attackerMemory;
    auto known = std::find_if(attackers_.begin(), attackers_.end(),
                              [&](const Attacker& a) { return a.record.get() == &attacker; });
    if (known != attackers_.end()) {
        // Another hit extends the memory instead of adding a second entry.
        known->until = until;
    } else {
        attackers_.push_back(Attacker{&attacker, until});
    }
    if (!sees(attacker)) {
        // Placed first without a distance or sight test, so nearestVisibleEnemy returns the
        // attacker, if active, until the next check sorts the list again.
        visible_.insert(visible_.begin(), engine::Ref<TargetRecord>(&attacker));
    }
}

TargetRecord* TargetRecord::nearestVisibleEnemy() const {
    for (const auto& r : visible_) {
        if (r && r->isActiveAndEnabled()) {
            return r.get();
        }
    }
    return nullptr;
}

bool TargetRecord::sees(const TargetRecord& other) const {
    return std::any_of(visible_.begin(), visible_.end(), [&](const auto& r) { return r.get() == &other; });
}

}  // namespace squadai
