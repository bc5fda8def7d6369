#include "engine/platform/AppInfo.h"

namespace engine::platform {

std::string AppInfo::fileHostAddress(std::string_view path) const {
    if (path.starts_with("http://") || path.starts_with("https://")) {
        return std::string(path);
    }
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    return fileHost + "/" + std::string(path);
}

void AppInfo::setFileHost(std::string_view base) {
    while (base.ends_with('/')) {
        base.remove_suffix(1);
    }
    fileHost = std::string(base);
}

}  // namespace engine::platform
