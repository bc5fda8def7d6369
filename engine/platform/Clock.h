#pragma once
// The wall clock the game's timed rewards and reminders read: the system's clock plus an offset that a run
// (`--clock ISO`) or a script (`clock set ISO`, `clock advance 3h59m`) moves, so a day away can be played in a
// second. Times are UTC; local time is the C library's (TZ) and only ever used for display.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

using WallTime = std::chrono::sys_time<std::chrono::microseconds>;
using WallSpan = std::chrono::microseconds;

class Clock {
public:
    virtual ~Clock() = default;

    /// The moment the game sees: the source's moment plus the offset.
    WallTime now() const { return sourceNow() + offset_; }
    /// From now on the game sees `moment` at this instant, and time runs on from there.
    void set(WallTime moment) { offset_ = moment - sourceNow(); }
    /// Moves the game's time by `span` (negative: back).
    void advance(WallSpan span) { offset_ += span; }
    WallSpan offset() const { return offset_; }

protected:
    virtual WallTime sourceNow() const = 0;

private:
    WallSpan offset_{0};
};

/// The desktop's clock: the system clock.
class SystemClock : public Clock {
protected:
    WallTime sourceNow() const override;
};

/// A clock for tests: stands still at a moment the test sets, until the test moves it.
class ClockDouble : public Clock {
public:
    explicit ClockDouble(WallTime source = WallTime{}) : source_(source) {}
    void setSource(WallTime source) { source_ = source; }

protected:
    WallTime sourceNow() const override { return source_; }

private:
    WallTime source_;
};

/// "2027-01-01T10:00:00Z", "2027-01-01T10:00:00.5+01:00", "2027-01-01T10:00:00" (local time), "2027-01-01"
/// (local midnight); nothing when it is not such a moment, with the reason in `why`.
std::optional<WallTime> parseIsoMoment(std::string_view text, std::string* why = nullptr);
/// "3h59m", "-48h", "24h", "90s", "2d", "1h30m15s"; nothing when it is not such a span.
std::optional<WallSpan> parseSpan(std::string_view text, std::string* why = nullptr);
/// "2027-01-01T10:00:00Z".
std::string formatUtc(WallTime moment);
/// "2027-01-01 11:00:00 +0100" in the local time zone.
std::string formatLocal(WallTime moment);

}  // namespace engine::platform
