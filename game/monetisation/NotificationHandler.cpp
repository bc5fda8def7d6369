/*
 * Turns the configured texts into local reminders as soon as the component awakes. scheduleAll
 * clears the scheduler, pairs texts with delays and passes each pair to SetNotifications through
 * the fields Timervalueinhrs and content, not through parameters. SetNotifications then draws an
 * unused identifier, fills in the reminder and schedules it. Without platform services nothing is
 * scheduled.
 */
#include "game/monetisation/NotificationHandler.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/monetisation/LogSystem.h"

namespace game {

engine::Ref<NotificationHandler> NotificationHandler::Instance;

namespace {

constexpr int kMostDraws = 64;  // a free identifier among 2^31 is found long before this

}  // namespace

void NotificationHandler::awake() {
    Instance = this;
    scheduleAll();
}

void NotificationHandler::onDestroy() {
    // Leaves Instance alone when another handler has replaced this one.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

void NotificationHandler::scheduleAll() {
    auto* platform = engine::platform::Platform::of(world());
    if (platform == nullptr) {
        LogSystem::LogWarning("NotificationHandler: no reminder scheduler");
        return;
    }
    // Has to come before the loop: reminders from an earlier run would otherwise stay beside the
    // new ones, and cancelling later would remove those just scheduled.
    platform->notifications().cancelAll();
    // The shorter list decides, which keeps both indexes in range: 3 texts give reminders after
    // 24, 48 and 72 hours, while 20 texts give 14. No texts means no reminders.
    const size_t count = std::min(Allnotificaiontexts.size(), AllTimervalueinhrs.size());
    for (size_t i = 0; i < count; ++i) {
        // SetNotifications reads these two fields, so both must be set before the call. After the
        // loop they keep the last pair.
        Timervalueinhrs = AllTimervalueinhrs[i];
        content = Allnotificaiontexts[i];
        SetNotifications("General");
    }
}

void NotificationHandler::SetNotifications(const std::string& NotificationType) {
    auto* platform = engine::platform::Platform::of(world());
    if (platform == nullptr) {
        return;
    }
    engine::platform::Notifications& scheduler = platform->notifications();
    engine::platform::Reminder reminder;
    reminder.id = engine::Random::range(0, std::numeric_limits<int32_t>::max());
    // The draw above counts as the first, so the loop adds at most 63 and ends early on a free
    // identifier.
    for (int draw = 1; draw < kMostDraws && scheduler.has(reminder.id); ++draw) {
        reminder.id = engine::Random::range(0, std::numeric_limits<int32_t>::max());
    }
    // The loop can also end because the draws ran out, so the last identifier is tested once more
    // before it is used.
    if (scheduler.has(reminder.id)) {
        LogSystem::LogWarning("NotificationHandler: no free identifier; reminder skipped");
        return;
    }
    reminder.fireAt = platform->clock().now() + std::chrono::hours(Timervalueinhrs);
    reminder.title = platform->appInfo().productName;
    reminder.message = " " + content;
    reminder.ticker = "Ticker";
    reminder.smallIcon = "bell";
    reminder.largeIcon = "app_icon";
    reminder.data = NotificationType;
    reminder.sound = true;
    reminder.vibrate = true;
    reminder.light = true;
    scheduler.schedule(reminder);
}

void NotificationHandler::registerType() {
    engine::Registry::instance()
        .define<NotificationHandler>("NotificationHandler")
        .field("Allnotificaiontexts", &NotificationHandler::Allnotificaiontexts)
        .field("Timervalueinhrs", &NotificationHandler::Timervalueinhrs)
        .field("content", &NotificationHandler::content)
        .field("title", &NotificationHandler::title)
        .op("SetNotifications", &NotificationHandler::SetNotifications)
        .staticField("Instance", &Instance);
}

}  // namespace game
