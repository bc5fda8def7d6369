/*
 * Holds the level's secondary goal and starts the fly-over that shows it. awake turns the goal
 * type into two met flags, then start hands the target and flight time to GameManager, which reads
 * the path points back through _Instance. The static queries answer for the current controller and
 * have a fallback when there is none.
 */
#include "game/enemies/level/LevelTargetController.h"

#include "engine/core/Log.h"
#include "game/enemies/level/GameManager.h"

const engine::EnumInfo& engine::EnumTraits<game::LevelTargetController::LevelTarget>::info() {
    static const EnumInfo types{"LevelTarget", {{"none", 0}, {"DefuseBomb", 1}, {"SaveCivilion", 2}}};
    return types;
}

namespace game {

engine::Ref<LevelTargetController> LevelTargetController::_Instance;

void LevelTargetController::awake() {
    _Instance = this;
    // The goal the level lacks counts as met from the start. For DefuseBomb the bomb flag begins
    // false and the hostage flag true; for none both begin true. Values authored for these fields
    // are overwritten.
    IsBombDefused = _LevelMultiTargetType != LevelTarget::DefuseBomb;
    IsCivilionSaved = _LevelMultiTargetType != LevelTarget::SaveCivilion;
}

void LevelTargetController::start() {
    // This size includes empty slots; ActivateInitCam counts again without them.
    if (_LevelMultiTargetType == LevelTarget::none || camPositionsTransAry.size() < 2 || !TargetObj) {
        return;
    }
    GameManager* manager = GameManager::_Instance.get();
    if (manager == nullptr) {
        engine::Log::warning("a level goal with a fly-over but no level manager: no fly-over");
        return;
    }
    manager->ActivateInitCam(TargetObj, AnimTime);
}

LevelTargetController::LevelTarget LevelTargetController::levelTargetType() {
    const LevelTargetController* goal = _Instance.get();
    return goal != nullptr ? goal->_LevelMultiTargetType : LevelTarget::none;
}

bool LevelTargetController::bombDefused() {
    const LevelTargetController* goal = _Instance.get();
    // With no controller the answer is true, so levelGoalsMet is not held up by a goal that does
    // not exist.
    return goal == nullptr || goal->IsBombDefused;
}

bool LevelTargetController::civilianSaved() {
    const LevelTargetController* goal = _Instance.get();
    return goal == nullptr || goal->IsCivilionSaved;
}

void LevelTargetController::registerType() {
    engine::Registry::instance()
        .define<LevelTargetController>("LevelTargetController")
        .field("_LevelMultiTargetType", &LevelTargetController::_LevelMultiTargetType)
        .field("camPositionsTransAry", &LevelTargetController::camPositionsTransAry)
        .field("TargetObj", &LevelTargetController::TargetObj)
        .field("AnimTime", &LevelTargetController::AnimTime)
        .field("IsBombDefused", &LevelTargetController::IsBombDefused)
        .field("IsCivilionSaved", &LevelTargetController::IsCivilionSaved)
        .staticField("_Instance", &_Instance);
}

}  // namespace game
