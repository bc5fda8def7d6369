/*
 * Gives the captain its list of followers when this component wakes; without a captain, nothing
 * happens and the list stays unused.
 */
#include "game/enemies/agents/SquadMemberSetter.h"

#include "engine/core/Reflection.h"
#include "squadai/SquadLeader.h"

namespace game {

void SquadMemberSetter::awake() {
    if (squadai::SquadLeader* leader = captain.get()) {
        leader->setFollowers(squadMembers);
    }
}

void SquadMemberSetter::registerType() {
    engine::Registry::instance()
        .define<SquadMemberSetter>("SquadMemberSetter")
        .field("captain", &SquadMemberSetter::captain)
        .field("squadMembers", &SquadMemberSetter::squadMembers);
}

}  // namespace game
