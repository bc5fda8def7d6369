#pragma once
// The career level selection page; CurrentLevel is the level the next gameplay scene plays.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class LevelselectionPage : public engine::Component {
public:
    static engine::Ref<LevelselectionPage> instance;
    static int32_t CurrentLevel;  // 1-based
    static int32_t unlokedlevelcount;  // highest unlocked level of the current theme when the page last opened

    static void registerType();
};

}  // namespace game
