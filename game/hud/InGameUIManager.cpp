#include "game/hud/InGameUIManager.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<InGameUIManager> InGameUIManager::Obj;
bool InGameUIManager::isFromIngame = false;

void InGameUIManager::registerType() {
    engine::Registry::instance()
        .define<InGameUIManager>("InGameUIManager")
        .staticField("Obj", &Obj)
        .staticField("isFromIngame", &isFromIngame);
}

}  // namespace game
