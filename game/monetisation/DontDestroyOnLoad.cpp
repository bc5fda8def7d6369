#include "game/monetisation/DontDestroyOnLoad.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace game {

void DontDestroyOnLoad::awake() { world().keepOnLoad(gameObject()); }

void DontDestroyOnLoad::registerType() { engine::Registry::instance().define<DontDestroyOnLoad>("DontDestroyOnLoad"); }

}  // namespace game
