// Each command of the console and the line it prints, over the Range scene.

#include "ConsoleFixture.h"

namespace consoletest {
namespace {

// One row of the table below. The last argument of the instantiation turns the name into the
// test's suffix, so it has to be unique there and hold only letters, digits or underscores, as
// GoogleTest demands. A row is independent of its neighbours, because each one gets a newly built
// fixture with its own world and with the statics reset.
struct OutputCase {
    const char* name;
    // Console lines separated by newlines. Two layers of escaping apply: \\\" in the C++ literal
    // reaches the console as \", which the console then reads as a quote inside a quoted word.
    const char* script;
    // The whole text that the script prints, newlines included. Commands such as set, send and
    // reload print nothing, so a row reads a value back to show their effect. In CallsOperations,
    // fire 5 takes 30 down to 25 and prints "= 25", fire 1 prints "= 24", and shotsFired has then
    // gathered 5 + 1 = 6. In WritesColours, the alpha byte 80 is 128 / 255, printed as 0.5019608,
    // and a colour given with three numbers gets alpha 1.
    const char* output;
};

// Joins the console fixture with one table row per test. The world, the streams and the in-memory
// prefs are members of the fixture, so what a row writes ends with it.
class CommandOutput : public ConsoleTest, public ::testing::WithParamInterface<OutputCase> {};

// The rows also fix what happens to inactive objects. In SendsMessagesToActiveObjectsOnly, call
// still fires the gun of the inactive Target, but send reload leaves its ammo at 25. Sending
// reload to Crate, which has no Gun, does nothing and is not an error.
TEST_P(CommandOutput, PrintsTheExpectedLines) {
    // Stops here when the script fails, since a comparison of half an output would only hide the
    // reason held in err.
    ASSERT_EQ(runInRange(GetParam().script), RunResult::Ok) << err.str();
    EXPECT_EQ(out.str(), GetParam().output);
    // A run can return Ok and still have written a complaint, so silence on the error stream is
    // checked separately.
    EXPECT_EQ(err.str(), "");
}

// Values as the scene file set them, then as scripts write them in every accepted form.
INSTANTIATE_TEST_SUITE_P(
    Console, CommandOutput,
    ::testing::Values(
        OutputCase{"ReadsEveryKind",
                   "get Player:Gun.ammo\nget Player:Gun.spread\nget Player:Gun.automatic\nget Player:Gun.label\n"
                   "get Player:Gun.offset\nget Player:Gun.tint\nget Player:Gun.mode\nget Player:Gun.owner\n"
                   "get Player:Gun.counter\nget Player:Gun.magazines\nget Target:Gun.owner\n",
                   "Player:Gun.ammo = 30\nPlayer:Gun.spread = 0.25\nPlayer:Gun.automatic = false\n"
                   "Player:Gun.label = \"Rifle\"\nPlayer:Gun.offset = (0, 0, 0)\nPlayer:Gun.tint = (1, 1, 1, 1)\n"
                   "Player:Gun.mode = Patrol\nPlayer:Gun.owner = Player\nPlayer:Gun.counter = Clock\n"
                   "Player:Gun.magazines = [30, 30]\nTarget:Gun.owner = null\n"},
        OutputCase{"WritesNumbersAndBools",
                   "set Player:Gun.ammo 12\nset Player:Gun.spread 0.1234567\nset Player:Gun.automatic true\n"
                   "get Player:Gun.ammo\nget Player:Gun.spread\nget Player:Gun.automatic\nset Player:Gun.ammo 3.0\n"
                   "get Player:Gun.ammo\n",
                   "Player:Gun.ammo = 12\nPlayer:Gun.spread = 0.1234567\nPlayer:Gun.automatic = true\n"
                   "Player:Gun.ammo = 3\n"},
        OutputCase{"WritesVectorsInBothForms",
                   "set Player:Gun.offset \"(1, -2.5, 3)\"\nget Player:Gun.offset\n"
                   "set Player:Gun.offset \"4 5 6\"\nget Player:Gun.offset\n",
                   "Player:Gun.offset = (1, -2.5, 3)\nPlayer:Gun.offset = (4, 5, 6)\n"},
        OutputCase{"WritesColours",
                   "set Player:Gun.tint #FF000080\nget Player:Gun.tint\nset Player:Gun.tint \"(0, 0.5, 1)\"\n"
                   "get Player:Gun.tint\n",
                   "Player:Gun.tint = (1, 0, 0, 0.5019608)\nPlayer:Gun.tint = (0, 0.5, 1, 1)\n"},
        OutputCase{"WritesEnumsByNameOrNumber",
                   "set Player:Gun.mode Attack\nget Player:Gun.mode\nset Player:Gun.mode 0\nget Player:Gun.mode\n",
                   "Player:Gun.mode = Attack\nPlayer:Gun.mode = Idle\n"},
        OutputCase{"WritesReferencesByPathOrNull",
                   "set Player:Gun.owner \"Shed/Crate\"\nget Player:Gun.owner\nset Player:Gun.counter null\n"
                   "get Player:Gun.counter\nset Target:Gun.counter Clock\nget Target:Gun.counter\n",
                   "Player:Gun.owner = Shed/Crate\nPlayer:Gun.counter = null\nTarget:Gun.counter = Clock\n"},
        OutputCase{"WritesLists",
                   "set Player:Gun.magazines \"[5, 10, 15]\"\nget Player:Gun.magazines\n"
                   "set Player:Gun.magazines []\nget Player:Gun.magazines\n"
                   "set Player:Gun.names \"[alpha, \\\"b, c\\\"]\"\nget Player:Gun.names\n",
                   "Player:Gun.magazines = [5, 10, 15]\nPlayer:Gun.magazines = []\n"
                   "Player:Gun.names = [\"alpha\", \"b, c\"]\n"},
        OutputCase{"WritesQuotedStrings",
                   "set Player:Gun.label \"Long Rifle\"\nget Player:Gun.label\n"
                   "set Player:Gun.label \"say \\\"hi\\\" \\\\o/\"\nget Player:Gun.label\n"
                   "set Player:Gun.label Carbine\nget Player:Gun.label\n",
                   "Player:Gun.label = \"Long Rifle\"\nPlayer:Gun.label = \"say \\\"hi\\\" \\\\o/\"\n"
                   "Player:Gun.label = \"Carbine\"\n"},
        OutputCase{"AddressesAnObjectsOwnFields",
                   "get Player:GameObject.name\nget Player:GameObject.tag\nget Player:GameObject.layer\n"
                   "get Target:GameObject.activeSelf\nset Player:GameObject.tag Enemy\nset Player:GameObject.layer 8\n"
                   "get Player:GameObject.tag\nget Player:GameObject.layer\nset Crate:GameObject.name Box\n"
                   "get Box:GameObject.name\n",
                   "Player:GameObject.name = \"Player\"\nPlayer:GameObject.tag = \"Player\"\n"
                   "Player:GameObject.layer = 0\nTarget:GameObject.activeSelf = false\n"
                   "Player:GameObject.tag = \"Enemy\"\nPlayer:GameObject.layer = 8\nBox:GameObject.name = \"Box\"\n"},
        OutputCase{"ReachesPathsWithSpaces",
                   "get \"Player/Main Camera:Transform.position\"\n"
                   "set \"Player/Main Camera\":Transform.localPosition \"0 2 0\"\n"
                   "get \"Player/Main Camera:Transform.position\"\n",
                   "Player/Main Camera:Transform.position = (0, 1.5, 0)\n"
                   "Player/Main Camera:Transform.position = (0, 2, 0)\n"},
        OutputCase{"ReadsAndWritesStatics",
                   "static get Gun.shotsFired\nstatic set Gun.shotsFired 7\nstatic get Gun.shotsFired\n"
                   "statics reset\nstatic get Gun.shotsFired\n",
                   "static Gun.shotsFired = 0\nstatic Gun.shotsFired = 7\nstatic Gun.shotsFired = 0\n"},
        OutputCase{"CallsOperations",
                   "call Player:Gun.fire 5\ncall Player:Gun.fire 1\nstatic get Gun.shotsFired\n"
                   "call Player:Gun.reload\nget Player:Gun.ammo\ncall Gun.doubled 21\n",
                   "= 25\n= 24\nstatic Gun.shotsFired = 6\nPlayer:Gun.ammo = 30\n= 42\n"},
        OutputCase{"SendsMessagesToActiveObjectsOnly",
                   "call Player:Gun.fire 5\ncall Target:Gun.fire 5\nsend Player reload\nsend Target reload\n"
                   "send Crate reload\nget Player:Gun.ammo\nget Target:Gun.ammo\n",
                   "= 25\n= 25\nPlayer:Gun.ammo = 30\nTarget:Gun.ammo = 25\n"},
        OutputCase{"FindsEveryObjectOfAName",
                   "find Crate\nfind Nobody\nfind \"Main Camera\"\n", "Crate\nShed/Crate\nPlayer/Main Camera\n"},
        OutputCase{"ReportsEffectiveActivation",
                   "active Player\nactive Target\nset Player:GameObject.activeSelf false\n"
                   "active \"Player/Main Camera\"\nget \"Player/Main Camera:GameObject.activeSelf\"\n",
                   "active Player = true\nactive Target = false\nactive Player/Main Camera = false\n"
                   "Player/Main Camera:GameObject.activeSelf = true\n"},
        OutputCase{"ReadsAndWritesTheStore",
                   "prefs set int coins 5\nprefs set float volume 0.35\nprefs set string button \"Unlock all\"\n"
                   "prefs get coins\nprefs get volume\nprefs get button\nprefs get nothing\nprefs delete coins\n"
                   "prefs get coins\nprefs delete-all\nprefs get button\n",
                   "prefs coins = int 5\nprefs volume = float 0.35\nprefs button = string \"Unlock all\"\n"
                   "prefs nothing = missing\nprefs coins = missing\nprefs button = missing\n"},
        OutputCase{"SkipsCommentsAndBlankLines", "# a comment\n\n   # an indented one with a \" quote\n\t\n",
                   ""}),
    [](const auto& p) { return std::string(p.param.name); });

// The three passes share one world, so each load after the first also has to clear away the scene
// before it.
TEST_F(ConsoleTest, LoadRunsTheScenesFirstFrameByNameIndexOrPath) {
    // Three spellings of the same scene: its name, its index 1 in the scene list, and the path of
    // its file. Index 0 is a different scene, used at the end.
    for (const std::string& scene : std::vector<std::string>{"Range", "1", kContent + "/scenes/Range.json"}) {
        // The frame count runs on through loads (0 to 1, then 2, then 3), so each pass compares
        // with the count just before it instead of with a fixed number.
        const auto frameBefore = world.time().frameCount;
        ASSERT_EQ(run("load " + scene + "\n"), RunResult::Ok) << err.str();
        EXPECT_EQ(world.time().frameCount, frameBefore + 1) << scene;
        EXPECT_EQ(world.system<SceneManager>()->activeSceneName(), "Range") << scene;
        // Looked up again in each pass, because a load replaces the scene's objects and a pointer
        // from the pass before would no longer be valid.
        const auto* counter = world.findPath("Clock")->getComponent<Counter>();
        EXPECT_TRUE(counter->started) << scene;
        // A new Counter begins at 0 and gets one update in the frame that load runs. A Counter
        // that had survived the load would show 2 or 3 here in the later passes.
        EXPECT_EQ(counter->ticks, 1) << scene;
    }
    // A new load replaces the scene: one Player, not three.
    EXPECT_EQ(world.findAll("Player").size(), 1u);
    // Scene 0 has no Player, so a null result shows that Range has gone completely.
    ASSERT_EQ(run("load 0\n"), RunResult::Ok) << err.str();
    EXPECT_EQ(world.findPath("Player"), nullptr);
}

// Frames last 1/60 s here, whatever the wall clock says, which lets the expected counts and times
// be worked out by hand.
TEST_F(ConsoleTest, StepsFramesAndTimeWithTheFixedFrameTime) {
    // Loading Range runs frame 1 and three more give 4. Then step 0.5 is 30 frames, which gives
    // 34, and the time is 34 / 60 = 0.566667.
    ASSERT_EQ(runInRange("frames 3\nexpect frame == 4\nexpect Clock:Counter.ticks == 4\nstep 0.5\n"
                         "expect frame == 34\nexpect time ~= 0.566667\n"),
              RunResult::Ok)
        << err.str();
    // Uses run, not runInRange, to carry on from frame 34 without a reload. At time scale 0, step
    // 1 still runs 60 frames (34 + 60 = 94) while the game time stands still, so step counts
    // unscaled seconds. At scale 2, six frames add 6 / 60 * 2 = 0.2, which gives 0.766667.
    ASSERT_EQ(run("timescale 0\nstep 1\nexpect time ~= 0.566667\nexpect frame == 94\ntimescale 2\nframes 6\n"
                  "expect time ~= 0.766667\nexpect static Time.timeScale == 2\n"),
              RunResult::Ok)
        << err.str();
    // The command, the static Time.timeScale and the world's own clock have to agree on one value.
    EXPECT_FLOAT_EQ(world.time().timeScale, 2.0f);
}

// Needs no scene, because roll is a static operation and is called on the class.
TEST_F(ConsoleTest, SeedMakesRandomRollsRepeat) {
    ASSERT_EQ(run("seed 7\ncall Gun.roll\ncall Gun.roll\nseed 7\ncall Gun.roll\n"), RunResult::Ok) << err.str();
    // Seeded again after the script has used up its rolls, so the direct calls below start from
    // the same state as the script did. They must use the bounds that Gun::roll uses.
    Random::seed(7);
    // The two rolls are separate statements, which fixes their order. Inside a single expression
    // the compiler could evaluate them either way round.
    const std::string first = "= " + std::to_string(Random::range(0, 1000000)) + "\n";
    const std::string second = "= " + std::to_string(Random::range(0, 1000000)) + "\n";
    // The third roll comes straight after the second seed 7, so it repeats the first and not the
    // second.
    EXPECT_EQ(out.str(), first + second + first);
}

// A key command only queues the change, and the next frame takes it in. Each check below therefore
// depends on how many frames ran before it.
TEST_F(ConsoleTest, KeysReachInputAtTheNextFrame) {
    Input& input = *world.system<Input>();
    ASSERT_EQ(run("key down F\n"), RunResult::Ok) << err.str();
    // No frame has run since the key command, so the key still counts as up.
    EXPECT_FALSE(input.getKey("F"));
    ASSERT_EQ(run("frames 1\n"), RunResult::Ok);
    EXPECT_TRUE(input.getKeyDown("F"));
    // The first frame passes with F held. The release then names the key as a lower-case f, which
    // shows that key names match in either case.
    ASSERT_EQ(run("frames 1\nkey up f\nframes 1\n"), RunResult::Ok) << err.str();
    EXPECT_TRUE(input.getKeyUp("F"));
    // In the frame of the release, getKeyUp is true and getKey is already false.
    EXPECT_FALSE(input.getKey("F"));

    // A tap queues both the press and the release, yet the next frame still has to report the
    // press. Space is read here through the button "Jump".
    ASSERT_EQ(run("key tap Space\nframes 1\n"), RunResult::Ok) << err.str();
    EXPECT_TRUE(input.getButtonDown("Jump"));
    ASSERT_EQ(run("frames 1\n"), RunResult::Ok);
    // Nobody sent a key up, so only the release half of the tap can have ended the press.
    EXPECT_FALSE(input.getButton("Jump"));

    // The quotes keep the key's two-word name together as one argument.
    ASSERT_EQ(run("key down \"Left Ctrl\"\nframes 1\n"), RunResult::Ok) << err.str();
    EXPECT_TRUE(input.getButton("Fire1"));
}

TEST_F(ConsoleTest, TheWheelTurnsForOneFrame) {
    Input& input = *world.system<Input>();
    // Both turns come before any frame, so they count for the same one: -2 + 0.5 = -1.5.
    ASSERT_EQ(run("wheel -2\nwheel 0.5\n"), RunResult::Ok) << err.str();
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 0.0f) << "not before the next frame";
    ASSERT_EQ(run("frames 1\n"), RunResult::Ok);
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), -1.5f) << "the notches of one frame add up";
    ASSERT_EQ(run("frames 1\n"), RunResult::Ok);
    // A frame without new wheel commands reads 0 again, as the delta does not carry over.
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 0.0f);
}

