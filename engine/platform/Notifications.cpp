/*
 * Keeps the schedule of reminders, hands over those that are due, and mirrors the schedule to a
 * JSON file. Every change goes through the base class, which edits the list in memory and then
 * calls the virtual save(); the file-backed class writes the whole list there and reads it back
 * when its folder is set. A failed save is logged and remembered but does not undo the change in
 * memory. Showing a notice on the desktop is a separate function that needs no schedule.
 */
#include "engine/platform/Notifications.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

// POSIX leaves this declaration to the program. It must stand outside the namespaces to name the C
// library's variable.
extern char** environ;

namespace engine::platform {
namespace {

using nlohmann::json;

// The moment is stored as the raw tick count of WallTime, which fromJson turns back the same way;
// a change to one side or to a key needs the other too.
json toJson(const Reminder& r) {
    return json{{"id", r.id},           {"fireAtMicros", r.fireAt.time_since_epoch().count()},
                {"title", r.title},     {"message", r.message},
                {"ticker", r.ticker},   {"smallIcon", r.smallIcon},
                {"largeIcon", r.largeIcon}, {"data", r.data},
                {"sound", r.sound},     {"vibrate", r.vibrate},
                {"light", r.light}};
}

// Throws on a bad entry, and load() then gives up the whole file. Id, moment, title and message
// are required; the other fields fall back to empty or false when their key is absent.
Reminder fromJson(const json& j) {
    Reminder r;
    // Read as 64 bits so that the range can be checked before narrowing: 2147483648 is refused
    // instead of wrapping to a negative id.
    const auto id = j.at("id").get<int64_t>();
    if (id < 0 || id > std::numeric_limits<int32_t>::max()) {
        throw std::out_of_range("reminder id " + std::to_string(id));
    }
    r.id = static_cast<int32_t>(id);
    r.fireAt = WallTime(WallSpan(j.at("fireAtMicros").get<int64_t>()));
    r.title = j.at("title").get<std::string>();
    r.message = j.at("message").get<std::string>();
    r.ticker = j.value("ticker", "");
    r.smallIcon = j.value("smallIcon", "");
    r.largeIcon = j.value("largeIcon", "");
    r.data = j.value("data", "");
    r.sound = j.value("sound", false);
    r.vibrate = j.value("vibrate", false);
    r.light = j.value("light", false);
    return r;
}

}  // namespace

void Notifications::schedule(const Reminder& reminder) {
    // Removing first keeps ids unique. A replaced reminder moves to the end: ids 1, 2, 3 become 1,
    // 3, 2 after 2 is scheduled again.
    std::erase_if(scheduled_, [&](const Reminder& r) { return r.id == reminder.id; });
    scheduled_.push_back(reminder);
    save();
}

void Notifications::cancelAll() {
    scheduled_.clear();
    save();
}

bool Notifications::has(int32_t id) const {
    return std::ranges::any_of(scheduled_, [id](const Reminder& r) { return r.id == id; });
}

int Notifications::deliverDue(WallTime now) {
    std::vector<Reminder> due;
    for (const Reminder& r : scheduled_) {
        if (r.fireAt <= now) {
            due.push_back(r);
        }
    }
    if (due.empty()) {
        return 0;
    }
    // Being stable, the sort keeps reminders of the same moment in schedule order. Those at 11:00,
    // 10:00 and 12:00 delivered at 12:00 go out as 10:00, 11:00, 12:00.
    std::ranges::stable_sort(due, {}, &Reminder::fireAt);
    // Dropped before the deliverer runs, so a reminder it schedules under the same id is not
    // removed along with the old one.
    std::erase_if(scheduled_, [now](const Reminder& r) { return r.fireAt <= now; });
    for (const Reminder& r : due) {
        Log::info("reminder {} due: {}", r.id, r.message);
        if (deliverer_) {
            deliverer_(r);
        }
        // Recorded even when no deliverer is set.
        delivered_.push_back(r);
    }
    save();
    return static_cast<int>(due.size());
}

FileNotifications::FileNotifications(std::filesystem::path folder) { setFolder(std::move(folder)); }

void FileNotifications::setFolder(std::filesystem::path folder) {
    // load() leaves the list alone when there is no usable file, so without this the old folder's
    // reminders would carry over into the new one.
    scheduled_.clear();
    file_ = folder.empty() ? std::filesystem::path() : folder / kFileName;
    load();
}

void FileNotifications::load() {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) {
        return;
    }
    const auto size = std::filesystem::file_size(file_, ec);
    // A file of exactly 1048576 bytes is still read. A size that cannot be determined is treated
    // like one too large and logged as 0.
    if (ec || size > kMaxFileBytes) {
        Log::warning("{}: {} bytes, more than a schedule holds; read as empty", file_.string(), ec ? 0 : size);
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    try {
        const json doc = json::parse(in);
        // Filled on the side, so an exception at a later entry leaves the schedule empty and not
        // half read.
        std::vector<Reminder> read;
        for (const json& entry : doc.at("reminders")) {
            read.push_back(fromJson(entry));
        }
        scheduled_ = std::move(read);
    } catch (const std::exception& e) {
        Log::warning("{}: not a reminder schedule ({}); read as empty", file_.string(), e.what());
    }
}

void FileNotifications::save() {
    if (file_.empty()) {
        return;
    }
    json list = json::array();
    for (const Reminder& r : scheduled_) {
        list.push_back(toJson(r));
    }
    const std::string text = json{{"reminders", list}}.dump(1);
    // Placed beside the real file so that the rename stays within one folder.
    const auto temporary = std::filesystem::path(file_).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes the buffered text out now, so that a write error shows in the stream's state
        // before the old schedule is replaced. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            saveError_ = "cannot write " + temporary.string();
            Log::warning("reminders not saved: {}", saveError_);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        saveError_ = "cannot replace " + file_.string() + ": " + ec.message();
        Log::warning("reminders not saved: {}", saveError_);
        // Reuses `ec` only after its message has been taken; a failure to remove the leftover is
        // ignored.
        std::filesystem::remove(temporary, ec);
        return;
    }
    saveError_.clear();
}

// True means the notifier was started, not that the notice appeared.
bool showDesktopNotice(const std::string& title, const std::string& message) {
    std::string program = "notify-send";
    std::string separator = "--";  // nothing after it is read as an option, whatever the text starts with
    // argv wants writable char pointers, so the texts are copied; the copies need to last only
    // until the spawn returns.
    std::string titleArg = title;
    std::string messageArg = message;
    char* argv[] = {program.data(), separator.data(), titleArg.data(), messageArg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv, environ) != 0) {
        Log::info("no desktop notifier: {}: {}", title, message);
        return false;
    }
    // Someone has to wait for the child or it stays behind as a zombie. A detached thread does so
    // without holding up the caller, and captures only the pid.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine::platform
