#include "engine/platform/Platform.h"

#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/WebRequestsCurl.h"

namespace engine::platform {

Platform::Platform() : web_(std::make_unique<WebRequestsCurl>(queue_, pictures_)) {
    auto simulated = std::make_unique<SimulatedAdNetwork>(queue_);
    simulated_ = simulated.get();
    ads_ = std::move(simulated);
}

Platform::~Platform() = default;

void Platform::setAds(std::unique_ptr<AdNetwork> ads) {
    if (!ads) {
        return;
    }
    ads_ = std::move(ads);
    simulated_ = dynamic_cast<SimulatedAdNetwork*>(ads_.get());
}

void Platform::setWeb(std::unique_ptr<WebRequests> web) {
    if (web) {
        web_ = std::move(web);
    }
}

}  // namespace engine::platform