// One frame runs after each touch command, so each phase can be seen by itself.
TEST_F(ConsoleTest, TouchesReachInputWithIdPhaseAndPosition) {
    Input& input = *world.system<Input>();
    ASSERT_EQ(run("touch begin 3 100 200.5\nframes 1\n"), RunResult::Ok) << err.str();
    ASSERT_EQ(input.touchCount(), 1);
    // The 3 from the script is the finger's id, while getTouch takes a position in the list of
    // current touches, which is 0 for a single finger.
    EXPECT_EQ(input.getTouch(0).fingerId, 3);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).position, Vec2(100.0f, 200.5f));
    ASSERT_EQ(run("touch move 3 110 190.5\nframes 1\n"), RunResult::Ok) << err.str();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    // The movement since the frame before: 110 - 100 = 10 and 190.5 - 200.5 = -10.
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(10.0f, -10.0f));
    ASSERT_EQ(run("touch end 3 110 190.5\nframes 1\n"), RunResult::Ok) << err.str();
    // A finger that was lifted stays in the list for the frame that reports its end, so the count
    // is still 1.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
}

TEST_F(ConsoleTest, LogSwitchesAndClears) {
    // The order matters: the first reload must be captured for expect to find it, then clear drops
    // that line, and the second reload runs while the log is off.
    ASSERT_EQ(runInRange("call Player:Gun.reload\nexpect logged \"reloaded Player\"\nlog clear\n"
                         "log off\ncall Player:Gun.reload\nlog on\n"),
              RunResult::Ok)
        << err.str();
    // Fails if clear kept the first line or if off still captured the second one.
    EXPECT_FALSE(Log::contains("reloaded"));
    EXPECT_EQ(run("expect logged reloaded\n"), RunResult::ExpectationFailed);
}

