#pragma once
// Text that came from the network, made safe for one log line: control characters (newlines included) and
// bytes that are not printable ASCII are written as escapes ("\n", "\x1b"), and the result is cut to 256
// characters, with "..." marking the cut. A document cannot forge a log line or flood the log this way.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::platform {

inline constexpr size_t kLoggedNetworkTextLength = 256;

std::string networkTextForLog(std::string_view text, size_t maxLength = kLoggedNetworkTextLength);

}  // namespace engine::platform
