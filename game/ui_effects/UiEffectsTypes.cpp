/*
 * Runs the static registerType of the effect classes one after another, so that a caller makes
 * them known with a single call and needs none of their headers. The function keeps no state and
 * returns nothing, which leaves the caller without a result to check.
 */
#include "game/ui_effects/UiEffectsTypes.h"

#include "game/ui_effects/ArrowAnim.h"
#include "game/ui_effects/ButtonAnimation.h"
#include "game/ui_effects/ButtonEffect.h"
#include "game/ui_effects/Buttonanim.h"
#include "game/ui_effects/Canvashandler.h"
#include "game/ui_effects/DestroyAfter.h"
#include "game/ui_effects/Disableit.h"
#include "game/ui_effects/Enableobjectnow.h"
#include "game/ui_effects/FadeEffectHandler.h"
#include "game/ui_effects/FadeScreen.h"
#include "game/ui_effects/Getrandomtextures.h"
#include "game/ui_effects/LoopScaleAnim.h"
#include "game/ui_effects/LoopScaleTweenAnim.h"
#include "game/ui_effects/MoveEffectHandler.h"
#include "game/ui_effects/MoveEffectHandlerGun.h"
#include "game/ui_effects/MoveTweenAnim.h"
#include "game/ui_effects/RandomTipHandler.h"
#include "game/ui_effects/ScaleTweenAnim.h"
#include "game/ui_effects/UIButtonClickAnimation.h"

namespace game {

// The list is kept by hand in the same alphabetical order as the includes. A new effect class
// needs both its header above and a line here; with the header alone it compiles but is not
// registered by this call. Nothing remembers an earlier call, so a second one runs the whole list
// again.
void registerUiEffectsTypes() {
    ArrowAnim::registerType();
    ButtonAnimation::registerType();
    ButtonEffect::registerType();
    Buttonanim::registerType();
    Canvashandler::registerType();
    DestroyAfter::registerType();
    Disableit::registerType();
    Enableobjectnow::registerType();
    FadeEffectHandler::registerType();
    FadeScreen::registerType();
    Getrandomtextures::registerType();
    LoopScaleAnim::registerType();
    LoopScaleTweenAnim::registerType();
    MoveEffectHandler::registerType();
    MoveEffectHandlerGun::registerType();
    MoveTweenAnim::registerType();
    RandomTipHandler::registerType();
    ScaleTweenAnim::registerType();
    UIButtonClickAnimation::registerType();
}

}  // namespace game
