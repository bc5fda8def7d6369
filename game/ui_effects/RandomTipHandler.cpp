/*
 * Rewrites the object's Text on each enable with a fixed prefix and one random entry of TipTxts.
 */
#include "game/ui_effects/RandomTipHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"

namespace game {

void RandomTipHandler::onEnable() {
    auto* text = gameObject().getComponent<engine::Text>();
    // Without a Text or without tips, whatever text is there stays.
    if (text == nullptr || TipTxts.empty()) {
        return;
    }
    // Each pick ignores the last one, so a tip can come up twice running.
    const auto pick = engine::Random::range(0, static_cast<int32_t>(TipTxts.size()));
    text->text = "TIP : " + TipTxts[static_cast<size_t>(pick)];
}

void RandomTipHandler::registerType() {
    engine::Registry::instance()
        .define<RandomTipHandler>("RandomTipHandler")
        .field("TipTxts", &RandomTipHandler::TipTxts);
}

}  // namespace game
