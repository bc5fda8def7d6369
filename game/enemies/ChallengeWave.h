#pragma once
// The waves of a wave-based challenge level.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ChallengeWave : public engine::Component {
public:
    static engine::Ref<ChallengeWave> Obj;
    static int32_t WaveCount;  // waves started so far

    static void registerType();
};

}  // namespace game
