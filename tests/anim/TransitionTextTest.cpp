// Animator transitions written as text in scene files: every clause, the text read back, malformed lines, and a
// scene-style animator that follows its triggers.

#include "AnimFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TransitionText.h"
#include "engine/core/GameObject.h"

namespace animtest {
namespace {

using namespace engine;

TEST(TransitionText, EveryClauseReadsAndWritesBack) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        AnimatorConditionMode mode;
        float threshold;
    };
    // A star as the source is stored as an empty name. A bare word becomes an If condition with
    // threshold 0, a leading ! makes it IfNot, and != inside a word is a comparison of its own.
    // The blend= and exit= words are settings, which is why all the rows end up with exactly one
    // condition.
    const Case cases[] = {
        {"*>Shoot1 Shoot1 blend=0.1", "", "Shoot1", AnimatorConditionMode::If, 0.0f},
        {"Idle>Walk speed>0.1", "Idle", "Walk", AnimatorConditionMode::Greater, 0.1f},
        {"Walk>Idle speed<0.05", "Walk", "Idle", AnimatorConditionMode::Less, 0.05f},
        {"*>Dead !alive", "", "Dead", AnimatorConditionMode::IfNot, 0.0f},
        {"*>Crouch stance=2", "", "Crouch", AnimatorConditionMode::Equals, 2.0f},
        {"Crouch>Stand stance!=2 exit=0.5", "Crouch", "Stand", AnimatorConditionMode::NotEqual, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnimatorTransition t;
        std::string error;
        ASSERT_TRUE(parseTransition(c.text, t, error)) << error;
        EXPECT_EQ(t.from, c.from);
        EXPECT_EQ(t.to, c.to);
        ASSERT_EQ(t.conditions.size(), 1u);
        EXPECT_EQ(t.conditions[0].mode, c.mode);
        EXPECT_FLOAT_EQ(t.conditions[0].threshold, c.threshold);
        // The text must return character for character, so 0.1 has to be written in its short form
        // although a float cannot hold it exactly.
        EXPECT_EQ(formatTransition(t), c.text);
    }
    AnimatorTransition t;
    std::string error;
    // Extra spaces at the ends and between words are skipped. With no condition given, the exit
    // time alone governs the transition.
    ASSERT_TRUE(parseTransition("  Standtosit>Sit   exit=1  self ", t, error)) << error;
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.exitTime, 1.0f);
    EXPECT_TRUE(t.canTransitionToSelf);
    EXPECT_TRUE(t.conditions.empty());
}

TEST(TransitionText, MalformedLinesSayWhichWordAndWhy) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Words are counted from 1 and FROM>TO is the first, so in "*>Walk run exit=soon" the faulty
    // word is number 3. Comparing with = takes whole numbers only, unlike > and <.
    const Case cases[] = {
        {"Walk", "expected FROM>TO first"},
        {">Walk run", "expected FROM>TO first"},
        {"*>Walk speed>", "word 2 \"speed>\": expected a number after >"},
        {"*>Walk stance=1.5", "word 2 \"stance=1.5\": expected a whole number after ="},
        {"*>Walk blend=-1", "word 2 \"blend=-1\": expected seconds after blend="},
        {"*>Walk run exit=soon", "word 3 \"exit=soon\": expected a normalised time after exit="},
        {"*>Walk !", "word 2 \"!\": expected a parameter after !"},
        {"*>Walk >3", "word 2 \">3\": expected a parameter before the comparison"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnimatorTransition t;
        // Shows that a failed parse does not leave a half-filled transition behind.
        t.to = "untouched";
        std::string error;
        EXPECT_FALSE(parseTransition(c.text, t, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(t.to, "untouched");
    }
}

class SceneAnimator : public AnimWorld {};

TEST_F(SceneAnimator, TriggersGivenAsTextMoveTheMachine) {
    GameObject& o = world.createObject("Soldier");
    auto* animator = o.addComponent<Animator>();
    // The fields are set by name through the registry, as a scene file would set them, instead of
    // by calls on the animator.
    const TypeInfo* type = Registry::instance().find("Animator");
    ASSERT_NE(type, nullptr);
    // The first name in the list, Idle1, is the state the machine starts in.
    ASSERT_TRUE(type->findField("states")->set(*animator, Value(ValueList{Value("Idle1"), Value("Walk"),
                                                                         Value("Sit")})));
    // In "*>Walk Walk" the first Walk is a state and the second a parameter; the two may share a
    // name.
    ASSERT_TRUE(type->findField("transitions")
                    ->set(*animator, Value(ValueList{Value("*>Walk Walk"), Value("*>Idle1 Idle1"),
                                                     Value("Walk>Sit crouch")})));
    frames(1);
    EXPECT_EQ(animator->currentState(), "Idle1");
    animator->setTrigger("Walk");
    frames(1);
    EXPECT_EQ(animator->currentState(), "Walk");
    // This transition has Walk as its source, so the trigger step above has to come first.
    animator->setBool("crouch", true);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Sit");
    // The field reads back as the same three lines in the same order.
    EXPECT_EQ(formatValue(type->findField("transitions")->get(*animator)),
              "[\"*>Walk Walk\", \"*>Idle1 Idle1\", \"Walk>Sit crouch\"]");
    // A bad line changes nothing.
    EXPECT_FALSE(type->findField("transitions")->set(*animator, Value(ValueList{Value("*>Run"), Value("oops")})));
    // The list is taken whole or not at all. "oops" has no FROM>TO, so "*>Run" is dropped with it
    // and the three earlier transitions stay.
    EXPECT_EQ(animator->transitions().size(), 3u);
}

}  // namespace
}  // namespace animtest
