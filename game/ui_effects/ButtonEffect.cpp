/*
 * Gives the button an audio source of its own in start and plays buttonSound through it on a
 * press.
 */
#include "game/ui_effects/ButtonEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

void ButtonEffect::start() {
    // Whatever source the registered field held before is replaced by the new one.
    Audiosource = gameObject().addComponent<engine::AudioSource>();
    if (Audiosource) {
        Audiosource->playOnAwake = false;
    }
}

void ButtonEffect::onPointerDown(const engine::PointerEventData& /*event*/) {
    // An empty clip name or a missing source makes the press silent.
    if (Audiosource && !buttonSound.empty()) {
        Audiosource->playOneShot(buttonSound);
    }
}

void ButtonEffect::registerType() {
    engine::Registry::instance()
        .define<ButtonEffect>("ButtonEffect")
        .field("buttonSound", &ButtonEffect::buttonSound)
        .field("Audiosource", &ButtonEffect::Audiosource);
}

}  // namespace game
