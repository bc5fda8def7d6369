#pragma once
// The level's manager. For now it holds what the agents read: the published instance and whether the fly-over
// camera runs (no agent moves or starts a burst while it does), with the fly-over camera and its flash hidden
// when the level starts.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class GameManager : public engine::Component {
public:
    static engine::Ref<GameManager> _Instance;  // the running level's manager

    engine::Ref<engine::GameObject> InitCam;  // the fly-over camera
    engine::Ref<engine::GameObject> FlashAnimObj;  // the flash shown when the fly-over ends
    bool IsInitCamActivated = false;  // the fly-over camera runs

    void awake() override;

    /// Whether the running level's fly-over camera runs; false without a manager.
    static bool initCamRunning();

    static void registerType();
};

}  // namespace game
