/*
 * Logs and records full-screen requests and activity calls in order; only full-screen changes go
 * further, to the applier, when one is set.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"

namespace engine::platform {

void Device::setFullScreen(bool on) {
    Log::info("full screen {}", on ? "on" : "off");
    fullScreen_ = on;
    fullScreenRequests_.push_back(on);
    if (applier_) {
        applier_(on);
    }
}

void Device::callActivity(const std::string& name, const std::string& argument) {
    activityCalls_.push_back(name + "(" + argument + ")");
    Log::info("activity hook {}({})", name, argument);
}

}  // namespace engine::platform
