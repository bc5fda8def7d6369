#pragma once
// The agents' calls into the level's classes that are built later, reached by the names their own documents give
// them and skipped when the class, its published instance or the operation is not there yet:
// `ChallengeWave.Obj` with `Waves` and `ActivateNewWave()`, `SetChoppersetup.Obj` with `CreateChopperNow()`, and
// `Teammodehandler` with `CheckTeamstats()`, `GetRandomname()`, `Getrandomspawnpositon(pos)` and the static
// `Applydamagevaluetoplayer`. The level manager's kill-bonus gun is called directly.

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game::levelhooks {

/// True when a challenge level runs its waves and has waves left after the current one.
bool wavesLeft();
/// Starts the next wave; nothing without the wave runner.
void activateNewWave();

/// Whether the level has a gunship spawner.
bool hasChopperSpawner();
/// The spawner sends its gunship.
void createChopperNow();

/// The level's manager drops the kill-bonus gun at `bone` after `delay` seconds.
void createAIKillBonusGun(engine::GameObject& bone, int delay);

/// The team battle checks its score.
void checkTeamstats();
/// A display name for a team battle agent; "Soldier" without a handler or names.
std::string getRandomname();
/// A team battle respawn point near `current`; (0, 0, 0) without one.
engine::Vec3 getRandomSpawnPosition(const engine::Vec3& current);
/// The damage a team battle agent deals to the player per shot, when the handler publishes it.
std::optional<float> teamDamageToPlayer();

}  // namespace game::levelhooks
