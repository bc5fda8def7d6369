#pragma once
// The settings pop-up of the older menu; its mute switch lasts for the run only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Settingspage : public engine::Component {
public:
    static engine::Ref<Settingspage> Obj;
    static bool IsMute;

    static void registerType();
};

}  // namespace game
