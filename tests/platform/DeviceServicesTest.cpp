// The device services through the console, as scripts drive them: the clock, the reminders, the share sheet,
// the social network's initialisation and consent, and the device's requests.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"

namespace engine::platform {
namespace {

using namespace std::chrono;

// Drives a Platform through the console while also reaching into it directly, so a test can
// compare what a script reports with what the services hold.
class DeviceServices : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        platform = &world.addSystem<Platform>();
        // Time stands at midnight UTC on 24 December 2026 until a test or a script moves it, so
        // spans measured from now come out exact.
        platform->setClock(std::make_unique<ClockDouble>(WallTime(sys_days(year(2026) / 12 / 24))));
        addBuiltinCommands(console);
        addEngineCommands(console);
    }
    // Runs the text as a script of its own against the same console and world, so state carries
    // over from one call to the next. The text in out and err adds up over the calls, which is why
    // the tests search it instead of comparing it whole.
    RunResult run(const std::string& script) {
        std::istringstream in(script);
        return console.run(in, "test");
    }
    // The span counts from the game's clock at the moment of the call, so a reminder made after
    // the clock was moved is due relative to the new time.
    Reminder due(int32_t id, WallSpan ahead) {
        Reminder r;
        r.id = id;
        r.fireAt = platform->clock().now() + ahead;
        r.message = " back";
        return r;
    }

    World world;
    // Taken in SetUp from the reference addSystem returns, and not owned here.
    Platform* platform = nullptr;
    std::ostringstream out;
    std::ostringstream err;
    // Declared last because it is built from world, out and err, which must exist before it and
    // outlast it.
    Console console{world, out, err};
};

TEST_F(DeviceServices, TheClockIsSetAndAdvancedByScriptAndRemindersFallDueByIt) {
    // 10:00 plus 3h59m gives the 13:59 looked for below.
    ASSERT_EQ(run("clock set 2027-01-01T10:00:00Z\nclock advance 3h59m\nclock"), RunResult::Ok) << err.str();
    EXPECT_NE(out.str().find("2027-01-01T13:59:00Z"), std::string::npos) << out.str();
    platform->notifications().schedule(due(1, hours(24)));
    platform->notifications().schedule(due(2, hours(48)));
    // The first number is the count and the others are hours from now. With 72 in place of 48 the
    // script is still well formed, so the result is ExpectationFailed and not BadScript.
    EXPECT_EQ(run("expect notifications 2 24 48"), RunResult::Ok) << err.str();
    EXPECT_EQ(run("expect notifications 2 24 72"), RunResult::ExpectationFailed);
    ASSERT_EQ(run("clock advance 24h"), RunResult::Ok);
    // Moving the clock makes reminder 1 due, but delivery happens in a frame. Reminder 2 has 24 of
    // its 48 hours left and stays as the one still scheduled.
    world.stepFrames(1);
    ASSERT_EQ(platform->notifications().delivered().size(), 1u);
    EXPECT_EQ(platform->notifications().delivered()[0].id, 1);
    EXPECT_EQ(run("expect notifications 1"), RunResult::Ok) << err.str();
    // An argument that cannot be read is a fault of the script, which is told apart from an
    // expectation that did not hold.
    EXPECT_EQ(run("clock advance 3x"), RunResult::BadScript);
    EXPECT_EQ(run("clock set yesterday"), RunResult::BadScript);
}

TEST_F(DeviceServices, AShareGoesToTheClipboardAndIsRecorded) {
    std::string clipboard;
    platform->share().setClipboardWriter([&](const std::string& text) { clipboard = text; });
    platform->share().share("Ridgeshot", "Come and play");
    EXPECT_EQ(clipboard, "Ridgeshot: Come and play");
    EXPECT_EQ(run("expect shared \"Ridgeshot\" \"Come and play\"\nexpect clipboard \"Ridgeshot: Come and play\""),
              RunResult::Ok)
        << err.str();
    EXPECT_EQ(run("expect shared \"Ridgeshot\" \"Other\""), RunResult::ExpectationFailed);
    // The message quotes what was really shared, so a failing script shows the difference.
    EXPECT_NE(err.str().find("got \"Ridgeshot\" \"Come and play\""), std::string::npos) << err.str();
}

TEST_F(DeviceServices, SocialInitialisesAFrameLaterAndLogsInWithTheAnswerGiven) {
    std::vector<bool> inits;
    platform->social().init([&](bool ok) { inits.push_back(ok); });
    // The callback must not run inside init itself: callers hear the outcome in the next frame,
    // whether it is success or failure.
    EXPECT_TRUE(inits.empty());
    world.stepFrames(1);
    EXPECT_EQ(inits, (std::vector<bool>{true}));
    ASSERT_EQ(run("social init fail"), RunResult::Ok);
    platform->social().init([&](bool ok) { inits.push_back(ok); });
    world.stepFrames(1);
    EXPECT_EQ(inits, (std::vector<bool>{true, false}));

    struct Case {
        const char* answer;
        bool ok;
        bool cancelled;
    };
    // The accepted login comes last because loggedIn is expected to be false after the cancelled
    // and the failed one. Cancelling is reported apart from failing, though neither is ok.
    for (const Case& c : {Case{"cancel", false, true}, Case{"fail", false, false}, Case{"accept", true, false}}) {
        SCOPED_TRACE(c.answer);
        std::vector<LoginResult> heard;
        platform->social().login({"public_profile"}, [&](const LoginResult& r) { heard.push_back(r); });
        EXPECT_TRUE(platform->social().loginPending());
        ASSERT_EQ(run(std::string("social login ") + c.answer), RunResult::Ok);  // the dialog's answer
        // The answer ends the wait, but the callback still runs only in the next frame.
        EXPECT_TRUE(heard.empty());
        world.stepFrames(1);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].ok(), c.ok);
        EXPECT_EQ(heard[0].cancelled, c.cancelled);
        EXPECT_EQ(platform->social().loggedIn(), c.ok);
    }
    EXPECT_EQ(run("social login maybe"), RunResult::BadScript);

    // Asked without anyone to tell: the login still waits for its answer and an accepted one still logs in.
    platform->social().logout();
    // With no callback, the pending flag and the logged-in state are the only traces of the
    // request, so both are checked.
    platform->social().login({"email"}, nullptr);
    EXPECT_TRUE(platform->social().loginPending());
    ASSERT_EQ(run("social login accept"), RunResult::Ok);
    EXPECT_FALSE(platform->social().loginPending());
    world.stepFrames(1);
    EXPECT_TRUE(platform->social().loggedIn());
}

TEST_F(DeviceServices, FullScreenRequestsAndActivityCallsAreRecordedAndApplied) {
    // Before any request the state is "never", which a script can tell from a request for off.
    EXPECT_EQ(run("expect fullscreen never"), RunResult::Ok);
    std::vector<bool> applied;
    platform->device().setFullScreenApplier([&](bool on) { applied.push_back(on); });
    platform->device().setFullScreen(false);
    platform->device().setFullScreen(true);
    // Both requests reach the applier in order, including the first one for false.
    EXPECT_EQ(applied, (std::vector<bool>{false, true}));
    EXPECT_EQ(run("expect fullscreen on"), RunResult::Ok);
    platform->device().callActivity("shareIt", "2");
    // A call is recorded as its name with the argument in brackets, so another argument is another
    // call.
    EXPECT_EQ(run("expect activity \"shareIt(2)\""), RunResult::Ok);
    EXPECT_EQ(run("expect activity \"shareIt(3)\""), RunResult::ExpectationFailed);
}

}  // namespace
}  // namespace engine::platform
