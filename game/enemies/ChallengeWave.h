#pragma once
// The waves of a wave-based challenge level: each wave is an object holding that wave's spawners. The first wave
// comes on the level's first frame; each cleared wave brings the next (the agents' death rule calls
// ActivateNewWave), and the final bullet ends the level after the last.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ChallengeWave : public engine::Component {
public:
    static engine::Ref<ChallengeWave> Obj;  // the running level's waves
    static int32_t WaveCount;  // waves started so far

    std::vector<engine::Ref<engine::GameObject>> Waves;  // one object per wave, holding its spawners

    /// Publishes itself, counts no wave yet and puts every wave away.
    void awake() override;
    void start() override;
    /// Starts wave number WaveCount (0-based) and counts it; the HUD's counter shows the new wave's target.
    void ActivateNewWave();

    static void registerType();
};

}  // namespace game
