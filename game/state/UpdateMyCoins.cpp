#include "game/state/UpdateMyCoins.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/state/StoreManager.h"

namespace game {

engine::Ref<UpdateMyCoins> UpdateMyCoins::Obj;

void UpdateMyCoins::awake() { Obj = this; }

void UpdateMyCoins::onEnable() { UpdateCoins(); }

void UpdateMyCoins::start() { UpdateCoins(); }

void UpdateMyCoins::UpdateCoins() {
    engine::GameObject* label = CoinsTxt.get();
    if (label == nullptr) {
        return;
    }
    const engine::Value text(std::to_string(StoreManager::GET_COINS()));
    for (const auto& component : label->components()) {
        const engine::FieldInfo* field = component->type().findField("text");
        if (field != nullptr && field->desc.kind == engine::ValueKind::String) {
            field->set(*component, text);
            return;
        }
    }
    engine::Log::warning("UpdateMyCoins: \"{}\" has no text to show the coins in", label->path());
}

void UpdateMyCoins::registerType() {
    engine::Registry::instance()
        .define<UpdateMyCoins>("UpdateMyCoins")
        .field("CoinsTxt", &UpdateMyCoins::CoinsTxt)
        .op("UpdateCoins", &UpdateMyCoins::UpdateCoins)
        .staticField("Obj", &Obj);
}

}  // namespace game
