/*
 * Works out each follower's place in file and passes the leader's fights on. A follower asks
 * through its own `followPosition`, which looks up its index in the leader's list and has the
 * leader turn that into a point. `update` watches for the moment the leader starts engaging and
 * then starts its followers.
 */
#include "squadai/SquadLeader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "squadai/AgentHealth.h"
#include "squadai/BehaviourController.h"

namespace squadai {

void SquadLeader::setFollowers(std::vector<engine::Ref<SquadFollower>> members) {
    followers = std::move(members);
    for (const auto& follower : followers) {
        if (follower) {
            follower->leader = this;
        }
    }
}

// The list is passed by value, so it is copied before being assigned back; the point of the call
// is to fill in each follower's `leader`.
void SquadLeader::start() { setFollowers(followers); }

int SquadLeader::indexOf(const SquadFollower& follower) const {
    for (size_t i = 0; i < followers.size(); ++i) {
        if (followers[i].get() == &follower) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

engine::Vec3 SquadLeader::followPosition(int index) const {
    const engine::Transform& t = transform();
    const SquadFollower* follower = index >= 0 && index < static_cast<int>(followers.size())
                                        ? followers[static_cast<size_t>(index)].get()
                                        : nullptr;
    const float spacing = follower != nullptr ? follower->spacing : 2.5f;
    // A loose file behind the leader, alternating left and right.
    const float side = (index % 2 == 0 ? -1.0f : 1.0f) * spacing * 0.5f;
    // Despite its name, `back` is the leader's forward flattened to the ground, and subtracting it
    // steps behind. A forward of (0, 0, 1) gives a `right` of (1, 0, 0). With spacing 2.5, index 0
    // stands 2.5 m behind and 1.25 m left, index 1 stands 5 m behind and 1.25 m right.
    const engine::Vec3 back = engine::math::normalized(engine::Vec3(t.forward().x, 0.0f, t.forward().z));
    const engine::Vec3 right(back.z, 0.0f, -back.x);
    return t.position() - back * (spacing * static_cast<float>(index + 1)) + right * side;
}

// When the leader takes up a fight its followers take it up too.
void SquadLeader::update() {
    const BehaviourController* mind = BehaviourController::of(gameObject());
    const bool engaged = mind != nullptr && mind->engaging();
    // Only the change into engaging counts, so a follower that has since broken off is not pushed
    // back in every frame.
    if (engaged && !engagedLastFrame_) {
        for (const auto& follower : followers) {
            if (!follower) {
                continue;
            }
            if (BehaviourController* theirs = BehaviourController::of(follower->gameObject())) {
                theirs->StartEngaging();
            }
        }
    }
    engagedLastFrame_ = engaged;
}

bool SquadFollower::followPosition(engine::Vec3& out) const {
    const SquadLeader* boss = leader.get();
    if (boss == nullptr || !boss->isActiveAndEnabled()) {
        return false;
    }
    // A leader without a health component counts as living.
    if (const AgentHealth* health = AgentHealth::of(boss->gameObject()); health != nullptr && !health->living()) {
        return false;
    }
    out = boss->followPosition(boss->indexOf(*this));
    return true;
}

}  // namespace squadai
