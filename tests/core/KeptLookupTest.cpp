// A kept look-up answers as a fresh search would, whatever changed in the tree since it last searched.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/core/EngineTypes.h"
#include "engine/core/KeptLookup.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Carries no state and no hooks: the tests compare only which instance a search returns.
class Brain : public Component {};

// An agent "Agent" with a body "Agent/Body/Chest" and a brain on the chest; "Crate" stands apart.
struct Yard {
    // Members are initialised in the order they are declared, so the world must come first, each
    // parent before its child, and the chest before the brain added to it.
    World world;
    GameObject& agent = world.createObject("Agent");
    GameObject& body = world.createObject("Body", &agent);
    GameObject& chest = world.createObject("Chest", &body);
    GameObject& crate = world.createObject("Crate");
    Brain* brain = chest.addComponent<Brain>();
};

struct ChangeCase {
    const char* name;
    // A plain function pointer, so a case's lambda can capture nothing and reaches the tree only
    // through the Yard it is given.
    void (*change)(Yard&);
};

class KeptLookupTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerCoreTypes(); }
};

class KeptLookupChanges : public KeptLookupTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(KeptLookupChanges, AnswerAsAFreshSearch) {
    Yard yard;
    // Counts real searches: get() may answer without calling the lambda, and only this number
    // shows whether it did.
    int searches = 0;
    KeptLookup<Brain> kept;
    auto search = [&] {
        ++searches;
        return yard.agent.getComponentInChildren<Brain>(true);
    };
    ASSERT_EQ(kept.get(search), yard.brain);
    yard.world.step(0.1f);
    EXPECT_EQ(kept.get(search), yard.brain);
    EXPECT_EQ(searches, 1) << "nothing changed: the first answer stands";

    // The step after the change matters for the destroy cases, since destruction waits for the end
    // of the frame.
    GetParam().change(yard);
    yard.world.step(0.1f);
    // The expected value comes from a direct search, so one check serves all cases, also those
    // that leave the agent without a Brain, where both sides must be null.
    EXPECT_EQ(kept.get(search), yard.agent.getComponentInChildren<Brain>(true)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Tree, KeptLookupChanges,
    testing::Values(
        ChangeCase{"the found one destroyed", [](Yard& y) { y.world.destroy(*y.brain); }},
        ChangeCase{"the found one destroyed, another behind it",
                   [](Yard& y) {
                       y.world.createObject("Spare", &y.agent).addComponent<Brain>();
                       y.world.destroy(*y.brain);
                   }},
        ChangeCase{"its object destroyed", [](Yard& y) { y.world.destroy(y.chest); }},
        ChangeCase{"its object moved out", [](Yard& y) { y.chest.setParent(&y.crate); }},
        ChangeCase{"one added ahead of it", [](Yard& y) { y.agent.addComponent<Brain>(); }},
        ChangeCase{"an object with one moved in ahead of it",
                   [](Yard& y) {
                       y.crate.addComponent<Brain>();
                       y.crate.setParent(&y.agent);
                       y.body.setParent(nullptr);
                       y.body.setParent(&y.agent);  // now after the crate
                   }},
        ChangeCase{"a copy placed ahead of it",
                   [](Yard& y) {
                       // Built outside the agent's tree, so the new Brain enters it only through
                       // instantiate, not through addComponent or setParent on a part of the
                       // agent.
                       GameObject& spare = y.world.createObject("Spare");
                       spare.addComponent<Brain>();
                       y.world.instantiate(spare, &y.agent);
                       y.body.setParent(nullptr);
                       y.body.setParent(&y.agent);
                   }}),
    [](const auto& testInfo) {
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite: "its object destroyed" becomes "its_object_destroyed".
        std::string n = testInfo.param.name;
        for (char& ch : n) {
            // The cast matters because isalnum is undefined for a negative char.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return n;
    });

// A search that found nothing is kept too, until something could change its answer.
TEST_F(KeptLookupTest, NothingFoundIsKeptUntilTheTreeChanges) {
    Yard yard;
    // Removed, and the frame finished, before the look-up exists, so its very first search already
    // finds nothing.
    yard.world.destroy(*yard.brain);
    yard.world.step(0.1f);
    int searches = 0;
    KeptLookup<Brain> kept;
    auto search = [&] {
        ++searches;
        return yard.agent.getComponentInChildren<Brain>(true);
    };
    EXPECT_EQ(kept.get(search), nullptr);
    yard.world.step(0.1f);
    EXPECT_EQ(kept.get(search), nullptr);
    // A null answer must count as an answer; taking null for "not searched yet" would give 2 here.
    EXPECT_EQ(searches, 1);
    Brain* fresh = yard.world.createObject("Mind", &yard.body).addComponent<Brain>();
    // No step since the Brain was added: the kept null has to give way at once, not at the next
    // frame.
    EXPECT_EQ(kept.get(search), fresh);
}

}  // namespace
