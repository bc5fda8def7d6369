#pragma once
// Clicks when a button is pressed: the sound source is added on the first frame, the click plays on each press.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class ButtonEffect : public engine::Component, public engine::IPointerDownHandler {
public:
    std::string buttonSound;  // a clip name
    engine::Ref<engine::AudioSource> Audiosource;

    void start() override;
    void onPointerDown(const engine::PointerEventData& event) override;

    static void registerType();
};

}  // namespace game
