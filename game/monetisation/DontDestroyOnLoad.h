#pragma once
// Keeps its object's whole tree alive across scene loads (the launch scene's advert manager and its overlays).
// Put it first on its object: when the launch scene is loaded a second time, the newer copy finds the kept one
// (same name, kept across loads) and removes itself before any other component of it wakes, so nothing is
// fetched or offered twice.

#include "engine/core/Component.h"

namespace game {

class DontDestroyOnLoad : public engine::Component {
public:
    void awake() override;

    static void registerType();

private:
    bool anotherIsKept() const;
};

}  // namespace game
