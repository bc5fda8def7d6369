#pragma once
// The come-back reminders. Every launch cancels the reminders scheduled before and schedules one for each
// configured text, the i-th after the i-th delay (24, 48, ... 336 hours): a player who stops playing hears
// from the game once a day for two weeks. Only the first 14 texts have a delay.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class NotificationHandler : public engine::Component {
public:
    static engine::Ref<NotificationHandler> Instance;

    std::vector<std::string> Allnotificaiontexts;
    static constexpr std::array<int32_t, 14> AllTimervalueinhrs{24,  48,  72,  96,  120, 144, 168,
                                                                192, 216, 240, 264, 288, 312, 336};
    int32_t Timervalueinhrs = 10;
    std::string content;
    std::string title;  // kept as configured; the reminder's title is the product's name

    void awake() override;
    void onDestroy() override;

    /// Schedules one reminder from `Timervalueinhrs` and `content`, under an identifier no other reminder has.
    void SetNotifications(const std::string& NotificationType);

    static void registerType();

private:
    void scheduleAll();
};

}  // namespace game
