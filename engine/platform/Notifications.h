#pragma once
// The local reminder scheduler. A reminder is kept with its moment (UTC) and every parameter the game gives it;
// the schedule lives in "notifications.json" in the data folder, written to a temporary file and renamed over
// the old one, so a run killed while saving leaves either schedule whole. A schedule file that is damaged, not a
// schedule, or larger than a schedule could be is read as empty (and logged). Reminders that fall due while the
// game runs are delivered through the deliverer (the desktop's notifier) and dropped from the schedule;
// `ridgeshot --deliver-notifications` delivers those that fell due since the last run.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"

namespace engine::platform {

struct Reminder {
    int32_t id = 0;
    WallTime fireAt{};  // UTC
    std::string title;
    std::string message;
    std::string ticker;
    std::string smallIcon;
    std::string largeIcon;
    std::string data;  // what the game is told when the reminder is opened
    bool sound = false;
    bool vibrate = false;
    bool light = false;
};

class Notifications {
public:
    using Deliverer = std::function<void(const Reminder&)>;
    static constexpr const char* kFileName = "notifications.json";
    static constexpr uintmax_t kMaxFileBytes = 1 << 20;

    virtual ~Notifications() = default;

    /// Adds `reminder`, replacing one with the same id; saved at once.
    void schedule(const Reminder& reminder);
    void cancelAll();
    bool has(int32_t id) const;
    const std::vector<Reminder>& scheduled() const { return scheduled_; }

    /// Delivers and drops every reminder due at `now`, oldest first; returns how many.
    int deliverDue(WallTime now);
    void setDeliverer(Deliverer deliverer) { deliverer_ = std::move(deliverer); }
    /// Every reminder delivered in this run, oldest first.
    const std::vector<Reminder>& delivered() const { return delivered_; }

protected:
    virtual void save() {}
    std::vector<Reminder> scheduled_;

private:
    Deliverer deliverer_;
    std::vector<Reminder> delivered_;
};

/// The desktop's scheduler: the schedule in `folder`/notifications.json (an empty folder keeps it in memory).
class FileNotifications : public Notifications {
public:
    explicit FileNotifications(std::filesystem::path folder = {});
    void setFolder(std::filesystem::path folder);
    const std::filesystem::path& file() const { return file_; }
    /// Why the last save failed (a read-only folder, say); empty after a good one.
    const std::string& saveError() const { return saveError_; }

protected:
    void save() override;

private:
    void load();
    std::filesystem::path file_;
    std::string saveError_;
};

/// A scheduler for tests: the schedule in memory; counts its saves.
class NotificationsDouble : public Notifications {
public:
    int saves = 0;

protected:
    void save() override { ++saves; }
};

/// Shows `reminder` with the desktop's `notify-send TITLE MESSAGE`, argv only; false when it cannot be started.
bool showDesktopNotice(const std::string& title, const std::string& message);

}  // namespace engine::platform
