/*
 * Turns a UTC moment into saved text and back. Writing shifts microseconds since 1970 to ticks and
 * sets the kind bit; reading checks the text, then the tick range, and lets the top two bits
 * decide whether the ticks go through the local time zone.
 */
#include "game/monetisation/SavedMoment.h"

#include <charconv>
#include <ctime>

namespace game::moment {
namespace {

using namespace std::chrono;
using engine::platform::WallTime;

constexpr uint64_t kTickMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kLocalKindBit = uint64_t{1} << 63;
constexpr int64_t kTicksPerMicro = 10;

// Integer division drops what is below a microsecond: 17 ticks past the epoch read as 1
// microsecond. Moments written by encode are whole microseconds and lose nothing.
WallTime fromUtcTicks(int64_t ticks) { return WallTime(microseconds((ticks - kUnixEpochTicks) / kTicksPerMicro)); }

// Local wall-clock ticks: the civil date and time they name, placed by the C library's time zone.
WallTime fromLocalTicks(int64_t ticks) {
    const WallTime wall = fromUtcTicks(ticks);  // the wall time's fields, read as if UTC
    const auto day = floor<days>(wall);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(wall - day)};
    std::tm local{};
    local.tm_year = static_cast<int>(date.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    local.tm_hour = static_cast<int>(clock.hours().count());
    local.tm_min = static_cast<int>(clock.minutes().count());
    local.tm_sec = static_cast<int>(clock.seconds().count());
    // -1 leaves it to mktime to find out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    const std::time_t utc = std::mktime(&local);
    // mktime counts whole seconds, so the fraction is added back.
    return WallTime(seconds(utc)) + (wall - floor<seconds>(wall));
}

}  // namespace

int64_t ticksOf(WallTime utc) { return utc.time_since_epoch().count() * kTicksPerMicro + kUnixEpochTicks; }

std::string encode(WallTime utc) {
    // The epoch itself, 621355968000000000 ticks, becomes -8602016068854775808.
    const uint64_t bits = static_cast<uint64_t>(ticksOf(utc)) | kLocalKindBit;
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<WallTime> decode(std::string_view text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters leave `end` short of the text's end, so "12x" is refused.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    const auto bits = static_cast<uint64_t>(value);
    const auto ticks = static_cast<int64_t>(bits & kTickMask);
    // 62 bits can hold more than the year 9999 needs, hence the range check.
    if (ticks > kMaxTicks) {
        return std::nullopt;
    }
    return (bits >> 62) == 0 ? fromLocalTicks(ticks) : fromUtcTicks(ticks);
}

}  // namespace game::moment
