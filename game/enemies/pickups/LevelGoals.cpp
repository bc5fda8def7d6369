/*
 * Reaches the level manager and the objective controller by published name, so it depends on
 * neither class's header. Each request looks its object up again and keeps no pointer between
 * calls. A missing object, field or name ends as false, an empty string, null or no action, so
 * callers need no check of their own beforehand.
 */
#include "game/enemies/pickups/LevelGoals.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/common/EffectTemplates.h"
#include "game/common/ByName.h"

namespace game::levelgoals {
namespace {

engine::Component* objective() { return byname::published("LevelTargetController._Instance"); }
engine::Component* manager() { return byname::published("GameManager._Instance"); }

}  // namespace

bool markMet(std::string_view flag) {
    engine::Component* target = objective();
    return target != nullptr && byname::write(*target, flag, engine::Value(true));
}

bool isMet(std::string_view flag) {
    bool met = false;
    const engine::Component* target = objective();
    // Needs both answers: `readBool` tells whether the flag could be read, `met` what it holds.
    return target != nullptr && byname::readBool(*target, flag, met) && met;
}

void checkLevelFinish() {
    if (engine::Component* level = manager()) {
        byname::call(*level, "CheckLevelFinish");
    }
}

void hideTargetHelpAfter(float delay) {
    if (engine::Component* level = manager()) {
        level->invoke("HideTargetHelpObj", delay);
    }
}

std::string templateName(std::string_view field) {
    const engine::Component* level = manager();
    if (level == nullptr) {
        return {};
    }
    const engine::FieldInfo* info = level->type().findField(field);
    if (info == nullptr) {
        return {};
    }
    const engine::Value value = info->get(*level);
    // Null when the field holds something other than a string, which then counts as no name. The
    // pointer refers to `value`, so the name is copied out on return.
    const std::string* name = value.as<std::string>();
    return name != nullptr ? *name : std::string();
}

engine::GameObject* cloneTemplateAt(std::string_view field, const engine::Transform& at) {
    const std::string prefab = templateName(field);
    if (prefab.empty()) {
        return nullptr;
    }
    return cloneTemplate(prefab, at.position(), at.rotation(), true);
}

}  // namespace game::levelgoals
