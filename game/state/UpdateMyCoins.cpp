#include "game/state/UpdateMyCoins.h"

#include <string>

#include "engine/core/Reflection.h"
#include "game/state/StoreManager.h"

namespace game {

engine::Ref<UpdateMyCoins> UpdateMyCoins::Obj;

void UpdateMyCoins::awake() { Obj = this; }

void UpdateMyCoins::onEnable() { UpdateCoins(); }

void UpdateMyCoins::start() { UpdateCoins(); }

void UpdateMyCoins::UpdateCoins() {
    if (engine::Text* label = CoinsTxt.get()) {
        label->text = std::to_string(StoreManager::GET_COINS());
    }
}

void UpdateMyCoins::registerType() {
    engine::Registry::instance()
        .define<UpdateMyCoins>("UpdateMyCoins")
        .field("CoinsTxt", &UpdateMyCoins::CoinsTxt)
        .op("UpdateCoins", &UpdateMyCoins::UpdateCoins)
        .staticField("Obj", &Obj);
}

}  // namespace game
