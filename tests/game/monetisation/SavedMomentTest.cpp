// The packing of a stored moment, both ways, on fixed vectors; the other kinds of the packing; texts that hold
// no moment.

#include <gtest/gtest.h>

#include "game/monetisation/SavedMoment.h"
#include "tests/platform/BerlinTime.h"

namespace game {
namespace {

using namespace std::chrono;
using engine::platform::WallTime;

// Takes the parts as UTC, with no time zone applied; the tests below also use it for wall times
// that merely have to be counted in ticks.
WallTime utc(int y, unsigned m, unsigned d, int hh = 0, int mm = 0) {
    return WallTime(sys_days(year(y) / month(m) / day(d))) + hours(hh) + minutes(mm);
}

TEST(SavedMoment, FixedVectorsBothWays) {
    struct Case {
        WallTime moment;
        const char* text;
    };
    // A tick is 100 ns counted from 1 January of year 1, and the text is the tick count with the
    // top bit set, read as a signed number. For 2027 that is 639343584000000000 -
    // 9223372036854775808 = -8584028452854775808. One microsecond more adds 10.
    const Case cases[] = {
        {utc(2027, 1, 1), "-8584028452854775808"},
        {utc(2027, 1, 1, 10), "-8584028092854775808"},
        {utc(1970, 1, 1), "-8602016068854775808"},
        {utc(1, 1, 1), "-9223372036854775808"},
        {utc(2027, 3, 28, 1, 30), "-8583954094854775808"},
        {utc(2027, 1, 1) + microseconds(1), "-8584028452854775798"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(moment::encode(c.moment), c.text);
        EXPECT_EQ(moment::decode(c.text), c.moment);
    }
    EXPECT_EQ(moment::ticksOf(utc(2027, 1, 1)), 639343584000000000);
}

// The top two bits carry the kind and the lower 62 the ticks, so a kind can be combined with a
// tick count by a plain or.
TEST(SavedMoment, UtcKindsReadAsUtcAndThePlainKindAsLocalWallTime) {
    const engine::platform::testing::BerlinTime berlin;
    const int64_t ticks = moment::ticksOf(utc(2027, 7, 1, 12));  // as a wall time: 12:00
    EXPECT_EQ(moment::decode(std::to_string(ticks | (int64_t{1} << 62))), utc(2027, 7, 1, 12)) << "01: UTC";
    // Combined as unsigned because 3 shifted by 62 does not fit a signed 64-bit number; the cast
    // back gives the negative text that is stored.
    EXPECT_EQ(moment::decode(std::to_string(static_cast<int64_t>(static_cast<uint64_t>(ticks) | (3ull << 62)))),
              utc(2027, 7, 1, 12))
        << "11";
    EXPECT_EQ(moment::decode(std::to_string(ticks)), utc(2027, 7, 1, 10)) << "00: 12:00 in Berlin, summer";
    const int64_t winter = moment::ticksOf(utc(2027, 1, 1, 12));
    EXPECT_EQ(moment::decode(std::to_string(winter)), utc(2027, 1, 1, 11)) << "00: 12:00 in Berlin, winter";
}

TEST(SavedMoment, TextsThatHoldNoMomentReadAsNothing) {
    // The whole text must be one decimal int64_t: spaces, exponents, hex and doubled signs are
    // refused, and so are the two numbers one step outside the range.
    for (const char* text : {"", "abc", "garbage", "1e9", " -8584028452854775808", "-8584028452854775808 ",
                             "9223372036854775808", "-9223372036854775809", "+-1", "0x10",
                             // ticks past 9999-12-31 (the low 62 bits all set), as a local kind and as a plain one
                             "-4611686018427387905", "4611686018427387903"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(moment::decode(text));
    }
    // The last tick lies 100 ns before year 10000, finer than a microsecond, so it reads as the
    // microsecond it falls in.
    EXPECT_EQ(moment::decode("-6067993060854775809"), WallTime(sys_days(year(10000) / 1 / 1)) - microseconds(1))
        << "the last tick of 9999 reads";
}

}  // namespace
}  // namespace game
