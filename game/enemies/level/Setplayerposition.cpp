/*
 * Places the player once, on start, at a random authored point or at this object's own position,
 * depending on the game mode.
 */
#include "game/enemies/level/Setplayerposition.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/hud/UIcontrol.h"
#include "game/player/playercontroller.h"

namespace game {

void Setplayerposition::start() {
    playercontroller* player = playercontroller::Obj.get();
    if (player == nullptr) {
        return;
    }
    engine::Transform& body = player->transform();
    if (UIcontrol::isFreeWorldMode && !PlayerPosi.empty()) {
        // The list is not empty here, and the upper bound is exclusive: 4 points give an index
        // from 0 to 3.
        const int32_t index = engine::Random::range(0, static_cast<int32_t>(PlayerPosi.size()));
        engine::Log::error("PlayerPosi:==={}", index);
        if (const auto& point = PlayerPosi[static_cast<size_t>(index)]) {
            body.setPosition(point->transform().position());
        }
        return;
    }
    body.setPosition(transform().position());
    // Career and challenge levels leave the player's rotation as it was. Free world without listed
    // points also reaches this part.
    if (!UIcontrol::isChallengeMode && !UIcontrol::isCareerMode) {
        body.setRotation(transform().rotation());
    }
}

void Setplayerposition::registerType() {
    engine::Registry::instance()
        .define<Setplayerposition>("Setplayerposition")
        .field("PlayerPosi", &Setplayerposition::PlayerPosi);
}

}  // namespace game
