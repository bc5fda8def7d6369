#include "game/ui_effects/UiEffectsTypes.h"

#include "game/ui_effects/Disableit.h"

namespace game {

void registerUiEffectsTypes() { Disableit::registerType(); }

}  // namespace game
