/*
 * Plays the shot and hurt sources on request, staying silent when a source is unset or the
 * component is inactive.
 */
#include "squadai/AgentSound.h"

#include "engine/audio/AudioSource.h"

namespace squadai {

void AgentSound::playShot() {
    if (engine::AudioSource* source = gunshot.get(); source != nullptr && isActiveAndEnabled()) {
        source->play();
    }
}

void AgentSound::playHurt() {
    if (engine::AudioSource* source = hurt.get(); source != nullptr && isActiveAndEnabled()) {
        source->play();
    }
}

}  // namespace squadai
