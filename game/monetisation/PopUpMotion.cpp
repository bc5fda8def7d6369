/*
 * Gives pop-up panels and buttons their entrance tweens and switches, accepting empty references
 * by doing nothing. Both entrances cancel running tweens and set a resting state before the new
 * tween starts, so a pop-up reopened midway does not begin from a half-finished pose.
 */
#include "game/monetisation/PopUpMotion.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/menu/UiMoves.h"

namespace game::popupmotion {

void slideIn(const engine::Ref<engine::GameObject>& panel, engine::Vec2 offset) {
    if (!panel) {
        return;
    }
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        // Cancelled before the panel is placed, or an old tween could move it away again.
        tweens->cancel(*panel);
    }
    uimoves::place(*panel, engine::Vec2(0.0f));
    uimoves::moveFrom(*panel, offset, engine::Vec2(0.0f),
                      engine::TweenParams().withTime(0.4f).withEase("spring").unscaled());
}

void popIn(const engine::Ref<engine::GameObject>& button, float delay) {
    if (!button) {
        return;
    }
    // Set before looking for the tween system: without one, the button still ends up at full size.
    button->transform().setLocalScale(engine::Vec3(1.0f));
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    tweens->cancel(*button);
    // The delay staggers buttons: OfflineEarningsPage passes 0.4 and 0.6, so its second button
    // starts 0.2 s after the first.
    tweens->scaleFrom(*button, engine::Vec3(0.0f, 0.0f, 1.0f),
                      engine::TweenParams().withTime(0.5f).withDelay(delay).local().withEase("spring").unscaled());
}

void setClickable(const engine::Ref<engine::GameObject>& button, bool clickable) {
    if (!button) {
        return;
    }
    if (auto* b = button->getComponent<engine::Button>()) {
        b->setInteractable(clickable);
    }
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

}  // namespace game::popupmotion
