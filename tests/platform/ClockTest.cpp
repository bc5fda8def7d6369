// The wall clock: moments and spans as runs and scripts write them, and the offset that moves the game's time
// while the source runs on.

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "tests/platform/BerlinTime.h"

namespace engine::platform {
namespace {

using namespace std::chrono;

// The date becomes midnight UTC and the time of day is added as plain durations, so the result
// does not depend on the TZ setting. Expected values built this way stay fixed while the code
// under test reads local time.
WallTime utc(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return WallTime(sys_days(year(y) / month(m) / day(d))) + hours(hh) + minutes(mm) + seconds(ss);
}

TEST(WallClock, ReadsMomentsInUtcWithAnOffsetOrInLocalTimeAcrossDaylightSaving) {
    // Has to exist before the first parse and live until the test ends, since the cases without a
    // zone are read in whatever TZ holds at that moment.
    const testing::BerlinTime berlin;
    struct Case {
        const char* text;
        WallTime expected;
    };
    // An offset is taken away from the written time to reach UTC: 05:30 at -04:30 is 05:30 + 4:30
    // = 10:00. Without an offset the date picks the local one: 03:30 on 28 March is already CEST,
    // so 03:30 - 2:00 = 01:30, while midnight on 1 January is CET and falls at 23:00 the day
    // before.
    const Case cases[] = {
        {"2027-01-01T10:00:00Z", utc(2027, 1, 1, 10)},
        {"2027-01-01T10:00:00.25Z", utc(2027, 1, 1, 10) + milliseconds(250)},
        {"2027-01-01T11:00:00+01:00", utc(2027, 1, 1, 10)},
        {"2027-01-01T05:30:00-04:30", utc(2027, 1, 1, 10)},
        {"2027-01-01T11:00:00", utc(2027, 1, 1, 10)},        // CET
        {"2027-07-01T12:00:00", utc(2027, 7, 1, 10)},        // CEST
        {"2027-03-28T03:30:00", utc(2027, 3, 28, 1, 30)},    // just after the clocks went forward
        {"2027-01-01", utc(2026, 12, 31, 23)},               // local midnight
        {"0001-01-01T00:00:00Z", utc(1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto moment = parseIsoMoment(c.text);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(moment);
        EXPECT_EQ(*moment, c.expected);
    }
}

TEST(WallClock, RefusesWhatIsNoMomentAndSaysWhy) {
    for (const char* text : {"", "2027", "2027-13-01T00:00:00Z", "2027-02-30", "2027-01-01T24:00:00Z",
                             "2027-01-01T10:00:00+25:00", "2027-01-01T10:00:00Zjunk", "tomorrow",
                             "2027-01-01T10:00Z", "-2027-01-01", "2027-01-01T-1:00:00Z"}) {
        SCOPED_TRACE(text);
        // Fresh for each text, so a reason left by an earlier refusal cannot pass for this one.
        std::string why;
        EXPECT_FALSE(parseIsoMoment(text, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(WallClock, ReadsSpansOfDaysHoursMinutesAndSecondsEitherWay) {
    struct Case {
        const char* text;
        std::optional<WallSpan> expected;
    };
    // Units add up, so 2d1h is 48 + 1 = 49 hours. One sign may lead and covers the whole span,
    // which is why 3h-2m is refused. A number without a unit, or a unit without a number, is
    // refused too, as is a well-formed count that is too large.
    const Case cases[] = {
        {"3h59m", hours(3) + minutes(59)},
        {"-48h", -hours(48)},
        {"+24h", hours(24)},
        {"90s", seconds(90)},
        {"2d1h30m15s", hours(49) + minutes(30) + seconds(15)},
        {"0s", seconds(0)},
        {"", std::nullopt},
        {"3", std::nullopt},
        {"3x", std::nullopt},
        {"h", std::nullopt},
        {"3h-2m", std::nullopt},
        {"99999999999h", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseSpan(c.text), c.expected);
    }
}

TEST(WallClock, SetAndAdvanceMoveTheGameTimeWhileTheSourceRunsOn) {
    ClockDouble clock(utc(2026, 12, 24, 6));
    // From here the game's time differs from the source by a fixed amount, so an hour on the
    // source takes 10:00 to 11:00. The advances then add up: 11:00 + 3:59 is 14:59 on 1 January,
    // and 48 hours back is 14:59 on 30 December.
    clock.set(utc(2027, 1, 1, 10));
    EXPECT_EQ(clock.now(), utc(2027, 1, 1, 10));
    clock.setSource(utc(2026, 12, 24, 7));  // an hour of real time passes
    EXPECT_EQ(clock.now(), utc(2027, 1, 1, 11));
    clock.advance(hours(3) + minutes(59));
    clock.advance(-hours(48));
    EXPECT_EQ(clock.now(), utc(2026, 12, 30, 14, 59));
}

TEST(WallClock, WritesUtcAndLocalTime) {
    const testing::BerlinTime berlin;
    EXPECT_EQ(formatUtc(utc(2027, 7, 1, 10, 5, 9)), "2027-07-01T10:05:09Z");
    // The same kind of moment gets +0200 in July and +0100 in January, so the offset must come
    // from the moment written and not from today's date.
    EXPECT_EQ(formatLocal(utc(2027, 7, 1, 10, 5, 9)), "2027-07-01 12:05:09 +0200");
    EXPECT_EQ(formatLocal(utc(2027, 1, 1, 10)), "2027-01-01 11:00:00 +0100");
}

}  // namespace
}  // namespace engine::platform
