/*
 * Holds the level's shared HUD state, shows ammunition and coin numbers, plays interface sounds
 * and takes fire requests. The statics outlive any one HUD, so awake publishes the new instance in
 * Obj and calls resetLevelState. A fire request begins in Shoot, which raises Enableshoot, stores
 * the firing finger for the joystick and tells the controls tutorial; StopShoot lowers the flag
 * and releases the finger. The display methods skip scene references that are not set.
 */
#include "game/hud/UIcontrol.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/hud/TutorialHooks.h"

namespace game {

engine::Ref<UIcontrol> UIcontrol::Obj;
bool UIcontrol::isCareerMode = false;
bool UIcontrol::isChallengeMode = false;
bool UIcontrol::isFreeWorldMode = false;
bool UIcontrol::isSerialAiTarget = false;
bool UIcontrol::isKillAiWithinTime = false;
bool UIcontrol::isAiNotToKill = false;
int32_t UIcontrol::Levelselected = 1;
bool UIcontrol::Enableshoot = false;
bool UIcontrol::Enablezoom = false;
bool UIcontrol::CheckCrouch = false;
bool UIcontrol::CheckJump = false;
int32_t UIcontrol::Leveltarget = 0;
int32_t UIcontrol::Noofenemieskilled = 0;
int32_t UIcontrol::Noofheadshots = 0;
int32_t UIcontrol::Nooftimesplayeredead = 0;
int32_t UIcontrol::NoofAIplayerkilledbyplayer = 0;
int32_t UIcontrol::NoOfCiviliansSaved = 0;
int32_t UIcontrol::CiviliansTarget = 0;
int32_t UIcontrol::AiNummberIndex = 0;
int32_t UIcontrol::AiPlayerNotToKill = 0;
int32_t UIcontrol::TotalBonusCoins = 0;

void UIcontrol::awake() {
    Obj = this;
    // The member starts as true, so without this line each new HUD would begin with automatic fire
    // on.
    AutoShoot = false;
    if (G_OutOfAmmoHelp) {
        G_OutOfAmmoHelp->setActive(false);
    }
    resetLevelState();
}

void UIcontrol::ShowAmmoCount(int32_t currentAmmo, int32_t ammo) {
    if (AmmoCount) {
        // Both amounts are added into one number: 5 and 20 show as 25.
        AmmoCount->text = std::to_string(currentAmmo + ammo);
    }
}

void UIcontrol::ShowAiRandomIndex(int32_t index) {
    if (!AiRandomIndex) {
        return;
    }
    // Called every frame while the crosshair is off the enemies: clearing an empty text costs nothing.
    if (index == 0) {
        // 0 means no number to show, so an enemy's index has to start at 1 to be visible.
        AiRandomIndex->text.clear();
    } else {
        AiRandomIndex->text = std::to_string(index);
    }
}

void UIcontrol::ShowBonusCoins(int32_t coins) {
    if (!BonusCoinText) {
        return;
    }
    // Zero blanks the text but leaves its object as it is; other amounts switch the object on, so
    // a text hidden in the scene appears with the first coins.
    if (coins == 0) {
        BonusCoinText->text.clear();
        return;
    }
    BonusCoinText->gameObject().setActive(true);
    BonusCoinText->text = std::to_string(coins);
}

void UIcontrol::ShowBonusCoinsEarned() {
    if (BonusCoinEarned) {
        // Shows the level's running total, and a total of 0 is written as 0, unlike in
        // ShowBonusCoins.
        BonusCoinEarned->text = std::to_string(TotalBonusCoins);
    }
}

void UIcontrol::BonusBoardSound() { Playothersoundsource(kBonusBoardSound); }

void UIcontrol::Playothersoundsource(int32_t index) {
    // Index 9, the bonus board sound, needs at least 10 clips in the list; with fewer the call
    // does nothing. Ruling out negatives here keeps the cast to size_t below valid.
    if (!Othersoundsource || index < 0 || index >= static_cast<int32_t>(Othersoundclips.size())) {
        return;
    }
    Othersoundsource->clip = Othersoundclips[static_cast<size_t>(index)];
    Othersoundsource->play();
}

void UIcontrol::Shoot() {
    // A request that still stands is not repeated: this may be called every frame, yet the finger
    // is stored and the tutorial told only once until Enableshoot is cleared.
    if (Enableshoot) {
        return;
    }
    Enableshoot = true;
    // The finger on the fire button must not also turn the view.
    if (const engine::Input* input = engine::Input::current(); input != nullptr && input->touchCount() > 0) {
        // The last touch in the list is taken as the firing finger. With no touches the stored id
        // stays as it was, and the count test keeps back() off an empty list.
        byname::setStatic("Virtualjoystick.Fingerid1", engine::Value(input->touches().back().fingerId));
    }
    tutorial::firePressed(*this);
}

void UIcontrol::StopShoot() {
    Enableshoot = false;
    // -1 stands for no finger: it releases the touch that Shoot stored.
    byname::setStatic("Virtualjoystick.Fingerid1", engine::Value(-1));
}

void UIcontrol::registerType() {
    auto type = engine::Registry::instance().define<UIcontrol>("UIcontrol");
    // The four helpers add their members to the same type through this builder; the chain below
    // adds the rest, including the statics that other components reach by name.
    registerControls(type);
    registerSetup(type);
    registerResults(type);
    registerTeamResults(type);
    type.field("Crosshair", &UIcontrol::Crosshair)
        .field("Sniperscope", &UIcontrol::Sniperscope)
        .field("G_OutOfAmmoHelp", &UIcontrol::G_OutOfAmmoHelp)
        .field("Headshotobj", &UIcontrol::Headshotobj)
        .field("AmmoCount", &UIcontrol::AmmoCount)
        .field("AiRandomIndex", &UIcontrol::AiRandomIndex)
        .field("BonusCoinText", &UIcontrol::BonusCoinText)
        .field("BonusCoinEarned", &UIcontrol::BonusCoinEarned)
        .field("Othersoundsource", &UIcontrol::Othersoundsource)
        .field("Othersoundclips", &UIcontrol::Othersoundclips)
        .field("Targettext", &UIcontrol::Targettext)
        .field("Chopperalertmessageobj", &UIcontrol::Chopperalertmessageobj)
        .field("AllAIagents", &UIcontrol::AllAIagents)
        .field("AllAiplayers", &UIcontrol::AllAiplayers)
        .field("LevelHealthvalues", &UIcontrol::LevelHealthvalues)
        .field("ChallengeLevelHealthvalues", &UIcontrol::ChallengeLevelHealthvalues)
        .field("IsShootClicked", &UIcontrol::IsShootClicked)
        .field("AutoShoot", &UIcontrol::AutoShoot)
        .field("isshot", &UIcontrol::isshot)
        .op("ShowAmmoCount", &UIcontrol::ShowAmmoCount)
        .op("ShowAiRandomIndex", &UIcontrol::ShowAiRandomIndex)
        .op("ShowBonusCoins", &UIcontrol::ShowBonusCoins)
        .op("ShowBonusCoinsEarned", &UIcontrol::ShowBonusCoinsEarned)
        .op("BonusBoardSound", &UIcontrol::BonusBoardSound)
        .op("Playothersoundsource", &UIcontrol::Playothersoundsource)
        .op("Shoot", &UIcontrol::Shoot)
        .op("StopShoot", &UIcontrol::StopShoot)
        .staticField("Obj", &Obj)
        .staticField("isCareerMode", &isCareerMode)
        .staticField("isChallengeMode", &isChallengeMode)
        .staticField("isFreeWorldMode", &isFreeWorldMode)
        .staticField("isSerialAiTarget", &isSerialAiTarget)
        .staticField("isKillAiWithinTime", &isKillAiWithinTime)
        .staticField("isAiNotToKill", &isAiNotToKill)
        .staticField("Levelselected", &Levelselected)
        .staticField("Enableshoot", &Enableshoot)
        .staticField("Enablezoom", &Enablezoom)
        .staticField("CheckCrouch", &CheckCrouch)
        .staticField("CheckJump", &CheckJump)
        .staticField("Leveltarget", &Leveltarget)
        .staticField("Noofenemieskilled", &Noofenemieskilled)
        .staticField("Noofheadshots", &Noofheadshots)
        .staticField("Nooftimesplayeredead", &Nooftimesplayeredead)
        .staticField("NoofAIplayerkilledbyplayer", &NoofAIplayerkilledbyplayer)
        .staticField("NoOfCiviliansSaved", &NoOfCiviliansSaved)
        .staticField("CiviliansTarget", &CiviliansTarget)
        .staticField("AiNummberIndex", &AiNummberIndex)
        .staticField("AiPlayerNotToKill", &AiPlayerNotToKill)
        .staticField("TotalBonusCoins", &TotalBonusCoins);
}

}  // namespace game
