/*
 * Writes "Civilian" into the HUD's enemy label on request and looks up the part's rigid body when
 * the component awakes.
 */
#include "game/enemies/civilians/CheckCivilian.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/hud/UIcontrol.h"

namespace game {

void CheckCivilian::awake() { myRigidBody = gameObject().getComponent<engine::Rigidbody>(); }

void CheckCivilian::showNotToKillAI() {
    UIcontrol* hud = UIcontrol::Obj.get();
    // Without a HUD, or with a HUD whose label is not set, the call changes nothing.
    if (hud != nullptr && hud->AiRandomIndex) {
        hud->AiRandomIndex->text = "Civilian";
    }
}

void CheckCivilian::registerType() {
    engine::Registry::instance()
        .define<CheckCivilian>("CheckCivilian")
        .field("myRigidBody", &CheckCivilian::myRigidBody)
        .op("showNotToKillAI", &CheckCivilian::showNotToKillAI);
}

}  // namespace game
