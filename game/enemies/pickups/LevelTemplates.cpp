/*
 * Reads a template name from the running level manager through a member pointer, so one function
 * serves its different template fields, and clones that template at the given position and
 * rotation.
 */
#include "game/enemies/pickups/LevelTemplates.h"

#include "engine/core/Transform.h"
#include "game/common/EffectTemplates.h"
#include "game/enemies/level/GameManager.h"

namespace game {

engine::GameObject* cloneLevelTemplate(std::string GameManager::*field, const engine::Transform& at) {
    const GameManager* level = GameManager::_Instance.get();
    if (level == nullptr || (level->*field).empty()) {
        return nullptr;
    }
    return cloneTemplate(level->*field, at.position(), at.rotation(), true);
}

}  // namespace game
