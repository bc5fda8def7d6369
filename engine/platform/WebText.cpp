/*
 * Escapes network text byte by byte and stops at the length limit, measured on the escaped output.
 */
#include "engine/platform/WebText.h"

#include <cstdio>
#include <vector>

namespace engine::platform {
namespace {

std::string escaped(unsigned char c) {
    switch (c) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        // Escaped too, so that a backslash followed by n in the text differs from a real newline.
        case '\\': return "\\\\";
        default: break;
    }
    if (c >= 0x20 && c < 0x7f) {
        return std::string(1, static_cast<char>(c));
    }
    char buffer[5];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
    return buffer;
}

}  // namespace

std::string networkTextForLog(std::string_view text, size_t maxLength) {
    constexpr std::string_view kCut = "...";
    std::string out;
    std::vector<size_t> starts;  // where each escaped character begins, so a cut never splits one
    for (const char c : text) {
        const std::string piece = escaped(static_cast<unsigned char>(c));
        if (out.size() + piece.size() > maxLength) {
            // Whole pieces are taken back until the dots fit. With a limit of 8, "abcd", a newline
            // and "efg" fill 8 at f; g does not fit, the length drops to 7, 6, then 4, giving
            // "abcd...".
            while (!starts.empty() && out.size() + kCut.size() > maxLength) {
                out.resize(starts.back());
                starts.pop_back();
            }
            // With a limit below 3, only that many dots are returned.
            return out + std::string(kCut.substr(0, maxLength - out.size()));
        }
        starts.push_back(out.size());
        out += piece;
    }
    return out;
}

}  // namespace engine::platform
