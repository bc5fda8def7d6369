/*
 * Keeps the coin labels equal to the saved balance. Each component joins a shared list when it
 * awakes, and StoreManager calls UpdateAllCoins() after earning or spending. A label also
 * refreshes itself when enabled and at start, which covers changes made while it was not listed.
 */
#include "game/state/UpdateMyCoins.h"

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/state/StoreManager.h"

namespace game {

engine::Ref<UpdateMyCoins> UpdateMyCoins::Obj;

namespace {

// Every label made so far; labels that have gone read as null and are dropped on the next refresh.
std::vector<engine::Ref<UpdateMyCoins>>& everyLabel() {
    // Local to the function, so the list is built on first use, whatever the initialisation order
    // of the source files.
    static std::vector<engine::Ref<UpdateMyCoins>> labels;
    return labels;
}

}  // namespace

void UpdateMyCoins::awake() {
    // Obj ends up as the label that awoke last; refreshes go through the list instead.
    Obj = this;
    everyLabel().emplace_back(this);
}

void UpdateMyCoins::UpdateAllCoins() {
    auto& labels = everyLabel();
    // Must come before the loop, which dereferences each label without a check.
    std::erase_if(labels, [](const auto& label) { return !label; });
    for (const auto& label : labels) {
        label->UpdateCoins();
    }
}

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
