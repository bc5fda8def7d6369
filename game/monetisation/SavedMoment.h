#pragma once
// How the timed rewards store a moment: the decimal text of a signed 64-bit value whose bit 63 is set, bit 62
// clear and low 62 bits the UTC moment in 100 ns ticks since 0001-01-01T00:00:00 (so the text is negative:
// 2027-01-01T00:00:00Z is "-8584028452854775808"). Reading also takes the other kinds of the same packing: top
// bits 01 (UTC) and 11 hold UTC ticks like 10; top bits 00 hold the local wall time's ticks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"

namespace game::moment {

/// Ticks of 9999-12-31T23:59:59.9999999, the last moment the packing holds.
inline constexpr int64_t kMaxTicks = 3155378975999999999;
/// Ticks at 1970-01-01T00:00:00.
inline constexpr int64_t kUnixEpochTicks = 621355968000000000;

int64_t ticksOf(engine::platform::WallTime utc);
std::string encode(engine::platform::WallTime utc);
/// The moment `text` holds; nothing when it is no decimal int64 or its ticks lie outside 0001..9999.
std::optional<engine::platform::WallTime> decode(std::string_view text);

}  // namespace game::moment
