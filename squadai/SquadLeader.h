#pragma once
// A squad: a leader and the followers it hands its fights to. While idle, followers keep near their leader in a
// loose file; when the leader engages, its followers engage too. Handing a leader its list makes each follower's
// leader that one.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace squadai {

class SquadFollower;

class SquadLeader : public engine::Component {
public:
    std::vector<engine::Ref<SquadFollower>> followers;

    void setFollowers(std::vector<engine::Ref<SquadFollower>> members);
    /// The place in file for follower number `index`, behind the leader.
    engine::Vec3 followPosition(int index) const;
    int indexOf(const SquadFollower& follower) const;

    void start() override;
    void update() override;

private:
    bool engagedLastFrame_ = false;
};

class SquadFollower : public engine::Component {
public:
    engine::Ref<SquadLeader> leader;
    /// Metres between places in file.
    float spacing = 2.5f;
    /// A follower farther than this from its place walks back to it.
    float slack = 1.5f;

    /// Where the follower should stand, or false when it has no living leader.
    bool followPosition(engine::Vec3& out) const;
};

}  // namespace squadai
