/*
 * Copies one randomly chosen colour from Allmat into the renderer, once, in start.
 */
#include "game/ui_effects/Getrandomtextures.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace game {

void Getrandomtextures::start() {
    // With no renderer or no colours the model keeps the colour it has.
    if (!Objtoassignmat || Allmat.empty()) {
        return;
    }
    // The index is used unclamped, so range must leave out its upper bound: 3 colours give 0 to 2.
    const auto pick = engine::Random::range(0, static_cast<int32_t>(Allmat.size()));
    Objtoassignmat->color = Allmat[static_cast<size_t>(pick)];
}

void Getrandomtextures::registerType() {
    engine::Registry::instance()
        .define<Getrandomtextures>("Getrandomtextures")
        .field("Objtoassignmat", &Getrandomtextures::Objtoassignmat)
        .field("Allmat", &Getrandomtextures::Allmat);
}

}  // namespace game
