/*
 * Sends the waves of a level one at a time, with the static WaveCount as both the tally and the
 * index of the next wave. awake() must come before start(): it resets the count and switches the
 * waves off, so that start() can bring on the first. Later waves come from further calls to
 * ActivateNewWave().
 */
#include "game/enemies/ChallengeWave.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/enemies/HudRequests.h"

namespace game {

engine::Ref<ChallengeWave> ChallengeWave::Obj;
int32_t ChallengeWave::WaveCount = 0;

void ChallengeWave::awake() {
    Obj = this;
    WaveCount = 0;
    for (const auto& wave : Waves) {
        if (wave) {
            wave->setActive(false);
        }
    }
}

void ChallengeWave::start() { ActivateNewWave(); }

void ChallengeWave::ActivateNewWave() {
    if (Waves.empty()) {
        engine::Log::warning("{}: no waves to send", gameObject().path());
        return;
    }
    // With three waves, counts 0 to 2 send one and 3 stops here. WaveCount is open to writes by
    // name, hence the test for negatives too.
    if (WaveCount < 0 || WaveCount >= static_cast<int32_t>(Waves.size())) {
        engine::Log::warning("{}: all {} waves have been sent", gameObject().path(), Waves.size());
        return;
    }
    // The wave's spawners make their agents as it comes to life, and each raises the level's target.
    if (const auto& wave = Waves[static_cast<size_t>(WaveCount)]) {
        wave->setActive(true);
    } else {
        engine::Log::warning("{}: wave {} is missing", gameObject().path(), WaveCount + 1);
    }
    // Counted even when the wave's object is missing, so the next call moves on to the following
    // wave.
    WaveCount += 1;
    engine::Log::info("WaveCount:=={}", WaveCount);
    hud::settarget();
}

void ChallengeWave::registerType() {
    engine::Registry::instance()
        .define<ChallengeWave>("ChallengeWave")
        .field("Waves", &ChallengeWave::Waves)
        .op("ActivateNewWave", &ChallengeWave::ActivateNewWave)
        .staticField("Obj", &Obj)
        .staticField("WaveCount", &WaveCount);
}

}  // namespace game
