#pragma once
// Switches its canvas off with itself, so that a hidden page costs nothing to lay out, draw or hit-test, and on
// again when it is enabled. The canvas holds its own scaling and hit-testing, so it is the one switch.

#include "engine/core/Component.h"

namespace game {

class Canvashandler : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;

    static void registerType();

private:
    void setCanvas(bool on);
};

}  // namespace game
