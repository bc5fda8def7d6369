#include "game/player/BulletHit.h"

#include "engine/core/Reflection.h"
#include "game/ByName.h"
#include "game/hud/UIcontrol.h"

namespace game {

void BulletHit::OnBulletHit() {
    UIcontrol* hud = UIcontrol::Obj.get();
    if (hud != nullptr) {
        hud->ShowBonusCoins(Score);
    }
    UIcontrol::TotalBonusCoins += Score;
    if (hud != nullptr) {
        hud->ShowBonusCoinsEarned();
    }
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
