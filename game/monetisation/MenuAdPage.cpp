/*
 * Shows the menu advert in two steps: Open starts a timer, and showMenuAd then activates the
 * object, sets the picture and starts the fade and the close button's growth. A click on the
 * advert and the close button both end in Close, which hands control back to AdManager for the
 * pop-ups that come next. Picture, link and delay are all read from AdManager.
 */
#include "game/monetisation/MenuAdPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/WebText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PlatformLinks.h"

namespace game {

engine::Ref<MenuAdPage> MenuAdPage::instance;

void MenuAdPage::awake() {
    instance = this;
    gameObject().setActive(false);
}

void MenuAdPage::onDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void MenuAdPage::Open() {
    // Without a manager the delay falls back to one second.
    const float delay = AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f;
    invoke("showMenuAd", delay);
}

void MenuAdPage::showMenuAd() {
    gameObject().setActive(true);
    SetMenuAdTexture();
    engine::Tweens* tweens = engine::Tweens::current();
    if (MenuAdImg) {
        // The picture starts transparent and fades in over one second. Without the tween system it
        // is made opaque at once, or it would stay invisible.
        MenuAdImg->color.a = 0.0f;
        if (tweens != nullptr) {
            tweens->fadeTo(MenuAdImg->gameObject(), 1.0f,
                           engine::TweenParams().withTime(1.0f).withEase("linear").unscaled());
        } else {
            MenuAdImg->color.a = 1.0f;
        }
    }
    if (CloseBtn) {
        // The player looks at the advert for about 2.5 s before it can be closed.
        CloseBtn->transform().setLocalScale(engine::Vec3(1.0f));
        // Any earlier growth is cancelled and the scale was put back to full size above, so a
        // tween cut short by a previous close cannot leave the button small. Without tweens the
        // button is usable at once.
        if (tweens != nullptr) {
            tweens->cancel(*CloseBtn);
            tweens->scaleFrom(*CloseBtn, engine::Vec3(0.0f, 0.0f, 1.0f),
                              engine::TweenParams().withTime(0.4f).withDelay(2.5f).local().withEase("spring").unscaled());
        }
    }
}

void MenuAdPage::SetMenuAdTexture() {
    if (MenuAdImg && AdManager::instance) {
        MenuAdImg->sprite = AdManager::instance->MenuAdTexture;
    }
}

void MenuAdPage::MenuAdClick() {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    const std::string link = AdManager::instance ? AdManager::instance->MenuAdLinkTo : std::string();
    LogSystem::Log("MenuAdLink=" + engine::platform::networkTextForLog(link));
    // A non-empty link can only have come from the manager, so `instance` needs no second test
    // inside. An advert without a link still closes on a click.
    if (!link.empty()) {
        links::open(world(), AdManager::instance->address(link));
    }
    Close();
}

// Cancelling the timer keeps an advert closed during its delay from appearing afterwards. The page
// is hidden before the manager is called, so the follow-up pop-ups do not open beneath it.
void MenuAdPage::Close() {
    cancelInvoke("showMenuAd");
    gameObject().setActive(false);
    if (AdManager::instance) {
        AdManager::instance->CheckNDisplayReopenPopups();
    }
}

void MenuAdPage::registerType() {
    engine::Registry::instance()
        .define<MenuAdPage>("MenuAdPage")
        .field("MenuAdImg", &MenuAdPage::MenuAdImg)
        .field("CloseBtn", &MenuAdPage::CloseBtn)
        .op("Open", &MenuAdPage::Open)
        .op("showMenuAd", &MenuAdPage::showMenuAd)
        .op("Close", &MenuAdPage::Close)
        .op("MenuAdClick", &MenuAdPage::MenuAdClick)
        .op("SetMenuAdTexture", &MenuAdPage::SetMenuAdTexture)
        .staticField("instance", &instance);
}

}  // namespace game
