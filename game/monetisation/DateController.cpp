/*
 * Keeps two saved moments, one for offline earnings and one for the daily gift, and tells how long
 * ago each was. The first start fills in whatever is missing, the Set methods move a moment to
 * now, and the Get methods measure through spanSince, which also repairs an unreadable entry.
 * Moments are stored as text made by moment::encode and read back by moment::decode.
 */
#include "game/monetisation/DateController.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/SavedMoment.h"
#include "game/state/SavedData.h"

namespace game {

using engine::platform::WallSpan;
using engine::platform::WallTime;

engine::Ref<DateController> DateController::instance;

namespace {

std::string secondsText(WallSpan span) {
    return std::to_string(std::chrono::duration<double>(span).count());
}

// Formats days, hours, minutes and seconds, dropping fractions: 90061 seconds gives 1.01:01:01.
// The sign is taken off first and printed once, since the remainders of a negative number would
// each carry their own; -5 gives -0.00:00:05.
std::string spanText(WallSpan span) {
    const auto total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    const auto magnitude = total < 0 ? -total : total;
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld", total < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 86400), static_cast<long long>(magnitude / 3600 % 24),
                  static_cast<long long>(magnitude / 60 % 60), static_cast<long long>(magnitude % 60));
    return text;
}

}  // namespace

void DateController::awake() { instance = this; }

void DateController::onDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

// Prefers the clock of the world's platform and falls back to the system clock, so a time is
// available without a platform too.
WallTime DateController::now() const {
    if (auto* platform = engine::platform::Platform::of(world())) {
        return platform->clock().now();
    }
    return engine::platform::SystemClock().now();
}

// The fraction is kept: 5400 seconds gives 1.5 hours.
float DateController::hoursOf(WallSpan span) {
    return static_cast<float>(std::chrono::duration<double, std::ratio<3600>>(span).count());
}

// Both keys get the same stamp, and existing values are left alone, so a restart does not set the
// waiting time back.
void DateController::start() {
    const std::string stamp = moment::encode(now());
    const bool offlineNew = saved::setStringIfMissing(kOfflineKey, stamp);
    const bool dailyNew = saved::setStringIfMissing(kDailyKey, stamp);
    if (offlineNew) {
        LogSystem::Log("------------------- Saving timings for the first time");
    } else {
        LogSystem::Log("---------------- Timings already saved");
    }
    // On a first run both keys are new and no warning is due; the daily key missing alone means
    // the save already held the other one.
    if (dailyNew && !offlineNew) {
        LogSystem::LogWarning(std::string(kDailyKey) + " was missing: saved now");
    }
}

void DateController::SetOfflineEarningLastTime() { saved::setString(kOfflineKey, moment::encode(now())); }

void DateController::SetDailyGiftLastTime() { saved::setString(kDailyKey, moment::encode(now())); }

// Returns now minus the saved moment and leaves the now it used in current, so the caller's date
// field and the span come from one clock reading.
WallSpan DateController::spanSince(const char* key, WallTime& current, const char* nowLabel) {
    current = now();
    // Absent, the moment is now (nothing is due); present, it must read as a moment, whatever kind it was saved as.
    const bool present = saved::hasKey(key);
    // An absent key is only stood in for, not written: the span comes out as about zero and the
    // save stays as it was.
    const std::string stored = present ? saved::getString(key, "") : moment::encode(current);
    auto old = moment::decode(stored);
    if (!old) {
        LogSystem::LogWarning(std::string(key) + " holds no moment (\"" + stored.substr(0, 64) +
                              "\"): counted from now and saved again");
        // Saved again so that the next call has a readable start; this call reports exactly zero.
        saved::setString(key, moment::encode(current));
        old = current;
    }
    LogSystem::LogError("oldDate: " + engine::platform::formatLocal(*old) + nowLabel +
                        engine::platform::formatLocal(current));
    // Turns negative when the clock now reads earlier than the saved moment, which is why spanText
    // handles a minus sign.
    const WallSpan span = current - *old;
    const double seconds = std::chrono::duration<double>(span).count();
    LogSystem::LogError("Difference: " + spanText(span) + ":::TotalSeconds=" + secondsText(span) +
                        ":::TotalMinutes=" + std::to_string(seconds / 60.0) +
                        "::Hours=" + std::to_string(seconds / 3600.0));
    return span;
}

WallSpan DateController::GetTimeSpanDifference_OfflineEarnings() {
    return spanSince(kOfflineKey, currentDate_OfflineEarnings, ":::CurrentDate offile=");
}

WallSpan DateController::GetTimeSpanDifference_DailyGift() {
    return spanSince(kDailyKey, currentDate_DailyGift, "::CurrentDate_Dailygift=");
}

void DateController::registerType() {
    // By name the spans are told in hours, the unit the menu decision compares.
    engine::Registry::instance()
        .define<DateController>("DateController")
        .op("SetOfflineEarningLastTime", &DateController::SetOfflineEarningLastTime)
        .op("SetDailyGiftLastTime", &DateController::SetDailyGiftLastTime)
        .op("GetTimeSpanDifference_OfflineEarnings", &DateController::offlineHours)
        .op("GetTimeSpanDifference_DailyGift", &DateController::dailyHours)
        .staticField("instance", &instance);
}

}  // namespace game
