#pragma once
// A level group's secondary goal: none, a bomb to defuse or a hostage to save. It holds whether each is met (the
// bomb and hostage pick-ups set them) and, for a level with a goal, the fly-over path that shows it at the start.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace game {

class LevelTargetController : public engine::Component {
public:
    enum class LevelTarget : int32_t { none = 0, DefuseBomb = 1, SaveCivilion = 2 };

    static engine::Ref<LevelTargetController> _Instance;  // the active level group's goal

    LevelTarget _LevelMultiTargetType = LevelTarget::none;
    std::vector<engine::Ref<engine::GameObject>> camPositionsTransAry;  // points of the fly-over path
    engine::Ref<engine::GameObject> TargetObj;  // what the fly-over camera looks at
    float AnimTime = 5.0f;  // seconds the fly-over takes
    bool IsBombDefused = false;
    bool IsCivilionSaved = false;

    void awake() override;
    void start() override;

    /// The running level's goal type; none without a controller.
    static LevelTarget levelTargetType();
    /// Whether the bomb is defused / the hostage saved; true without a controller (no such goal).
    static bool bombDefused();
    static bool civilianSaved();

    static void registerType();
};

}  // namespace game

template <>
struct engine::EnumTraits<game::LevelTargetController::LevelTarget> {
    static const EnumInfo& info();
};
