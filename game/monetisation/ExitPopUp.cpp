/*
 * Polls the back key each frame and toggles between closed and one of two views, with
 * isNativeExtiOpened as the record of which state holds. The buttons and the key both close
 * through hideViews and clear that flag. The advert's picture and link are read from AdManager at
 * the time they are needed, and the picture reaches the view only through SetExitAdTexture, which
 * update does not call.
 */
#include "game/monetisation/ExitPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/UiMoves.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PlatformLinks.h"
#include "game/monetisation/PopUpMotion.h"

namespace game {

engine::Ref<ExitPopUp> ExitPopUp::instance;

void ExitPopUp::awake() {
    instance = this;
    hideViews();
}

// The comparison matters when a second copy has woken and taken over `instance`: destroying the
// older copy must not clear the newer one's pointer.
void ExitPopUp::onDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void ExitPopUp::hideViews() {
    popupmotion::setActive(PopUp_WithAd, false);
    popupmotion::setActive(PopUp_NoAd, false);
}

void ExitPopUp::update() {
    const engine::Input* input = engine::Input::current();
    if (input == nullptr || !input->backKeyDown()) {
        return;
    }
    // The open state is tested before the page's claim on the key, so while the pop-up is open a
    // press closes it whatever button lies beneath.
    if (isNativeExtiOpened) {
        hideViews();
        isNativeExtiOpened = false;
        return;
    }
    // A page's own way back (a BACK or CLOSE button) takes the key first: one press never both goes back and
    // asks to quit.
    const engine::UiSystem* ui = world().system<engine::UiSystem>();
    if (ui != nullptr && ui->backKeyTaken()) {
        return;
    }
    hideViews();
    // The advert view is chosen by a non-empty ExitAdTexture alone. Without a manager, or before
    // the picture's name is set, the plain view opens.
    const bool withAd = AdManager::instance && !AdManager::instance->ExitAdTexture.empty();
    const engine::Ref<engine::GameObject>& view = withAd ? PopUp_WithAd : PopUp_NoAd;
    popupmotion::setActive(view, true);
    // A view may be left unassigned in the scene. The flag below is set even then, so the next
    // press counts as closing.
    if (view) {
        uimoves::place(*view, engine::Vec2(0.0f));
    }
    isNativeExtiOpened = true;
}

void ExitPopUp::NoClick() {
    hideViews();
    isNativeExtiOpened = false;
}

// Without a platform this only writes the log line, and the pop-up stays open.
void ExitPopUp::YesClick() {
    LogSystem::Log("ExitPopUp: quit");
    if (auto* platform = engine::platform::Platform::of(world())) {
        platform->device().quit();
    }
}

void ExitPopUp::SetExitAdTexture() {
    if (!ExitAdImg) {
        return;
    }
    const AdManager* ads = AdManager::instance.get();
    // With adverts off the advert view keeps an empty picture.
    ExitAdImg->sprite = ads != nullptr && ads->IsAdsOn == 1 ? ads->ExitAdTexture : std::string();
}

// An advert without a link, or no manager, makes the click do nothing. Following the link leaves
// the pop-up open, so NO or the back key is still needed to close it.
void ExitPopUp::ExitAdClick() {
    const AdManager* ads = AdManager::instance.get();
    if (ads == nullptr || ads->ExitAdLinkTo.empty()) {
        return;
    }
    LogSystem::Log("ExitadLink=" + engine::platform::networkTextForLog(ads->ExitAdLinkTo));
    links::open(world(), ads->address(ads->ExitAdLinkTo));
}

void ExitPopUp::registerType() {
    engine::Registry::instance()
        .define<ExitPopUp>("ExitPopUp")
        .field("PopUp_WithAd", &ExitPopUp::PopUp_WithAd)
        .field("PopUp_NoAd", &ExitPopUp::PopUp_NoAd)
        .field("ExitAdImg", &ExitPopUp::ExitAdImg)
        .readOnly("isNativeExtiOpened", [](const ExitPopUp& popUp) { return popUp.isNativeExtiOpened; })
        .op("YesClick", &ExitPopUp::YesClick)
        .op("NoClick", &ExitPopUp::NoClick)
        .op("ExitAdClick", &ExitPopUp::ExitAdClick)
        .op("SetExitAdTexture", &ExitPopUp::SetExitAdTexture)
        .staticField("instance", &instance);
}

}  // namespace game