TEST_F(ConsoleTest, NotLoggedFailsOnTheFirstLineHoldingTheText) {
    // The reload leaves "reloaded Player" in the log, a text that does not contain "fired".
    ASSERT_EQ(runInRange("call Player:Gun.reload\nexpect not logged \"fired\"\n"), RunResult::Ok) << err.str();
    EXPECT_EQ(run("expect not logged \"reloaded\"\n"), RunResult::ExpectationFailed);
    // Only parts of the message are compared, so the test does not depend on what else the
    // captured line holds around its text.
    EXPECT_NE(err.str().find("expected not logged \"reloaded\", got the line \""), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("reloaded Player"), std::string::npos) << err.str();
}

TEST_F(ConsoleTest, QuitEndsTheScriptThere) {
    // The unknown command fly would make the run a BadScript if it were reached. The result Ok
    // shows that lines after quit are not even checked.
    EXPECT_EQ(run("prefs set int before 1\nquit\nprefs set int after 1\nfly\n"), RunResult::Ok);
    // The result is the same as for a script that ran to its end, so this flag is how a caller
    // tells the two apart.
    EXPECT_TRUE(console.quitRequested());
    EXPECT_TRUE(prefs->hasKey("before"));
    EXPECT_FALSE(prefs->hasKey("after"));
}

