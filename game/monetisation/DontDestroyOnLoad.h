#pragma once
// Keeps its object's whole tree alive across scene loads (the launch scene's advert manager and its overlays).

#include "engine/core/Component.h"

namespace game {

class DontDestroyOnLoad : public engine::Component {
public:
    void awake() override;

    static void registerType();
};

}  // namespace game
