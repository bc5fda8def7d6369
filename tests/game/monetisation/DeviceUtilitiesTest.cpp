// The launch's reminders and its one-time full-screen fix.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "game/monetisation/NotificationHandler.h"
#include "tests/game/monetisation/EngagementFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono;

// Checks which reminders end up scheduled and which full-screen requests the device records.
// launch() goes through the whole launch scene, while handlerWith() wakes a lone
// NotificationHandler whose texts the test chooses. A test that launches twice destroys the advert
// object in between, since a second load over a living one would leave the first in charge.
class DeviceUtilities : public EngagementFixture {
protected:
    const std::vector<engine::platform::Reminder>& reminders() { return platform->notifications().scheduled(); }

    /// A handler configured with `count` texts before it wakes.
    NotificationHandler& handlerWith(size_t count) {
        engine::GameObject& holder = world.createObject("Reminders");
        holder.setActive(false);
        auto* handler = holder.addComponent<NotificationHandler>();
        for (size_t i = 0; i < count; ++i) {
            handler->Allnotificaiontexts.push_back("text " + std::to_string(i));
        }
        holder.setActive(true);
        return *handler;
    }
};

// Reminder i fires 24 * (i + 1) hours after the launch, so the series runs from 24 to 336 hours.
// The relaunch five hours later moves its first one to 5 + 24 = 29 hours after the start.
TEST_F(DeviceUtilities, EveryLaunchReplacesTheRemindersWithOneADayForTwoWeeks) {
    launch();
    ASSERT_EQ(reminders().size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        const auto& r = reminders()[i];
        EXPECT_EQ(r.fireAt, start() + hours(24 * (i + 1))) << i;
        EXPECT_EQ(r.title, "Ridgeshot");
        // The handler puts a space before the text: the content "one" is scheduled as " one"
        // further down.
        EXPECT_EQ(r.message.front(), ' ');
        EXPECT_EQ(r.ticker, "Ticker");
        EXPECT_EQ(r.data, "General");
        EXPECT_EQ(r.largeIcon, "app_icon");
    }
    world.destroyImmediate(AdManager::instance->gameObject());
    clock->advance(hours(5));
    launch();
    ASSERT_EQ(reminders().size(), 14u) << "the old series is cancelled";
    EXPECT_EQ(reminders().front().fireAt, start() + hours(29));
}

TEST_F(DeviceUtilities, EachTextWithADelayGetsOneReminder) {
    // There are fourteen delays, so twenty texts still give 14 reminders. The counts do not add up
    // from pass to pass, because each waking handler replaces the earlier series.
    for (const auto& [texts, scheduled] : {std::pair<size_t, size_t>{0, 0}, {3, 3}, {14, 14}, {20, 14}}) {
        SCOPED_TRACE(texts);
        NotificationHandler& handler = handlerWith(texts);
        ASSERT_EQ(reminders().size(), scheduled);
        if (scheduled > 0) {
            EXPECT_EQ(reminders().back().fireAt, start() + hours(24 * scheduled));
            // Texts are numbered from 0: three of them end with " text 2", due after 72 hours.
            EXPECT_EQ(reminders().back().message, " text " + std::to_string(scheduled - 1));
        }
        world.destroyImmediate(handler.gameObject());
    }
}

TEST_F(DeviceUtilities, AnIdentifierAlreadyTakenIsDrawnAgain) {
    // With no texts of its own the handler schedules nothing on waking, so the list holds just the
    // two reminders made below.
    NotificationHandler& handler = handlerWith(0);
    engine::Random::seed(77);
    const int32_t first = engine::Random::range(0, std::numeric_limits<int32_t>::max());
    // Rewinds the generator after the peek above, so that SetNotifications draws this very number
    // as its first identifier.
    engine::Random::seed(77);
    handler.content = "one";
    handler.SetNotifications("General");
    engine::Random::seed(77);  // the same first draw again
    handler.content = "two";
    handler.SetNotifications("General");
    ASSERT_EQ(reminders().size(), 2u);
    EXPECT_EQ(reminders()[0].id, first);
    EXPECT_NE(reminders()[1].id, first);
    EXPECT_EQ(reminders()[0].message, " one");
}

TEST_F(DeviceUtilities, FullScreenComesOnOnceASecondIntoTheFirstLaunch) {
    launch();
    EXPECT_EQ(platform->device().fullScreenRequests(), std::vector<bool>{false});
    world.stepSeconds(1.1f);
    EXPECT_EQ(platform->device().fullScreenRequests(), (std::vector<bool>{false, true}));
    EXPECT_EQ(prefs->getInt("EnableFullScreen"), 1);
    world.destroyImmediate(AdManager::instance->gameObject());
    // Either stored value stops the whole step: the count stays at the first launch's two
    // requests, so not even the initial false is sent again.
    for (const int32_t stored : {1, -1}) {
        prefs->setInt("EnableFullScreen", stored);
        launch();
        world.stepSeconds(1.1f);
        EXPECT_EQ(platform->device().fullScreenRequests().size(), 2u) << stored;
        world.destroyImmediate(AdManager::instance->gameObject());
    }
}

}  // namespace
}  // namespace game::testing
