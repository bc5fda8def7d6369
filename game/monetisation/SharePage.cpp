/*
 * Shows a prompt that hides itself at start and is reached through the static instance. Open
 * activates it before the two entry motions start; a share click stores the flag, hands over to
 * the advert manager if there is one, and closes.
 */
#include "game/monetisation/SharePage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/PopUpMotion.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<SharePage> SharePage::instance;

void SharePage::awake() {
    instance = this;
    gameObject().setActive(false);
}

void SharePage::onDestroy() {
    // Clears the reference only if it still points here, so a newer page that has taken it over
    // stays reachable.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void SharePage::Open() {
    gameObject().setActive(true);
    popupmotion::slideIn(PopUp, engine::Vec2(0.0f, 1000.0f));
    popupmotion::popIn(CloseBtn, 2.5f);
}

void SharePage::ShareClick() {
    // Stored before the manager is asked, so the flag is set even with no manager.
    saved::setString("IsFBShared", "true");
    if (AdManager::instance) {
        AdManager::instance->FacebookShare(0);
    }
    Close();
}

void SharePage::Close() { gameObject().setActive(false); }

void SharePage::registerType() {
    engine::Registry::instance()
        .define<SharePage>("SharePage")
        .field("PopUp", &SharePage::PopUp)
        .field("CloseBtn", &SharePage::CloseBtn)
        .field("Desc", &SharePage::Desc)
        .op("Open", &SharePage::Open)
        .op("ShareClick", &SharePage::ShareClick)
        .op("Close", &SharePage::Close)
        .staticField("instance", &instance);
}

}  // namespace game
