#include "game/enemies/ChallengeWave.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<ChallengeWave> ChallengeWave::Obj;
int32_t ChallengeWave::WaveCount = 0;

void ChallengeWave::registerType() {
    engine::Registry::instance()
        .define<ChallengeWave>("ChallengeWave")
        .staticField("Obj", &Obj)
        .staticField("WaveCount", &WaveCount);
}

}  // namespace game
