// What scripts read beyond plain fields: the command list (`help`), a component's enabled flag, an animator's
// parameters by name, and floats printed so that they read back as the same float.

#include <bit>
#include <cstring>

#include "ConsoleFixture.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"

namespace consoletest {
namespace {

class ConsoleReading : public ConsoleTest {
protected:
    // The base constructor has already registered the core and test types, and this adds the
    // animation types before a script can name Animator.
    ConsoleReading() { registerAnimTypes(); }

    // Returns the Player's Animator and adds one if it has none, so repeated calls give the same
    // component. Range must be loaded first.
    Animator& animator() {
        GameObject* player = world.findPath("Player");
        Animator* a = player->getComponent<Animator>();
        return a != nullptr ? *a : *player->addComponent<Animator>();
    }
};

TEST_F(ConsoleReading, HelpListsEveryCommandWithItsSyntaxAndShowsOne) {
    ASSERT_EQ(run("help\n"), RunResult::Ok) << err.str();
    const std::string all = out.str();
    const std::vector<std::string> names = console.commandNames();
    // Keeps the loop below from passing merely because the list is empty or nearly so.
    ASSERT_GT(names.size(), 20u);
    for (const std::string& name : names) {
        // The newline in the search makes sure that the usage text ends its line.
        EXPECT_NE(all.find(*console.usageOf(name) + "\n"), std::string::npos) << name;
    }
    EXPECT_NE(all.find("expect EXPR OP VALUE"), std::string::npos);
    out.str("");
    ASSERT_EQ(run("help get\n"), RunResult::Ok);
    EXPECT_EQ(out.str(), "get PATH:Type.field | get PATH:Animator.PARAMETER\n");
    EXPECT_EQ(run("help fly\n"), RunResult::BadScript);
    EXPECT_EQ(err.str(), "test.txt:1: unknown command \"fly\" (help lists them)\n");
    err.str("");
    // More than one command name is a bad line, not a request for two usages.
    EXPECT_EQ(run("help get set\n"), RunResult::BadScript);
}

TEST_F(ConsoleReading, ExpectEnabledReadsAComponentsOwnFlag) {
    ASSERT_EQ(runInRange("expect enabled Player:Gun == true\n"), RunResult::Ok) << err.str();
    // Set from C++, since the test is about how expect reads the flag.
    gun().setEnabled(false);
    EXPECT_EQ(run("expect enabled Player:Gun == false\n"), RunResult::Ok) << err.str();
    EXPECT_EQ(run("expect enabled Player:Gun == true\n"), RunResult::ExpectationFailed);
    // The message repeats the expression and the value as written, then gives the actual value.
    EXPECT_EQ(err.str(), "test.txt:1: expected enabled Player:Gun == true, got false\n");
    struct Case {
        const char* line;
        const char* error;
    };
    // Each row breaks a different part of PATH:Type: the type, the object, the component on an
    // existing object, and the form itself. All are bad scripts, not failed expectations.
    const Case bad[] = {
        {"expect enabled Player:Blaster == true\n", "test.txt:1: unknown component type Blaster\n"},
        {"expect enabled Ghost:Gun == true\n", "test.txt:1: unknown object \"Ghost\"\n"},
        {"expect enabled Clock:Gun == true\n", "test.txt:1: \"Clock\" has no Gun\n"},
        {"expect enabled Player == true\n", "test.txt:1: expected enabled PATH:Type, got \"Player\"\n"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.line);
        err.str("");
        EXPECT_EQ(run(c.line), RunResult::BadScript);
        EXPECT_EQ(err.str(), c.error);
    }
    err.str("");
    // The flag is still false from above, so this shows that an inactive object can be read and
    // that its flag is unchanged.
    world.findPath("Player")->setActive(false);  // its own flag, not the object's activation
    EXPECT_EQ(run("expect enabled Player:Gun == false\n"), RunResult::Ok) << err.str();
}

TEST_F(ConsoleReading, AnimatorParametersReadByNameAsTheirOwnKind) {
    // An empty script, used just to load Range so that Player exists.
    ASSERT_EQ(runInRange(""), RunResult::Ok);
    Animator& a = animator();
    a.setFloat("Speed", 0.75f);
    a.setBool("Crouch", true);
    a.setInteger("Stance", 2);
    // A trigger that is set reads as true, like a bool.
    a.setTrigger("Shoot1");
    // Names are case-sensitive: Speed is the parameter set to 0.75, while speed is the component's
    // own field with the value 1.
    ASSERT_EQ(run("get Player:Animator.Speed\nget Player:Animator.Crouch\nget Player:Animator.Stance\n"
                  "get Player:Animator.Shoot1\nget Player:Animator.speed\n"),
              RunResult::Ok)
        << err.str();
    EXPECT_EQ(out.str(),
              "Player:Animator.Speed = 0.75\nPlayer:Animator.Crouch = true\nPlayer:Animator.Stance = 2\n"
              "Player:Animator.Shoot1 = true\nPlayer:Animator.speed = 1\n");  // the last is the field
    // The integer 2 is compared with 1.5 as a number, without rounding either side.
    EXPECT_EQ(run("expect Player:Animator.Stance == 2\nexpect Player:Animator.Stance > 1.5\n"
                  "expect Player:Animator.Crouch == true\nexpect Player:Animator.Speed ~= 0.75\n"),
              RunResult::Ok)
        << err.str();
    EXPECT_EQ(run("expect Player:Animator.Crouch == false\n"), RunResult::ExpectationFailed);
    EXPECT_EQ(err.str(), "test.txt:1: expected Player:Animator.Crouch == false, got true\n");
    err.str("");
    // A value that is not a number gives a failed expectation here, whereas the same mistake with
    // a plain int field is a bad script.
    EXPECT_EQ(run("expect Player:Animator.Speed == fast\n"), RunResult::ExpectationFailed);
    err.str("");
    EXPECT_EQ(run("get Player:Animator.Jump\n"), RunResult::BadScript);
    EXPECT_EQ(err.str(), "test.txt:1: \"Player\" Animator has no field or value Jump\n");
    err.str("");
    EXPECT_EQ(run("set Player:Animator.Speed 1\n"), RunResult::BadScript) << "parameters are set by operations";
    // Nothing changes Stance from 2, so the wait uses up its time and fails.
    EXPECT_EQ(run("until Player:Animator.Stance == 3 within 0.1\n"), RunResult::ExpectationFailed);
}

TEST_F(ConsoleReading, FloatsPrintSoTheyReadBackExactly) {
    ASSERT_EQ(runInRange(""), RunResult::Ok);
    // Covers fractions without an exact binary form, very small and very large values, and
    // 16777217, which is one above 2^24 and already rounds to 16777216 as a float.
    const float cases[] = {0.1f, 1.0f / 3.0f, 0.1234567f, 1e-7f, 123456.789f, -2.5e20f, 16777217.0f, 0.0f};
    for (const float f : cases) {
        SCOPED_TRACE(f);
        gun().spread = f;
        out.str("");
        ASSERT_EQ(run("get Player:Gun.spread\n"), RunResult::Ok) << err.str();
        // Cuts off the part before the value but keeps the newline, which then ends the set and
        // expect lines built from it.
        const std::string printed = out.str().substr(std::strlen("Player:Gun.spread = "));
        // A value that is in none of the cases, so a set that did nothing would be noticed.
        gun().spread = 99.0f;
        ASSERT_EQ(run("set Player:Gun.spread " + printed), RunResult::Ok) << err.str();
        // Compares bits, so even a difference in the last place fails.
        EXPECT_EQ(std::bit_cast<uint32_t>(gun().spread), std::bit_cast<uint32_t>(f)) << printed;
        EXPECT_EQ(run("expect Player:Gun.spread == " + printed), RunResult::Ok) << err.str();
    }
    gun().spread = 0.1f;
    out.str("");
    ASSERT_EQ(run("get Player:Gun.spread\n"), RunResult::Ok);
    // As a double, 0.1f is about 0.10000000149, but 0.1 is already enough to read the same float
    // back.
    EXPECT_EQ(out.str(), "Player:Gun.spread = 0.1\n") << "and no longer than it needs";
}

}  // namespace
}  // namespace consoletest
