#include "engine/platform/Platform.h"

#include "engine/platform/SimulatedAdNetwork.h"

namespace engine::platform {

Platform::Platform() {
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

}  // namespace engine::platform
