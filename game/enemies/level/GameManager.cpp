#include "game/enemies/level/GameManager.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<GameManager> GameManager::_Instance;

void GameManager::awake() {
    _Instance = this;
    if (InitCam) {
        InitCam->setActive(false);
    }
    if (FlashAnimObj) {
        FlashAnimObj->setActive(false);
    }
    IsInitCamActivated = false;
}

bool GameManager::initCamRunning() {
    const GameManager* manager = _Instance.get();
    return manager != nullptr && manager->IsInitCamActivated;
}

void GameManager::registerType() {
    engine::Registry::instance()
        .define<GameManager>("GameManager")
        .field("InitCam", &GameManager::InitCam)
        .field("FlashAnimObj", &GameManager::FlashAnimObj)
        .field("IsInitCamActivated", &GameManager::IsInitCamActivated)
        .staticField("_Instance", &_Instance);
}

}  // namespace game
