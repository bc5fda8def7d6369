// The remote configuration reader, fed one document: the input is applied as the common document to a fresh
// advert manager, and again as the promotion document to another. Whatever the host sends, the reading either
// applies it, in part or whole, or applies nothing; nothing crashes, and nothing is fetched from outside (the
// pictures a document names go to stand-in requests that never answer).

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequestsDouble.h"
#include "engine/prefs/Prefs.h"
#include "game/GameTypes.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/XMLReader.h"

namespace {

void applyTo(std::string_view text, bool common) {
    engine::World world;
    auto& platform = world.addSystem<engine::platform::Platform>();
    platform.setWeb(std::make_unique<engine::platform::WebRequestsDouble>(platform.queue(), platform.pictures()));
    platform.reachability().setMode(engine::platform::NetworkMode::Offline);
    engine::GameObject& adverts = world.createObject("AdManager");
    adverts.addComponent<game::AdManager>();
    auto* reader = adverts.addComponent<game::XMLReader>();
    world.stepFrames(1);
    if (common) {
        reader->ApplyAllCommonXml(text);
    } else {
        reader->ApplyMenuAdXml(text);
    }
    world.stepFrames(2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::registerGameTypes();
    engine::Log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetStatics();
    engine::Log::setEnabled(true);
    const auto prefs = engine::Prefs::inMemory();
    engine::Prefs::setCurrent(prefs.get());
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    applyTo(text, true);
    applyTo(text, false);
    engine::Prefs::setCurrent(nullptr);
    engine::Log::clearCaptured();
    return 0;
}
