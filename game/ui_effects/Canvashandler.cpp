/*
 * Mirrors the component's enabled state onto the Canvas of the same object, both ways through
 * setCanvas.
 */
#include "game/ui_effects/Canvashandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"

namespace game {

void Canvashandler::onEnable() { setCanvas(true); }

void Canvashandler::onDisable() { setCanvas(false); }

void Canvashandler::setCanvas(bool on) {
    // The canvas is looked up at each switch; an object without one is left alone.
    if (auto* canvas = gameObject().getComponent<engine::Canvas>()) {
        canvas->setEnabled(on);
    }
}

void Canvashandler::registerType() { engine::Registry::instance().define<Canvashandler>("Canvashandler"); }

}  // namespace game
