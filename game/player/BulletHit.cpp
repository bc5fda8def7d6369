/*
 * Adds the plate's score to the bonus coins on each hit, then calls the board's mover by name if
 * one is set and found. Paying comes first, so a plate without a mover still pays.
 */
#include "game/player/BulletHit.h"

#include "engine/core/Reflection.h"
#include "game/common/ByName.h"
#include "game/hud/LevelCounters.h"

namespace game {

void BulletHit::OnBulletHit() {
    counters::addBonusCoins(Score);
    if (!_boxmover) {
        return;
    }
    if (engine::Component* mover = byname::componentOfClass(*_boxmover, "BoxMover")) {
        byname::call(*mover, "MoveParent");
    }
}

void BulletHit::registerType() {
    engine::Registry::instance()
        .define<BulletHit>("BulletHit")
        .field("Score", &BulletHit::Score)
        .field("_boxmover", &BulletHit::_boxmover)
        .op("OnBulletHit", &BulletHit::OnBulletHit);
}

}  // namespace game
