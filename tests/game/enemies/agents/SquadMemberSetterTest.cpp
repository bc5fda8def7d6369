// A squad's hand-over: the setter gives its leader the follower list on creation, and each follower takes that
// leader as its own.

#include <gtest/gtest.h>

#include "game/enemies/agents/SquadMemberSetter.h"
#include "squadai/SquadLeader.h"
#include "tests/game/enemies/agents/AgentsFixture.h"

namespace game::testing {
namespace {

class SquadMemberSetterTest : public AgentsFixture {};

TEST_F(SquadMemberSetterTest, TheLeaderGetsItsFollowersWhenTheSquadIsCreated) {
    auto* leader = world.createObject("Leader").addComponent<squadai::SquadLeader>();
    auto* first = world.createObject("First").addComponent<squadai::SquadFollower>();
    auto* second = world.createObject("Second").addComponent<squadai::SquadFollower>();
    engine::GameObject& squad = world.createObject("Squad");
    squad.setActive(false);
    auto* setter = squad.addComponent<SquadMemberSetter>();
    setter->captain = leader;
    setter->squadMembers = {first, second};
    EXPECT_TRUE(leader->followers.empty());
    squad.setActive(true);
    ASSERT_EQ(leader->followers.size(), 2u);
    EXPECT_EQ(leader->followers[0].get(), first);
    EXPECT_EQ(leader->followers[1].get(), second);
    EXPECT_EQ(first->leader.get(), leader);
    EXPECT_EQ(second->leader.get(), leader);
}

}  // namespace
}  // namespace game::testing
