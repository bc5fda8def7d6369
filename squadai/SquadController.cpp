/*
 * Keeps the list of target records and answers questions about teams, the player and the nearest
 * enemy by walking it. `ensure` gives callers a controller even before the scene's own has woken;
 * `awake` then moves the records over from that temporary one. Entries go empty when their record
 * is destroyed, so the queries skip empty ones, and `add` and `remove` sweep them out.
 */
#include "squadai/SquadController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "squadai/TargetRecord.h"

namespace squadai {

engine::Ref<SquadController> SquadController::instance;
bool SquadController::Frozen = false;
std::function<bool()> SquadController::frozenWhen;
bool SquadController::RemoveDeadAgents = true;
std::function<bool()> SquadController::removeDeadAgentsWhen;

// Either source is enough: an installed function can add a freeze but cannot lift one set through
// `Frozen`.
bool SquadController::isFrozen() { return Frozen || (frozenWhen && frozenWhen()); }

// Once a function is installed it decides alone, and `RemoveDeadAgents` is not read.
bool SquadController::removesDeadAgents() {
    return removeDeadAgentsWhen ? removeDeadAgentsWhen() : RemoveDeadAgents;
}

SquadController* SquadController::ensure() {
    if (SquadController* existing = instance.get()) {
        return existing;
    }
    engine::World* world = engine::World::current();
    if (world == nullptr) {
        return nullptr;
    }
    engine::GameObject& holder = world->createObject("SquadController");
    SquadController* made = holder.addComponent<SquadController>();
    // `awake` reads this flag only on the controller being replaced, so setting it after
    // `addComponent` is early enough.
    made->madeOnDemand_ = true;
    instance = made;  // awake may not have run yet when the holder was made inside an inactive tree
    return made;
}

// A scene's own controller may wake after records that already filed themselves with one made on demand: it takes
// them over, and the stand-in goes.
void SquadController::awake() {
    SquadController* previous = instance.get();
    instance = this;
    // A previous controller that was not made on demand keeps its records and its object; only
    // `instance` changes hands.
    if (previous == nullptr || previous == this || !previous->madeOnDemand_) {
        return;
    }
    for (const auto& r : previous->records_) {
        if (r) {
            add(*r);
        }
    }
    previous->records_.clear();
    world().destroy(previous->gameObject());
}

void SquadController::onDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void SquadController::prune() {
    std::erase_if(records_, [](const engine::Ref<TargetRecord>& r) { return !r; });
}

void SquadController::add(TargetRecord& record) {
    prune();
    if (!contains(record)) {
        records_.emplace_back(&record);
    }
}

void SquadController::remove(const TargetRecord& record) {
    std::erase_if(records_, [&](const engine::Ref<TargetRecord>& r) { return !r || r.get() == &record; });
}

bool SquadController::contains(const TargetRecord& record) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const engine::Ref<TargetRecord>& r) { return r.get() == &record; });
}

void SquadController::SetNewTeam(TargetRecord& record, int32_t teamID) {
    record.teamID = teamID;
    // Filed anew at the end, as a newcomer to its team.
    remove(record);
    // An inactive record gets its new team ID but stays out of the list.
    if (record.isActiveAndEnabled()) {
        add(record);
    }
}

std::vector<TargetRecord*> SquadController::team(int32_t teamID) const {
    std::vector<TargetRecord*> out;
    for (const auto& r : records_) {
        if (r && r->teamID == teamID) {
            out.push_back(r.get());
        }
    }
    return out;
}

TargetRecord* SquadController::playerRecord() const {
    for (const auto& r : records_) {
        if (r && (r->isPlayer || r->gameObject().compareTag("Player"))) {
            return r.get();
        }
    }
    return nullptr;
}

TargetRecord* SquadController::nearestEnemy(const TargetRecord& looker, const engine::Vec3& from,
                                            float range) const {
    TargetRecord* best = nullptr;
    float bestDistance = range;
    for (const auto& r : records_) {
        // Hostility is asked from the looker's side only, so a record that does not count the
        // looker as an enemy can still be chosen.
        if (!r || r.get() == &looker || !looker.isEnemy(*r)) {
            continue;
        }
        const float d = engine::math::distance(from, r->aimPosition());
        // Starting from `range`, the limit shrinks with each find: with range 30 and enemies at 30
        // and 12, the one at 12 wins. A record exactly at the limit counts, so on a tie the later
        // one is returned.
        if (d <= bestDistance) {
            best = r.get();
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace squadai
