/*
 * Turns text into moments and spans and back again, and supplies the system clock's reading. The
 * small readers share one cursor, `pos`, which each moves past what it accepts; the public parsers
 * then insist that the whole text was used. Moments are kept in UTC, and the C library's time zone
 * comes in only for text without a zone and for formatLocal.
 */
#include "engine/platform/Clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace engine::platform {
namespace {

using namespace std::chrono;

// `why` may be null when the caller doesn't want the reason.
bool fail(std::string* why, std::string reason) {
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return false;
}

// Reads exactly `digits` decimal digits at `pos`.
bool readNumber(std::string_view text, size_t& pos, size_t digits, int& value) {
    if (pos + digits > text.size()) {
        return false;
    }
    // Each character is checked first because from_chars alone would take a minus sign or stop
    // early at a non-digit.
    for (size_t i = pos; i < pos + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    const char* first = text.data() + pos;
    const auto [end, ec] = std::from_chars(first, first + digits, value);
    if (ec != std::errc() || end != first + digits) {
        return false;
    }
    pos += digits;
    return true;
}

bool expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

struct Civil {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    microseconds fraction{0};
};

// The fraction is optional, but a dot must be followed by a digit. Digits past the sixth are read
// and dropped, not rounded.
bool readFraction(std::string_view text, size_t& pos, microseconds& fraction) {
    if (!expect(text, pos, '.')) {
        return true;
    }
    int64_t micros = 0;
    int digits = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
        if (digits < 6) {
            micros = micros * 10 + (text[pos] - '0');
        }
    }
    // Pads to microseconds: ".5" reads as 5 with one digit, and five multiplications make it
    // 500000.
    for (int d = digits; d < 6; ++d) {
        micros *= 10;
    }
    fraction = microseconds(micros);
    return digits > 0;
}

bool readCivil(std::string_view text, size_t& pos, Civil& c) {
    if (!readNumber(text, pos, 4, c.year) || !expect(text, pos, '-') || !readNumber(text, pos, 2, c.month) ||
        !expect(text, pos, '-') || !readNumber(text, pos, 2, c.day)) {
        return false;
    }
    // A date alone leaves the time at midnight; anything after the date must be a time, so a zone
    // straight after it is refused.
    if (pos == text.size()) {
        return true;
    }
    if (!expect(text, pos, 'T') && !expect(text, pos, ' ')) {
        return false;
    }
    return readNumber(text, pos, 2, c.hour) && expect(text, pos, ':') && readNumber(text, pos, 2, c.minute) &&
           expect(text, pos, ':') && readNumber(text, pos, 2, c.second) && readFraction(text, pos, c.fraction);
}

// The zone suffix: "Z" or "+HH:MM" / "-HH:MM" as an offset east of UTC; nothing read for local time.
bool readZone(std::string_view text, size_t& pos, std::optional<minutes>& east) {
    // `east` stays empty here, which is how parseIsoMoment knows to use local time.
    if (pos == text.size()) {
        return true;
    }
    if (expect(text, pos, 'Z')) {
        east = minutes(0);
        return true;
    }
    const char sign = text[pos];
    if (sign != '+' && sign != '-') {
        return false;
    }
    ++pos;
    int hh = 0, mm = 0;
    if (!readNumber(text, pos, 2, hh) || !expect(text, pos, ':') || !readNumber(text, pos, 2, mm) || hh > 23 ||
        mm > 59) {
        return false;
    }
    // "-05:30" gives -(5 * 60 + 30) = -330 minutes.
    east = minutes((sign == '+' ? 1 : -1) * (hh * 60 + mm));
    return true;
}

}  // namespace

WallTime SystemClock::sourceNow() const { return time_point_cast<microseconds>(system_clock::now()); }

std::optional<WallTime> parseIsoMoment(std::string_view text, std::string* why) {
    size_t pos = 0;
    Civil c;
    std::optional<minutes> east;
    if (!readCivil(text, pos, c) || !readZone(text, pos, east) || pos != text.size()) {
        fail(why, "expected a moment like 2027-01-01T10:00:00Z, got \"" + std::string(text) + "\"");
        return std::nullopt;
    }
    const year_month_day date{year(c.year), month(static_cast<unsigned>(c.month)), day(static_cast<unsigned>(c.day))};
    // The readers check only digits, so 2027-02-30 gets this far and is refused here, as is a
    // second of 60.
    if (!date.ok() || c.hour > 23 || c.minute > 59 || c.second > 59) {
        fail(why, "no such date or time: \"" + std::string(text) + "\"");
        return std::nullopt;
    }
    const auto clockTime = hours(c.hour) + minutes(c.minute) + seconds(c.second);
    if (east) {
        // An offset east is ahead of UTC and so is subtracted: 10:00 at +01:00 is 09:00 UTC.
        return WallTime(sys_days(date)) + clockTime - *east + c.fraction;
    }
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    // A negative value makes mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    const std::time_t utc = std::mktime(&local);
    // std::tm has no field below a second, so the fraction is added afterwards.
    return WallTime(seconds(utc)) + c.fraction;
}

// One sign covers the whole span, so "-1h30m" is -5400 seconds. Parts are simply added, in any
// order: "3h59m" is 10800 + 3540 = 14340 seconds.
std::optional<WallSpan> parseSpan(std::string_view text, std::string* why) {
    size_t pos = 0;
    const bool negative = expect(text, pos, '-');
    if (!negative) {
        expect(text, pos, '+');
    }
    int64_t total = 0;
    bool any = false;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        int64_t amount = 0;
        const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), amount);
        // A number with no unit after it stops the loop before `pos` moves, so "3h59" fails the
        // whole-text check below.
        if (ec != std::errc() || end == text.data() + text.size() || amount > 1'000'000'000) {
            break;
        }
        pos = static_cast<size_t>(end - text.data());
        const char unit = text[pos++];
        const int64_t perUnit = unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : unit == 's' ? 1 : 0;
        if (perUnit == 0) {
            // `pos` is already past the unknown unit and may be at the end, so clearing `any` is
            // what rejects "3h5x".
            any = false;
            break;
        }
        total += amount * perUnit;
        any = true;
    }
    if (!any || pos != text.size()) {
        fail(why, "expected a span like 3h59m, -48h or 90s, got \"" + std::string(text) + "\"");
        return std::nullopt;
    }
    return duration_cast<microseconds>(seconds(negative ? -total : total));
}

std::string formatUtc(WallTime moment) {
    // Floor, unlike truncation, also suits moments before 1970: one second before the epoch
    // becomes 23:59:59 on 1969-12-31.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(moment - day)};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::string formatLocal(WallTime moment) {
    // Drops the fraction downwards, as formatUtc does.
    const std::time_t utc = static_cast<std::time_t>(floor<seconds>(moment).time_since_epoch().count());
    std::tm local{};
    localtime_r(&utc, &local);
    char text[48];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
    return text;
}

}  // namespace engine::platform
