#pragma once
// The date keeper of the two timed rewards: when the daily gift and the offline earnings page last opened
// ("DailyGiftLastTime", "OfflineEarningsLastTime", in the packing of SavedMoment.h) and how long ago that was.
// Spans are measured on UTC moments, so a change of daylight-saving time never adds or takes an hour; local time
// appears only in the log. A stored moment that cannot be read (damaged, out of range) counts as now and is
// written again at once, so its reward comes due after the usual wait rather than never.
// Lives on the launch scene's persistent object (`instance`); the clock is the platform's wall clock.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Clock.h"

namespace game {

class DateController : public engine::Component {
public:
    static constexpr const char* kOfflineKey = "OfflineEarningsLastTime";
    static constexpr const char* kDailyKey = "DailyGiftLastTime";

    static engine::Ref<DateController> instance;

    void awake() override;
    /// Writes the current moment under each key that is missing, each on its own.
    void start() override;
    void onDestroy() override;

    void SetOfflineEarningLastTime();
    void SetDailyGiftLastTime();
    engine::platform::WallSpan GetTimeSpanDifference_OfflineEarnings();
    engine::platform::WallSpan GetTimeSpanDifference_DailyGift();

    /// The game's now: the platform's wall clock, or the system's without a platform.
    engine::platform::WallTime now() const;
    /// A span in hours, as the advert manager's menu decision reads it.
    static float hoursOf(engine::platform::WallSpan span);

    static void registerType();

private:
    float offlineHours() { return hoursOf(GetTimeSpanDifference_OfflineEarnings()); }
    float dailyHours() { return hoursOf(GetTimeSpanDifference_DailyGift()); }
    engine::platform::WallSpan spanSince(const char* key, engine::platform::WallTime& current, const char* nowLabel);
    engine::platform::WallTime currentDate_OfflineEarnings{};
    engine::platform::WallTime currentDate_DailyGift{};
};

}  // namespace game
