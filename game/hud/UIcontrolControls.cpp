// The HUD's control buttons: fire, zoom, crouch and stand, jump, change rifle, medical kit, pause and resume, the
// health bar, and the reset of the level's counters and requests when a level's HUD is created.

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/enemies/Teammodehandler.h"
#include "game/hud/InGameUIManager.h"
#include "game/hud/TutorialHooks.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Finalbullet.h"
#include "game/player/playercontroller.h"
#include "game/state/StoreManager.h"

namespace game {

namespace {

using hudwidgets::setActive;

// In seconds: how long HideSniperHelp takes to bring the rifle button back to normal size.
constexpr float kHelpButtonScaleTime = 0.5f;

// Fetched on each use and may be null when no soldier is registered, so callers test the result
// before touching it.
playercontroller* player() { return playercontroller::Obj.get(); }

}  // namespace

// TotalBonusCoins is not part of this reset; leaveToMenu and skipToNextLevel zero it on the way
// out of a level.
void UIcontrol::resetLevelState() {
    Enableshoot = false;
    Enablezoom = false;
    CheckCrouch = false;
    Leveltarget = 0;
    Noofenemieskilled = 0;
    Noofheadshots = 0;
    Nooftimesplayeredead = 0;
    NoofAIplayerkilledbyplayer = 0;
    NoOfCiviliansSaved = 0;
    CiviliansTarget = 0;
    AiNummberIndex = 0;
    AiPlayerNotToKill = 0;
    // Cleared here, not on the first frame: free world stops its first frame before that step.
    Finalbullet::IsFinalBullet = false;
    // Static members outlive the HUD, so without these writes a value left by the previous level
    // would carry into the new one.
    Teammodehandler::Stopchecking = false;
    // True is the starting value for a level; GoHome and GotoHomeFromLevelFail turn it false when
    // the player leaves for the menu.
    InGameUIManager::isFromIngame = true;
    setActive(G_TargetHelp, false);
    setActive(G_OutOfAmmoHelp, false);
    AutoShoot = false;
}

// --- fire ---

void UIcontrol::Shootnow() {
    // Recorded before firing so that Stopshootnow can tell the end of a button press from a
    // StopShoot made by other code.
    IsShootClicked = true;
    Shoot();
}

void UIcontrol::Stopshootnow() {
    // Only a real release of the fire button passes the basic tutorial's fire step; the aiming ray's per-frame
    // StopShoot over scenery must not.
    const bool released = IsShootClicked;
    // The copy above has to come first, because this line erases the evidence of the press. A
    // second call without a new press still runs StopShoot but reports nothing to the tutorial.
    IsShootClicked = false;
    StopShoot();
    if (released) {
        tutorial::fireStepDone();
    }
}

// --- zoom, crouch, jump ---

void UIcontrol::CheckZoomstatus() {
    // The flag flips first and the rest reads the new state: zooming in hides the crosshair and
    // plays the zoom-in sound, zooming out does the reverse. As this is a toggle, a caller that
    // wants one particular state must check Enablezoom beforehand.
    Enablezoom = !Enablezoom;
    if (Crosshair) {
        Crosshair->setEnabled(!Enablezoom);
    }
    Playothersoundsource(Enablezoom ? kZoomInSound : kZoomOutSound);
    tutorial::zoomPressed();
}

// Flips between crouching and standing. The flag, sprite, tutorial and sound change even when
// there is no soldier or animator, so CheckCrouch alone is the state that the other controls go
// by.
void UIcontrol::CheckCrouchStatus() {
    CheckCrouch = !CheckCrouch;
    playercontroller* soldier = player();
    if (soldier != nullptr && soldier->Playercamanim) {
        soldier->Playercamanim->setTrigger(CheckCrouch ? "Crouchmode" : "Normalmode");
    }
    // The button shows the pose the next press leads to, not the current one: a crouched soldier
    // gets Standing_Sprite.
    if (Crouch_Img) {
        Crouch_Img->sprite = CheckCrouch ? Standing_Sprite : Crouch_Sprite;
    }
    if (CheckCrouch) {
        tutorial::crouched();
    } else {
        tutorial::stoodUp();
    }
    Playothersoundsource(CheckCrouch ? kCrouchSound : kStandSound);
}

// Every press reaches jumpPressed, while jumpPressedStanding is reported only for a press that
// really requests a jump.
void UIcontrol::CheckJumpfunc() {
    tutorial::jumpPressed();
    // A crouched soldier stands up first; the jump needs a second press.
    if (CheckCrouch) {
        // The toggle is known to be on here, so this call can only stand the soldier up;
        // CheckCrouch is then false and the next press gets past this branch.
        CheckCrouchStatus();
        return;
    }
    tutorial::jumpPressedStanding();
    // This only raises a request; it stays up until DisableJumpe lowers it.
    CheckJump = true;
}

void UIcontrol::DisableJumpe() { CheckJump = false; }

// --- change rifle ---

void UIcontrol::ChangeGunClick() {
    // Zoom is left before the rifle changes. The test matters because CheckZoomstatus toggles:
    // called without it, changing rifles unzoomed would zoom in.
    if (Enablezoom) {
        if (Sniperscope) {
            Sniperscope->setEnabled(false);
        }
        CheckZoomstatus();
    }
    if (playercontroller* soldier = player()) {
        soldier->ChangeGun();
    }
    // The help is dismissed only if it is showing, so ordinary rifle changes do not restart the
    // button's scale tween.
    const bool helpShown = SniperHelpObj && SniperHelpObj->activeInHierarchy();
    engine::Log::info("change gun is active={}", helpShown);
    if (helpShown) {
        HideSniperHelp();
    }
}

// The help is hidden before the early return, so a missing button or tween system costs only the
// animation.
void UIcontrol::HideSniperHelp() {
    setActive(SniperHelpObj, false);
    engine::GameObject* button = ChangeGunBtn.get();
    engine::Tweens* tweens = engine::Tweens::current();
    if (button == nullptr || tweens == nullptr) {
        return;
    }
    // A tween still running on the button would compete with the one started below for the same
    // scale.
    tweens->cancel(*button);
    // Only x and y go back to 1; z keeps whatever the button has now.
    tweens->scaleTo(*button, engine::Vec3(1.0f, 1.0f, button->transform().localScale().z),
                    engine::TweenParams{}.withTime(kHelpButtonScaleTime).withEase("linear"));
}

// --- health ---

void UIcontrol::showHealthFill() const {
    // The total is checked before the division, so an unset or zero total leaves the bar as it
    // was. The clamp covers health above the total: 100 hit points of 80 give 1.25, drawn as a
    // full bar.
    const playercontroller* soldier = player();
    if (soldier == nullptr || !Healthvalue || soldier->PlayerTotalHealth <= 0.0f) {
        return;
    }
    Healthvalue->fillAmount = engine::math::clamp01(soldier->hitpoints / soldier->PlayerTotalHealth);
}

void UIcontrol::UpdateHealth(float addhealth) {
    playercontroller* soldier = player();
    if (soldier == nullptr) {
        return;
    }
    // A resume sets 100, above the full health of the first levels: a kit never takes health away.
    const float cap = std::max(soldier->PlayerTotalHealth, soldier->hitpoints);
    // With a total of 80, 70 plus 50 stops at 80; a soldier resumed at 100 has a cap of 100 and
    // stays there.
    soldier->hitpoints = std::min(soldier->hitpoints + addhealth, cap);
    showHealthFill();
}

void UIcontrol::ResumePlayer() {
    playercontroller* soldier = player();
    if (soldier == nullptr) {
        return;
    }
    // The dead flag and the health are restored together, since Resumegame relies on this call
    // alone to bring the soldier back.
    soldier->IsDead = false;
    soldier->hitpoints = 100.0f;
    showHealthFill();
}

void UIcontrol::HealthPackClick() {
    const int32_t kits = StoreManager::MedicalKits();
    // Stopping at zero or less keeps the stored count from being pushed below zero by the
    // subtraction further down.
    if (kits <= 0) {
        // The advert manager is looked up by its published name; if none is found the toast is
        // skipped and the click still ends here.
        if (engine::Component* ads = byname::published("AdManager.instance")) {
            byname::call(*ads, "ShowToast", {engine::Value("Health kit not available")});
        }
        engine::Log::info("no health pack go to store");
        return;
    }
    // The new count is stored first because HealthKitUpdate reads it back from the store for the
    // label.
    StoreManager::MedicalKits(kits - 1);
    HealthKitUpdate();
    UpdateHealth(static_cast<float>(kMedicalKitHealth));
}

void UIcontrol::HealthKitUpdate() {
    if (HealthPackCountTxt) {
        HealthPackCountTxt->text = std::to_string(StoreManager::MedicalKits());
    }
}

void UIcontrol::Maincontrolstats(bool status) {
    for (const auto& group : Maincontrols) {
        setActive(group, status);
    }
}

void UIcontrol::CivilianHurtSound() { Playothersoundsource(kCivilianHurtSound); }

// --- pause ---

void UIcontrol::Showpauseset() {
    // Each Showpauseset must be matched by a path that restores the time scale, as the zero set
    // here stays until something writes it again.
    Playothersoundsource(kClickSound);
    engine::Time::setScale(0.0f);
    setActive(Pauseset, true);
}

// Also used when a level ends, whether or not the panel is open: setting scale 1 and hiding a
// hidden panel are harmless repeats. It plays no sound, so those callers stay silent and
// ResumeBtnClick adds the click itself.
void UIcontrol::Hidepauseset() {
    engine::Time::setScale(1.0f);
    setActive(Pauseset, false);
}

void UIcontrol::ResumeBtnClick() {
    Playothersoundsource(kClickSound);
    Hidepauseset();
}

// --- registration ---

void UIcontrol::registerControls(engine::TypeBuilder<UIcontrol>& type) {
    // The strings are separate from the C++ identifiers, so renaming a member does not rename its
    // registered entry; anything that looks it up by string depends on the text here.
    type.field("Allcontrols", &UIcontrol::Allcontrols)
        .field("Maincontrols", &UIcontrol::Maincontrols)
        .field("Pauseset", &UIcontrol::Pauseset)
        .field("Mapset", &UIcontrol::Mapset)
        .field("SniperHelpObj", &UIcontrol::SniperHelpObj)
        .field("ChangeGunBtn", &UIcontrol::ChangeGunBtn)
        .field("G_TargetHelp", &UIcontrol::G_TargetHelp)
        .field("HealthPackCountTxt", &UIcontrol::HealthPackCountTxt)
        .field("Healthvalue", &UIcontrol::Healthvalue)
        .field("Hiteffect", &UIcontrol::Hiteffect)
        .field("Bloodlevel1", &UIcontrol::Bloodlevel1)
        .field("Bloodlevel2", &UIcontrol::Bloodlevel2)
        .field("Crouch_Img", &UIcontrol::Crouch_Img)
        .field("Standing_Sprite", &UIcontrol::Standing_Sprite)
        .field("Crouch_Sprite", &UIcontrol::Crouch_Sprite)
        .field("Resumecount", &UIcontrol::Resumecount)
        .op("Shootnow", &UIcontrol::Shootnow)
        .op("Stopshootnow", &UIcontrol::Stopshootnow)
        .op("CheckZoomstatus", &UIcontrol::CheckZoomstatus)
        .op("CheckCrouchStatus", &UIcontrol::CheckCrouchStatus)
        .op("CheckJumpfunc", &UIcontrol::CheckJumpfunc)
        .op("DisableJumpe", &UIcontrol::DisableJumpe)
        .op("ChangeGunClick", &UIcontrol::ChangeGunClick)
        .op("HideSniperHelp", &UIcontrol::HideSniperHelp)
        .op("HealthPackClick", &UIcontrol::HealthPackClick)
        .op("Showpauseset", &UIcontrol::Showpauseset)
        .op("Hidepauseset", &UIcontrol::Hidepauseset)
        .op("ResumeBtnClick", &UIcontrol::ResumeBtnClick)
        .op("UpdateHealth", &UIcontrol::UpdateHealth)
        .op("ResumePlayer", &UIcontrol::ResumePlayer)
        .op("HealthKitUpdate", &UIcontrol::HealthKitUpdate)
        .op("Maincontrolstats", &UIcontrol::Maincontrolstats)
        .op("CivilianHurtSound", &UIcontrol::CivilianHurtSound);
}

}  // namespace game
