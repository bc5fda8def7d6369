/*
 * Builds file host addresses. The host is kept without trailing slashes and paths lose their
 * leading ones, so joining them gives exactly one.
 */
#include "engine/platform/AppInfo.h"

#include <algorithm>
#include <cctype>

namespace engine::platform {
namespace {

// "scheme:" at the start: a letter, then letters, digits, '+', '-' or '.', then ':'.
bool hasScheme(std::string_view address) {
    const size_t colon = address.find(':');
    // The cast matters: std::isalpha is undefined for negative char values.
    if (colon == std::string_view::npos || colon == 0 || std::isalpha(static_cast<unsigned char>(address[0])) == 0) {
        return false;
    }
    // A slash before the colon fails here, so "a/b:c" is a relative path.
    return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
    });
}

}  // namespace

std::string AppInfo::fileHostAddress(std::string_view path) const {
    if (hasScheme(path)) {
        return std::string(path);
    }
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    // An empty path gives the host followed by "/".
    return fileHost + "/" + std::string(path);
}

void AppInfo::setFileHost(std::string_view base) {
    while (base.ends_with('/')) {
        base.remove_suffix(1);
    }
    fileHost = std::string(base);
}

}  // namespace engine::platform