TEST_F(ConsoleTest, ModulesAddCommandsWithTheirOwnUsage) {
    // The handler captures this list by reference, while the console belongs to the fixture and
    // lives longer. The handler must therefore not run after this test body ends.
    std::vector<std::string> pinged;
    console.addCommand("ping", "ping PATH [COUNT]", [&pinged](CommandContext& ctx) {
        // A wrong count makes requireArgs report the usage text given to addCommand, so the
        // handler only has to return false.
        if (!ctx.requireArgs(1, 2)) {
            return false;
        }
        GameObject* target = ctx.object(ctx.arg(0).text);
        // Stays 1 when COUNT is left out, since integer is then not called.
        int32_t count = 1;
        // The object is tested first, so with an unknown path the count is not parsed and only one
        // reason is written.
        if (target == nullptr || (ctx.argCount() == 2 && !ctx.integer(ctx.arg(1), count))) {
            return false;
        }
        // Comes after the argument checks, so a rejected call leaves nothing in the list.
        pinged.push_back(target->path());
        ctx.out() << "pong " << target->path() << " x" << count << '\n';
        return true;
    });
    ASSERT_TRUE(console.hasCommand("ping"));
    ASSERT_EQ(runInRange("ping \"Player/Main Camera\" 2\n"), RunResult::Ok) << err.str();
    EXPECT_EQ(out.str(), "pong Player/Main Camera x2\n");
    EXPECT_EQ(pinged, std::vector<std::string>{"Player/Main Camera"});

    EXPECT_EQ(run("\nping\n"), RunResult::BadScript);
    EXPECT_EQ(err.str(), "test.txt:2: wrong arguments; usage: ping PATH [COUNT]\n");
    // The stream gathers text across runs, so it is emptied before each exact comparison.
    err.str("");
    EXPECT_EQ(run("ping Ghost\n"), RunResult::BadScript);
    EXPECT_EQ(err.str(), "test.txt:1: unknown object \"Ghost\"\n");
    err.str("");
    EXPECT_EQ(run("ping Player many\n"), RunResult::BadScript);
    EXPECT_EQ(err.str(), "test.txt:1: expected a whole number, got \"many\"\n");

    // A handler that stops without saying why still stops the run, and says which command did.
    console.addCommand("ping", "ping", [](CommandContext&) { return false; });
    // Adding "ping" a second time replaced the first handler. The new one returns false without a
    // message, so the console has to supply one itself.
    err.str("");
    EXPECT_EQ(run("ping\n"), RunResult::BadScript);
    EXPECT_EQ(err.str(), "test.txt:1: command \"ping\" failed\n");
}

}  // namespace
}  // namespace consoletest
