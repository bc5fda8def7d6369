#pragma once
// Hands a squad's leader its followers when the squad is created.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace squadai {
class SquadFollower;
class SquadLeader;
}  // namespace squadai

namespace game {

class SquadMemberSetter : public engine::Component {
public:
    engine::Ref<squadai::SquadLeader> captain;
    std::vector<engine::Ref<squadai::SquadFollower>> squadMembers;

    void awake() override;

    static void registerType();
};

}  // namespace game
