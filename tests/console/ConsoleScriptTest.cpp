// Scripts as a whole: bad lines and their FILE:LINE reasons, expect and until, and the words of a line.

#include "ConsoleFixture.h"

namespace consoletest {
namespace {

// One faulty script line and the reason that follows "test.txt:3: " in the message. The reason
// must match to the last character, because the test compares the full error text.
struct BadLine {
    const char* line;
    const char* reason;
};

// Each line gets its own fixture, so a "prefs" key set by one case cannot be seen by another.
class BadLines : public ConsoleTest, public ::testing::WithParamInterface<BadLine> {};

// The bad line is line 3, after a comment and a blank line; nothing after it runs.
TEST_P(BadLines, StopTheRunWithFileLineAndReason) {
    const std::string script = std::string("# set-up done\n\n") + GetParam().line + "\nprefs set int after 1\n";
    // Range is loaded by a separate script, so its load line does not shift the numbers.
    EXPECT_EQ(runInRange(script), RunResult::BadScript);
    // Comparing everything in err also shows that a bad line gives a single message.
    EXPECT_EQ(err.str(), std::string("test.txt:3: ") + GetParam().reason + "\n");
    EXPECT_FALSE(prefs->hasKey("after"));
}

// The rows fix the order of the checks as well as the wording. In "set Ghost:Gun.ammo lots" both
// the object and the value are wrong, and the object is the one reported. Layer 40 parses as a
// whole number and is refused only when it is stored, so it gets the "does not fit" wording
// instead of "expected a whole number". List elements are counted from 1, so the x in "[1, x]" is
// element 2. The cases are named by index, because script lines hold characters that a test name
// may not have.
INSTANTIATE_TEST_SUITE_P(
    Console, BadLines,
    ::testing::Values(
        BadLine{"fly away", "unknown command \"fly\""},
        BadLine{"get Nowhere:Gun.ammo", "unknown object \"Nowhere\""},
        BadLine{"get Player:Rocket.ammo", "unknown component type Rocket"},
        BadLine{"get Player:Gun.bullets", "Gun has no field bullets"},
        BadLine{"get Crate:Gun.ammo", "\"Crate\" has no Gun"},
        BadLine{"get Player:GameObject.colour",
                "GameObject has no field colour (it has name, tag, layer, activeSelf)"},
        BadLine{"get Player", "expected PATH:Type.member, got \"Player\""},
        BadLine{"get Player:Gun.ammo Player:Gun.spread", "wrong arguments; usage: get PATH:Type.field | get PATH:Animator.PARAMETER"},
        BadLine{"set Player:Gun.ammo lots", "expected a whole number, got \"lots\""},
        BadLine{"set Player:Gun.ammo 2.5", "expected a whole number, got \"2.5\""},
        BadLine{"set Player:Gun.automatic yes", "expected true or false, got \"yes\""},
        BadLine{"set Player:Gun.mode Sleeping", "expected one of Mode Idle, Patrol, Attack, got \"Sleeping\""},
        BadLine{"set Player:Gun.mode 7", "expected one of Mode Idle, Patrol, Attack, got \"7\""},
        BadLine{"set Player:Gun.offset \"1 2\"", "expected a vector (x, y, z), got \"1 2\""},
        BadLine{"set Player:Gun.tint #F00", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#F00\""},
        BadLine{"set Player:Gun.owner Ghost", "no object at path \"Ghost\""},
        BadLine{"set Player:Gun.counter Crate", "\"Crate\" has no Counter"},
        BadLine{"set Player:Gun.magazines \"[1, x]\"", "element 2: expected a whole number, got \"x\""},
        BadLine{"set Player:Gun.magazines 5", "expected a list [a, b, ...], got \"5\""},
        BadLine{"set Ghost:Gun.ammo lots", "unknown object \"Ghost\""},
        BadLine{"set Player:GameObject.layer 40", "the value 40 does not fit GameObject.layer"},
        BadLine{"set Player:GameObject.name \"A/B\"", "the value \"A/B\" does not fit GameObject.name"},
        BadLine{"static get Gun.nothing", "Gun has no static nothing"},
        BadLine{"static get Nobody.count", "unknown class Nobody"},
        BadLine{"static get shotsFired", "expected Class.member, got \"shotsFired\""},
        BadLine{"static set Gun.shotsFired many", "expected a whole number, got \"many\""},
        BadLine{"static set Time.timeScale -1", "the value -1 does not fit Time.timeScale"},
        BadLine{"static peek Gun.shotsFired",
                "wrong arguments; usage: static get Class.name | static set Class.name VALUE"},
        BadLine{"statics clear", "wrong arguments; usage: statics reset"},
        BadLine{"call Player:Gun.fire", "Player:Gun.fire takes 1 argument(s), got 0"},
        BadLine{"call Player:Gun.fire 1 2", "Player:Gun.fire takes 1 argument(s), got 2"},
        BadLine{"call Player:Gun.fire many", "expected a whole number, got \"many\""},
        BadLine{"call Player:Gun.jam", "Gun has no operation jam"},
        BadLine{"call Player:Laser.fire", "unknown type Laser"},
        BadLine{"call Crate:Gun.reload", "\"Crate\" has no Gun"},
        BadLine{"call Gun.fire 1", "Gun.fire runs on a component: call PATH:Gun.fire"},
        BadLine{"send Ghost reload", "unknown object \"Ghost\""},
        BadLine{"send Player", "wrong arguments; usage: send PATH MESSAGE"},
        BadLine{"active Ghost", "unknown object \"Ghost\""},
        BadLine{"step -1", "expected a number of at least 0, got -1"},
        BadLine{"step soon", "expected a number, got \"soon\""},
        BadLine{"frames -2", "expected a number of frames of at least 0, got -2"},
        BadLine{"timescale fast", "expected a number, got \"fast\""},
        BadLine{"timescale 1000000000", "time scale 1000000000 is outside 0..100 (0 pauses, 1 is normal speed)"},
        BadLine{"timescale -0.5", "time scale -0.5 is outside 0..100 (0 pauses, 1 is normal speed)"},
        BadLine{"static set Time.timeScale 1e38", "the value 1e+38 does not fit Time.timeScale"},
        BadLine{"static set Time.timeScale 100.5", "the value 100.5 does not fit Time.timeScale"},
        BadLine{"seed -3", "expected a seed from 0 to 4294967295, got \"-3\""},
        BadLine{"key down Spcae",
                "unknown key \"Spcae\" (keys are named as SDL names them: F, Space, Escape, \"Left Ctrl\", ...)"},
        BadLine{"key press F", "wrong arguments; usage: key down|up|tap KEY"},
        BadLine{"touch begin 1 x 2", "expected a number, got \"x\""},
        BadLine{"wheel up", "expected a number, got \"up\""},
        BadLine{"touch press 1 1 2",
                "wrong arguments; usage: touch begin|move|stationary|end|cancel ID X Y (pixels of 1280x720)"},
        BadLine{"prefs set bool flag true", "prefs set: the kind is int, float or string, not \"bool\""},
        BadLine{"prefs set int coins many", "expected a whole number, got \"many\""},
        BadLine{"prefs get", "wrong arguments; usage: prefs set int|float|string KEY VALUE | prefs get KEY | "
                             "prefs delete KEY | prefs delete-all"},
        BadLine{"log loud", "wrong arguments; usage: log clear|on|off"},
        BadLine{"quit now", "wrong arguments; usage: quit"},
        BadLine{"expect Player:Gun.ammo ?? 3", "unknown comparison \"??\" (== != < <= > >= ~=)"},
        BadLine{"expect Player:Gun.label < a", "< does not compare string values"},
        BadLine{"expect Player:Gun.mode >= Idle", ">= does not compare enum values"},
        BadLine{"expect Player:Gun.ammo == lots", "expected a number, got \"lots\""},
        BadLine{"expect Ghost:Gun.ammo == 3", "unknown object \"Ghost\""},
        BadLine{"expect active Ghost == true", "unknown object \"Ghost\""},
        BadLine{"expect static Gun.nothing == 3", "Gun has no static nothing"},
        BadLine{"expect prefs coins > many", "> needs a number, got many"},
        BadLine{"expect frames == 3",
                "unknown expression \"frames\" (static C.n, prefs KEY, PATH:Type.field, active PATH, enabled "
                "PATH:Type, time, frame or logged \"TEXT\")"},
        BadLine{"expect Player:Gun.ammo == 3 4",
                "wrong arguments; usage: expect EXPR OP VALUE | expect logged \"TEXT\" | expect not logged \"TEXT\" "
                "(EXPR: static C.n, prefs KEY, PATH:Type.field, active PATH, enabled PATH:Type, time, frame; OP: == "
                "!= < <= > >= ~=)"},
        BadLine{"until Player:Gun.ammo == 3 after 2",
                "wrong arguments; usage: until EXPR OP VALUE within SECONDS | until logged \"TEXT\" within "
                "SECONDS"},
        BadLine{"until Player:Gun.ammo == 3 within -1", "expected a number of seconds of at least 0, got -1"},
        BadLine{"until Player:Rocket.ammo == 3 within 1", "unknown component type Rocket"},
        BadLine{"get \"Player:Gun.ammo", "unterminated quote"},
        BadLine{"set Player:Gun.label \"a\\q\"", "unknown escape in quotes (only \\\" and \\\\ are allowed)"}),
    [](const auto& p) { return "Line" + std::to_string(p.index); });

// Loads Range first, so there is a scene that the failed load could damage.
TEST_F(ConsoleTest, AFailedLoadGivesTheContentError) {
    ASSERT_EQ(runInRange("load Nowhere\n"), RunResult::BadScript);
    const std::string e = err.str();
    // With a start position of 0, rfind only matches at the very beginning, which makes this a
    // test for a prefix.
    EXPECT_EQ(e.rfind("test.txt:1: ", 0), 0u) << e;
    // Searches for the end of the path only, because the part before it depends on where the
    // fixtures directory lies.
    EXPECT_NE(e.find("scenes/Nowhere.json"), std::string::npos) << e;
    // The scene before stays as it was.
    EXPECT_NE(world.findPath("Player"), nullptr);
}

// Unlike the missing scene above, this file exists and the fault is found while it is being read.
TEST_F(ConsoleTest, ALoadOfBadContentNamesTheFaultyField) {
    ASSERT_EQ(runInRange("load Broken\n"), RunResult::BadScript);
    const std::string e = err.str();
    EXPECT_EQ(e.rfind("test.txt:1: ", 0), 0u) << e;
    // The message leads from the file to the object and then to the field, so the faulty value can
    // be found from the text alone.
    EXPECT_NE(e.find("scenes/Broken.json: Player: Gun.ammo: "), std::string::npos) << e;
    // The gun from Range still has its 30 rounds, so the broken scene was not put in its place.
    EXPECT_EQ(gun().ammo, 30);
}

// --- expect ---

class PassingExpectations : public ConsoleTest, public ::testing::WithParamInterface<const char*> {};

// Each expectation runs alone, right after the frame that loading Range takes.
TEST_P(PassingExpectations, Hold) {
    EXPECT_EQ(runInRange(std::string(GetParam()) + "\n"), RunResult::Ok) << err.str();
    // An expectation that holds writes nothing to the error stream.
    EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Console, PassingExpectations,
    ::testing::Values("expect Player:Gun.ammo == 30", "expect Player:Gun.ammo != 29", "expect Player:Gun.ammo < 31",
                      "expect Player:Gun.ammo <= 30", "expect Player:Gun.ammo > 29.5", "expect Player:Gun.ammo >= 30",
                      "expect Player:Gun.ammo ~= 30.0005", "expect Player:Gun.spread == 0.25",
                      "expect Player:Gun.spread ~= 0.2509", "expect Player:Gun.automatic == false",
                      "expect Player:Gun.label == Rifle", "expect Player:Gun.label == \"Rifle\"",
                      "expect Player:Gun.label != rifle", "expect Player:Gun.mode == Patrol",
                      "expect Player:Gun.mode == 1", "expect Player:Gun.owner == Player",
                      "expect Player:Gun.counter == Clock", "expect Target:Gun.owner == null",
                      "expect Player:Gun.magazines == \"[30, 30]\"", "expect Player:Gun.offset == \"0 0 0\"",
                      "expect Player:Gun.offset ~= \"(0.0009, 0, -0.0009)\"",
                      "expect \"Player/Main Camera:Transform.position\" ~= \"0 1.5 0\"",
                      "expect Player:Gun.tint ~= #FFFFFF", "expect static Gun.shotsFired == 0",
                      "expect static Time.timeScale == 1", "expect prefs coins == missing",
                      "expect active Player == true", "expect active Target == false", "expect frame == 1",
                      "expect frame < 2", "expect time ~= 0.016667", "expect Player:GameObject.tag == Player"));

// Runs without a scene, because the store belongs to the fixture and not to the world's objects.
TEST_F(ConsoleTest, PrefsExpectationsKeepTheKindsApart) {
    // Quotes in the script decide the kind of the expected value. The key label holds the string
    // "5", so it equals "5" but differs from the bare 5, while coins holds the int 5 and differs
    // from "5". A bare word such as Unlock still matches a string. The float 0.35f is not the same
    // number as the double 0.35, so == on volume can only hold because the value is compared at
    // float precision.
    ASSERT_EQ(run("prefs set int coins 5\nprefs set float volume 0.35\nprefs set string label 5\n"
                  "prefs set string button Unlock\n"
                  "expect prefs coins == 5\nexpect prefs coins >= 4.5\nexpect prefs volume ~= 0.35\n"
                  "expect prefs volume == 0.35\nexpect prefs label == \"5\"\nexpect prefs label != 5\n"
                  "expect prefs button == Unlock\nexpect prefs button != missing\nexpect prefs coins != \"5\"\n"),
              RunResult::Ok)
        << err.str();
}

// A line that parses well but does not hold, with the message that follows "test.txt:2: ".
struct FailedExpectation {
    const char* line;
    // Has the form "expected", the condition as the script wrote it, and then "got" with the
    // actual value.
    const char* message;
};

class FailingExpectations : public ConsoleTest, public ::testing::WithParamInterface<FailedExpectation> {};

// Failed expectations and bad lines both stop the run, but they have different results, so a
// caller can tell a false condition from a script that makes no sense.
TEST_P(FailingExpectations, StopTheRunWithExpectedAndActual) {
    EXPECT_EQ(runInRange(std::string("frames 1\n") + GetParam().line + "\nprefs set int after 1\n"),
              RunResult::ExpectationFailed);
    EXPECT_EQ(err.str(), std::string("test.txt:2: ") + GetParam().message + "\n");
    EXPECT_FALSE(prefs->hasKey("after"));
}

// The expected side keeps the script's own spelling, quotes included, so \"0 0 0.002\" is repeated
// as written. The actual side is printed in the form that get uses: (0, 0, 0) for a vector, Patrol
// for an enum and quotes around a string. Values that do not exist have words of their own:
// missing for a prefs key and "no such line" for the log.
INSTANTIATE_TEST_SUITE_P(
    Console, FailingExpectations,
    ::testing::Values(
        FailedExpectation{"expect Player:Gun.ammo == 31", "expected Player:Gun.ammo == 31, got 30"},
        FailedExpectation{"expect Player:Gun.ammo > 30", "expected Player:Gun.ammo > 30, got 30"},
        FailedExpectation{"expect Player:Gun.spread ~= 0.252", "expected Player:Gun.spread ~= 0.252, got 0.25"},
        FailedExpectation{"expect Player:Gun.label == \"Long Rifle\"",
                          "expected Player:Gun.label == \"Long Rifle\", got \"Rifle\""},
        FailedExpectation{"expect Player:Gun.mode != Patrol", "expected Player:Gun.mode != Patrol, got Patrol"},
        FailedExpectation{"expect Player:Gun.owner == null", "expected Player:Gun.owner == null, got Player"},
        FailedExpectation{"expect Player:Gun.offset ~= \"0 0 0.002\"",
                          "expected Player:Gun.offset ~= \"0 0 0.002\", got (0, 0, 0)"},
        FailedExpectation{"expect \"Player/Main Camera:Transform.position\" == \"0 1 0\"",
                          "expected \"Player/Main Camera:Transform.position\" == \"0 1 0\", got (0, 1.5, 0)"},
        FailedExpectation{"expect static Gun.shotsFired > 0", "expected static Gun.shotsFired > 0, got 0"},
        FailedExpectation{"expect prefs coins == 5", "expected prefs coins == 5, got missing"},
        FailedExpectation{"expect active Target == true", "expected active Target == true, got false"},
        FailedExpectation{"expect frame == 1", "expected frame == 1, got 2"},
        FailedExpectation{"expect time > 1", "expected time > 1, got 0.033333335"},
        FailedExpectation{"expect logged \"boom\"", "expected logged \"boom\", got no such line"}),
    [](const auto& p) { return "Line" + std::to_string(p.index); });

// --- until ---

TEST_F(ConsoleTest, UntilStepsFramesOnlyUntilTheConditionHolds) {
    // The load leaves ticks at 1, so nine more frames reach 10. One second would allow 60, and the
    // wait has to end well before that.
    ASSERT_EQ(runInRange("until Clock:Counter.ticks >= 10 within 1\n"), RunResult::Ok) << err.str();
    EXPECT_EQ(world.findPath("Clock")->getComponent<Counter>()->ticks, 10);
    // Ticks and frames rise together here, so an extra frame after the condition held would show
    // up in both.
    EXPECT_EQ(world.time().frameCount, 10);
    // Already true: no frame at all.
    ASSERT_EQ(run("until Clock:Counter.ticks >= 5 within 1\n"), RunResult::Ok) << err.str();
    // The condition is tested before the first frame is run, so the count does not move.
    EXPECT_EQ(world.time().frameCount, 10);
}

// Uses a target that the counter cannot reach in time, so the whole wait is spent.
TEST_F(ConsoleTest, UntilFailsAfterWaitingTheWholeTime) {
    EXPECT_EQ(runInRange("\nuntil Clock:Counter.ticks >= 1000 within 0.5\nprefs set int after 1\n"),
              RunResult::ExpectationFailed);
    // The value is the one after the last frame, and the "within" part is left out of the message.
    EXPECT_EQ(err.str(), "test.txt:2: expected Clock:Counter.ticks >= 1000, got 31\n");
    EXPECT_EQ(world.time().frameCount, 31);
    EXPECT_FALSE(prefs->hasKey("after"));
}

// A plain expect on an unknown object is a bad script, but until treats it as a condition that
// does not hold yet, since the object may still be created.
TEST_F(ConsoleTest, UntilWaitsForObjectsAndLogLinesToAppear) {
    // The Drone does not exist when the wait begins. Ticks stands at 1 after the load and the
    // Counter creates the Drone at 20, so until returns after 19 frames and ticks is exactly 20.
    // The log line was written in that same frame, so the last wait finds it with no time allowed.
    ASSERT_EQ(runInRange("set Clock:Counter.spawnAt 20\nuntil active Drone == true within 1\n"
                         "expect Clock:Counter.ticks == 20\nuntil logged \"spawned Drone at tick 20\" within 0\n"),
              RunResult::Ok)
        << err.str();
    // When the time is up, the missing object is reported as the actual value, and the result is a
    // failed expectation. An unknown component type, by contrast, is a bad script at once, as the
    // table of bad lines shows.
    ASSERT_EQ(run("until Ghost:GameObject.tag == Player within 0.1\n"), RunResult::ExpectationFailed);
    EXPECT_EQ(err.str(), "test.txt:1: expected Ghost:GameObject.tag == Player, got unknown object \"Ghost\"\n");
    err.str("");
    ASSERT_EQ(run("until logged \"never said\" within 0.1\n"), RunResult::ExpectationFailed);
    EXPECT_EQ(err.str(), "test.txt:1: expected logged \"never said\", got no such line\n");
}

// A scene read on a worker thread takes wall-clock time that no count of fixed frames matches: the wait lasts
// until the load is in the world even when the frames of `within` run out first.
TEST_F(ConsoleTest, UntilWaitsForABackgroundLoadPastItsFrames) {
    // Gives the world a current scene, which the background load then replaces.
    ASSERT_EQ(run("load Range\n"), RunResult::Ok) << err.str();
    // The returned handle is kept so that the test can ask afterwards whether the load ended and
    // with what error.
    const auto load = world.system<SceneManager>()->loadSceneAsync("Yard");
    // Gate comes with Yard. While it is missing, the condition does not hold even though it asks
    // for false, so only the arrival of an inactive Gate can end the wait.
    ASSERT_EQ(run("until active Gate == false within 0\n"), RunResult::Ok) << err.str();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->error(), nullptr);
    // Makes sure that no load is left which would let the next until run on past its frames.
    EXPECT_FALSE(world.system<SceneManager>()->loadingInBackground());
    // Nothing loading: `within 0` runs no frame at all.
    const int frames = world.time().frameCount;
    // The same "within 0" as before, but without a load to wait for, so it fails straight away.
    ASSERT_EQ(run("until active Ghost == true within 0\n"), RunResult::ExpectationFailed);
    EXPECT_EQ(world.time().frameCount, frames);
}

// The wait has to end when a load fails as well, or the script would hang on an object that can no
// longer arrive.
TEST_F(ConsoleTest, UntilStopsWaitingWhenABackgroundLoadFails) {
    ASSERT_EQ(run("load Range\n"), RunResult::Ok) << err.str();
    const auto load = world.system<SceneManager>()->loadSceneAsync("Broken");
    // Gate is in neither Range nor the world after the failure, so the condition is reported as
    // not met.
    ASSERT_EQ(run("until active Gate == false within 0\n"), RunResult::ExpectationFailed);
    EXPECT_TRUE(load->isDone());
    // The load's own error stays in the handle, while the script only learns that its condition
    // failed.
    EXPECT_NE(load->error(), nullptr);
    EXPECT_EQ(world.system<SceneManager>()->activeSceneName(), "Range") << "the broken scene replaced nothing";
}

// --- the words of a line ---

struct TokenCase {
    const char* line;
    // The texts after the quotes have been taken off and the escapes resolved.
    std::vector<std::string> words;
};

// A plain test without the fixture, because tokenize works on a string alone and needs no world.
TEST(ConsoleTokens, SplitAtBlanksOutsideQuotes) {
    // Blanks separate words only outside quotes, and a run of them counts as one gap. A quoted
    // part that touches a bare part joins it, so "Player/Main Camera":Transform.position is one
    // word. Empty quotes still give a word, which is how a script can pass an empty string.
    const TokenCase cases[] = {
        {"  get   Player:Gun.ammo  ", {"get", "Player:Gun.ammo"}},
        {"set \"Player/Main Camera:GameObject.tag\" \"Main Camera\"",
         {"set", "Player/Main Camera:GameObject.tag", "Main Camera"}},
        {"\"Player/Main Camera\":Transform.position", {"Player/Main Camera:Transform.position"}},
        {"say \"a \\\"b\\\"\" \"c\\\\d\"", {"say", "a \"b\"", "c\\d"}},
        {"empty \"\" end", {"empty", "", "end"}},
        {"tabs\there", {"tabs", "here"}},
    };
    for (const auto& c : cases) {
        // New in each pass, so the words of one line cannot mix with those of the line before.
        std::vector<Token> words;
        std::string reason;
        // On failure tokenize returns false and puts the cause in reason, which is printed here
        // next to the line.
        ASSERT_TRUE(tokenize(c.line, words, reason)) << c.line << ": " << reason;
        std::vector<std::string> texts;
        for (const auto& w : words) {
            // Only the texts are compared here, and the memory of quoting has its own test below.
            texts.push_back(w.text);
        }
        EXPECT_EQ(texts, c.words) << c.line;
    }
}

// The text alone cannot tell 5 from "5", yet messages repeat words as the script wrote them, so a
// token has to remember whether it was quoted.
TEST(ConsoleTokens, RememberQuotingForMessages) {
    std::vector<Token> words;
    std::string reason;
    ASSERT_TRUE(tokenize("plain \"quoted \\\"x\\\"\" \"\"", words, reason));
    // Stops before the indexing below if the line was split differently.
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].written(), "plain");
    // The text holds bare quote marks, and written puts back both the outer quotes and the
    // escapes.
    EXPECT_EQ(words[1].written(), "\"quoted \\\"x\\\"\"");
    // An empty word would vanish from a message if it were printed without its quotes.
    EXPECT_EQ(words[2].written(), "\"\"");
}

}  // namespace
}  // namespace consoletest
